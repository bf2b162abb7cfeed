// The tables the migration carries and how each column of the new table gets its value.

#include "ImportarDatos.h"

namespace Migracion {

namespace {

// Builds a read rule; an empty `origen` means that the target column's own name is read, while a
// name such as SEII_UBIC_DEPTO reads a column that was named differently in the old schema.
Valor regla(Regla r, const QString &origen = QString())
{
    Valor v;
    v.regla = r;
    v.origen = origen;
    return v;
}

// Nothing is read from the old row; every row gets `valor`, bound by ligar according to its
// QVariant type.
Valor fijo(const QVariant &valor)
{
    Valor v;
    v.regla = Regla::Fijo;
    v.fijo = valor;
    return v;
}

// The computation receives the values of `lee` in this same order, so its index positions must
// follow the list.
Valor calculado(Calculo calculo, const QStringList &lee)
{
    Valor v;
    v.regla = Regla::Calculado;
    v.calculo = calculo;
    v.lee = lee;
    return v;
}

// Without a version test, so every old version uses this rule.
Columna col(const QString &nombre, Regla r = Regla::Copiar)
{
    Columna c;
    c.nombre = nombre;
    c.valor.regla = r;
    return c;
}

Columna col(const QString &nombre, const Valor &valor)
{
    Columna c;
    c.nombre = nombre;
    c.valor = valor;
    return c;
}

// An old version of the list takes `antiguo` instead.
Columna segunVersion(Columna c, ClaseVersion clase, const Valor &antiguo)
{
    // Takes the column by value and returns the changed copy, which lets the helpers nest, as in
    // dobles(segunVersion(col(...), ...)).
    c.clase = clase;
    c.antiguo = antiguo;
    return c;
}

// Only values that end up as text are changed by this; a rule that yields Null or a number passes
// through untouched.
Columna dobles(Columna c)
{
    c.comillasDobles = true;
    return c;
}

// Every listed column is copied as read, in the given order, with no version test.
QList<Columna> copiadas(const QStringList &nombres)
{
    QList<Columna> columnas;
    for (const QString &nombre : nombres)
        columnas.append(col(nombre));
    return columnas;
}

// A whole number for a year or a month, or nothing when the value is no whole number.
std::optional<int> numeroEntero(const QVariant &valor)
{
    // Null gives no number, so a missing year or month is reported as an invalid period.
    if (valor.isNull())
        return std::nullopt;
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (!ok || numero != static_cast<int>(numero))
        return std::nullopt;
    return static_cast<int>(numero);
}

// Reads: SEDJ_NRO, SEDJ_ANIO, SEDJ_MES.
QVariant vencimientoAntiguo(const QVariantList &leidos, QString *error)
{
    // The positions follow the `lee` list in cabecera: 0 is SEDJ_NRO, used only in the message, 1
    // the year and 2 the month.
    const auto anio = numeroEntero(leidos.at(1));
    const auto mes = numeroEntero(leidos.at(2));
    // The range check ensures that FechaVencimiento gets a valid year and month; a month of 13 or
    // a year of 0 stops the migration with this message.
    if (!anio || !mes || *mes < 1 || *mes > 12 || *anio < 1000 || *anio > 9999) {
        *error
            = QStringLiteral("La declaración jurada %1 tiene un período inválido (año \"%2\", mes "
                             "\"%3\"): no se puede calcular su fecha de vencimiento.")
                  .arg(leidos.at(0).toString(), leidos.at(1).toString(), leidos.at(2).toString());
        return {};
    }
    // Returned as an ISO text, which ligar binds as text.
    return FechaVencimiento(*anio, *mes).toString(Qt::ISODate);
}

// Reads: SEDJ_ESTADO. A header without a state is a normal declaration.
QVariant estadoDeclaracion(const QVariantList &leidos, QString *)
{
    // Any value other than Null is kept as read, so an existing state of 2 stays 2.
    return leidos.at(0).isNull() ? QVariant(0) : leidos.at(0);
}

// Reads: SEDD_ANULADA, SEDJ_NRO, SEDD_ID. An annulled deed did not pass.
QVariant estadoRenglonAntiguo(const QVariantList &leidos, QString *error)
{
    // The positions follow the `lee` list in renglones: 0 is SEDD_ANULADA, 1 SEDJ_NRO and 2
    // SEDD_ID. Null or 0 gives "P", any other number gives "N", and the texts "true" and "false",
    // in any case and surrounding spaces, give "N" and "P".
    const QVariant &anulada = leidos.at(0);
    if (anulada.isNull())
        return QStringLiteral("P");
    bool ok = false;
    const double numero = anulada.toDouble(&ok);
    // A numeric text such as "1" converts here and gives "N" before the true/false test is
    // reached.
    if (ok)
        return numero != 0 ? QStringLiteral("N") : QStringLiteral("P");
    const QString texto = anulada.toString().trimmed().toLower();
    if (texto == QLatin1String("true"))
        return QStringLiteral("N");
    if (texto == QLatin1String("false"))
        return QStringLiteral("P");
    *error
        = QStringLiteral("El renglón %1 de la declaración jurada %2 tiene una marca de anulación "
                         "inválida (\"%3\").")
              .arg(leidos.at(2).toString(), leidos.at(1).toString(), anulada.toString());
    return {};
}

const QStringList claveDeclaracion { QStringLiteral("SEDJ_NRO") };
const QStringList claveRenglon { QStringLiteral("SEDJ_NRO"), QStringLiteral("SEDD_ID") };
const QStringList claveOperacion { QStringLiteral("SEDJ_NRO"), QStringLiteral("SEDD_ID"),
    QStringLiteral("SEDO_ID") };

// A parent's `columnas` are read from the child row and looked up in the parent table, and are
// also compared with that table's refused keys, so they must equal the parent step's `clave` in
// the same order; renglon uses claveRenglon and partes uses parte.columnas for this reason.
const Padre declaracion { QStringLiteral("SEL_TB_UXA_CABDJ"), claveDeclaracion,
    QStringLiteral("su declaración jurada") };
const Padre renglon { QStringLiteral("SEL_TB_UXA_DETDJ"), claveRenglon,
    QStringLiteral("su renglón de declaración jurada") };
const Padre operacion { QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"), claveOperacion,
    QStringLiteral("su operación") };
const Padre parte { QStringLiteral("SEL_TB_UXA_INS_PARTES"),
    { QStringLiteral("SEDJ_NRO"), QStringLiteral("SEDD_ID"), QStringLiteral("SPIN_ID") },
    QStringLiteral("su parte") };

Paso padron()
{
    // The braces fill the Paso's first two fields, the table and its log label; no parent, so its
    // rows are never classified as orphans.
    Paso p { QStringLiteral("SEL_TB_UXA_PADRON"), QStringLiteral("Padron Agentes de Retención") };
    p.columnas = {
        col(QStringLiteral("SUXA_NRO")),
        col(QStringLiteral("SUXA_NRO_REGNOTARIAL")),
        dobles(col(QStringLiteral("SUXA_TITULAR_NOMBRE"))),
        col(QStringLiteral("SUXA_TITULAR_CUIT")),
        dobles(col(QStringLiteral("SUXA_DOMICILIO"), Regla::NuloAVacio)),
        col(QStringLiteral("SUXA_CODPOSTAL")),
        dobles(col(QStringLiteral("SUXA_TELEFONO"))),
        col(QStringLiteral("GLOC_ID")),
        col(QStringLiteral("SUXA_EMAIL")),
        dobles(col(QStringLiteral("SUXA_ADSCRIPTO1_NOMBRE"))),
        col(QStringLiteral("SUXA_ADSCRIPTO1_CUIT")),
        dobles(col(QStringLiteral("SUXA_ADSCRIPTO2_NOMBRE"))),
        col(QStringLiteral("SUXA_ADSCRIPTO2_CUIT")),
    };
    p.clave = { QStringLiteral("SUXA_NRO") };
    return p;
}

Paso cabecera()
{
    Paso p { QStringLiteral("SEL_TB_UXA_CABDJ"), QStringLiteral("Cabecera DJ") };
    const Regla vn = Regla::VacioANulo;
    // If the old table lacks SEDJ_ESTADO, the optional column gets its `fijo` of 0. If the column
    // exists, the computation still turns a Null state into 0.
    Columna estado = col(QStringLiteral("SEDJ_ESTADO"),
        calculado(estadoDeclaracion, { QStringLiteral("SEDJ_ESTADO") }));
    estado.opcional = true;
    estado.valor.fijo = 0;
    p.columnas = {
        col(QStringLiteral("SEDJ_NRO")),
        col(QStringLiteral("SEDJ_ANIO")),
        col(QStringLiteral("SEDJ_MES")),
        col(QStringLiteral("SEDJ_SECUENCIA")),
        estado,
        col(QStringLiteral("SEDJ_OBSERVACIONES"), vn),
        col(QStringLiteral("SEDJ_TOTAL_RETENIDO")),
        segunVersion(col(QStringLiteral("SEDJ_FVENCIMIENTO")), ClaseVersion::V100_200,
            calculado(vencimientoAntiguo,
                { QStringLiteral("SEDJ_NRO"), QStringLiteral("SEDJ_ANIO"),
                    QStringLiteral("SEDJ_MES") })),
        col(QStringLiteral("SUXA_NRO")),
        col(QStringLiteral("SEDJ_TITULAR_NOMBRE")),
        col(QStringLiteral("SEDJ_TITULAR_CUIT")),
        col(QStringLiteral("SEDJ_DOMICILIO"), vn),
        col(QStringLiteral("SEDJ_CODPOSTAL"), vn),
        col(QStringLiteral("SEDJ_TELEFONO"), vn),
        col(QStringLiteral("GLOC_ID")),
        col(QStringLiteral("SEDJ_ADSCRIPTO1_NOMBRE"), vn),
        col(QStringLiteral("SEDJ_ADSCRIPTO1_CUIT"), vn),
        col(QStringLiteral("SEDJ_ADSCRIPTO2_NOMBRE"), vn),
        col(QStringLiteral("SEDJ_ADSCRIPTO2_CUIT"), vn),
        col(QStringLiteral("SEDJ_EMAIL"), vn),
        col(QStringLiteral("SEDJ_ACRED_MONTO")),
        col(QStringLiteral("SEDJ_ACRED_RESOLUCION"), vn),
    };
    p.clave = claveDeclaracion;
    return p;
}

Paso renglones()
{
    Paso p { QStringLiteral("SEL_TB_UXA_DETDJ"), QStringLiteral("Renglones DJ") };
    const Valor nulo = regla(Regla::Nulo);
    p.columnas = {
        col(QStringLiteral("SEDJ_NRO")),
        col(QStringLiteral("SEDD_ID")),
        col(QStringLiteral("SEDD_DIA")),
        col(QStringLiteral("SEDD_ESCRITURA_NRO")),
        col(QStringLiteral("SEDD_FOLIO")),
        segunVersion(col(QStringLiteral("SEDD_FOLIO_HASTA")), ClaseVersion::V100_2x, nulo),
        col(QStringLiteral("SEDD_TOTAL_IMPUESTO")),
        col(QStringLiteral("SEDD_OBSERVACIONES")),
        col(QStringLiteral("SEDD_CERTIF_AFIP_MONTO")),
        segunVersion(col(QStringLiteral("SEDD_ESTADO"), Regla::Mayusculas), ClaseVersion::V100,
            calculado(estadoRenglonAntiguo,
                { QStringLiteral("SEDD_ANULADA"), QStringLiteral("SEDJ_NRO"),
                    QStringLiteral("SEDD_ID") })),
        segunVersion(col(QStringLiteral("SEDD_ALCANZADO"), Regla::Mayusculas), ClaseVersion::V100,
            fijo(QStringLiteral("S"))),
        segunVersion(col(QStringLiteral("SNAD_ID")), ClaseVersion::V100_200, nulo),
        segunVersion(col(QStringLiteral("SNAD_DESC_OTRO")), ClaseVersion::V100_200, nulo),
        // The old program stored the testimony's path with its apostrophes doubled; the
        // program now keeps it as typed and looks the file up by it.
        dobles(segunVersion(
            col(QStringLiteral("SEDD_FNAME_TESTIMONIO")), ClaseVersion::V100_200, nulo)),
    };
    p.clave = claveRenglon;
    // Deeds whose declaration is missing from the new database are reported as orphans.
    p.padres = { declaracion };
    return p;
}

Paso inmuebles()
{
    Paso p { QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"), QStringLiteral("Inmuebles") };
    const Regla vn = Regla::VacioANulo;
    const Regla vnn = Regla::VacioONULLANulo;
    const Valor nulo = regla(Regla::Nulo);
    // Columns that the first two schemas did not have.
    auto nueva = [&](const QString &nombre) {
        // Newer versions turn an empty text into Null, and 1.0.0 and 2.0.0 get Null; since Null is
        // never touched by dobles, the apostrophe rule only affects newer texts.
        return dobles(segunVersion(col(nombre, vn), ClaseVersion::V100_200, nulo));
    };
    Columna enlace = col(QStringLiteral("SEDO_ID"));
    // An old table without SEDO_ID gives Null, because this column sets no `fijo`.
    enlace.opcional = true;
    p.columnas = {
        col(QStringLiteral("SEDJ_NRO")),
        col(QStringLiteral("SEDD_ID")),
        col(QStringLiteral("SEII_ID")),
        col(QStringLiteral("SEII_PARTIDA")),
        col(QStringLiteral("SEII_VAL_FISCAL")),
        dobles(col(QStringLiteral("SEII_OBSERVACIONES"), vnn)),
        dobles(col(QStringLiteral("SEII_UBIC_LOTE"), vnn)),
        dobles(col(QStringLiteral("SEII_UBIC_MANZANA"), vnn)),
        nueva(QStringLiteral("SEII_UBIC_UFUNCIONAL")),
        nueva(QStringLiteral("SEII_UBIC_CIRCULACION")),
        nueva(QStringLiteral("SEII_UBIC_PISO")),
        nueva(QStringLiteral("SEII_UBIC_DPTO")),
        nueva(QStringLiteral("SEII_UBIC_CALLE")),
        nueva(QStringLiteral("SEII_UBIC_NRO")),
        dobles(col(QStringLiteral("SEII_UBIC_BARRIO"), vnn)),
        dobles(col(QStringLiteral("SEII_UBIC_CIUDAD"), vnn)),
        dobles(segunVersion(col(QStringLiteral("SEII_UBIC_DEPARTAMENTO"), vn),
            ClaseVersion::V100_200, regla(vn, QStringLiteral("SEII_UBIC_DEPTO")))),
        dobles(col(QStringLiteral("SEII_UBIC_PROVINCIA"), vn)),
        col(QStringLiteral("GTUB_ID")),
        nueva(QStringLiteral("SEII_NCAT_SECCION")),
        nueva(QStringLiteral("SEII_NCAT_FRACCION")),
        nueva(QStringLiteral("SEII_NCAT_LOTE")),
        dobles(col(QStringLiteral("SEII_NCAT_EJIDO"), vn)),
        dobles(col(QStringLiteral("SEII_NCAT_CIRCUNSCRIPCION"), vn)),
        dobles(col(QStringLiteral("SEII_NCAT_SECTOR"), vn)),
        dobles(col(QStringLiteral("SEII_NCAT_MANZANA"), vn)),
        dobles(col(QStringLiteral("SEII_NCAT_PARCELA"), vn)),
        enlace,
    };
    p.clave = { QStringLiteral("SEDJ_NRO"), QStringLiteral("SEDD_ID"), QStringLiteral("SEII_ID") };
    p.padres = { renglon };
    return p;
}

Paso partes()
{
    Paso p { QStringLiteral("SEL_TB_UXA_INS_PARTES"), QStringLiteral("Partes") };
    const Regla vn = Regla::VacioANulo;
    const Regla vnn = Regla::VacioONULLANulo;
    const Valor nulo = regla(Regla::Nulo);
    p.columnas = {
        col(QStringLiteral("SPIN_ID")),
        col(QStringLiteral("SEDJ_NRO")),
        col(QStringLiteral("SEDD_ID")),
        col(QStringLiteral("GTDC_ID"), vn),
        col(QStringLiteral("SPIN_NRODOC"), vn),
        col(QStringLiteral("SPIN_CUIT"), vn),
        col(QStringLiteral("SPIN_CUIT_EN_TRAMITE")),
        dobles(col(QStringLiteral("SPIN_RSOCIAL"), vn)),
        col(QStringLiteral("SPIN_PORCEXENTO"), Regla::CeroANulo),
        dobles(col(QStringLiteral("SPIN_OBS"), vnn)),
        col(QStringLiteral("GTSO_ID"), Regla::MenosUnoANulo),
        dobles(col(QStringLiteral("SPIN_DOMICILIO"), vnn)),
        dobles(col(QStringLiteral("SPIN_CODPOSTAL"), vnn)),
        col(QStringLiteral("GLOC_ID"), vn),
        col(QStringLiteral("GPRO_ID"), vn),
        col(QStringLiteral("SPIN_NACIONALIDAD")),
        col(QStringLiteral("CPAI_CODIGO"), vn),
        segunVersion(col(QStringLiteral("SPIN_IB_TIPO")), ClaseVersion::V100_200, nulo),
        segunVersion(col(QStringLiteral("SPIN_IB_NRO")), ClaseVersion::V100_200, nulo),
    };
    // The key equals the `parte` parent's columns, so a refused party is found in clavesRechazadas
    // when its roles are copied.
    p.clave = parte.columnas;
    p.padres = { renglon };
    return p;
}

Paso operaciones()
{
    Paso p { QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"), QStringLiteral("Operaciones") };
    p.columnas = copiadas({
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
    });
    // Appended after the copied columns; the empty text and any letter case of "NULL" become Null.
    p.columnas.append(col(QStringLiteral("SINS_OBS"), Regla::VacioONULLANulo));
    p.clave = claveOperacion;
    // After the copy, operations whose SSUB_ID is absent from SEL_TB_SUBCONCEPTOS are logged as
    // warnings and kept.
    p.columnaCatalogo = QStringLiteral("SSUB_ID");
    p.tablaCatalogo = QStringLiteral("SEL_TB_SUBCONCEPTOS");
    p.nombreCatalogo = QStringLiteral("el subconcepto");
    p.padres = { renglon };
    return p;
}

Paso valoresContractuales()
{
    Paso p { QStringLiteral("SEL_TB_UXA_INS_VC"), QStringLiteral("Valores contractuales") };
    p.columnas = copiadas({
        QStringLiteral("SEDJ_NRO"),
        QStringLiteral("SEDD_ID"),
        QStringLiteral("SEDO_ID"),
        QStringLiteral("SVCI_ID"),
        QStringLiteral("SVCI_VALOR_CONTRACTUAL"),
        QStringLiteral("SVCI_PORC_IVA"),
        QStringLiteral("GMON_ID"),
        QStringLiteral("SVCI_VALORCAMBIO"),
        QStringLiteral("SVCI_TOTAL"),
    });
    p.clave = claveOperacion + QStringList { QStringLiteral("SVCI_ID") };
    // Checked against the operation, so a contractual value whose operation was refused is itself
    // rejected, and one whose operation is missing becomes an orphan.
    p.padres = { operacion };
    return p;
}

Paso rolesPartes()
{
    Paso p { QStringLiteral("SEL_TB_UXA_INS_ROLES"), QStringLiteral("Roles de las partes") };
    p.columnas = copiadas({
        QStringLiteral("SEDJ_NRO"),
        QStringLiteral("SEDD_ID"),
        QStringLiteral("SEDO_ID"),
        QStringLiteral("SPIN_ID"),
        QStringLiteral("SROL_ID"),
    });
    p.columnas.append(col(QStringLiteral("SEDR_OBS"), Regla::VacioANulo));
    p.clave = claveOperacion + QStringList { QStringLiteral("SPIN_ID") };
    p.columnaCatalogo = QStringLiteral("SROL_ID");
    p.tablaCatalogo = QStringLiteral("SEL_TB_ROLES");
    p.nombreCatalogo = QStringLiteral("el rol");
    // Both parents are checked; see copiar for how a refused operation combined with a missing
    // party is classified.
    p.padres = { operacion, parte };
    return p;
}

Paso boletas()
{
    Paso p { QStringLiteral("SEL_TB_UXA_BOLDEP"), QStringLiteral("Boletas de depósito") };
    p.columnas = copiadas({
        QStringLiteral("SBDI_NROBOLETA"),
        QStringLiteral("SBDI_FECHA_EMISION"),
        QStringLiteral("SBDI_FECHA_VENC"),
        QStringLiteral("SBDI_UXA_NRO"),
        QStringLiteral("SBDI_UXA_NOMBRE"),
        QStringLiteral("SEDJ_NRO"),
        QStringLiteral("SBDI_POSICION"),
        QStringLiteral("GBAN_ID"),
        QStringLiteral("GBAN_DESCRIPCION"),
        QStringLiteral("SBDI_CUENTA"),
        QStringLiteral("SBDI_IMPORTE"),
        QStringLiteral("SBDI_INTERES"),
        QStringLiteral("SBDI_MULTA"),
        QStringLiteral("SBDI_TOTAL"),
        QStringLiteral("SBDI_ANULADA"),
        QStringLiteral("SSUB_FILIAL_BANCO"),
        QStringLiteral("SBDI_FORMAS_PAGO"),
        QStringLiteral("SBDI_EFECTIVO"),
        QStringLiteral("SBDI_CHEQUE1_NRO"),
        QStringLiteral("SBDI_CHEQUE1_BANCO"),
        QStringLiteral("SBDI_CHEQUE1_MONTO"),
        QStringLiteral("SBDI_CHEQUE2_NRO"),
        QStringLiteral("SBDI_CHEQUE2_BANCO"),
        QStringLiteral("SBDI_CHEQUE2_MONTO"),
        QStringLiteral("SBDI_TIPO_BOLETA"),
        QStringLiteral("SBDI_CODIGO_BARRAS"),
        QStringLiteral("SBDI_MULTA_RESOLUCION"),
    });
    p.clave = { QStringLiteral("SBDI_NROBOLETA"), QStringLiteral("SEDJ_NRO") };
    // Only the declaration is checked, through SEDJ_NRO; the key pairs the slip number with the
    // declaration.
    p.padres = { declaracion };
    return p;
}

Paso comunes(const QString &tabla, const QString &etiqueta, const QStringList &clave)
{
    Paso p { tabla, etiqueta };
    // The columns are discovered from both schemas in copiar, and an old database without the
    // table carries no rows. The parent check still needs SEDJ_NRO and SEDD_ID in the old table,
    // or copiar stops.
    p.columnasComunes = true;
    p.clave = clave;
    p.padres = { renglon };
    return p;
}

} // namespace

// The comparison is exact: a version text outside the lists, or ClaseVersion::Ninguna, selects the
// column's `valor`, that is, the newest schema.
bool EnClase(ClaseVersion clase, const QString &version)
{
    static const QStringList v100 { QStringLiteral("1.0.0") };
    static const QStringList v100200 { QStringLiteral("1.0.0"), QStringLiteral("2.0.0") };
    static const QStringList v1002x { QStringLiteral("1.0.0"), QStringLiteral("2.0.0"),
        QStringLiteral("2.1.0"), QStringLiteral("2.2.0"), QStringLiteral("2.3.0") };
    switch (clase) {
    case ClaseVersion::Ninguna:
        return false;
    case ClaseVersion::V100:
        return v100.contains(version);
    case ClaseVersion::V100_200:
        return v100200.contains(version);
    case ClaseVersion::V100_2x:
        return v1002x.contains(version);
    }
    return false;
}

// A 15th falling on a Saturday moves two days and one on a Sunday moves one day, both to the
// Monday. The caller must pass a valid year and month, since an invalid QDate would be returned as
// it is.
QDate FechaVencimiento(int anio, int mes)
{
    const QDate quince(anio, mes, 15);
    switch (quince.dayOfWeek()) {
    case Qt::Saturday:
        return quince.addDays(2);
    case Qt::Sunday:
        return quince.addDays(1);
    default:
        return quince;
    }
}

const QList<Paso> &Pasos()
{
    // Built once, on first use. Parents come before their children (declarations before deeds,
    // deeds before operations and parties, both before roles), because the parent lookups only see
    // rows already inserted.
    static const QList<Paso> pasos {
        padron(),
        cabecera(),
        renglones(),
        inmuebles(),
        partes(),
        operaciones(),
        valoresContractuales(),
        rolesPartes(),
        boletas(),
        comunes(QStringLiteral("SEL_TB_UXA_COMP_RET"), QStringLiteral("Comprobantes de retención"),
            { QStringLiteral("SCRT_NRO") }),
        comunes(QStringLiteral("SEL_TB_UXA_DJ_TESTIMONIOS"), QStringLiteral("Testimonios"),
            claveRenglon),
    };
    return pasos;
}

const QStringList &TablasAVaciar()
{
    // Holds the same eleven tables that Pasos fills, so after the migration those tables hold only
    // the carried rows.
    static const QStringList tablas {
        QStringLiteral("SEL_TB_UXA_INS_VC"),
        QStringLiteral("SEL_TB_UXA_INS_ROLES"),
        QStringLiteral("SEL_TB_UXA_INS_PARTES"),
        QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"),
        QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"),
        QStringLiteral("SEL_TB_UXA_DJ_TESTIMONIOS"),
        QStringLiteral("SEL_TB_UXA_COMP_RET"),
        QStringLiteral("SEL_TB_UXA_DETDJ"),
        QStringLiteral("SEL_TB_UXA_BOLDEP"),
        QStringLiteral("SEL_TB_UXA_CABDJ"),
        QStringLiteral("SEL_TB_UXA_PADRON"),
    };
    return tablas;
}

} // namespace Migracion
