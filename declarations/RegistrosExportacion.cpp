/*
 * Builds the fixed-width text records of the export file from rows keyed by column name. Each
 * record function creates a Constructor with the record's name and its type character, appends its
 * fields in file order and returns what terminar gives. The Constructor writes straight into the
 * Registro text; once a field has failed it writes nothing more and keeps only that first error,
 * and terminar then clears the text. Numbers pass through Entero to be scaled and rounded, and
 * every text is checked with Windows1252::PrimerNoRepresentable before it is appended.
 */
#include "RegistrosExportacion.h"

#include "Windows1252.h"

#include <charconv>
#include <cmath>

namespace RegistrosExportacion {

using namespace Qt::StringLiterals;

namespace {

// Marks that enclose the testimony text in record 8; they are appended whole and are not checked
// for their bytes.
const QString EtiquetaInicioTestimonio
    = QStringLiteral("<_d59fb4af70161c458a82b02558160ca6_tag_ini_tes>");
const QString EtiquetaFinTestimonio
    = QStringLiteral("<_d59fb4af70161c458a82b02558160ca6_tag_fin_tes>");

bool EsVerdadero(const QVariant &valor)
{
    return !valor.isNull() && valor.toDouble() != 0;
}

// The value times the scale, rounded half away from zero; false with the reason when it has no
// form as digits.
bool Entero(const QVariant &valor, double escala, qint64 *entero, QString *motivo)
{
    // With a scale of 1, integer and bool values are taken as they are, skipping the double path,
    // which would lose digits above 2^53.
    const int tipo = valor.typeId();
    if (escala == 1
        && (tipo == QMetaType::LongLong || tipo == QMetaType::Int || tipo == QMetaType::UInt
            || tipo == QMetaType::Bool)) {
        *entero = valor.toLongLong();
    } else {
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        if (!ok || !std::isfinite(numero)) {
            *motivo = QStringLiteral("no es un número (\"%1\")").arg(valor.toString());
            return false;
        }
        // std::round takes a half away from zero.
        const double redondeado = std::round(numero * escala);
        // The 1e18 limit keeps the value inside qint64 and inside the 24-character buffer of
        // digitos. Example: 12.345 at scale 100 is 1234.5, which rounds to 1235.
        if (std::fabs(redondeado) >= 1e18) {
            *motivo = QStringLiteral("es demasiado grande (%1)").arg(valor.toString());
            return false;
        }
        *entero = qint64(redondeado);
    }
    // Checked after rounding on both paths, so -0.4 at scale 1 rounds to 0 and passes, while -0.6
    // becomes -1 and is refused.
    if (*entero < 0) {
        *motivo = QStringLiteral("es negativo (%1)").arg(valor.toString());
        return false;
    }
    return true;
}

// Builds one record field by field, straight into its text; after the first field that has no
// form it only keeps that failure.
class Constructor
{
public:
    // Every record starts with its type character; the reserve only spares reallocations.
    Constructor(const Fila &fila, const QString &registro, QChar tipo)
        : fila_(fila)
        , registro_(registro)
    {
        resultado_.texto.reserve(512);
        resultado_.texto += tipo;
    }

    // A column missing from the row gives a default QVariant, which is Null.
    QVariant valor(const QString &columna) const { return fila_.value(columna); }

    // N: a number zero-filled to the width, or zeros when Null.
    void N(const QString &columna, int ancho, double escala = 1)
    {
        const QVariant v = valor(columna);
        // Example: 42 at width 5 is written "00042"; a Null at width 5 is "00000".
        if (v.isNull())
            return rellenar(ancho, u'0');
        digitos(columna, v, escala, ancho);
    }

    // A: an amount in whole cents.
    void A(const QString &columna, int ancho) { N(columna, ancho, 100); }

    // A whole number with only its own digits; a Null one is a single zero.
    void sinRelleno(const QString &columna)
    {
        const QVariant v = valor(columna);
        if (v.isNull())
            return rellenar(1, u'0');
        // A width of 0 writes the digits with no filling and no limit on their count.
        digitos(columna, v, 1, 0);
    }

    // T: the text without surrounding blanks; S: as stored. Both cut to the width and filled
    // with blanks.
    void T(const QString &columna, int ancho)
    {
        const QString guardado = valor(columna).toString();
        // Trimmed first, then cut, so leading blanks do not take room in the field.
        texto(columna, QStringView(guardado).trimmed(), ancho);
    }
    void S(const QString &columna, int ancho)
    {
        const QString guardado = valor(columna).toString();
        texto(columna, guardado, ancho);
    }

    // A text of the record's own making, checked for its bytes like the stored ones; a width
    // of 0 writes it whole.
    void texto(const QString &columna, QStringView campo, int ancho = 0)
    {
        // The text is cut before the check, so a character past the width is never looked at.
        if (ancho > 0)
            campo = campo.left(ancho);
        if (const auto i = Windows1252::PrimerNoRepresentable(campo))
            return fallar(columna,
                QStringLiteral("tiene el carácter \"%1\" (U+%2), que el archivo no puede guardar")
                    .arg(campo.at(*i))
                    .arg(QString::number(campo.at(*i).unicode(), 16)
                             .toUpper()
                             .rightJustified(4, u'0')));
        agregar(campo);
        // Filled with blanks up to the width; after a failure rellenar and agregar write nothing.
        if (ancho > 0)
            rellenar(ancho - campo.size(), u' ');
    }

    void agregar(QStringView campo)
    {
        if (!resultado_.error)
            resultado_.texto.append(campo);
    }

    void fallar(const QString &columna, const QString &motivo)
    {
        // Only the first failure is kept; later fields cannot replace it.
        if (!resultado_.error)
            resultado_.error = ErrorCampo { registro_, columna, motivo };
    }

    Registro terminar()
    {
        // A record that failed is returned with empty text, never as a partial line.
        if (resultado_.error)
            resultado_.texto.clear();
        return std::move(resultado_);
    }

private:
    void rellenar(qsizetype cuantos, QChar con)
    {
        // Nothing is written when the count is zero or below, as it is for a width of 0.
        if (!resultado_.error && cuantos > 0)
            resultado_.texto.resize(resultado_.texto.size() + cuantos, con);
    }

    // The digits zero-filled to the width; 0 = only its own digits.
    void digitos(const QString &columna, const QVariant &v, double escala, int ancho)
    {
        qint64 entero = 0;
        QString motivo;
        if (!Entero(v, escala, &entero, &motivo))
            return fallar(columna, motivo);
        // 24 characters hold any value Entero lets through, which stays below 1e18.
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, entero).ptr;
        const qsizetype largo = fin - cifras;
        // Example: 123456 at width 5 is refused as having more than 5 digits; at width 0 it is
        // written whole.
        if (ancho > 0 && largo > ancho)
            return fallar(columna,
                QStringLiteral("tiene más de %1 cifras (%2)").arg(ancho).arg(v.toString()));
        rellenar(ancho - largo, u'0');
        if (!resultado_.error)
            resultado_.texto.append(QLatin1StringView(cifras, largo));
    }

    const Fila &fila_;
    QString registro_;
    Registro resultado_;
};

} // namespace

Registro Cabecera(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("cabecera"), u'1');
    r.N(u"SUXA_NRO"_s, 5);
    r.N(u"SEDJ_ANIO"_s, 4);
    r.N(u"SEDJ_MES"_s, 2);
    r.N(u"SEDJ_SECUENCIA"_s, 2);
    r.N(u"SEDJ_ESTADO"_s, 1);
    r.N(u"SEDJ_TITULAR_CUIT"_s, 11);
    r.S(u"SEDJ_TITULAR_NOMBRE"_s, 50);
    r.S(u"SEDJ_DOMICILIO"_s, 50);
    r.N(u"GLOC_ID"_s, 4);
    r.S(u"SEDJ_CODPOSTAL"_s, 10);
    r.S(u"SEDJ_TELEFONO"_s, 20);
    r.S(u"SEDJ_EMAIL"_s, 80);
    r.N(u"SEDJ_ADSCRIPTO1_CUIT"_s, 11);
    r.S(u"SEDJ_ADSCRIPTO1_NOMBRE"_s, 50);
    r.N(u"SEDJ_ADSCRIPTO2_CUIT"_s, 11);
    r.S(u"SEDJ_ADSCRIPTO2_NOMBRE"_s, 50);
    r.A(u"SEDJ_TOTAL_RETENIDO"_s, 12);
    r.S(u"SEDJ_OBSERVACIONES"_s, 50);
    // The editor always stores "nnnn/aa"; nothing stored means no resolution.
    const QVariant resolucion = r.valor(u"SEDJ_ACRED_RESOLUCION"_s);
    // A blank resolution writes "0000/00", as wide as the 7-character field it stands for.
    if (resolucion.toString().trimmed().isEmpty())
        r.agregar(u"0000/00");
    else
        r.S(u"SEDJ_ACRED_RESOLUCION"_s, 7);
    r.A(u"SEDJ_ACRED_MONTO"_s, 12);
    return r.terminar();
}

Registro Escritura(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("escritura"), u'2');
    r.N(u"SEDD_ID"_s, 3);
    r.N(u"SEDD_ESCRITURA_NRO"_s, 10);
    r.T(u"SEDD_FOLIO"_s, 10);
    r.N(u"SEDD_DIA"_s, 2);
    r.T(u"SEDD_OBSERVACIONES"_s, 50);
    r.A(u"SEDD_TOTAL_IMPUESTO"_s, 12);
    r.S(u"SEDD_ESTADO"_s, 1);
    r.S(u"SEDD_ALCANZADO"_s, 1);
    // A reached deed has no reason, whatever is stored.
    const bool alcanzada
        = r.valor(u"SEDD_ALCANZADO"_s).toString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    // A deed whose SEDD_ALCANZADO is "S" (trimmed, any case), or whose reason is Null, gets "00"
    // and then 50 blanks, the width of the code and its description together.
    if (alcanzada || r.valor(u"SNAD_ID"_s).isNull()) {
        r.texto(u"SNAD_ID"_s, u"00", 52);
    } else {
        r.N(u"SNAD_ID"_s, 2);
        r.T(u"NOA_DESC"_s, 50);
    }
    // A Null number is written as 19 zeros, the field's width.
    if (r.valor(u"MAX_SCRT_NRO"_s).isNull())
        r.texto(u"MAX_SCRT_NRO"_s, QString(19, u'0'));
    else
        r.S(u"MAX_SCRT_NRO"_s, 19);
    return r.terminar();
}

Registro Participante(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("participante"), u'3');
    r.N(u"SEDD_ID"_s, 3);
    r.N(u"SPIN_ID"_s, 10);
    r.T(u"GTDC_ID"_s, 4);
    r.T(u"SPIN_NRODOC"_s, 20);
    // One character: "S" when EsVerdadero holds, otherwise "N".
    r.agregar(EsVerdadero(r.valor(u"SPIN_CUIT_EN_TRAMITE"_s)) ? u"S" : u"N");
    r.T(u"SPIN_RSOCIAL"_s, 50);
    r.T(u"SPIN_DOMICILIO"_s, 50);
    r.T(u"SPIN_CODPOSTAL"_s, 10);
    r.N(u"GLOC_ID"_s, 4);
    r.N(u"SPIN_PORCEXENTO"_s, 10);
    r.S(u"SPIN_OBS"_s, 30);
    r.S(u"SPIN_NACIONALIDAD"_s, 1);
    // Cut to 11 characters, then filled with zeros on the left: "54" is written "00000000054".
    QString pais = r.valor(u"CPAI_CODIGO"_s).toString();
    pais.truncate(11);
    r.texto(u"CPAI_CODIGO"_s, pais.rightJustified(11, u'0'));
    r.N(u"GTSO_ID"_s, 2);
    return r.terminar();
}

Registro Inmueble(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("inmueble"), u'4');
    r.N(u"SEDD_ID"_s, 3);
    r.N(u"SEII_ID"_s, 3);
    r.T(u"SEII_PARTIDA"_s, 10);
    r.A(u"SEII_VAL_FISCAL"_s, 12);
    r.T(u"SEII_OBSERVACIONES"_s, 30);
    for (const QString &columna : { u"SEII_UBIC_LOTE"_s, u"SEII_UBIC_MANZANA"_s,
             u"SEII_UBIC_UFUNCIONAL"_s, u"SEII_UBIC_CIRCULACION"_s, u"SEII_UBIC_PISO"_s,
             u"SEII_UBIC_DPTO"_s, u"SEII_UBIC_CALLE"_s, u"SEII_UBIC_NRO"_s })
        r.T(columna, 10);
    r.T(u"SEII_UBIC_BARRIO"_s, 20);
    r.T(u"SEII_UBIC_CIUDAD"_s, 20);
    r.T(u"SEII_UBIC_DEPARTAMENTO"_s, 20);
    r.T(u"SEII_UBIC_PROVINCIA"_s, 15);
    // The location type takes only its own digits; the cadastral fields follow it.
    r.sinRelleno(u"GTUB_ID"_s);
    r.T(u"SEII_NCAT_SECCION"_s, 20);
    r.T(u"SEII_NCAT_FRACCION"_s, 20);
    r.T(u"SEII_NCAT_LOTE"_s, 20);
    for (const QString &columna : { u"SEII_NCAT_EJIDO"_s, u"SEII_NCAT_CIRCUNSCRIPCION"_s,
             u"SEII_NCAT_SECTOR"_s, u"SEII_NCAT_MANZANA"_s, u"SEII_NCAT_PARCELA"_s })
        r.T(columna, 10);
    return r.terminar();
}

Registro Operacion(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("operación"), u'5');
    r.N(u"SEDD_ID"_s, 3);
    r.N(u"SEDO_ID"_s, 3);
    r.N(u"SSUB_ID"_s, 7);
    r.A(u"SINS_VALUACION_FISCAL"_s, 12);
    r.A(u"SINS_OBLIG_ACCESORIA_VALOR"_s, 12);
    r.S(u"SINS_OBLIG_ACCESORIA_FOP"_s, 1);
    r.N(u"SINS_OBLIG_ACCESORIA_MODO"_s, 2);
    r.T(u"SINS_OBLIG_ACCESORIA_POLIZA"_s, 15);
    r.A(u"SINS_BASEIMPONIBLE"_s, 12);
    // Four decimals kept: 1.5 becomes 15000, written "015000".
    r.N(u"SINS_ALICUOTA"_s, 6, 10000);
    r.N(u"SINS_MODULOS"_s, 10);
    // Two decimals kept: 12.5 becomes 1250, zero-filled to 12.
    r.N(u"SINS_PORC_EXENTO"_s, 12, 100);
    r.A(u"SINS_MONTO_EXENTO"_s, 12);
    r.A(u"SINS_MONTO_INICIAL"_s, 12);
    r.A(u"SINS_PAGO_CTA_MONTO"_s, 12);
    r.A(u"SINS_HIPOTECA"_s, 12);
    r.A(u"SINS_MONTO_FINAL"_s, 12);
    r.T(u"SINS_OBS"_s, 30);
    // A Null law writes 20 blanks; otherwise "LEY EXENCION:" and the id, trimmed and cut to 20.
    const QVariant ley = r.valor(u"SLEX_ID"_s);
    const QString exencion
        = ley.isNull() ? QString() : QStringLiteral("LEY EXENCION:") + ley.toString();
    r.texto(u"SLEX_ID"_s, QStringView(exencion).trimmed(), 20);
    r.A(u"SINS_ADICIONALES"_s, 12);
    return r.terminar();
}

Registro Rol(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("rol"), u'6');
    r.N(u"SEDD_ID"_s, 3);
    r.N(u"SEDO_ID"_s, 3);
    r.N(u"SPIN_ID"_s, 3);
    r.N(u"SROL_ID"_s, 7);
    r.T(u"SEDR_OBS"_s, 30);
    return r.terminar();
}

Registro ValorContractual(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("valor contractual"), u'7');
    r.N(u"SEDD_ID"_s, 3);
    r.N(u"SEDO_ID"_s, 3);
    r.N(u"SVCI_ID"_s, 3);
    r.A(u"SVCI_VALOR_CONTRACTUAL"_s, 12);
    r.T(u"GMON_ID"_s, 3);
    r.N(u"SVCI_VALORCAMBIO"_s, 12, 10000);
    // 21 becomes 2100, filling the 4 digits.
    r.N(u"SVCI_PORC_IVA"_s, 4, 100);
    r.A(u"SVCI_TOTAL"_s, 12);
    return r.terminar();
}

Registro Testimonio(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("testimonio"), u'8');
    r.N(u"SEDD_ID"_s, 3);
    // The testimony text is written whole between the marks, with no width, no cut and no filling;
    // only the text is checked for its bytes.
    r.agregar(EtiquetaInicioTestimonio);
    const QString testimonio = r.valor(u"SEDJ_TESTIMONIO"_s).toString();
    r.texto(u"SEDJ_TESTIMONIO"_s, testimonio);
    r.agregar(EtiquetaFinTestimonio);
    return r.terminar();
}

} // namespace RegistrosExportacion
