// The database: built from nothing, every object with its columns, no dependent row outliving
// its parent, the views as the windows read them, and the rows a new installation starts with.

#include "InstalacionPrueba.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A declaration number of 17 characters: its first eleven, 20123456786, become the holder's CUIT
// in cabecera, and its first five, 20123, go into the certificate numbers of renglonCompleto.
const QString DJ_A = QStringLiteral("20123456786080500");
// A second declaration, so that deletions aimed at DJ_A can be seen not to reach the rows of
// another declaration.
const QString DJ_B = QStringLiteral("27222222228080600");

// The dependent tables of a declaration, in the order the counts below are given.
const QStringList TablasDependientes = {
    QStringLiteral("SEL_TB_UXA_DETDJ"),
    QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"),
    QStringLiteral("SEL_TB_UXA_INS_VC"),
    QStringLiteral("SEL_TB_UXA_INS_ROLES"),
    QStringLiteral("SEL_TB_UXA_INS_PARTES"),
    QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"),
    QStringLiteral("SEL_TB_UXA_BOLDEP"),
    QStringLiteral("SEL_TB_UXA_COMP_RET"),
    QStringLiteral("SEL_TB_UXA_DJ_TESTIMONIOS"),
};

// Runs a parameterised query on the test connection, binding the values by position in order, and
// returns the first column of the first row. When the query fails or yields no row, the test is
// marked failed through QTest::qFail with the SQL and the driver's error, and an invalid QVariant
// comes back; the calling test keeps running, so a count read through toInt then reads 0.
QVariant valor(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(InstalacionPrueba::bd());
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        QTest::qFail(
            qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
        return {};
    }
    return q.value(0);
}

int contar(const QString &tabla)
{
    // The table name is pasted into the SQL because a name cannot be bound; it is only ever called
    // with the fixed names of TablasDependientes.
    return valor(QStringLiteral("select count(*) from ") + tabla).toInt();
}

// The counts come in the order of TablasDependientes, which is the column order of the expected
// lists in borrarNoDejaHuerfanos_data.
QList<int> cuentas()
{
    QList<int> resultado;
    for (const QString &tabla : TablasDependientes)
        resultado << contar(tabla);
    return resultado;
}

QStringList columnas(const QString &objeto)
{
    QStringList nombres;
    QSqlQuery q(InstalacionPrueba::bd());
    q.prepare(QStringLiteral("select name from pragma_table_info(?)"));
    q.addBindValue(objeto);
    q.exec();
    while (q.next())
        nombres << q.value(0).toString();
    return nombres;
}

// Builds one placeholder per column, so three columns give "values (?,?,?)", and hands the values
// to ejecutar in column order; the result is whatever ejecutar reports.
bool insertar(const QString &tabla, const QStringList &cols, const QVariantList &valores)
{
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(tabla, cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
        valores);
}

// Inserts a header for 2008/5 whose holder CUIT is the first eleven characters of the number read
// as a 64-bit integer, 20123456786 for DJ_A.
bool cabecera(const QString &nro)
{
    return insertar(QStringLiteral("SEL_TB_UXA_CABDJ"),
        { "SEDJ_NRO", "SEDJ_ANIO", "SEDJ_MES", "SEDJ_SECUENCIA", "SEDJ_ESTADO",
            "SEDJ_TOTAL_RETENIDO", "SEDJ_FVENCIMIENTO", "SUXA_NRO", "SEDJ_TITULAR_NOMBRE",
            "SEDJ_TITULAR_CUIT", "GLOC_ID" },
        { nro, 2008, 5, 0, 0, 0.0, "2008-06-16", 123, "ESCRIBANIA DE PRUEBA",
            nro.left(11).toLongLong(), 1 });
}

// A deed row with every kind of dependant: two operations with a contractual value each, two
// parties, each with a role in both operations, a property linked to operation 1, a voided and a
// valid certificate, a testimony record.
bool renglonCompleto(const QString &nro, int sedd)
{
    // Deed and folio numbers are offset by the row number, 101 and 201 for row 1, so the rows of
    // one declaration differ.
    bool ok = insertar(QStringLiteral("SEL_TB_UXA_DETDJ"),
        { "SEDJ_NRO", "SEDD_ID", "SEDD_DIA", "SEDD_ESCRITURA_NRO", "SEDD_FOLIO",
            "SEDD_TOTAL_IMPUESTO", "SEDD_OBSERVACIONES", "SEDD_ESTADO", "SEDD_ALCANZADO" },
        { nro, sedd, 3, 100 + sedd, 200 + sedd, 10.0, "", "P", "S" });
    // Each loop condition tests ok, so the first failed insert stops the filling and the function
    // returns false. Both operations use subconcept 4183001 and carry one contractual value with
    // id 1.
    for (int op = 1; ok && op <= 2; ++op) {
        ok = insertar(QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"),
                 { "SEDJ_NRO", "SEDD_ID", "SEDO_ID", "SSUB_ID", "SINS_MONTO_FINAL" },
                 { nro, sedd, op, 4183001, 5.0 })
            && insertar(QStringLiteral("SEL_TB_UXA_INS_VC"),
                { "SEDJ_NRO", "SEDD_ID", "SEDO_ID", "SVCI_ID", "SVCI_VALOR_CONTRACTUAL",
                    "SVCI_PORC_IVA", "GMON_ID", "SVCI_VALORCAMBIO", "SVCI_TOTAL" },
                { nro, sedd, op, 1, 1000.0, 0.0, "PES", 1.0, 1000.0 });
    }
    // Both parties share one CUIT; only SPIN_ID tells them apart.
    for (int parte = 1; ok && parte <= 2; ++parte)
        ok = insertar(QStringLiteral("SEL_TB_UXA_INS_PARTES"),
            { "SPIN_ID", "SEDJ_NRO", "SEDD_ID", "GTDC_ID", "SPIN_CUIT", "SPIN_CUIT_EN_TRAMITE",
                "SPIN_RSOCIAL", "SPIN_NACIONALIDAD" },
            { parte, nro, sedd, "80", 20123456786LL, 0, "PARTE", "A" });
    // Every party takes a role in every operation, 2 × 2 = 4 rows, with role 4183001 for party 1
    // and 4183002 for party 2.
    for (int op = 1; ok && op <= 2; ++op)
        for (int parte = 1; ok && parte <= 2; ++parte)
            ok = insertar(QStringLiteral("SEL_TB_UXA_INS_ROLES"),
                { "SEDJ_NRO", "SEDD_ID", "SEDO_ID", "SPIN_ID", "SROL_ID" },
                { nro, sedd, op, parte, 4183000 + parte });
    // The property points at operation 1. The certificates use the sequences 2 × sedd - 1 (voided)
    // and 2 × sedd (valid), padded to five digits: row 1 of DJ_A gets 02-20123-2008-00001 and
    // -00002, row 2 gets -00003 and -00004.
    return ok
        && insertar(QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"),
            { "SEDJ_NRO", "SEDD_ID", "SEII_ID", "SEII_PARTIDA", "SEII_VAL_FISCAL", "GTUB_ID",
                "SEDO_ID" },
            { nro, sedd, 1, "12345", 50000.0, 1, 1 })
        && insertar(QStringLiteral("SEL_TB_UXA_COMP_RET"),
            { "SCRT_NRO", "SEDJ_NRO", "SEDD_ID", "SCRT_ANULADO" },
            { QStringLiteral("02-%1-2008-%2")
                    .arg(nro.left(5))
                    .arg(2 * sedd - 1, 5, 10, QLatin1Char('0')),
                nro, sedd, "S" })
        && insertar(QStringLiteral("SEL_TB_UXA_COMP_RET"),
            { "SCRT_NRO", "SEDJ_NRO", "SEDD_ID", "SCRT_ANULADO" },
            { QStringLiteral("02-%1-2008-%2")
                    .arg(nro.left(5))
                    .arg(2 * sedd, 5, 10, QLatin1Char('0')),
                nro, sedd, "N" })
        && insertar(QStringLiteral("SEL_TB_UXA_DJ_TESTIMONIOS"),
            { "SEDJ_NRO", "SEDD_ID", "SEDJ_TESTIMONIO" }, { nro, sedd, "texto" });
}

// The slip number is "202", then the declaration number, then the sequence padded to two digits,
// so DJ_A with 0 and 1 gives two numbers ending in 00 and 01.
bool boleta(const QString &nro, int secuencia)
{
    return insertar(QStringLiteral("SEL_TB_UXA_BOLDEP"),
        { "SBDI_NROBOLETA", "SEDJ_NRO", "SBDI_TOTAL", "SBDI_TIPO_BOLETA" },
        { QStringLiteral("202%1%2").arg(nro).arg(secuencia, 2, 10, QLatin1Char('0')), nro, 10.0,
            0 });
}

// A fresh installation with the program's connection open.
bool abrir(InstalacionPrueba &inst)
{
    // The && skips the connection when the installation is not valid.
    return inst.valida() && inst.conectar();
}

int cantidadDeObjetos()
{
    // Counts tables and views but not SQLite's own sqlite-prefixed objects, so an internal table
    // such as sqlite_sequence does not change the count.
    return valor(
        QStringLiteral("select count(*) from sqlite_master where type in ('table', 'view') "
                       "and name not like 'sqlite%'"))
        .toInt();
}

// The first row that points at a parent that is not there, or an empty text.
QString vinculoRoto()
{
    QSqlQuery q(InstalacionPrueba::bd());
    if (!q.exec(QStringLiteral("pragma foreign_key_check")))
        return q.lastError().text();
    return q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() : QString();
}

// Declaration A with deed rows 1 and 2 and two slips; declaration B with deed row 1 and a slip.
bool dosDeclaraciones()
{
    // The fixture then holds 3 deed rows, 6 operations, 6 values, 12 roles, 6 parties, 3
    // properties, 3 slips, 6 certificates and 3 testimonies, the row "nada" below. The && stops at
    // the first failed insert.
    return cabecera(DJ_A) && renglonCompleto(DJ_A, 1) && renglonCompleto(DJ_A, 2) && boleta(DJ_A, 0)
        && boleta(DJ_A, 1) && cabecera(DJ_B) && renglonCompleto(DJ_B, 1) && boleta(DJ_B, 0);
}

} // namespace

// Checks the schema through the program's connection; each test opens its own InstalacionPrueba
// and fills it as it needs.
class tst_esquema : public QObject
{
    Q_OBJECT

private slots:
    void seConstruyeDesdeVacio();
    void unArchivoFallidoNoDejaPlantilla();
    void objetos_data();
    void objetos();
    void noHayOtrosObjetos();
    void borrarNoDejaHuerfanos_data();
    void borrarNoDejaHuerfanos();
    void inmuebleSobreviveASuOperacion();
    void borradoDelCatalogo_data();
    void borradoDelCatalogo();
    void cuitDeOnceDigitos();
    void requiereTestimonio_data();
    void requiereTestimonio();
    void vistas_data();
    void vistas();
    void ultimoComprobanteDelRenglon_data();
    void ultimoComprobanteDelRenglon();
    void filasDeReferencia_data();
    void filasDeReferencia();
    void catalogoDeEjemplo_data();
    void catalogoDeEjemplo();
};

// Builds a template with the tool named in TAVON_CREAR_PLANTILLA: the output path comes first,
// then the SQL files, whose list arrives as one text split on '|'. An exit code of 0 is required.
void tst_esquema::seConstruyeDesdeVacio()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const QString salida = carpeta.filePath(QStringLiteral("nueva.mdb"));
    const QStringList archivos = QStringLiteral(TAVON_SQL_PLANTILLA).split(QLatin1Char('|'));
    QCOMPARE(
        QProcess::execute(QStringLiteral(TAVON_CREAR_PLANTILLA), QStringList { salida } + archivos),
        0);

    // The same objects as the template that the build made, and nothing inconsistent in it.
    InstalacionPrueba inst;
    QVERIFY(inst.valida());
    // QFile::copy does not overwrite an existing file, so the installation's database is removed
    // first.
    QVERIFY(QFile::remove(inst.rutaBD()));
    QVERIFY(QFile::copy(salida, inst.rutaBD()));
    QVERIFY(inst.conectar());
    // 39 is the 32 tables and 7 views that objetos_data lists.
    QCOMPARE(cantidadDeObjetos(), 39);
    QCOMPARE(valor(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(vinculoRoto(), QString());
}

// A last file whose insert names a missing table must make the tool exit with a non-zero code and
// leave neither the output nor its .tmp file behind.
void tst_esquema::unArchivoFallidoNoDejaPlantilla()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const QString salida = carpeta.filePath(QStringLiteral("nueva.mdb"));
    const QString malo = carpeta.filePath(QStringLiteral("malo.sql"));
    QFile archivo(malo);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    // The CREATE succeeds and only the INSERT fails, so the failure comes after part of the file
    // has run.
    archivo.write("CREATE TABLE T (A INTEGER);\nINSERT INTO NO_EXISTE VALUES (1);\n");
    archivo.close();
    const QStringList archivos = QStringLiteral(TAVON_SQL_PLANTILLA).split(QLatin1Char('|'));

    QProcess proceso;
    // The tool gets the same files as a normal build with the bad file appended last.
    proceso.start(QStringLiteral(TAVON_CREAR_PLANTILLA),
        QStringList { salida } + archivos + QStringList { malo });
    QVERIFY(proceso.waitForFinished());
    QVERIFY(proceso.exitCode() != 0);
    QVERIFY(!QFile::exists(salida));
    QVERIFY(!QFile::exists(salida + QStringLiteral(".tmp")));
}

// Each row's tag is the object's name, read back in objetos through currentDataTag; cantidad is
// the exact number of columns, or -1 for any number.
void tst_esquema::objetos_data()
{
    // Columns in the order the Parts give them. For a view a "*" stands for a column whose
    // content is ours to choose; "ademas" lists columns a view must deliver by name anywhere.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("orden");
    QTest::addColumn<int>("cantidad");
    QTest::addColumn<QStringList>("ademas");

    const QStringList subconceptos = { "SSUB_ID", "SSUB_DESCRIPCION", "SSUB_LEYVIGENCIA",
        "SSUB_FECHAVIGENCIA", "STIC_ID", "SSUB_MODULOSMIN", "SSUB_REQUIERE_BASEIMPONIBLE",
        "SSUB_VALUACION_FISCAL", "SSUB_PORC_VALUACION_FISCAL", "SSUB_VALUACION_FISCAL_NOMBRE",
        "SSUB_TASACION_JUDICIAL", "SSUB_PORC_TASACION_JUDICIAL", "SSUB_VALOR_CONTRACTUAL",
        "SSUB_UT_VCONTRACTUAL", "SSUB_PORC_VCONTRACTUAL", "SSUB_PERIODO_BI",
        "SSUB_DENOM_VCONTRACTUAL", "SSUB_REQUIERE_MONEDA", "SSUB_DURACION", "SSUB_DURACION_DEFAULT",
        "SSUB_DURACION_COTASUP", "SSUB_DURACION_COTA_SUPERIOR", "SSUB_EJECUCION_SUCESIVA",
        "SSUB_PRORROGA", "SSUB_PRORROGA_DEFAULT", "SSUB_PRORROGA_COTASUP",
        "SSUB_PRORROGA_COTA_SUPERIOR", "SSUB_PERIODOS_SUCESIVOS", "SSUB_FONDO_REPARO",
        "SSUB_FONDO_REPARO_PORC", "SSUB_FONDO_REPARO_NOMBRE", "SSUB_FONDO_REPARO_MODO_DEFAULT",
        "SSUB_GARANTIA_CUMPLIMIENTO", "SSUB_GARANTIA_CUMPLIMIENTO_PORC",
        "SSUB_GARANTIA_CUMPL_MODO_DEFAULT", "SSUB_GARANTIA_CUMPL_SUMA", "SSUB_OBLIG_ACCESORIA",
        "SSUB_OBLIG_ACCESORIA_MODO_DEFAULT", "SSUB_OBLIG_ACCESORIA_PORC",
        "SSUB_OBLIG_ACCESORIA_SUMA", "SSUB_HECTAREAS", "SSUB_TIPO_RETRIBUCION", "SCBI_ID",
        "SCON_ID", "SSUB_EXENCION", "SSUB_EXENCION_PORC", "SSUB_PAGOACUENTA",
        "SSUB_PAGOACUENTA_PORC", "SSUB_CARGA_RAPIDA", "SSUB_CARGA_RAPIDA_MONTO",
        "SSUB_SELLADO_MULTIPLE", "SSUB_SELLADO_MULTIPLE_MONTO", "SSUB_CUIT_EN_TRAMITE",
        "SSUB_HIPOTECA", "SSUB_OBSERVACIONES", "SSUB_USOS", "AUSU_ID", "SSUB_FULTMOD",
        "SSUB_TESTIMONIO" };
    const QStringList inmuebles = { "SEDJ_NRO", "SEDD_ID", "SEII_ID", "SEII_PARTIDA",
        "SEII_VAL_FISCAL", "SEII_OBSERVACIONES", "SEII_UBIC_LOTE", "SEII_UBIC_MANZANA",
        "SEII_UBIC_UFUNCIONAL", "SEII_UBIC_CIRCULACION", "SEII_UBIC_PISO", "SEII_UBIC_DPTO",
        "SEII_UBIC_CALLE", "SEII_UBIC_NRO", "SEII_UBIC_BARRIO", "SEII_UBIC_CIUDAD",
        "SEII_UBIC_DEPARTAMENTO", "SEII_UBIC_PROVINCIA", "GTUB_ID", "SEII_NCAT_SECCION",
        "SEII_NCAT_FRACCION", "SEII_NCAT_LOTE", "SEII_NCAT_EJIDO", "SEII_NCAT_CIRCUNSCRIPCION",
        "SEII_NCAT_SECTOR", "SEII_NCAT_MANZANA", "SEII_NCAT_PARCELA", "SEDO_ID" };

    // A table must have exactly the listed columns, in that order, with nothing beyond them.
    auto tabla = [](const char *nombre, const QStringList &cols) {
        QTest::newRow(nombre) << "table" << cols << int(cols.size()) << QStringList();
    };
    // A view gives its leading columns, a column count (-1 for any) and names that may stand at
    // any position.
    auto vista = [](const char *nombre, const QStringList &orden, int cantidad,
                     const QStringList &ademas) {
        QTest::newRow(nombre) << "view" << orden << cantidad << ademas;
    };

    tabla("SEL_TB_PARAMETROS", { "SPRM_NOMBRE", "SPRM_VALOR" });
    tabla("GLB_TB_LEYES", { "GLEY_NRO", "GLEY_VIGENCIA_DESDE", "GLEY_VIGENCIA_HASTA" });
    tabla("GLB_TB_VALORES_MODULO", { "GVMO_LEY_NRO", "GVMO_CONCEPTO", "GVMO_VALOR_MODULO" });
    tabla("GLB_TB_PROVINCIAS",
        { "GPRO_ID", "GPRO_DESCRIPCION", "GPRO_JURISDICCION", "GPRO_LETRA_PAT" });
    tabla("GLB_TB_LOCALIDADES", { "GLOC_ID", "GLOC_DESCRIPCION", "GPRO_ID" });
    tabla("GLB_TB_AFIP_TIPOS_DOC", { "GTDC_ID", "GTDC_DESCRIPCION", "GTDC_FREC_USO" });
    tabla("GLB_TB_AFIP_CODIGOS_PAIS", { "CPAI_CODIGO", "CPAI_PAIS", "CPAI_PERSONA" });
    tabla("GLB_TB_TIPOS_SOCIEDAD", { "GTSO_ID", "GTSO_DESCRIPCION", "GTSO_CUIT_DIGITO_1" });
    tabla("GLB_TB_TIPOS_UBICACION", { "GTUB_ID", "GTUB_DESCRIPCION" });
    tabla("GLB_TB_MONEDAS", { "GMON_ID", "GMON_DESCRIPCION", "GMON_ALIAS" });
    tabla("GLB_TB_TIPOS_GARANTIA_CUMPL", { "GTGC_ID", "GTGC_DESCRIPCION" });
    tabla("GLB_TB_TIPOS_OBLIG_ACCESORIAS", { "GTOA_ID", "GTOA_DESCRIPCION" });
    tabla("SEL_TB_NO_ALCANZADOS_DESC",
        { "SNAD_ID", "SNAD_DESCRIPCION", "SNAD_ORDEN", "SNAD_TESTIMONIO" });
    tabla("SEL_TB_CONCEPTOS", { "SCON_ID", "SCON_DESCRIPCION" });
    tabla("SEL_TB_TIPOS_CALCULOS", { "STIC_ID", "STIC_DESCRIPCION", "STIC_OBSERVACIONES" });
    tabla("SEL_TB_TIPOS_CALCULO_BI",
        { "SCBI_ID", "SCBI_DESCRIPCION", "SCBI_OBSERVACIONES", "AUSU_ID", "SCBI_FULTMOD" });
    tabla("SEL_TB_SUBCONCEPTOS", subconceptos);
    tabla("SEL_TB_ALICUOTAS",
        { "SSUB_ID", "SALI_ID", "SALI_DESDEVALOR", "SALI_HASTAVALOR", "SALI_ALICUOTA",
            "SALI_DIVISOR", "SALI_DIVIDENDO" });
    tabla("SEL_TB_MODULOS",
        { "SSUB_ID", "SMOD_ID", "SMOD_DESDEVALOR", "SMOD_HASTAVALOR", "SMOD_MODULOS" });
    tabla("SEL_TB_ROLES",
        { "SROL_ID", "SROL_DESCRIPCION", "SROL_REQUERIDO", "SSUB_ID", "SROL_PARTICIPA_IMPUESTO",
            "SROL_SM_CARGA_OBLIG", "SROL_SSUB_ATRIBUTO", "SROL_SSUB_ATRIBUTO_VALOR",
            "SROL_SSUB_ATRIBUTO_TABLA", "SROL_PERMITE_CUIT_EN_TRAMITE", "AUSU_ID",
            "SROL_FULTMOD" });
    tabla("SEL_TB_UXA_PADRON",
        { "SUXA_NRO", "SUXA_NRO_REGNOTARIAL", "SUXA_TITULAR_NOMBRE", "SUXA_TITULAR_CUIT",
            "SUXA_DOMICILIO", "SUXA_CODPOSTAL", "SUXA_TELEFONO", "GLOC_ID", "SUXA_EMAIL",
            "SUXA_ADSCRIPTO1_NOMBRE", "SUXA_ADSCRIPTO1_CUIT", "SUXA_ADSCRIPTO2_NOMBRE",
            "SUXA_ADSCRIPTO2_CUIT" });
    tabla("SEL_TB_UXA_CABDJ",
        { "SEDJ_NRO", "SEDJ_ANIO", "SEDJ_MES", "SEDJ_SECUENCIA", "SEDJ_ESTADO",
            "SEDJ_OBSERVACIONES", "SEDJ_TOTAL_RETENIDO", "SEDJ_FVENCIMIENTO", "SUXA_NRO",
            "SEDJ_TITULAR_NOMBRE", "SEDJ_TITULAR_CUIT", "SEDJ_DOMICILIO", "SEDJ_CODPOSTAL",
            "SEDJ_TELEFONO", "GLOC_ID", "SEDJ_ADSCRIPTO1_NOMBRE", "SEDJ_ADSCRIPTO1_CUIT",
            "SEDJ_ADSCRIPTO2_NOMBRE", "SEDJ_ADSCRIPTO2_CUIT", "SEDJ_EMAIL", "SEDJ_ACRED_MONTO",
            "SEDJ_ACRED_RESOLUCION", "SEDJ_MD5" });
    tabla("SEL_TB_UXA_DETDJ",
        { "SEDJ_NRO", "SEDD_ID", "SEDD_DIA", "SEDD_ESCRITURA_NRO", "SEDD_FOLIO",
            "SEDD_TOTAL_IMPUESTO", "SEDD_OBSERVACIONES", "SEDD_CERTIF_AFIP_MONTO", "SEDD_ESTADO",
            "SEDD_ALCANZADO", "SNAD_ID", "SNAD_DESC_OTRO", "SEDD_FNAME_TESTIMONIO",
            "SEDD_FOLIO_HASTA" });
    tabla("SEL_TB_UXA_INS_OPERACIONES",
        { "SEDJ_NRO", "SEDD_ID", "SEDO_ID", "SSUB_ID", "SINS_BASEIMPONIBLE",
            "SINS_VALUACION_FISCAL", "SINS_MODULOS", "SINS_ALICUOTA", "SINS_IMPUESTO_CALCULADO",
            "SINS_PORC_EXENTO", "SINS_MONTO_EXENTO", "SINS_MONTO_INICIAL", "SINS_MONTO_FINAL",
            "SINS_NRO", "SINS_ADICIONALES", "SINS_OBLIG_ACCESORIA_FOP",
            "SINS_OBLIG_ACCESORIA_VALOR", "SINS_OBLIG_ACCESORIA_MODO",
            "SINS_OBLIG_ACCESORIA_POLIZA", "SINS_PAGO_CTA_MONTO", "SINS_HIPOTECA",
            "SINS_LEY_APLIC_IMPUESTO", "SINS_OBS", "SLEX_ID" });
    tabla("SEL_TB_UXA_INS_VC",
        { "SEDJ_NRO", "SEDD_ID", "SEDO_ID", "SVCI_ID", "SVCI_VALOR_CONTRACTUAL", "SVCI_PORC_IVA",
            "GMON_ID", "SVCI_VALORCAMBIO", "SVCI_TOTAL" });
    tabla("SEL_TB_UXA_INS_ROLES",
        { "SEDJ_NRO", "SEDD_ID", "SEDO_ID", "SPIN_ID", "SROL_ID", "SEDR_OBS" });
    tabla("SEL_TB_UXA_INS_PARTES",
        { "SPIN_ID", "SEDJ_NRO", "SEDD_ID", "GTDC_ID", "SPIN_NRODOC", "SPIN_CUIT",
            "SPIN_CUIT_EN_TRAMITE", "SPIN_RSOCIAL", "SPIN_PORCEXENTO", "SPIN_OBS", "GTSO_ID",
            "SPIN_DOMICILIO", "SPIN_CODPOSTAL", "GLOC_ID", "GPRO_ID", "SPIN_NACIONALIDAD",
            "CPAI_CODIGO", "SPIN_IB_TIPO", "SPIN_IB_NRO" });
    tabla("SEL_TB_UXA_INS_INMUEBLES", inmuebles);
    tabla("SEL_TB_UXA_BOLDEP",
        { "SBDI_ID", "SBDI_NROBOLETA", "SBDI_FECHA_EMISION", "SBDI_FECHA_VENC", "SBDI_UXA_NRO",
            "SBDI_UXA_NOMBRE", "SEDJ_NRO", "SBDI_POSICION", "GBAN_ID", "GBAN_DESCRIPCION",
            "SBDI_CUENTA", "SBDI_IMPORTE", "SBDI_INTERES", "SBDI_MULTA", "SBDI_MULTA_RESOLUCION",
            "SBDI_TOTAL", "SBDI_ANULADA", "SSUB_FILIAL_BANCO", "SBDI_FORMAS_PAGO", "SBDI_EFECTIVO",
            "SBDI_CHEQUE1_NRO", "SBDI_CHEQUE1_BANCO", "SBDI_CHEQUE1_MONTO", "SBDI_CHEQUE2_NRO",
            "SBDI_CHEQUE2_BANCO", "SBDI_CHEQUE2_MONTO", "SBDI_TIPO_BOLETA", "SBDI_CODIGO_BARRAS" });
    tabla("SEL_TB_UXA_COMP_RET",
        { "SCRT_NRO", "SEDJ_NRO", "SEDD_ID", "SCRT_ANULADO", "SCRT_MONTO_RETENIDO",
            "SCRT_FECHA_RETENCION", "SCRT_FECHA_ESCRITURA", "SCRT_UXA_NOMBRE",
            "SCRT_ADSCRIPTO1_NOMBRE", "SCRT_ADSCRIPTO2_NOMBRE" });
    tabla("SEL_TB_UXA_DJ_TESTIMONIOS", { "SEDJ_NRO", "SEDD_ID", "SEDJ_TESTIMONIO" });
    tabla("SEL_TMP_DJ_OPER", { "SEDJ_NRO", "SEDD_ID", "PARTES", "INMUEBLES" });

    // The browser shows the first eleven columns by position; every other column of the table
    // follows under its own name, the key as SSUB_ID_CONLEY.
    QStringList sinClave = subconceptos.mid(1);
    vista("SEL_VW_SUBCONCEPTOS",
        { "SSUB_ID", "SSUB_DESCRIPCION", "SSUB_OBSERVACIONES", "*", "*", "STIC_DESCRIPCION", "*",
            "SSUB_MODULOSMIN", "*", "SSUB_LEYVIGENCIA", "SSUB_FECHAVIGENCIA" },
        -1, sinClave + QStringList { "SSUB_ID_CONLEY", "SCBI_DESCRIPCION" });
    vista("SEL_VW_ROLES", {}, -1,
        { "SSUB_ID", "SROL_ID", "SROL_DESCRIPCION", "SROL_REQUERIDO", "SROL_PARTICIPA_IMPUESTO",
            "SROL_SM_CARGA_OBLIG", "SROL_PERMITE_CUIT_EN_TRAMITE", "SROL_SSUB_ATRIBUTO",
            "SROL_SSUB_ATRIBUTO_VALOR", "SROL_SSUB_ATRIBUTO_TABLA" });
    // SALI_ID must be the second of nine columns; the first may be anything.
    vista("SEL_VW_ALICUOTAS", { "*", "SALI_ID" }, 9,
        { "SSUB_ID", "SALI_DESDEVALOR", "SALI_HASTAVALOR", "SALI_ALICUOTA", "SALI_DIVISOR",
            "SALI_DIVIDENDO" });
    vista("SEL_VW_MODULOS", { "*", "SMOD_ID" }, 8,
        { "SSUB_ID", "SMOD_DESDEVALOR", "SMOD_HASTAVALOR", "SMOD_MODULOS" });
    vista("SEL_VW_DJ_DETALLE", {}, -1,
        { "SEDJ_NRO", "SEDD_ID", "SEDD_ESCRITURA_NRO", "SEDD_FOLIO", "SEDD_DIA", "SSUB_DESCRIPCION",
            "SEDD_OBSERVACIONES", "SEDD_TOTAL_IMPUESTO", "SEDD_ESTADO", "SEDD_ALCANZADO",
            "SEDD_FNAME_TESTIMONIO", "REQUIERE_TESTIMONIO" });
    vista("SEL_VW_MAX_COMPROB", {}, -1, { "SEDJ_NRO", "SEDD_ID", "MAX_SCRT_NRO" });
    vista("SEL_VW_UXA_DJ_INMUEBLES", {}, -1,
        { "SEDJ_NRO", "SEDD_ID", "SEII_ID", "SEII_PARTIDA", "SEII_VAL_FISCAL",
            "GTUB_DESCRIPCION" });
}

// Checks in turn the object's type, its exact column count when one is given, each named position
// of orden, the presence of every name in ademas, and that no name appears twice.
void tst_esquema::objetos()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, orden);
    QFETCH(int, cantidad);
    QFETCH(QStringList, ademas);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    // The data tag is the object's name, so each row must be named exactly as its table or view.
    const QString nombre = QString::fromLatin1(QTest::currentDataTag());

    QCOMPARE(valor(QStringLiteral("select type from sqlite_master where name = ?"), { nombre })
                 .toString(),
        tipo);
    QStringList reales = columnas(nombre);
    if (cantidad >= 0)
        QCOMPARE(reales.size(), cantidad);
    // Checked before the loop below indexes reales by the positions of orden; the message lists
    // the columns actually found.
    QVERIFY2(reales.size() >= orden.size(), qPrintable(reales.join(QLatin1Char(' '))));
    for (int i = 0; i < orden.size(); ++i)
        if (orden.at(i) != QLatin1String("*"))
            QCOMPARE(reales.at(i), orden.at(i));
    for (const QString &columna : ademas)
        QVERIFY2(reales.contains(columna), qPrintable(columna));
    // removeDuplicates returns how many names it dropped, so 0 means every column name is unique.
    QCOMPARE(reales.removeDuplicates(), 0);
}

void tst_esquema::noHayOtrosObjetos()
{
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    // Together with objetos, which finds each of the 39 listed objects, this count leaves no room
    // for any other table or view.
    QCOMPARE(cantidadDeObjetos(), 39);
}

void tst_esquema::borrarNoDejaHuerfanos_data()
{
    QTest::addColumn<QStringList>("sentencias");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QList<int>>("quedan");

    // Before: A holds rows 1 and 2, B row 1; per row 2 operations with a value each, 4 roles,
    // 2 parties, 1 property, 2 certificates, 1 testimony; A has 2 slips and B 1.
    //                        DETDJ OPER VC ROLES PARTES INM BOLDEP CERT TESTIM
    QTest::newRow("nada") << QStringList {} << QVariantList {}
                          << QList<int> { 3, 6, 6, 12, 6, 3, 3, 6, 3 };
    // Deleting header A takes all its dependants, slips included, and leaves B's single deed row:
    // 1, 2, 2, 4, 2, 1, 1, 2, 1.
    QTest::newRow("la cabecera") << QStringList {
        "delete from SEL_TB_UXA_CABDJ where SEDJ_NRO = ?"
    } << QVariantList { DJ_A } << QList<int> { 1, 2, 2, 4, 2, 1, 1, 2, 1 };
    QTest::newRow("la cabecera como lo hace la lista de declaraciones")
        << QStringList { "delete from SEL_TB_UXA_INS_ROLES where SEDJ_NRO = ?",
               "delete from SEL_TB_UXA_CABDJ where SEDJ_NRO = ?" }
        << QVariantList { DJ_A } << QList<int> { 1, 2, 2, 4, 2, 1, 1, 2, 1 };
    // Removing deed row 1 of A drops a third of every per-row table, but all 3 slips stay, since
    // slips hang on the header, not the row.
    QTest::newRow("un renglón") << QStringList {
        "delete from SEL_TB_UXA_DETDJ where SEDJ_NRO = ? and SEDD_ID = 1"
    } << QVariantList { DJ_A } << QList<int> { 2, 4, 4, 8, 4, 2, 3, 4, 2 };
    // One operation takes its value and its 2 roles with it (12 becomes 10), while the 6 parties
    // and 3 properties stay.
    QTest::newRow("una operación") << QStringList {
        "delete from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO = ? and SEDD_ID = 1 "
        "and SEDO_ID = 1"
    } << QVariantList { DJ_A } << QList<int> { 3, 5, 5, 10, 6, 3, 3, 6, 3 };
    // One party takes its 2 roles with it, one in each operation, and leaves the operations alone.
    QTest::newRow("una parte") << QStringList {
        "delete from SEL_TB_UXA_INS_PARTES where SEDJ_NRO = ? and SEDD_ID = 1 "
        "and SPIN_ID = 1"
    } << QVariantList { DJ_A } << QList<int> { 3, 6, 6, 10, 5, 3, 3, 6, 3 };
    // The clearing of a declaration saved "SIN MOVIMIENTOS": children first; the certificates
    // and testimony records go with their deed rows.
    QTest::newRow("las escrituras de una declaración sin movimientos")
        << QStringList { "delete from SEL_TB_UXA_INS_ROLES where SEDJ_NRO = ?",
               "delete from SEL_TB_UXA_INS_VC where SEDJ_NRO = ?",
               "delete from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO = ?",
               "delete from SEL_TB_UXA_INS_PARTES where SEDJ_NRO = ?",
               "delete from SEL_TB_UXA_INS_INMUEBLES where SEDJ_NRO = ?",
               "delete from SEL_TB_UXA_DETDJ where SEDJ_NRO = ?" }
        << QVariantList { DJ_A } << QList<int> { 1, 2, 2, 4, 2, 1, 3, 2, 1 };
    // The updater empties the user tables of the new database, children before parents.
    QTest::newRow("el vaciado del actualizador")
        << QStringList { "delete from SEL_TB_UXA_INS_VC", "delete from SEL_TB_UXA_INS_ROLES",
               "delete from SEL_TB_UXA_INS_PARTES", "delete from SEL_TB_UXA_INS_OPERACIONES",
               "delete from SEL_TB_UXA_INS_INMUEBLES", "delete from SEL_TB_UXA_DJ_TESTIMONIOS",
               "delete from SEL_TB_UXA_COMP_RET", "delete from SEL_TB_UXA_DETDJ",
               "delete from SEL_TB_UXA_BOLDEP", "delete from SEL_TB_UXA_CABDJ",
               "delete from SEL_TB_UXA_PADRON" }
        << QVariantList {} << QList<int> { 0, 0, 0, 0, 0, 0, 0, 0, 0 };
}

void tst_esquema::borrarNoDejaHuerfanos()
{
    QFETCH(QStringList, sentencias);
    QFETCH(QVariantList, valores);
    QFETCH(QList<int>, quedan);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QVERIFY(dosDeclaraciones());

    // The statements of a row all receive that row's one list of values.
    for (const QString &sql : sentencias)
        QVERIFY(InstalacionPrueba::ejecutar(sql, valores));
    QCOMPARE(cuentas(), quedan);

    // No row anywhere points at a parent that is gone.
    QCOMPARE(vinculoRoto(), QString());
}

void tst_esquema::inmuebleSobreviveASuOperacion()
{
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QVERIFY(dosDeclaraciones());

    // The property of each deed row is linked to operation 1, the one deleted here.
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("delete from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO = ? and SEDD_ID = 1 "
                       "and SEDO_ID = 1"),
        { DJ_A }));
    // The property stays, and so does its link value: nothing changes it when the operation goes.
    QCOMPARE(valor(QStringLiteral("select SEDO_ID from SEL_TB_UXA_INS_INMUEBLES where SEDJ_NRO = ? "
                                  "and SEDD_ID = 1 and SEII_ID = 1"),
                 { DJ_A }),
        QVariant(1));
}

void tst_esquema::borradoDelCatalogo_data()
{
    // tabla and clave name the catalogue table and its key, id the row to delete, and borra
    // whether the delete is expected to succeed.
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("borra");

    // The fixture's operations use subconcept 4183001 and its roles 4183001 and 4183002.
    QTest::newRow("subconcepto sin operaciones, con sus rangos y roles")
        << "SEL_TB_SUBCONCEPTOS"
        << "SSUB_ID" << 4183002 << true;
    QTest::newRow("subconcepto usado en operaciones") << "SEL_TB_SUBCONCEPTOS"
                                                      << "SSUB_ID" << 4183001 << false;
    QTest::newRow("rol sin usar") << "SEL_TB_ROLES"
                                  << "SROL_ID" << 4183003 << true;
    QTest::newRow("rol usado en operaciones") << "SEL_TB_ROLES"
                                              << "SROL_ID" << 4183002 << false;
}

void tst_esquema::borradoDelCatalogo()
{
    QFETCH(QString, tabla);
    QFETCH(QString, clave);
    QFETCH(int, id);
    QFETCH(bool, borra);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QVERIFY(dosDeclaraciones());
    // For a subconcept this reads back its own key; for a role it reads the subconcept the role
    // belongs to, whose ranges and roles are then counted.
    const int ssub
        = valor(QStringLiteral("select SSUB_ID from %1 where %2 = ?").arg(tabla, clave), { id })
              .toInt();
    // Counts the rate ranges in SEL_TB_ALICUOTAS plus the roles of that subconcept; modules are
    // not counted.
    auto dependientes = [ssub] {
        return valor(
            QStringLiteral("select (select count(*) from SEL_TB_ALICUOTAS where SSUB_ID = ?) "
                           "+ (select count(*) from SEL_TB_ROLES where SSUB_ID = ?)"),
            { ssub, ssub })
            .toInt();
    };
    const int antes = dependientes();
    // A count of zero would let both the cascade check and the refusal check pass without showing
    // anything.
    QVERIFY(antes > 0);

    QSqlQuery q(InstalacionPrueba::bd());
    q.prepare(QStringLiteral("delete from %1 where %2 = ?").arg(tabla, clave));
    q.addBindValue(id);
    // exec must succeed exactly when the row is expected to go; a refused delete reports false
    // with an error.
    QCOMPARE(q.exec(), borra);
    if (borra) {
        // Cascaded ranges and roles are not in this number, since SQLite counts only the rows the
        // statement itself deletes.
        QCOMPARE(q.numRowsAffected(), 1);
        // A deleted subconcept takes its ranges and roles with it.
        if (tabla == QLatin1String("SEL_TB_SUBCONCEPTOS"))
            QCOMPARE(dependientes(), 0);
    } else {
        // A refused delete must carry the text "no se puede borrar" and leave every dependant in
        // place.
        QVERIFY2(q.lastError().text().contains(QStringLiteral("no se puede borrar")),
            qPrintable(q.lastError().text()));
        QCOMPARE(dependientes(), antes);
    }
}

void tst_esquema::cuitDeOnceDigitos()
{
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QVERIFY(cabecera(DJ_A));
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("update SEL_TB_UXA_CABDJ set SEDJ_ADSCRIPTO1_CUIT = ? where SEDJ_NRO = ?"),
        { QStringLiteral("30712345671"), DJ_A }));

    // Above 32 bits, and given as text as the editors hand it over: read back as the number.
    const QVariant titular
        = valor(QStringLiteral("select SEDJ_TITULAR_CUIT from SEL_TB_UXA_CABDJ where SEDJ_NRO = ?"),
            { DJ_A });
    // 20123456786 is above 2147483647, the largest 32-bit int, so it is read with toLongLong.
    QCOMPARE(titular.toLongLong(), 20123456786LL);
    // As text it must be the eleven digits with nothing appended.
    QCOMPARE(titular.toString(), QStringLiteral("20123456786"));
    QCOMPARE(valor(QStringLiteral("select SEDJ_ADSCRIPTO1_CUIT from SEL_TB_UXA_CABDJ where "
                                  "SEDJ_NRO = ?"),
                 { DJ_A })
                 .toString(),
        QStringLiteral("30712345671"));
}

// REQUIERE_TESTIMONIO is -1 where the testimony is required and 0 where it is not, as the expected
// values show. A reached row with no operation yields -1, and with operations only operation 1
// decides: 4183005 then 4183001 gives 0.
void tst_esquema::requiereTestimonio_data()
{
    QTest::addColumn<QString>("alcanzado");
    QTest::addColumn<QVariant>("motivo");
    QTest::addColumn<QVariantList>("subconceptos");
    QTest::addColumn<int>("requiere");

    // Example catalogue: 4183001 needs the testimony, 4183005 does not; reason 2 needs it,
    // reason 1 does not.
    QTest::newRow("alcanzada sin operaciones") << "S" << QVariant() << QVariantList {} << -1;
    QTest::newRow("alcanzada, subconcepto que lo pide")
        << "S" << QVariant() << QVariantList { 4183001 } << -1;
    QTest::newRow("alcanzada, subconcepto que no lo pide")
        << "S" << QVariant() << QVariantList { 4183005 } << 0;
    QTest::newRow("alcanzada, decide la primera operación")
        << "S" << QVariant() << QVariantList { 4183005, 4183001 } << 0;
    QTest::newRow("no alcanzada, motivo que lo pide")
        << "N" << QVariant(2) << QVariantList {} << -1;
    QTest::newRow("no alcanzada, motivo que no lo pide")
        << "N" << QVariant(1) << QVariantList {} << 0;
    QTest::newRow("no alcanzada, sin motivo") << "N" << QVariant() << QVariantList {} << 0;
}

void tst_esquema::requiereTestimonio()
{
    QFETCH(QString, alcanzado);
    QFETCH(QVariant, motivo);
    QFETCH(QVariantList, subconceptos);
    QFETCH(int, requiere);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QVERIFY(cabecera(DJ_A));
    QVERIFY(insertar(QStringLiteral("SEL_TB_UXA_DETDJ"),
        { "SEDJ_NRO", "SEDD_ID", "SEDD_ESCRITURA_NRO", "SEDD_ESTADO", "SEDD_ALCANZADO", "SNAD_ID" },
        { DJ_A, 1, 10, "P", alcanzado, motivo }));
    // Operation numbers run from 1 in list order, so the first subconcept listed belongs to
    // operation 1.
    for (int i = 0; i < subconceptos.size(); ++i)
        QVERIFY(insertar(QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"),
            { "SEDJ_NRO", "SEDD_ID", "SEDO_ID", "SSUB_ID" },
            { DJ_A, 1, i + 1, subconceptos.at(i) }));

    // One row per deed row however many operations it has.
    QCOMPARE(
        valor(QStringLiteral("select count(*) from SEL_VW_DJ_DETALLE where SEDJ_NRO = ?"), { DJ_A })
            .toInt(),
        1);
    // The single row's flag, read as an integer so that -1 and 0 are compared as numbers.
    QCOMPARE(valor(QStringLiteral("select REQUIERE_TESTIMONIO from SEL_VW_DJ_DETALLE where "
                                  "SEDJ_NRO = ?"),
                 { DJ_A })
                 .toInt(),
        requiere);
}

// Each row is a query, its bound values and the expected first value, compared as text in vistas.
void tst_esquema::vistas_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QVariant>("esperado");

    // Code 7 of law 4183: the view's SSUB_ID is the code, SSUB_ID_CONLEY the table's key.
    QTest::newRow("código dentro de la ley")
        << "select SSUB_ID from SEL_VW_SUBCONCEPTOS where SSUB_ID_CONLEY = ?"
        << QVariantList { 4183007 } << QVariant(7);
    // 4183005 has no SCBI_ID, yet the view must still return its row, with a null description.
    QTest::newRow("subconcepto sin tipo de base imponible")
        << "select count(*) from SEL_VW_SUBCONCEPTOS where SSUB_ID_CONLEY = ? "
           "and SCBI_ID is null and SCBI_DESCRIPCION is null"
        << QVariantList { 4183005 } << QVariant(1);
    // The difference of the two counts is 0 only when the view gives one row per table row.
    QTest::newRow("una fila por subconcepto")
        << "select (select count(*) from SEL_VW_SUBCONCEPTOS) - (select count(*) from "
           "SEL_TB_SUBCONCEPTOS)"
        << QVariantList {} << QVariant(0);
    QTest::newRow("nombre del tipo de cálculo")
        << "select STIC_DESCRIPCION from SEL_VW_SUBCONCEPTOS where SSUB_ID_CONLEY = ?"
        << QVariantList { 4183006 } << QVariant(QStringLiteral("FIJO PROPORCIONAL"));
    QTest::newRow("roles de un subconcepto")
        << "select count(*) from SEL_VW_ROLES where SSUB_ID = ?" << QVariantList { 4183001 }
        << QVariant(3);
    // From renglonCompleto, row 2 of DJ_A holds 02-20123-2008-00003, voided, and
    // 02-20123-2008-00004, valid; the larger one is expected.
    QTest::newRow("mayor comprobante de un renglón, anulados incluidos")
        << "select MAX_SCRT_NRO from SEL_VW_MAX_COMPROB where SEDJ_NRO = ? and SEDD_ID = 2"
        << QVariantList { DJ_A } << QVariant(QStringLiteral("02-20123-2008-00004"));
    // DJ_A's property keeps location type 1, while DJ_B's is changed to 77 in vistas.
    QTest::newRow("inmueble con su tipo de ubicación")
        << "select GTUB_DESCRIPCION from SEL_VW_UXA_DJ_INMUEBLES where SEDJ_NRO = ? "
           "and SEDD_ID = 1 and SEII_ID = 1"
        << QVariantList { DJ_A } << QVariant(QStringLiteral("URBANO"));
    // Type 77 matches no location type, yet the property must still appear once.
    QTest::newRow("inmueble de tipo desconocido sigue en la lista")
        << "select count(*) from SEL_VW_UXA_DJ_INMUEBLES where SEDJ_NRO = ?"
        << QVariantList { DJ_B } << QVariant(1);
    // Paths of testimony files and the reason "Otro" compare as the user types them.
    QTest::newRow("ruta del testimonio sin distinguir mayúsculas")
        << "select count(*) from SEL_TB_UXA_DETDJ where SEDD_FNAME_TESTIMONIO = ?"
        << QVariantList { QStringLiteral("/HOME/ESCRIBANIA/ESCRITURA 101.PDF") } << QVariant(1);
    QTest::newRow("motivo Otro sin distinguir mayúsculas")
        << "select count(*) from SEL_TB_NO_ALCANZADOS_DESC where SNAD_DESCRIPCION = ?"
        << QVariantList { QStringLiteral("OTRO") } << QVariant(1);
}

void tst_esquema::vistas()
{
    QFETCH(QString, consulta);
    QFETCH(QVariantList, valores);
    QFETCH(QVariant, esperado);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QVERIFY(dosDeclaraciones());
    // Location type 77 is the key the row "inmueble de tipo desconocido" expects to find no
    // description for.
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("update SEL_TB_UXA_INS_INMUEBLES set GTUB_ID = ? where SEDJ_NRO = ?"),
        { 77, DJ_B }));
    // The path is stored in mixed case so that the lookup with an upper-case path shows the
    // comparison ignoring case.
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("update SEL_TB_UXA_DETDJ set SEDD_FNAME_TESTIMONIO = ? where SEDJ_NRO = ? "
                       "and SEDD_ID = 1"),
        { QStringLiteral("/home/escribania/Escritura 101.pdf"), DJ_A }));

    // Both sides are compared as text, so an integer result such as 7 matches QVariant(7).
    QCOMPARE(valor(consulta, valores).toString(), esperado.toString());
}

// The deed's latest certificate, as the program numbers them: by year, then by sequence,
// whatever agent's part the number carries.
void tst_esquema::ultimoComprobanteDelRenglon_data()
{
    QTest::addColumn<QStringList>("numeros");
    QTest::addColumn<QString>("ultimo");

    // Plain text order would pick 02-27456-2024-00050, since 27456 sorts after 20123; the year
    // 2025 must win instead.
    QTest::newRow("el año nuevo empieza con otro prefijo")
        << QStringList { "02-27456-2024-00050", "02-20123-2025-00001" } << "02-20123-2025-00001";
    // Within 2025 sequence 00010 beats 00002 although its agent part 20123 sorts lower.
    QTest::newRow("mismo año, la secuencia decide")
        << QStringList { "02-27456-2025-00002", "02-20123-2025-00010" } << "02-20123-2025-00010";
    QTest::newRow("un solo comprobante")
        << QStringList { "02-27456-2024-00050" } << "02-27456-2024-00050";
}

void tst_esquema::ultimoComprobanteDelRenglon()
{
    QFETCH(QStringList, numeros);
    QFETCH(QString, ultimo);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QVERIFY(cabecera(DJ_A) && renglonCompleto(DJ_A, 1));
    // The fixture's own two certificates are removed so that only the listed numbers compete.
    QVERIFY(InstalacionPrueba::ejecutar(QStringLiteral("delete from SEL_TB_UXA_COMP_RET")));
    for (const QString &numero : numeros)
        QVERIFY(insertar(QStringLiteral("SEL_TB_UXA_COMP_RET"),
            { "SCRT_NRO", "SEDJ_NRO", "SEDD_ID", "SCRT_ANULADO" }, { numero, DJ_A, 1, "N" }));

    QCOMPARE(valor(QStringLiteral("select MAX_SCRT_NRO from SEL_VW_MAX_COMPROB where SEDJ_NRO = ? "
                                  "and SEDD_ID = 1"),
                 { DJ_A })
                 .toString(),
        ultimo);
}

void tst_esquema::filasDeReferencia_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QVariant>("esperado");

    // group_concat joins every matching value, so a second PRSE_VERSION row would turn the result
    // into a list and fail the comparison.
    QTest::newRow("versión del esquema")
        << "select group_concat(SPRM_VALOR) from SEL_TB_PARAMETROS where SPRM_NOMBRE = ?"
        << QVariantList { "PRSE_VERSION" } << QVariant(QStringLiteral("3.0.1"));
    // Both calculation modes must exist and hold 0 or 1.
    QTest::newRow("modos de cálculo")
        << "select count(*) from SEL_TB_PARAMETROS where SPRM_NOMBRE in (?, ?) "
           "and SPRM_VALOR in ('0', '1')"
        << QVariantList { "PRSE_MODO_IMPORTE_MINIMO", "PRSE_MODO_IMPORTE_FIJO" } << QVariant(2);
    // glob '*[^0-9]*' matches any ID containing a non-digit, so the not keeps IDs made only of
    // digits, at most three long.
    QTest::newRow("tipos de documento")
        << "select count(*) from GLB_TB_AFIP_TIPOS_DOC where GTDC_DESCRIPCION in "
           "(?, ?, ?, ?, ?, ?, ?, ?) and length(GTDC_ID) <= 3 and GTDC_ID not glob '*[^0-9]*'"
        << QVariantList { "CUIT", "CUIL", "PASAPORTE", "DNI", "LE", "LC", "CI", "SIN IDENTIFICAR" }
        << QVariant(8);
    QTest::newRow("tipos de cálculo")
        << "select count(*) from SEL_TB_TIPOS_CALCULOS where STIC_DESCRIPCION in (?, ?, ?, ?)"
        << QVariantList { "VARIABLE", "FIJO", "FIJO PROPORCIONAL", "FIJO ESCALA" } << QVariant(4);
    QTest::newRow("provincia propia con localidades")
        << "select count(*) from GLB_TB_LOCALIDADES as L, GLB_TB_PROVINCIAS as P where "
           "L.GPRO_ID = P.GPRO_ID and P.GPRO_DESCRIPCION = ?"
        << QVariantList { "TALENA" } << QVariant(8);
    QTest::newRow("sociedades que reconocen las reglas")
        << "select count(*) from GLB_TB_TIPOS_SOCIEDAD where GTSO_DESCRIPCION in (?, ?)"
        << QVariantList { "UNIPERSONAL", "DESCONOCIDA" } << QVariant(2);
    QTest::newRow("ubicación fuera de la provincia")
        << "select count(*) from GLB_TB_TIPOS_UBICACION where GTUB_DESCRIPCION = ?"
        << QVariantList { QStringLiteral("EXTRAÑA JURISDICCION") } << QVariant(1);
    QTest::newRow("el peso en una sola fila")
        << "select count(*) from GLB_TB_MONEDAS where GMON_ID = ? and GMON_DESCRIPCION = ?"
        << QVariantList { "PES", "PESOS" } << QVariant(1);
    QTest::newRow("motivo Otro")
        << "select count(*) from SEL_TB_NO_ALCANZADOS_DESC where SNAD_DESCRIPCION = ?"
        << QVariantList { "Otro" } << QVariant(1);
    // Masks are sums of these keys, so each must be its own bit.
    QTest::newRow("garantías con claves potencias de dos")
        << "select count(*) from GLB_TB_TIPOS_GARANTIA_CUMPL where GTGC_ID & (GTGC_ID - 1) <> 0 "
           "or GTGC_ID <= 0"
        << QVariantList {} << QVariant(0);
    // n & (n - 1) clears the lowest set bit, so it is 0 only for a power of two: 4 & 3 = 0, while
    // 6 & 5 = 4 would be counted; keys of 0 or below are counted by the second test.
    QTest::newRow("obligaciones con claves potencias de dos")
        << "select count(*) from GLB_TB_TIPOS_OBLIG_ACCESORIAS where GTOA_ID & (GTOA_ID - 1) <> 0 "
           "or GTOA_ID <= 0"
        << QVariantList {} << QVariant(0);
    QTest::newRow("códigos de país de once caracteres")
        << "select count(*) from GLB_TB_AFIP_CODIGOS_PAIS where length(CPAI_CODIGO) <> 11"
        << QVariantList {} << QVariant(0);
}

// The reference rows need no fixture, so only the installation is opened.
void tst_esquema::filasDeReferencia()
{
    QFETCH(QString, consulta);
    QFETCH(QVariantList, valores);
    QFETCH(QVariant, esperado);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));
    QCOMPARE(valor(consulta, valores).toString(), esperado.toString());
}

void tst_esquema::catalogoDeEjemplo_data()
{
    // Each kind of tax the operation editor computes has a subconcept, usable by notaries under
    // the law in force, with roles that take part in the tax and the ranges its computation
    // reads (a range from 0, so that a base of 0 finds it too).
    QTest::addColumn<QString>("tipo");
    // tipo is the calculation type's name, tipoBase the required base-type key or null for any,
    // rangos the range table that must hold a row starting at 0 (empty for none), and condicion
    // SQL added as it is on the view aliased S.
    QTest::addColumn<QVariant>("tipoBase");
    QTest::addColumn<QString>("rangos");
    QTest::addColumn<QString>("condicion");

    // A null QVariant makes "? is null" true, so the base-type test is skipped.
    const QVariant cualquiera;
    QTest::newRow("alícuota, mayor entre valor contractual y valuación, con mínimo")
        << "VARIABLE" << QVariant(1) << "SEL_TB_ALICUOTAS"
        << "SSUB_MODULOSMIN > 0";
    QTest::newRow("alícuota sobre el valor contractual")
        << "VARIABLE" << QVariant(3) << "SEL_TB_ALICUOTAS"
        << "SSUB_VALOR_CONTRACTUAL <> 0";
    QTest::newRow("alícuota sobre la valuación fiscal")
        << "VARIABLE" << QVariant(6) << "SEL_TB_ALICUOTAS"
        << "SSUB_PORC_VALUACION_FISCAL > 0";
    QTest::newRow("alícuota, menos el préstamo") << "VARIABLE" << QVariant(11) << "SEL_TB_ALICUOTAS"
                                                 << "SSUB_HIPOTECA <> 0";
    QTest::newRow("alícuota sobre valores en monedas")
        << "VARIABLE" << QVariant(12) << "SEL_TB_ALICUOTAS"
        << "SSUB_REQUIERE_MONEDA <> 0";
    QTest::newRow("alícuota por tramos")
        << "VARIABLE" << cualquiera << "SEL_TB_ALICUOTAS"
        << "(select count(*) from SEL_TB_ALICUOTAS A where A.SSUB_ID = S.SSUB_ID_CONLEY) > 1";
    QTest::newRow("alícuota con exención") << "VARIABLE" << cualquiera << "SEL_TB_ALICUOTAS"
                                           << "SSUB_EXENCION <> 0 and SSUB_EXENCION_PORC > 0";
    QTest::newRow("pago a cuenta") << "VARIABLE" << cualquiera << "SEL_TB_ALICUOTAS"
                                   << "SSUB_PAGOACUENTA <> 0";
    QTest::newRow("obligación accesoria")
        << "VARIABLE" << cualquiera << "SEL_TB_ALICUOTAS"
        << "SSUB_OBLIG_ACCESORIA <> 0 and SSUB_OBLIG_ACCESORIA_SUMA > 0";
    QTest::newRow("fijo sin base imponible") << "FIJO" << cualquiera << "SEL_TB_MODULOS"
                                             << "SSUB_REQUIERE_BASEIMPONIBLE = 0";
    QTest::newRow("fijo por escala de la base")
        << "FIJO" << QVariant(3) << "SEL_TB_MODULOS"
        << "SSUB_REQUIERE_BASEIMPONIBLE <> 0 and (select count(*) from SEL_TB_MODULOS M where "
           "M.SSUB_ID = S.SSUB_ID_CONLEY) > 1";
    QTest::newRow("fijo proporcional")
        << "FIJO PROPORCIONAL" << QVariant(3) << "SEL_TB_MODULOS"
        << "SSUB_REQUIERE_BASEIMPONIBLE <> 0 and SSUB_VALOR_CONTRACTUAL <> 0";
    // No range table and a condition that always holds: any FIJO ESCALA subconcept of the law in
    // force with a role taking part in the tax counts.
    QTest::newRow("fijo escala") << "FIJO ESCALA" << cualquiera << ""
                                 << "1 = 1";
    QTest::newRow("partes con CUIT en trámite")
        << "FIJO PROPORCIONAL" << cualquiera << "SEL_TB_MODULOS"
        << "SSUB_CUIT_EN_TRAMITE <> 0";
}

void tst_esquema::catalogoDeEjemplo()
{
    QFETCH(QString, tipo);
    QFETCH(QVariant, tipoBase);
    QFETCH(QString, rangos);
    QFETCH(QString, condicion);
    InstalacionPrueba inst;
    QVERIFY(abrir(inst));

    // Integer division makes (SSUB_USOS / 2) % 2 read the bit of value 2: 3 gives 1 and passes, 4
    // gives 2 % 2 = 0 and fails. SSUB_ID_CONLEY / 1000 is the law number, 4183 for 4183007,
    // compared with the one law that has no end date.
    QString sql = QStringLiteral(
        "select count(*) from SEL_VW_SUBCONCEPTOS S where (SSUB_USOS / 2) % 2 = 1 "
        "and SSUB_ID_CONLEY / 1000 = (select GLEY_NRO from GLB_TB_LEYES where GLEY_VIGENCIA_HASTA "
        "is null) "
        "and exists (select 1 from SEL_TB_ROLES R where R.SSUB_ID = S.SSUB_ID_CONLEY "
        "and R.SROL_PARTICIPA_IMPUESTO <> 0) "
        "and STIC_DESCRIPCION = ? and (? is null or SCBI_ID = ?) and ");
    // The condition is pasted in as SQL and may refer to the view's columns through the alias S.
    sql += condicion;
    // For rate ranges the stored rate must also equal dividend over divisor as SQLite computes it.
    if (rangos == QLatin1String("SEL_TB_ALICUOTAS"))
        sql += QStringLiteral(" and exists (select 1 from SEL_TB_ALICUOTAS A where A.SSUB_ID = "
                              "S.SSUB_ID_CONLEY and A.SALI_DESDEVALOR = 0 "
                              "and A.SALI_ALICUOTA = A.SALI_DIVIDENDO / A.SALI_DIVISOR)");
    else if (rangos == QLatin1String("SEL_TB_MODULOS"))
        sql += QStringLiteral(" and exists (select 1 from SEL_TB_MODULOS M where M.SSUB_ID = "
                              "S.SSUB_ID_CONLEY and M.SMOD_DESDEVALOR = 0)");
    // tipoBase is bound twice, once for each ? of "(? is null or SCBI_ID = ?)".
    QVERIFY(valor(sql, { tipo, tipoBase, tipoBase }).toInt() >= 1);

    // The law in force has its module value, and an earlier law its end date.
    QVERIFY(valor(QStringLiteral("select GVMO_VALOR_MODULO from GLB_TB_VALORES_MODULO V, "
                                 "GLB_TB_LEYES L where V.GVMO_LEY_NRO = L.GLEY_NRO "
                                 "and V.GVMO_CONCEPTO = ? and L.GLEY_VIGENCIA_HASTA is null"),
                { QStringLiteral("SELLOS") })
                .toDouble()
        > 0);
    QCOMPARE(valor(QStringLiteral("select count(*) from GLB_TB_LEYES where GLEY_VIGENCIA_HASTA is "
                                  "not null"))
                 .toInt(),
        1);
}

// No widget is used, so the test runs with a core application only.
QTEST_GUILESS_MAIN(tst_esquema)
#include "tst_esquema.moc"
