/*
 * Brings the program up against its database and loads its settings. Conectar takes the first line
 * of the configuration file as the database path, stores it in gRutaBD and gConexion, and opens
 * the connection through deUXA::abrir. The loaders query through deUXA::cnUxa(): CargarParametros
 * sets fixed values and the two amount modes, CargarLeyVigente only warns when no law is in force,
 * and CargarValorModulo sets gValorModulo. Each failure is shown to the user in a message box;
 * only Conectar also reports it to its caller, by returning false.
 */
#include "Arranque.h"

#include "Dialogos.h"
#include "CarpetaPrograma.h"
#include "ErroresBD.h"
#include "deUXA.h"
#include "modGlobales.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

using namespace modGlobales;

namespace {

const QString PieAdministrador =
    QStringLiteral("Comuníquese con el administrador del sistema.");

void errorDeAcceso(const QString &texto)
{
    Dialogos::mensaje(texto, TituloErrorAcceso, QMessageBox::Information);
}

// A settings value must be a whole number; anything else is reported and taken as 0.
qint32 enteroDeParametro(const QString &nombre, const QVariant &valor)
{
    bool ok = false;
    // The text is trimmed before toInt, so " 7 " gives 7. "2.5" fails toInt and is reported, then
    // taken as 0. A null value never sets ok, so it is reported as "(vacío)" and also taken as 0.
    const qint32 numero = valor.isNull() ? 0 : valor.toString().trimmed().toInt(&ok);
    if (ok)
        return numero;
    Dialogos::mensaje(QStringLiteral("El valor del parámetro %1 no es un número entero: «%2». "
                                     "Se toma el valor 0.")
                          .arg(nombre, valor.isNull() ? QStringLiteral("(vacío)") : valor.toString()),
                      QString(), QMessageBox::Warning);
    return 0;
}

} // namespace

bool Conectar()
{
    QFile cfg(CarpetaPrograma::Archivo(ArchivoConfiguracion));
    if (!cfg.open(QIODevice::ReadOnly)) {
        errorDeAcceso(QStringLiteral("No se puede obtener la ruta de acceso a la base de datos (%1). %2")
                          .arg(ArchivoConfiguracion, PieAdministrador));
        return false;
    }
    // The first line, exactly as read, without its line end.
    QByteArray linea = cfg.readLine();
    cfg.close();
    // LF and CRLF line ends both come off, LF first and then CR. A file with no final line end
    // keeps its line whole. No other blanks are trimmed, so spaces around the path stay part of
    // it.
    if (linea.endsWith('\n'))
        linea.chop(1);
    if (linea.endsWith('\r'))
        linea.chop(1);
    gRutaBD = QString::fromUtf8(linea);
    // SQLite connections are named by the file's path: that is this engine's connection string.
    gConexion = gRutaBD;

    // An empty file, or one whose first line is blank, leaves the path empty and ends here, before
    // any connection is attempted.
    if (gRutaBD.isEmpty()) {
        errorDeAcceso(QStringLiteral("El archivo de configuración (%1) no indica la ruta de la base "
                                     "de datos. %2")
                          .arg(ArchivoConfiguracion, PieAdministrador));
        return false;
    }
    QString error;
    if (!deUXA::abrir(gConexion, &error)) {
        errorDeAcceso(QStringLiteral("No se puede acceder a la base de datos indicada en el archivo "
                                     "de configuración (%1).\n%2\n%3")
                          .arg(ArchivoConfiguracion, error, PieAdministrador));
        return false;
    }
    return true;
}

void CargarParametros()
{
    gBancoDescripcion = QStringLiteral("DEL TALENA S.A.");
    gBancoId = 83;
    gBancoCuenta = 90000440;
    gCodigoEnte = 31057;
    gUsoSistema = 2;
    // A mode without its row is 0.
    gModoImporteMinimo = 0;
    gModoImporteFijo = 0;

    // In the order the table holds its rows, so that a repeated name takes its last value.
    QSqlQuery consulta(deUXA::cnUxa());
    if (!consulta.exec(QStringLiteral(
            "select SPRM_NOMBRE, SPRM_VALOR from SEL_TB_PARAMETROS order by rowid"))) {
        Dialogos::mensaje(ErroresBD::Mensaje(consulta.lastError()));
        return;
    }
    // Rows with any other name are skipped. With two rows for PRSE_MODO_IMPORTE_FIJO, the later
    // one in rowid order overwrites the earlier one.
    while (consulta.next()) {
        const QString nombre = consulta.value(QStringLiteral("SPRM_NOMBRE")).toString();
        const QVariant valor = consulta.value(QStringLiteral("SPRM_VALOR"));
        if (nombre == QLatin1String("PRSE_MODO_IMPORTE_MINIMO"))
            gModoImporteMinimo = enteroDeParametro(nombre, valor);
        else if (nombre == QLatin1String("PRSE_MODO_IMPORTE_FIJO"))
            gModoImporteFijo = enteroDeParametro(nombre, valor);
    }
    // A table that could not be read to its end may hide a later row: none is taken.
    if (consulta.lastError().isValid()) {
        // Both modes go back to 0 even if they were read, so no mode is kept from a partial read.
        gModoImporteMinimo = 0;
        gModoImporteFijo = 0;
        Dialogos::mensaje(ErroresBD::Mensaje(consulta.lastError()));
    }
}

void CargarLeyVigente(const QString &tituloVentana)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (!consulta.exec(QStringLiteral("select GLEY_NRO, GLEY_VIGENCIA_DESDE from GLB_TB_LEYES "
                                      "where GLEY_VIGENCIA_HASTA is null"))) {
        Dialogos::mensaje(ErroresBD::NumeroYTexto(consulta.lastError()));
        return;
    }
    // Only whether some row has no end of validity is checked. None brings a warning titled with
    // the caller's caption, and nothing is stored.
    if (!consulta.next())
        Dialogos::mensaje(QStringLiteral("No se encuentra la ley vigente"), tituloVentana);
}

namespace modComunes {

void CargarValorModulo(qint16 ley)
{
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    consulta.prepare(QStringLiteral("select GVMO_VALOR_MODULO from GLB_TB_VALORES_MODULO "
                                    " where GVMO_LEY_NRO = ? and GVMO_CONCEPTO = 'SELLOS' "
                                    "order by rowid"));
    consulta.addBindValue(ley);
    if (!consulta.exec()) {
        Dialogos::mensaje(ErroresBD::NumeroYTexto(consulta.lastError()));
        return;
    }
    // With rowid order, the first matching row gives the value. With no row for the law,
    // gValorModulo keeps whatever it held before.
    if (consulta.next())
        gValorModulo = consulta.value(QStringLiteral("GVMO_VALOR_MODULO")).toDouble();
}

} // namespace modComunes
