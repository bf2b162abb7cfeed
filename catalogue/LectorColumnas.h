#pragma once

#include <QSqlRecord>
#include <QString>

// Reads the columns of one row by name into the types of the records, remembering the
// first column that could not be read (a missing value where one is required, or one
// that is not of the column's kind). Yes/No columns read any non-zero value as true and,
// unless they must hold a value, an empty one as false.
class LectorColumnas
{
public:
    explicit LectorColumnas(const QSqlRecord &registro);

    qint32 Entero(const QString &columna);
    double Doble(const QString &columna);
    bool Booleano(const QString &columna);
    // A Yes/No column that must hold a value: an empty one is a failure, not a No.
    bool BooleanoRequerido(const QString &columna);
    // An empty value reads as the empty text.
    QString Texto(const QString &columna);
    // The text of a column that must hold one.
    QString TextoRequerido(const QString &columna);

    bool correcto() const { return error_.isEmpty(); }
    // Why the first column could not be read, in the user's words.
    QString error() const { return error_; }

private:
    QVariant valor(const QString &columna, bool requerido);
    bool SiNo(const QString &columna, bool requerido);
    void fallar(const QString &texto);

    QSqlRecord registro;
    QString error_;
};
