#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

// Another program working on the same database file through a connection of its own: it
// can keep a read open or hold the whole file locked, and it reads what the file holds,
// whatever the program's connection keeps to itself.
class OtraConexion
{
public:
    explicit OtraConexion(const QString &ruta);
    ~OtraConexion();

    OtraConexion(const OtraConexion &) = delete;
    OtraConexion &operator=(const OtraConexion &) = delete;

    // Keeps a read open: until it ends, nobody can write the file.
    bool leer();
    // Locks the file: until it ends, nobody can read it or write it.
    bool bloquear();
    // Ends the read or the lock.
    void soltar();

    // The first column of the first row of the query, invalid when it cannot be read.
    QVariant valor(const QString &sql);

    // Runs a statement that writes, as the other program saving; false when the file did not
    // let it (it waits no longer than a moment).
    bool ejecutar(const QString &sql, const QVariantList &valores = {});

private:
    QString nombre;
    std::unique_ptr<QSqlQuery> lectura;
    bool bloqueada = false;
};

// Statements of the program's connection still stepping through their rows: each keeps a read
// open on the file, and while one does no other program can save.
int SentenciasAbiertas();
