#include "RegistrosExportacion.h"

#include "Windows1252.h"

#include <QSqlRecord>

#include <cmath>

namespace RegistrosExportacion {
namespace {

const QString EtiquetaInicioTestimonio
    = QStringLiteral("<_d59fb4af70161c458a82b02558160ca6_tag_ini_tes>");
const QString EtiquetaFinTestimonio
    = QStringLiteral("<_d59fb4af70161c458a82b02558160ca6_tag_fin_tes>");

QString Blancos(int ancho)
{
    return QString(ancho, u' ');
}

QString Ceros(int ancho)
{
    return QString(ancho, u'0');
}

QString Rellenar(QString texto, int ancho)
{
    if (texto.size() > ancho)
        texto.truncate(ancho);
    return texto.leftJustified(ancho, u' ');
}

bool EsVerdadero(const QVariant &valor)
{
    return !valor.isNull() && valor.toDouble() != 0;
}

// Builds one record field by field; after the first field that has no form, it only keeps
// that failure.
class Constructor
{
public:
    Constructor(const Fila &fila, const QString &registro, QChar tipo)
        : fila_(fila)
        , registro_(registro)
    {
        resultado_.texto.reserve(512);
        resultado_.texto += tipo;
    }

    QVariant valor(const char *columna) const { return fila_.value(QLatin1String(columna)); }

    // A number, or zeros when Null.
    void N(const char *columna, int ancho, double escala = 1)
    {
        const QVariant v = valor(columna);
        if (v.isNull()) {
            agregar(Ceros(ancho));
            return;
        }
        QString motivo;
        if (const auto texto = Numero(v, ancho, escala, &motivo))
            agregar(*texto);
        else
            fallar(columna, motivo);
    }

    // A whole number with only its own digits; a Null one is a single zero.
    void sinRelleno(const char *columna)
    {
        const QVariant v = valor(columna);
        QString motivo;
        if (v.isNull())
            agregar(QStringLiteral("0"));
        else if (const auto texto = Digitos(v, 1, &motivo))
            agregar(*texto);
        else
            fallar(columna, motivo);
    }

    // An amount: whole cents.
    void A(const char *columna, int ancho) { N(columna, ancho, 100); }

    void T(const char *columna, int ancho)
    {
        texto(columna, TextoRecortado(valor(columna), ancho));
    }
    void S(const char *columna, int ancho) { texto(columna, TextoGuardado(valor(columna), ancho)); }

    // A text of the record's own making, checked for its bytes like the stored ones.
    void texto(const char *columna, const QString &campo)
    {
        if (const auto i = Windows1252::PrimerNoRepresentable(campo))
            fallar(columna,
                QStringLiteral("tiene el carácter \"%1\" (U+%2), que el archivo no puede guardar")
                    .arg(campo.at(*i))
                    .arg(QString::number(campo.at(*i).unicode(), 16)
                             .toUpper()
                             .rightJustified(4, u'0')));
        else
            agregar(campo);
    }

    void agregar(const QString &campo)
    {
        if (!resultado_.error)
            resultado_.texto += campo;
    }

    void fallar(const char *columna, const QString &motivo)
    {
        if (!resultado_.error)
            resultado_.error = ErrorCampo { registro_, QLatin1String(columna), motivo };
    }

    Registro terminar()
    {
        if (resultado_.error)
            resultado_.texto.clear();
        return std::move(resultado_);
    }

private:
    const Fila &fila_;
    QString registro_;
    Registro resultado_;
};

} // namespace

Fila FilaDe(const QSqlRecord &registro)
{
    Fila fila;
    fila.reserve(registro.count());
    for (int i = 0; i < registro.count(); ++i)
        fila.insert(registro.fieldName(i), registro.value(i));
    return fila;
}

std::optional<QString> Digitos(const QVariant &valor, double escala, QString *motivo)
{
    qint64 entero = 0;
    const int tipo = valor.typeId();
    if (escala == 1
        && (tipo == QMetaType::LongLong || tipo == QMetaType::Int || tipo == QMetaType::UInt
            || tipo == QMetaType::Bool)) {
        entero = valor.toLongLong();
    } else {
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        if (!ok || !std::isfinite(numero)) {
            *motivo = QStringLiteral("no es un número (\"%1\")").arg(valor.toString());
            return std::nullopt;
        }
        // std::round takes a half away from zero.
        const double redondeado = std::round(numero * escala);
        if (std::fabs(redondeado) >= 1e18) {
            *motivo = QStringLiteral("es demasiado grande (%1)").arg(valor.toString());
            return std::nullopt;
        }
        entero = qint64(redondeado);
    }
    if (entero < 0) {
        *motivo = QStringLiteral("es negativo (%1)").arg(valor.toString());
        return std::nullopt;
    }
    return QString::number(entero);
}

std::optional<QString> Numero(const QVariant &valor, int ancho, double escala, QString *motivo)
{
    auto digitos = Digitos(valor, escala, motivo);
    if (digitos && digitos->size() > ancho) {
        *motivo = QStringLiteral("tiene más de %1 cifras (%2)").arg(ancho).arg(valor.toString());
        return std::nullopt;
    }
    if (digitos)
        *digitos = digitos->rightJustified(ancho, u'0');
    return digitos;
}

QString TextoRecortado(const QVariant &valor, int ancho)
{
    return Rellenar(valor.toString().trimmed(), ancho);
}

QString TextoGuardado(const QVariant &valor, int ancho)
{
    return Rellenar(valor.toString(), ancho);
}

Registro Cabecera(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("cabecera"), u'1');
    r.N("SUXA_NRO", 5);
    r.N("SEDJ_ANIO", 4);
    r.N("SEDJ_MES", 2);
    r.N("SEDJ_SECUENCIA", 2);
    r.N("SEDJ_ESTADO", 1);
    r.N("SEDJ_TITULAR_CUIT", 11);
    r.S("SEDJ_TITULAR_NOMBRE", 50);
    r.S("SEDJ_DOMICILIO", 50);
    r.N("GLOC_ID", 4);
    r.S("SEDJ_CODPOSTAL", 10);
    r.S("SEDJ_TELEFONO", 20);
    r.S("SEDJ_EMAIL", 80);
    r.N("SEDJ_ADSCRIPTO1_CUIT", 11);
    r.S("SEDJ_ADSCRIPTO1_NOMBRE", 50);
    r.N("SEDJ_ADSCRIPTO2_CUIT", 11);
    r.S("SEDJ_ADSCRIPTO2_NOMBRE", 50);
    r.A("SEDJ_TOTAL_RETENIDO", 12);
    r.S("SEDJ_OBSERVACIONES", 50);
    // The editor always stores "nnnn/aa"; nothing stored means no resolution.
    const QVariant resolucion = r.valor("SEDJ_ACRED_RESOLUCION");
    if (resolucion.toString().trimmed().isEmpty())
        r.agregar(QStringLiteral("0000/00"));
    else
        r.S("SEDJ_ACRED_RESOLUCION", 7);
    r.A("SEDJ_ACRED_MONTO", 12);
    return r.terminar();
}

Registro Escritura(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("escritura"), u'2');
    r.N("SEDD_ID", 3);
    r.N("SEDD_ESCRITURA_NRO", 10);
    r.T("SEDD_FOLIO", 10);
    r.N("SEDD_DIA", 2);
    r.T("SEDD_OBSERVACIONES", 50);
    r.A("SEDD_TOTAL_IMPUESTO", 12);
    r.S("SEDD_ESTADO", 1);
    r.S("SEDD_ALCANZADO", 1);
    // A reached deed has no reason, whatever is stored.
    const bool alcanzada
        = r.valor("SEDD_ALCANZADO").toString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    if (alcanzada || r.valor("SNAD_ID").isNull()) {
        r.agregar(Ceros(2) + Blancos(50));
    } else {
        r.N("SNAD_ID", 2);
        r.T("NOA_DESC", 50);
    }
    if (r.valor("MAX_SCRT_NRO").isNull())
        r.agregar(Ceros(19));
    else
        r.S("MAX_SCRT_NRO", 19);
    return r.terminar();
}

Registro Participante(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("participante"), u'3');
    r.N("SEDD_ID", 3);
    r.N("SPIN_ID", 10);
    r.T("GTDC_ID", 4);
    r.T("SPIN_NRODOC", 20);
    r.agregar(
        EsVerdadero(r.valor("SPIN_CUIT_EN_TRAMITE")) ? QStringLiteral("S") : QStringLiteral("N"));
    r.T("SPIN_RSOCIAL", 50);
    r.T("SPIN_DOMICILIO", 50);
    r.T("SPIN_CODPOSTAL", 10);
    r.N("GLOC_ID", 4);
    r.N("SPIN_PORCEXENTO", 10);
    r.S("SPIN_OBS", 30);
    r.S("SPIN_NACIONALIDAD", 1);
    QString pais = r.valor("CPAI_CODIGO").toString();
    pais.truncate(11);
    r.texto("CPAI_CODIGO", pais.rightJustified(11, u'0'));
    r.N("GTSO_ID", 2);
    return r.terminar();
}

Registro Inmueble(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("inmueble"), u'4');
    r.N("SEDD_ID", 3);
    r.N("SEII_ID", 3);
    r.T("SEII_PARTIDA", 10);
    r.A("SEII_VAL_FISCAL", 12);
    r.T("SEII_OBSERVACIONES", 30);
    for (const char *columna :
        { "SEII_UBIC_LOTE", "SEII_UBIC_MANZANA", "SEII_UBIC_UFUNCIONAL", "SEII_UBIC_CIRCULACION",
            "SEII_UBIC_PISO", "SEII_UBIC_DPTO", "SEII_UBIC_CALLE", "SEII_UBIC_NRO" })
        r.T(columna, 10);
    r.T("SEII_UBIC_BARRIO", 20);
    r.T("SEII_UBIC_CIUDAD", 20);
    r.T("SEII_UBIC_DEPARTAMENTO", 20);
    r.T("SEII_UBIC_PROVINCIA", 15);
    // The location type takes only its own digits; the cadastral fields follow it.
    r.sinRelleno("GTUB_ID");
    r.T("SEII_NCAT_SECCION", 20);
    r.T("SEII_NCAT_FRACCION", 20);
    r.T("SEII_NCAT_LOTE", 20);
    for (const char *columna : { "SEII_NCAT_EJIDO", "SEII_NCAT_CIRCUNSCRIPCION", "SEII_NCAT_SECTOR",
             "SEII_NCAT_MANZANA", "SEII_NCAT_PARCELA" })
        r.T(columna, 10);
    return r.terminar();
}

Registro Operacion(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("operación"), u'5');
    r.N("SEDD_ID", 3);
    r.N("SEDO_ID", 3);
    r.N("SSUB_ID", 7);
    r.A("SINS_VALUACION_FISCAL", 12);
    r.A("SINS_OBLIG_ACCESORIA_VALOR", 12);
    r.texto("SINS_OBLIG_ACCESORIA_FOP",
        TextoGuardado(r.valor("SINS_OBLIG_ACCESORIA_FOP").toString().left(1), 1));
    r.N("SINS_OBLIG_ACCESORIA_MODO", 2);
    r.T("SINS_OBLIG_ACCESORIA_POLIZA", 15);
    r.A("SINS_BASEIMPONIBLE", 12);
    r.N("SINS_ALICUOTA", 6, 10000);
    r.N("SINS_MODULOS", 10);
    r.N("SINS_PORC_EXENTO", 12, 100);
    r.A("SINS_MONTO_EXENTO", 12);
    r.A("SINS_MONTO_INICIAL", 12);
    r.A("SINS_PAGO_CTA_MONTO", 12);
    r.A("SINS_HIPOTECA", 12);
    r.A("SINS_MONTO_FINAL", 12);
    r.T("SINS_OBS", 30);
    const QVariant ley = r.valor("SLEX_ID");
    r.texto("SLEX_ID",
        TextoRecortado(
            ley.isNull() ? QString() : QStringLiteral("LEY EXENCION:") + ley.toString(), 20));
    r.A("SINS_ADICIONALES", 12);
    return r.terminar();
}

Registro Rol(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("rol"), u'6');
    r.N("SEDD_ID", 3);
    r.N("SEDO_ID", 3);
    r.N("SPIN_ID", 3);
    r.N("SROL_ID", 7);
    r.T("SEDR_OBS", 30);
    return r.terminar();
}

Registro ValorContractual(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("valor contractual"), u'7');
    r.N("SEDD_ID", 3);
    r.N("SEDO_ID", 3);
    r.N("SVCI_ID", 3);
    r.A("SVCI_VALOR_CONTRACTUAL", 12);
    r.T("GMON_ID", 3);
    r.N("SVCI_VALORCAMBIO", 12, 10000);
    r.N("SVCI_PORC_IVA", 4, 100);
    r.A("SVCI_TOTAL", 12);
    return r.terminar();
}

Registro Testimonio(const Fila &fila)
{
    Constructor r(fila, QStringLiteral("testimonio"), u'8');
    r.N("SEDD_ID", 3);
    r.agregar(EtiquetaInicioTestimonio);
    r.texto("SEDJ_TESTIMONIO", r.valor("SEDJ_TESTIMONIO").toString());
    r.agregar(EtiquetaFinTestimonio);
    return r.terminar();
}

} // namespace RegistrosExportacion
