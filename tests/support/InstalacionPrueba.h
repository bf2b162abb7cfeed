#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A throw-away installation folder: the program's folder points at it, it holds a
// fresh copy of the template database, tavon_uxa.cfg naming it, and data/.
class InstalacionPrueba
{
public:
    InstalacionPrueba();
    ~InstalacionPrueba();

    bool valida() const { return carpeta.isValid() && lista; }
    QString ruta() const { return carpeta.path(); }
    QString archivo(const QString &nombre) const { return carpeta.filePath(nombre); }
    QString rutaBD() const { return archivo(QStringLiteral("tavon_uxa.mdb")); }

    // Rewrites the configuration file with exactly this content.
    void escribirConfiguracion(const QByteArray &contenido);

    // Opens the program's connection the way start-up does, with the global settings.
    bool conectar();

    // The program's connection, for checking rows.
    static QSqlDatabase bd();

    // Runs one statement on the program's connection; fails the test on error.
    static bool ejecutar(const QString &sql, const QVariantList &valores = {});

    // The template database that the build made, and the archiver it built.
    static QString plantilla();
    static QString rar();

private:
    QTemporaryDir carpeta;
    bool lista = false;
};
