#pragma once

#include <QSqlError>
#include <QString>

// A change that writes several rows runs inside one of these: it begins on
// construction and is rolled back on destruction unless confirmar() was called, so
// that a failure half way leaves nothing half done. A transaction begun inside
// another nests in it: the outer one decides what is kept.
class TransaccionBD
{
public:
    TransaccionBD();
    ~TransaccionBD();

    TransaccionBD(const TransaccionBD &) = delete;
    TransaccionBD &operator=(const TransaccionBD &) = delete;

    // Whether the transaction could begin.
    bool iniciada() const { return iniciada_; }

    // Keeps the changes (within the enclosing transaction, if any). When the outermost
    // one cannot be saved (the file is busy, the disk is full) everything it held is
    // undone and the answer is false: show mensaje().
    bool confirmar();

    // Undoes the changes made since it began.
    void deshacer();

    QSqlError ultimoError() const { return error_; }

    // What to tell the user when the change could not begin or be kept.
    QString mensaje() const;

private:
    bool ejecutar(const QString &sentencia);
    void deshacerTodo();

    QString nombre_;
    bool exterior_ = false;
    bool iniciada_ = false;
    bool terminada_ = false;
    QSqlError error_;
};
