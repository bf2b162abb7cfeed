/*
 * Builds a temporary installation for a test: the constructor copies the build's template database
 * into a fresh folder, writes the configuration naming it, creates data/ and points the program's
 * folder there, and the destructor closes the program's connection and clears that setting.
 * conectar, bd and ejecutar act on the program's own connection, not on a separate one.
 */
#include "InstalacionPrueba.h"

#include "Arranque.h"
#include "CarpetaPrograma.h"
#include "deUXA.h"
#include "modGlobales.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

InstalacionPrueba::InstalacionPrueba()
{
    // With no temporary folder, lista stays false and valida() reports it.
    if (!carpeta.isValid())
        return;
    // Drops any connection left open and resets the module globals before the database is
    // replaced.
    deUXA::cerrar();
    modGlobales::gValorModulo = 0;
    modGlobales::gModoImporteMinimo = 0;
    modGlobales::gModoImporteFijo = 0;
    // The copy is made owner read/write so the program can write it; any failed step leaves lista
    // false.
    lista = QFile::copy(plantilla(), rutaBD())
        && QFile::setPermissions(rutaBD(), QFile::ReadOwner | QFile::WriteOwner)
        && QDir(carpeta.path()).mkdir(QStringLiteral("data"));
    // The path uses native separators and ends in CRLF; a failed write also clears lista.
    escribirConfiguracion(QDir::toNativeSeparators(rutaBD()).toUtf8() + "\r\n");
    CarpetaPrograma::Fijar(carpeta.path());
}

InstalacionPrueba::~InstalacionPrueba()
{
    deUXA::cerrar();
    CarpetaPrograma::Fijar(QString());
}

void InstalacionPrueba::escribirConfiguracion(const QByteArray &contenido)
{
    QFile cfg(archivo(ArchivoConfiguracion));
    if (!cfg.open(QIODevice::WriteOnly | QIODevice::Truncate) || cfg.write(contenido) != contenido.size())
        lista = false;
}

bool InstalacionPrueba::conectar()
{
    return Conectar();
}

QSqlDatabase InstalacionPrueba::bd()
{
    return deUXA::cnUxa();
}

bool InstalacionPrueba::ejecutar(const QString &sql, const QVariantList &valores)
{
    QSqlQuery consulta(bd());
    consulta.prepare(sql);
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    // qFail marks the test failed with the statement and the driver's error; the caller still has
    // to return.
    if (!consulta.exec()) {
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + consulta.lastError().text()), __FILE__,
                     __LINE__);
        return false;
    }
    return true;
}

QString InstalacionPrueba::plantilla()
{
    return QStringLiteral(TAVON_PLANTILLA_BD);
}

QString InstalacionPrueba::rar()
{
#ifdef TAVON_RAR_EXE
    return QStringLiteral(TAVON_RAR_EXE);
#else
    return QString();
#endif
}
