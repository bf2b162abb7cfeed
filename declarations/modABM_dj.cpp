/*
 * Inserts the rows of the declaration tables, and every Alta routine follows one pattern. Texts
 * that stand for numbers are parsed by NumeroDeTexto, the row's key is numbered by SiguienteClave
 * when generarId is set, and the values are bound in the order of the routine's column list and
 * run by Insertar on the deUXA::cnUxa() connection. All steps write their failure into one Fallo,
 * and the chain stops at the first false, so no later step runs after an earlier one failed. The
 * routine then words the Fallo through Avisar under its title; only the header and the deed row
 * tell a repeated key apart from other failures.
 */
#include "modABM_dj.h"

#include "ConsultasDJ.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "SentenciasBD.h"
#include "deUXA.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace modABM_dj {
namespace {

// SQLite's extended codes for a primary-key and a unique violation; 19 is the plain
// constraint code, given where extended codes are off.
constexpr int ClavePrimariaRepetida = 1555;
constexpr int UnicoRepetido = 2067;
constexpr int Restriccion = 19;

// A failure of one routine: the database's error, or a value the routine refused itself.
struct Fallo {
    QSqlError error;
    QString texto;

    // The routine's own refusal text wins over the database error; ErroresBD::Texto words the
    // database error only when no text was set.
    QString Descripcion() const { return texto.isEmpty() ? ErroresBD::Texto(error) : texto; }

    // Only a repeated key counts: a broken link or a refused value is another failure.
    bool ClaveRepetida() const
    {
        // A text set by a routine (a refused number, a wrong row count) means no database error
        // was raised, so it never counts as a repeated key.
        if (!texto.isEmpty())
            return false;
        const int codigo = error.nativeErrorCode().toInt();
        if (codigo == ClavePrimariaRepetida || codigo == UnicoRepetido)
            return true;
        // With extended codes off, 19 covers every constraint kind (not-null, check and foreign
        // key as well), so only the message text singles out a unique or primary-key clash here.
        return codigo == Restriccion
            && ErroresBD::Texto(error).contains(QLatin1String("UNIQUE constraint failed"));
    }
};

// Every message of this file goes through Dialogos::mensaje as Information with only an OK button,
// whatever its cause.
void Avisar(const QString &texto, const QString &titulo)
{
    Dialogos::mensaje(texto, titulo, QMessageBox::Information, QMessageBox::Ok);
}

// Runs one insert with its values in the columns' order. `filas` gets the rows inserted.
bool Insertar(const QString &sql, const QVariantList &valores, int &filas, Fallo &fallo)
{
    // Reset first so a failed run leaves 0, not a count the caller held from an earlier call.
    filas = 0;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!ConsultasDJ::Ejecutar(consulta, sql, valores, fallo.error))
        return false;
    // The count the driver reports for the statement; UnaFila checks it in the routines that
    // require exactly one row.
    filas = consulta.numRowsAffected();
    return true;
}

// An insert that ran but wrote other than the one row expected.
bool UnaFila(int filas, Fallo &fallo)
{
    // Used by AltaInmueble, AltaOperacion and AltaRol: a count of 0 (the statement ran but wrote
    // nothing) or above 1 becomes a refusal text, which Descripcion then shows in place of a
    // database error.
    if (filas == 1)
        return true;
    fallo.texto = QStringLiteral("No se guardó el registro.");
    return false;
}

// The largest key under the parent plus 1, or 1 when the parent has no row yet.
bool SiguienteClave(const QString &tabla, const QString &columna, const QStringList &padre,
    const QVariantList &valoresPadre, qint32 &clave, Fallo &fallo)
{
    // One "column=?" per parent column, joined with " and "; PadreRenglon gives "SEDJ_NRO=? and
    // SEDD_ID=?", bound in order to valoresPadre, which must match the parent list in length and
    // order.
    QStringList condiciones;
    for (const QString &c : padre)
        condiciones << c + QStringLiteral("=?");
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!ConsultasDJ::Ejecutar(consulta,
            QStringLiteral("select max(%1) from %2 where %3")
                .arg(columna, tabla, condiciones.join(QStringLiteral(" and "))),
            valoresPadre, fallo.error))
        return false;
    // max() over no rows still yields one row holding null; a false next() with no error also
    // leaves the value null, and both lead to key 1.
    const QVariant maximo = consulta.next() ? consulta.value(0) : QVariant();
    // next() reports a failed fetch only through lastError, so it is checked here instead of
    // taking the null value as an empty parent.
    if (consulta.lastError().isValid()) {
        fallo.error = consulta.lastError();
        return false;
    }
    // Keys 1, 2 and 5 under the parent give 6, because gaps are never refilled; no row under the
    // parent gives 1.
    clave = maximo.isNull() ? 1 : maximo.toInt() + 1;
    return true;
}

QVariant NuloSiVacio(const QString &texto)
{
    // Both a null and an empty QString map to a null QVariant, so the column receives NULL rather
    // than an empty text.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// A text that stands for a number of a numeric column: null when empty, else its number.
// Anything else is refused, with the column named in the message.
bool NumeroDeTexto(const QString &texto, const char *columna, QVariant &numero, Fallo &fallo)
{
    // Only a truly empty text becomes null; a text of spaces passes this check, trims to empty
    // below and is refused.
    if (texto.isEmpty()) {
        numero = QVariant();
        return true;
    }
    bool esNumero = false;
    // Surrounding spaces are dropped before parsing, but any inner character that is not part of a
    // whole number fails it: " 12 " gives 12, "12-3" is refused. The message quotes the untrimmed
    // text.
    const qlonglong valor = texto.trimmed().toLongLong(&esNumero);
    if (!esNumero) {
        fallo.texto = QStringLiteral("El valor «%1» de %2 no es un número.")
                          .arg(texto, QLatin1String(columna));
        return false;
    }
    // Stored as a qlonglong, which is why AltaParte compares the company type against
    // QVariant(-1LL).
    numero = valor;
    return true;
}

// Pads to two digits for the month of the duplicate message: 3 gives "03", while 12 stays "12".
QString Dos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The order here is the binding order of AltaCabeceraDJ's value list, with SEDJ_FVENCIMIENTO
// eighth in both; moving a column without its value shifts every later value into the wrong
// column.
const QStringList ColumnasCabecera = {
    QStringLiteral("SEDJ_NRO"),
    QStringLiteral("SEDJ_ANIO"),
    QStringLiteral("SEDJ_MES"),
    QStringLiteral("SEDJ_SECUENCIA"),
    QStringLiteral("SEDJ_ESTADO"),
    QStringLiteral("SEDJ_OBSERVACIONES"),
    QStringLiteral("SEDJ_TOTAL_RETENIDO"),
    QStringLiteral("SEDJ_FVENCIMIENTO"),
    QStringLiteral("SUXA_NRO"),
    QStringLiteral("SEDJ_TITULAR_NOMBRE"),
    QStringLiteral("SEDJ_TITULAR_CUIT"),
    QStringLiteral("SEDJ_DOMICILIO"),
    QStringLiteral("SEDJ_CODPOSTAL"),
    QStringLiteral("SEDJ_TELEFONO"),
    QStringLiteral("GLOC_ID"),
    QStringLiteral("SEDJ_ADSCRIPTO1_NOMBRE"),
    QStringLiteral("SEDJ_ADSCRIPTO1_CUIT"),
    QStringLiteral("SEDJ_ADSCRIPTO2_NOMBRE"),
    QStringLiteral("SEDJ_ADSCRIPTO2_CUIT"),
    QStringLiteral("SEDJ_EMAIL"),
    QStringLiteral("SEDJ_ACRED_MONTO"),
    QStringLiteral("SEDJ_ACRED_RESOLUCION"),
};

// Thirteen columns against the thirteen values of AltaDetalleDJ; that routine always binds null to
// SEDD_CERTIF_AFIP_MONTO.
const QStringList ColumnasDetalle = {
    QStringLiteral("SEDJ_NRO"),
    QStringLiteral("SEDD_ID"),
    QStringLiteral("SEDD_DIA"),
    QStringLiteral("SEDD_ESCRITURA_NRO"),
    QStringLiteral("SEDD_FOLIO"),
    QStringLiteral("SEDD_TOTAL_IMPUESTO"),
    QStringLiteral("SEDD_OBSERVACIONES"),
    QStringLiteral("SEDD_CERTIF_AFIP_MONTO"),
    QStringLiteral("SEDD_ESTADO"),
    QStringLiteral("SEDD_ALCANZADO"),
    QStringLiteral("SNAD_ID"),
    QStringLiteral("SNAD_DESC_OTRO"),
    QStringLiteral("SEDD_FNAME_TESTIMONIO"),
};

// Twenty-three columns, bound in this order to the three keys, the subconcept and the nineteen
// QVariant values of AltaOperacion.
const QStringList ColumnasOperacion = {
    QStringLiteral("SEDJ_NRO"),
    QStringLiteral("SEDD_ID"),
    QStringLiteral("SEDO_ID"),
    QStringLiteral("SSUB_ID"),
    QStringLiteral("SINS_BASEIMPONIBLE"),
    QStringLiteral("SINS_VALUACION_FISCAL"),
    QStringLiteral("SINS_MODULOS"),
    QStringLiteral("SINS_ALICUOTA"),
    QStringLiteral("SINS_IMPUESTO_CALCULADO"),
    QStringLiteral("SINS_PORC_EXENTO"),
    QStringLiteral("SINS_MONTO_EXENTO"),
    QStringLiteral("SINS_MONTO_INICIAL"),
    QStringLiteral("SINS_MONTO_FINAL"),
    QStringLiteral("SINS_NRO"),
    QStringLiteral("SINS_ADICIONALES"),
    QStringLiteral("SINS_OBLIG_ACCESORIA_FOP"),
    QStringLiteral("SINS_OBLIG_ACCESORIA_VALOR"),
    QStringLiteral("SINS_OBLIG_ACCESORIA_MODO"),
    QStringLiteral("SINS_OBLIG_ACCESORIA_POLIZA"),
    QStringLiteral("SINS_PAGO_CTA_MONTO"),
    QStringLiteral("SINS_HIPOTECA"),
    QStringLiteral("SINS_LEY_APLIC_IMPUESTO"),
    QStringLiteral("SINS_OBS"),
};

// The own key SVCI_ID comes fourth, after the three parent keys that PadreOperacion numbers it
// under.
const QStringList ColumnasValorContractual = {
    QStringLiteral("SEDJ_NRO"),
    QStringLiteral("SEDD_ID"),
    QStringLiteral("SEDO_ID"),
    QStringLiteral("SVCI_ID"),
    QStringLiteral("SVCI_VALOR_CONTRACTUAL"),
    QStringLiteral("SVCI_PORC_IVA"),
    QStringLiteral("GMON_ID"),
    QStringLiteral("SVCI_VALORCAMBIO"),
    QStringLiteral("SVCI_TOTAL"),
};

// AltaRol numbers none of these keys, so all five ids come from the caller.
const QStringList ColumnasRol = {
    QStringLiteral("SEDJ_NRO"),
    QStringLiteral("SEDD_ID"),
    QStringLiteral("SEDO_ID"),
    QStringLiteral("SPIN_ID"),
    QStringLiteral("SROL_ID"),
    QStringLiteral("SEDR_OBS"),
};

// Parent columns that SiguienteClave filters on. A deed row is numbered within its declaration;
// real estate, parties and operations within a deed row; contractual values within an operation.
const QStringList PadreDetalle = { QStringLiteral("SEDJ_NRO") };
const QStringList PadreRenglon = { QStringLiteral("SEDJ_NRO"), QStringLiteral("SEDD_ID") };
const QStringList PadreOperacion
    = { QStringLiteral("SEDJ_NRO"), QStringLiteral("SEDD_ID"), QStringLiteral("SEDO_ID") };

} // namespace

bool AltaCabeceraDJ(const QString &SEDJ_NRO, qint16 SEDJ_ANIO, qint16 SEDJ_MES,
    qint16 SEDJ_SECUENCIA, qint16 SEDJ_ESTADO, const QVariant &SEDJ_OBSERVACIONES,
    double SEDJ_TOTAL_RETENIDO, qint32 SUXA_NRO, const QString &SEDJ_TITULAR_NOMBRE,
    const QString &SEDJ_TITULAR_CUIT, const QVariant &SEDJ_DOMICILIO,
    const QVariant &SEDJ_CODPOSTAL, const QVariant &SEDJ_TELEFONO, const QVariant &GLOC_ID,
    const QVariant &SEDJ_ADSCRIPTO1_NOMBRE, const QVariant &SEDJ_ADSCRIPTO1_CUIT,
    const QVariant &SEDJ_ADSCRIPTO2_NOMBRE, const QVariant &SEDJ_ADSCRIPTO2_CUIT,
    const QVariant &SEDJ_EMAIL, double SEDJ_ACRED_MONTO, const QString &SEDJ_ACRED_RESOLUCION,
    const QDate &SEDJ_FVENCIMIENTO)
{
    // An optional value the user left empty is stored null.
    const auto opcional
        = [](const QVariant &valor) { return valor.toString().isEmpty() ? QVariant() : valor; };
    // One Fallo is shared by all steps; the && chain stops at the first refusal and keeps its text
    // for the message.
    Fallo fallo;
    QVariant cuit;
    QVariant cuit1;
    QVariant cuit2;
    // Every CUIT is stored as a number: an empty one becomes null, and one that is not a whole
    // number stops the insert before the database is reached.
    bool hecho = NumeroDeTexto(SEDJ_TITULAR_CUIT, "SEDJ_TITULAR_CUIT", cuit, fallo)
        && NumeroDeTexto(
            opcional(SEDJ_ADSCRIPTO1_CUIT).toString(), "SEDJ_ADSCRIPTO1_CUIT", cuit1, fallo)
        && NumeroDeTexto(
            opcional(SEDJ_ADSCRIPTO2_CUIT).toString(), "SEDJ_ADSCRIPTO2_CUIT", cuit2, fallo);
    int filas = 0;
    if (hecho) {
        // Values follow ColumnasCabecera; the expiry date is bound as ISO text (yyyy-MM-dd), or
        // null when the date is invalid, a default-built QDate included.
        const QVariantList valores = { SEDJ_NRO, SEDJ_ANIO, SEDJ_MES, SEDJ_SECUENCIA, SEDJ_ESTADO,
            SEDJ_OBSERVACIONES, SEDJ_TOTAL_RETENIDO,
            SEDJ_FVENCIMIENTO.isValid() ? QVariant(SEDJ_FVENCIMIENTO.toString(Qt::ISODate))
                                        : QVariant(),
            SUXA_NRO, SEDJ_TITULAR_NOMBRE, cuit, SEDJ_DOMICILIO, SEDJ_CODPOSTAL,
            opcional(SEDJ_TELEFONO), GLOC_ID, opcional(SEDJ_ADSCRIPTO1_NOMBRE), cuit1,
            opcional(SEDJ_ADSCRIPTO2_NOMBRE), cuit2, opcional(SEDJ_EMAIL), SEDJ_ACRED_MONTO,
            SEDJ_ACRED_RESOLUCION };
        hecho = Insertar(
            SentenciasBD::Insercion(QStringLiteral("SEL_TB_UXA_CABDJ"), ColumnasCabecera), valores,
            filas, fallo);
    }
    if (hecho)
        return true;
    // Only a repeated key gets the wording about the period; any other failure shows the database
    // or refusal text.
    if (fallo.ClaveRepetida()) {
        // Sequence 0 is the original and any other the rectification of that number; the prefix
        // already ends in a space, so sequence 2 in month 3 reads "Ya existe la  Rectificativa 2
        // para la posicion 03/" and then the year.
        const QString clase = SEDJ_SECUENCIA == 0
            ? QStringLiteral(" Original")
            : QStringLiteral(" Rectificativa ") + QString::number(SEDJ_SECUENCIA);
        Avisar(QStringLiteral("Ya existe la ") + clase + QStringLiteral(" para la posicion ")
                + Dos(SEDJ_MES) + QLatin1Char('/') + QString::number(SEDJ_ANIO),
            TituloCabecera);
    } else {
        Avisar(fallo.Descripcion(), TituloCabecera);
    }
    return false;
}

bool AltaDetalleDJ(const QString &SEDJ_NRO, qint32 &SEDD_ID, qint16 SEDD_DIA,
    qint32 SEDD_ESCRITURA_NRO, qint32 SEDD_FOLIO, double SEDD_TOTAL_IMPUESTO,
    const QString &SEDD_OBSERVACIONES, const QString &SEDD_ESTADO, const QString &SEDD_ALCANZADO,
    qint32 SNAD_ID, const QString &SNAD_DESC_OTRO, const QString &SEDD_FNAME_TESTIMONIO,
    bool generarId)
{
    Fallo fallo;
    int filas = 0;
    // With generarId false, the caller's SEDD_ID is kept and SiguienteClave never runs; with it
    // true, SEDD_ID is overwritten even when the insert then fails.
    bool hecho = !generarId
        || SiguienteClave(QStringLiteral("SEL_TB_UXA_DETDJ"), QStringLiteral("SEDD_ID"),
            PadreDetalle, { SEDJ_NRO }, SEDD_ID, fallo);
    if (hecho)
        hecho
            = Insertar(SentenciasBD::Insercion(QStringLiteral("SEL_TB_UXA_DETDJ"), ColumnasDetalle),
                { SEDJ_NRO, SEDD_ID, SEDD_DIA, SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO,
                    SEDD_OBSERVACIONES, QVariant(), SEDD_ESTADO, SEDD_ALCANZADO,
                    SNAD_ID == 0 ? QVariant() : QVariant(SNAD_ID), SNAD_DESC_OTRO,
                    SEDD_FNAME_TESTIMONIO },
                filas, fallo);
    if (hecho)
        return true;
    // Any repeated key is worded as a clash of deed number or folio, whatever unique index was
    // hit.
    Avisar(fallo.ClaveRepetida() ? QStringLiteral("Ya existe otra escritura con el mismo numero "
                                                  "y/o el folio ya esta incluido en algun "
                                                  "renglon de la DJ")
                                 : fallo.Descripcion(),
        TituloDetalle);
    return false;
}

bool AltaInmueble(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 &SEII_ID,
    const QString &SEII_PARTIDA, double SEII_VAL_FISCAL, const QString &SEII_OBSERVACIONES,
    const QString &SEII_UBIC_LOTE, const QString &SEII_UBIC_MANZANA,
    const QString &SEII_UBIC_UFUNCIONAL, const QString &SEII_UBIC_CIRCULACION,
    const QString &SEII_UBIC_PISO, const QString &SEII_UBIC_DPTO, const QString &SEII_UBIC_CALLE,
    const QString &SEII_UBIC_NRO, const QString &SEII_UBIC_BARRIO, const QString &SEII_UBIC_CIUDAD,
    const QString &SEII_UBIC_DEPARTAMENTO, const QString &SEII_UBIC_PROVINCIA,
    const QString &GTUB_ID, const QString &SEII_NCAT_SECCION, const QString &SEII_NCAT_FRACCION,
    const QString &SEII_NCAT_LOTE, const QString &SEII_NCAT_EJIDO,
    const QString &SEII_NCAT_CIRCUNSCRIPCION, const QString &SEII_NCAT_SECTOR,
    const QString &SEII_NCAT_MANZANA, const QString &SEII_NCAT_PARCELA, bool generarId)
{
    Fallo fallo;
    int filas = 0;
    QVariant tipoUbicacion;
    // The location type is parsed before the key is numbered, so a bad GTUB_ID leaves SEII_ID
    // untouched.
    bool hecho = NumeroDeTexto(GTUB_ID, "GTUB_ID", tipoUbicacion, fallo);
    if (hecho && generarId)
        hecho = SiguienteClave(QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"),
            QStringLiteral("SEII_ID"), PadreRenglon, { SEDJ_NRO, SEDD_ID }, SEII_ID, fallo);
    if (hecho) {
        // Values are appended in ColumnasInmueble's order: five fixed values, thirteen location
        // texts, the type and eight cadastral texts, 27 in all.
        QVariantList valores = { SEDJ_NRO, SEDD_ID, SEII_ID, SEII_PARTIDA, SEII_VAL_FISCAL };
        for (const QString *texto : { &SEII_OBSERVACIONES, &SEII_UBIC_LOTE, &SEII_UBIC_MANZANA,
                 &SEII_UBIC_UFUNCIONAL, &SEII_UBIC_CIRCULACION, &SEII_UBIC_PISO, &SEII_UBIC_DPTO,
                 &SEII_UBIC_CALLE, &SEII_UBIC_NRO, &SEII_UBIC_BARRIO, &SEII_UBIC_CIUDAD,
                 &SEII_UBIC_DEPARTAMENTO, &SEII_UBIC_PROVINCIA })
            valores << NuloSiVacio(*texto);
        valores << tipoUbicacion;
        for (const QString *texto : { &SEII_NCAT_SECCION, &SEII_NCAT_FRACCION, &SEII_NCAT_LOTE,
                 &SEII_NCAT_EJIDO, &SEII_NCAT_CIRCUNSCRIPCION, &SEII_NCAT_SECTOR,
                 &SEII_NCAT_MANZANA, &SEII_NCAT_PARCELA })
            valores << NuloSiVacio(*texto);
        // The && runs UnaFila only after a successful insert, so a database error is never
        // replaced by the row-count text.
        hecho = Insertar(SentenciasBD::Insercion(
                             QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"), ColumnasInmueble),
                    valores, filas, fallo)
            && UnaFila(filas, fallo);
    }
    if (hecho)
        return true;
    Avisar(fallo.Descripcion(), TituloInmueble);
    return false;
}

bool AltaParte(const QString &SEDJ_NRO, const QString &SEDD_ID, qint32 &SPIN_ID,
    const QString &GTDC_ID, const QString &SPIN_NRODOC, const QString &SPIN_CUIT,
    bool SPIN_CUIT_EN_TRAMITE, const QString &SPIN_RSOCIAL, double SPIN_PORCEXENTO,
    const QString &SPIN_OBS, const QString &GTSO_ID, const QString &SPIN_DOMICILIO,
    const QString &SPIN_CODPOSTAL, const QString &GLOC_ID, const QString &GPRO_ID,
    const QString &SPIN_NACIONALIDAD, const QString &CPAI_CODIGO, bool generarId)
{
    Fallo fallo;
    int filas = 0;
    QVariant renglon;
    QVariant cuit;
    QVariant tipoSociedad;
    QVariant localidad;
    QVariant provincia;
    // SEDD_ID arrives as text here, unlike in the other routines, and its parsed number is what
    // both the key numbering and the insert use.
    bool hecho = NumeroDeTexto(SEDD_ID, "SEDD_ID", renglon, fallo)
        && NumeroDeTexto(SPIN_CUIT, "SPIN_CUIT", cuit, fallo)
        && NumeroDeTexto(GTSO_ID, "GTSO_ID", tipoSociedad, fallo)
        && NumeroDeTexto(GLOC_ID, "GLOC_ID", localidad, fallo)
        && NumeroDeTexto(GPRO_ID, "GPRO_ID", provincia, fallo);
    // -1 is taken as no company type; it compares equal because NumeroDeTexto stores a qlonglong.
    if (hecho && tipoSociedad == QVariant(-1LL))
        tipoSociedad = QVariant();
    if (hecho && generarId)
        hecho = SiguienteClave(QStringLiteral("SEL_TB_UXA_INS_PARTES"), QStringLiteral("SPIN_ID"),
            PadreRenglon, { SEDJ_NRO, renglon }, SPIN_ID, fallo);
    // SPIN_ID comes first in ColumnasParte. The pending-CUIT flag is stored as -1 for true and 0
    // for false, and SPIN_NACIONALIDAD is bound as given even when empty.
    if (hecho)
        hecho = Insertar(
            SentenciasBD::Insercion(QStringLiteral("SEL_TB_UXA_INS_PARTES"), ColumnasParte),
            { SPIN_ID, SEDJ_NRO, renglon, NuloSiVacio(GTDC_ID), NuloSiVacio(SPIN_NRODOC), cuit,
                SPIN_CUIT_EN_TRAMITE ? -1 : 0, NuloSiVacio(SPIN_RSOCIAL),
                SPIN_PORCEXENTO == 0 ? QVariant() : QVariant(SPIN_PORCEXENTO),
                NuloSiVacio(SPIN_OBS), tipoSociedad, NuloSiVacio(SPIN_DOMICILIO),
                NuloSiVacio(SPIN_CODPOSTAL), localidad, provincia, SPIN_NACIONALIDAD,
                NuloSiVacio(CPAI_CODIGO) },
            filas, fallo);
    if (hecho)
        return true;
    Avisar(fallo.Descripcion(), TituloParte);
    return false;
}

bool AltaOperacion(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 &SEDO_ID, qint32 SSUB_ID,
    const QVariant &SINS_BASEIMPONIBLE, const QVariant &SINS_VALUACION_FISCAL,
    const QVariant &SINS_MODULOS, const QVariant &SINS_ALICUOTA,
    const QVariant &SINS_IMPUESTO_CALCULADO, const QVariant &SINS_PORC_EXENTO,
    const QVariant &SINS_MONTO_EXENTO, const QVariant &SINS_MONTO_INICIAL,
    const QVariant &SINS_MONTO_FINAL, const QVariant &SINS_NRO, const QVariant &SINS_ADICIONALES,
    const QVariant &SINS_OBLIG_ACCESORIA_FOP, const QVariant &SINS_OBLIG_ACCESORIA_VALOR,
    const QVariant &SINS_OBLIG_ACCESORIA_MODO, const QVariant &SINS_OBLIG_ACCESORIA_POLIZA,
    const QVariant &SINS_PAGO_CTA_MONTO, const QVariant &SINS_HIPOTECA,
    const QVariant &SINS_LEY_APLIC_IMPUESTO, const QVariant &SINS_OBS, bool generarId)
{
    Fallo fallo;
    int filas = 0;
    // A numbering failure gets its message here, before the key check below, which returns without
    // one.
    if (generarId
        && !SiguienteClave(QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"), QStringLiteral("SEDO_ID"),
            PadreRenglon, { SEDJ_NRO, SEDD_ID }, SEDO_ID, fallo)) {
        Avisar(fallo.Descripcion(), TituloOperacion);
        return false;
    }
    // Reached with generarId false and a caller key of 0 or less; a numbered key is 1 or more
    // whenever the stored keys are positive.
    if (SEDO_ID <= 0)
        return false;
    const bool hecho
        = Insertar(SentenciasBD::Insercion(
                       QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"), ColumnasOperacion),
              { SEDJ_NRO, SEDD_ID, SEDO_ID, SSUB_ID, SINS_BASEIMPONIBLE, SINS_VALUACION_FISCAL,
                  SINS_MODULOS, SINS_ALICUOTA, SINS_IMPUESTO_CALCULADO, SINS_PORC_EXENTO,
                  SINS_MONTO_EXENTO, SINS_MONTO_INICIAL, SINS_MONTO_FINAL, SINS_NRO,
                  SINS_ADICIONALES, SINS_OBLIG_ACCESORIA_FOP, SINS_OBLIG_ACCESORIA_VALOR,
                  SINS_OBLIG_ACCESORIA_MODO, SINS_OBLIG_ACCESORIA_POLIZA, SINS_PAGO_CTA_MONTO,
                  SINS_HIPOTECA, SINS_LEY_APLIC_IMPUESTO, SINS_OBS },
              filas, fallo)
        && UnaFila(filas, fallo);
    if (hecho)
        return true;
    Avisar(fallo.Descripcion(), TituloOperacion);
    return false;
}

bool AltaValorContractual(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 SEDO_ID, qint32 &SVCI_ID,
    double SVCI_VALOR_CONTRACTUAL, double SVCI_PORC_IVA, const QString &GMON_ID,
    double SVCI_VALORCAMBIO, double SVCI_TOTAL, bool generarId)
{
    Fallo fallo;
    int filas = 0;
    // Contractual values are numbered within their operation, so the three parent keys go to
    // SiguienteClave in PadreOperacion's order.
    bool hecho = !generarId
        || SiguienteClave(QStringLiteral("SEL_TB_UXA_INS_VC"), QStringLiteral("SVCI_ID"),
            PadreOperacion, { SEDJ_NRO, SEDD_ID, SEDO_ID }, SVCI_ID, fallo);
    if (hecho)
        hecho = Insertar(
            SentenciasBD::Insercion(QStringLiteral("SEL_TB_UXA_INS_VC"), ColumnasValorContractual),
            { SEDJ_NRO, SEDD_ID, SEDO_ID, SVCI_ID, SVCI_VALOR_CONTRACTUAL, SVCI_PORC_IVA, GMON_ID,
                SVCI_VALORCAMBIO, SVCI_TOTAL },
            filas, fallo);
    if (hecho)
        return true;
    Avisar(fallo.Descripcion(), TituloValorContractual);
    return false;
}

bool AltaRol(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 SEDO_ID, qint32 SPIN_ID,
    qint32 SROL_ID, const QString &SEDR_OBS)
{
    Fallo fallo;
    int filas = 0;
    // Every key comes from the caller and none is numbered; the insert must write exactly one row,
    // or the row-count text is shown.
    const bool hecho
        = Insertar(SentenciasBD::Insercion(QStringLiteral("SEL_TB_UXA_INS_ROLES"), ColumnasRol),
              { SEDJ_NRO, SEDD_ID, SEDO_ID, SPIN_ID, SROL_ID, NuloSiVacio(SEDR_OBS) }, filas, fallo)
        && UnaFila(filas, fallo);
    if (hecho)
        return true;
    Avisar(fallo.Descripcion(), TituloRol);
    return false;
}

} // namespace modABM_dj
