// The report viewer and the declaration's report data: the work table of parties and real
// estate, the declaration with deeds and without movements, the deposit slip and the
// certificate, each read back from the PDF it saves and, for the barcodes, from the page
// as a scanner would read it.

#include "BoletasDeposito.h"
#include "ConsultasReportes.h"
#include "Controles.h"
#include "DiscoLleno.h"
#include "DocumentosPrueba.h"
#include "EntornoImpresion.h"
#include "InstalacionPrueba.h"
#include "NumerosLocales.h"
#include "Reloj.h"
#include "Ventanas.h"
#include "frmReportes.h"
#include "rpt_dj.h"
#include "rpt_dj_sin_mov.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QString NroDJ = QStringLiteral("20123456786090300");
const QString OtraDJ = QStringLiteral("20123456786090400");
// Passed as the declaration's integrity code. The report prints it in groups of four characters
// and as the last page's barcode.
const QString MD5 = QStringLiteral("0CC175B9C0F1B6A831C399E269772661");
// Barcode text stored on a slip. It is expected printed under each slip body in groups of five
// characters.
const QString CodigoBoleta = QStringLiteral(
    "00001234567890123456789012345678901234567890123456789012345678901234567890123456");

bool Ejecutar(const QString &sql, const QVariantList &valores = {})
{
    return InstalacionPrueba::ejecutar(sql, valores);
}

void CrearDJ(const QString &nro, int localidad = 1, int secuencia = 0)
{
    // Header for 2009/03 with state 1, 4321.5 withheld and agent 123. The sequence chooses the
    // edition label: 0 prints "(Original)" and 2 prints "(Rectificativa 2)". The locality is a
    // parameter so tests can point it at a missing reference row.
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES, SEDJ_SECUENCIA, "
            "SEDJ_ESTADO,"
            " SEDJ_OBSERVACIONES, SEDJ_TOTAL_RETENIDO, SUXA_NRO, SEDJ_TITULAR_NOMBRE, "
            "SEDJ_TITULAR_CUIT,"
            " SEDJ_DOMICILIO, SEDJ_CODPOSTAL, GLOC_ID, SEDJ_ADSCRIPTO1_NOMBRE, SEDJ_ACRED_MONTO)"
            " values (?, 2009, 3, ?, 1, 'SIN NOVEDAD', 4321.5, 123, 'ESCRIBANIA PEREZ', "
            "20123456786,"
            " 'SAN MARTIN 100', '5000', ?, 'LOPEZ MARIA', 0)"),
        { nro, secuencia, localidad }));
}

void CrearEscritura(const QString &nro, int id, int escritura,
    const QString &alcanzado = QStringLiteral("S"), const QVariant &motivo = QVariant(),
    const QString &estado = QStringLiteral("P"))
{
    // Each deed is dated day 7, with folio equal to ten times its deed number and a tax of 2000.
    // Reach defaults to "S" and state to "P"; escriturasAnuladasCuentanComoMovimientos passes "A"
    // for an annulled deed.
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA, SEDD_ESCRITURA_NRO,"
            " SEDD_FOLIO, SEDD_TOTAL_IMPUESTO, SEDD_ESTADO, SEDD_ALCANZADO, SNAD_ID)"
            " values (?, ?, 7, ?, ?, 2000, ?, ?, ?)"),
        { nro, id, escritura, escritura * 10, estado, alcanzado, motivo }));
}

void CrearOperacion(
    const QString &nro, int id, int operacion, const QVariant &subconcepto, double final)
{
    // Base 100000 and rate 0.02 are fixed. The printed amount is the given final amount (for
    // example 1234.56), not the product of base and rate.
    QVERIFY(
        Ejecutar(QStringLiteral(
                     "insert into SEL_TB_UXA_INS_OPERACIONES (SEDJ_NRO, SEDD_ID, SEDO_ID, SSUB_ID,"
                     " SINS_BASEIMPONIBLE, SINS_ALICUOTA, SINS_MONTO_FINAL) values (?, ?, ?, ?, "
                     "100000, 0.02, ?)"),
            { nro, id, operacion, subconcepto, final }));
}

void CrearParte(const QString &nro, int id, int parte, const QString &nombre,
    const QVariant &tipoDoc, const QVariant &doc, const QVariant &cuit = QVariant())
{
    // The part number is bound first, as SPIN_ID, although it is the third argument. In these
    // tests, document type "96" prints as DNI and "80" as CUIT.
    QVERIFY(Ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID,"
                       " SPIN_NRODOC, SPIN_CUIT, SPIN_RSOCIAL, SPIN_NACIONALIDAD) values (?, ?, ?, "
                       "?, ?, ?, ?, 'A')"),
        { parte, nro, id, tipoDoc, doc, cuit, nombre }));
}

void CrearInmueble(const QString &nro, int id, int inmueble, const QString &partida,
    const QVariant &ubicacion, double valuacion)
{
    // In these tests, location type 1 prints URBANO, 2 SUBURBANO and 3 RURAL; a null location
    // prints as an empty field.
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID, SEII_PARTIDA,"
            " GTUB_ID, SEII_VAL_FISCAL) values (?, ?, ?, ?, ?, ?)"),
        { nro, id, inmueble, partida, ubicacion, valuacion }));
}

QVariantMap FilaTmp(const QString &nro, int id)
{
    QSqlQuery q(InstalacionPrueba::bd());
    q.prepare(QStringLiteral(
        "select PARTES, INMUEBLES from SEL_TMP_DJ_OPER where SEDJ_NRO=? and SEDD_ID=?"));
    q.addBindValue(nro);
    q.addBindValue(id);
    // Returns an empty map when the query fails or finds no row for that deed.
    if (!q.exec() || !q.next())
        return {};
    return { { "PARTES", q.value(0) }, { "INMUEBLES", q.value(1) } };
}

int Contar(const QString &sql)
{
    QSqlQuery q(InstalacionPrueba::bd());
    // Returns −1 when the query fails, so a failure never passes for a count of zero.
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// The declaration most tests print: a taxed deed with parties, real estate and two operations
// (one of a subconcept the catalogue no longer has), a taxed deed without operations and a deed
// not taxed that still has a party and a real estate.
void DeclaracionCompleta()
{
    CrearDJ(NroDJ);
    CrearEscritura(NroDJ, 1, 101);
    CrearParte(NroDJ, 1, 1, QStringLiteral("PEREZ JUAN"), QStringLiteral("96"),
        QStringLiteral("12345678"));
    CrearParte(
        NroDJ, 1, 2, QStringLiteral("ACME SA"), QStringLiteral("80"), QVariant(), 30712345671LL);
    CrearInmueble(NroDJ, 1, 1, QStringLiteral("A-1"), 1, 150000);
    CrearInmueble(NroDJ, 1, 2, QStringLiteral("B-2"), 3, 2500.5);
    // Deed 1's second operation uses the subconcept the catalogue no longer has.
    CrearOperacion(NroDJ, 1, 1, 4183001, 1234.56);
    CrearOperacion(NroDJ, 1, 2, 999999, 777.77);
    CrearEscritura(NroDJ, 2, 102);
    // Deed 3 is not taxed and carries reason 2, yet it still gets a party and a real estate, so
    // the tests can show those are dropped from the printout.
    CrearEscritura(NroDJ, 3, 103, QStringLiteral("N"), 2);
    CrearParte(
        NroDJ, 3, 1, QStringLiteral("GARCIA LUIS"), QStringLiteral("96"), QStringLiteral("22"));
    CrearInmueble(NroDJ, 3, 1, QStringLiteral("C-3"), 2, 99);
}

// Opens the viewer on a stored slip the way the slips tab does: through the slips' own print
// query.
frmReportes *ImprimirBoletaGuardada(const QString &nroBoleta)
{
    QSqlQuery consulta;
    QSqlError error;
    // A slip that is not stored does not fail this query. The empty row set reaches
    // ImprimirBoleta, which shows its own message and returns null, as boletaInexistente expects.
    // A real query error records a test failure here and also returns null.
    if (!BoletasDeposito::AbrirBoletaParaImprimir(consulta, nroBoleta, error)) {
        QTest::qFail(qPrintable(error.text()), __FILE__, __LINE__);
        return nullptr;
    }
    return frmReportes::ImprimirBoleta(report::RowSet::fromQuery(consulta));
}

QString PDF(frmReportes *visor, const QTemporaryDir &carpeta, const QString &nombre)
{
    const QString ruta = carpeta.filePath(nombre);
    // Returns an empty path when saving fails, so callers can test for it or pass it on.
    if (!visor->GuardarPDF(ruta))
        return QString();
    return ruta;
}

} // namespace

class tst_frmReportes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tablaDeTrabajoPorEscritura();
    void referenciasFaltantesNoQuitanFilas();
    void otraDeclaracionReemplazaLaTabla();
    void declaracionConEscrituras();
    void escriturasAnuladasCuentanComoMovimientos();
    void declaracionSinMovimientos();
    void declaracionLargaPaginada();
    void falloDeLaTablaDeTrabajoDetieneLaImpresion();
    void declaracionInexistente();
    void boletaConSuCodigo();
    void boletaSinCodigoNoImprimeBarras();
    void boletaInexistente();
    void boletaDeVariasFilasImprimeLaPrimera();
    void guardarPDFDesdeLaBarra();
    void guardarPDFSinLugarConservaElAnterior();
    void comprobanteConSusPartes();
    void comprobanteAnuladoNoSeImprime();
    void cerrarElVisorAvisa();

private:
    // Rebuilt in every init and released in every cleanup, so each test starts with fresh scripted
    // dialogs.
    std::unique_ptr<EntornoImpresion> entorno;
    // Points into entorno. cleanup clears it before releasing entorno, so it never outlives the
    // object it points into.
    DialogosGuionados *dialogos = nullptr;
    // One temporary folder for the whole test object. Each test saves under its own file name.
    QTemporaryDir carpeta;
};

void tst_frmReportes::init()
{
    entorno = std::make_unique<EntornoImpresion>();
    QVERIFY(entorno->listo());
    dialogos = &entorno->dialogos;
}

void tst_frmReportes::cleanup()
{
    dialogos = nullptr;
    entorno.reset();
}

void tst_frmReportes::tablaDeTrabajoPorEscritura()
{
    DeclaracionCompleta();
    QSqlError error;
    QVERIFY(ConsultasReportes::ArmarTmpOperaciones(NroDJ, error));
    // One work-table row per deed (three), not one per operation.
    QCOMPARE(Contar(QStringLiteral("select count(*) from SEL_TMP_DJ_OPER")), 3);
    const QVariantMap conDatos = FilaTmp(NroDJ, 1);
    QCOMPARE(conDatos.value("PARTES").toString(),
        QStringLiteral("PEREZ JUAN (DNI 12345678); ACME SA (CUIT 30712345671)"));
    // Whole valuations print without decimals, while 2500.5 follows the locale's decimal
    // separator.
    QCOMPARE(conDatos.value("INMUEBLES").toString(),
        QStringLiteral("Partida: A-1 - URBANO - Val.Fiscal: $150000; Partida: B-2 - RURAL - "
                       "Val.Fiscal: $")
            + EnLocal("2500.5"));
    const QVariantMap vacia = FilaTmp(NroDJ, 2);
    // Deed 2 has neither parties nor real estate, so both columns stay null rather than empty
    // text.
    QVERIFY(vacia.value("PARTES").isNull());
    QVERIFY(vacia.value("INMUEBLES").isNull());
    const QVariantMap noAlcanzada = FilaTmp(NroDJ, 3);
    // The work table keeps the untaxed deed's party and real estate. Only the printed declaration
    // leaves them out.
    QCOMPARE(noAlcanzada.value("PARTES").toString(), QStringLiteral("GARCIA LUIS (DNI 22)"));
    QCOMPARE(noAlcanzada.value("INMUEBLES").toString(),
        QStringLiteral("Partida: C-3 - SUBURBANO - Val.Fiscal: $99"));
}

// A party whose document type, or a real estate whose location type, is not among the
// reference rows is still printed.
void tst_frmReportes::referenciasFaltantesNoQuitanFilas()
{
    CrearDJ(NroDJ);
    CrearEscritura(NroDJ, 1, 101);
    CrearParte(
        NroDJ, 1, 1, QStringLiteral("O'BRIEN ANA"), QStringLiteral("999"), QStringLiteral("555"));
    CrearInmueble(NroDJ, 1, 1, QStringLiteral("Z-9"), QVariant(), 10);
    QSqlError error;
    QVERIFY(ConsultasReportes::ArmarTmpOperaciones(NroDJ, error));
    const QVariantMap fila = FilaTmp(NroDJ, 1);
    // Document type 999 has no reference row, so the type is blank inside the parentheses. The
    // apostrophe in the name comes through the query intact.
    QCOMPARE(fila.value("PARTES").toString(), QStringLiteral("O'BRIEN ANA ( 555)"));
    QCOMPARE(
        fila.value("INMUEBLES").toString(), QStringLiteral("Partida: Z-9 -  - Val.Fiscal: $10"));
}

void tst_frmReportes::otraDeclaracionReemplazaLaTabla()
{
    DeclaracionCompleta();
    CrearDJ(OtraDJ);
    CrearEscritura(OtraDJ, 1, 1);
    QSqlError error;
    QVERIFY(ConsultasReportes::ArmarTmpOperaciones(NroDJ, error));
    QVERIFY(ConsultasReportes::ArmarTmpOperaciones(OtraDJ, error));
    // Building for the second declaration leaves only its own single row; the first declaration's
    // three rows are gone.
    QCOMPARE(Contar(QStringLiteral("select count(*) from SEL_TMP_DJ_OPER")), 1);
    QCOMPARE(Contar(QStringLiteral(
                 "select count(*) from SEL_TMP_DJ_OPER where SEDJ_NRO='20123456786090400'")),
        1);
}

void tst_frmReportes::declaracionConEscrituras()
{
    DeclaracionCompleta();
    // The locality and the deed's reason are gone from the reference tables.
    QVERIFY(Ejecutar(QStringLiteral("update SEL_TB_UXA_CABDJ set GLOC_ID = 999")));
    CrearEscritura(NroDJ, 4, 104, QStringLiteral("N"), 77);
    // A deed whose reach was never recorded is printed all the same.
    CrearEscritura(NroDJ, 5, 105, QString());
    // An operation without a subconcept comes once, not once per subconcept of the catalogue.
    CrearOperacion(NroDJ, 1, 3, QVariant(), 5.55);

    QVERIFY(frmReportes::ImprimirDJ(NroDJ, MD5));
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QVERIFY(visor && visor->isVisible());
    QCOMPARE(visor->windowTitle(), QStringLiteral("Declaración Jurada"));
    QVERIFY(dynamic_cast<rpt_dj *>(visor->Reporte()));
    // Counts the report's data rows, not its deeds.
    QCOMPARE(visor->Reporte()->data().count(), 7); // three operations and four deeds without one

    const QString pdf = PDF(visor, carpeta, QStringLiteral("dj.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QString texto = DocumentosPrueba::TextoPDF(pdf);
    // The withheld 4321.5 shows as "4,321.50" in the locale, and the integrity code appears in
    // groups of four.
    for (const QString &esperado : { NroDJ, QStringLiteral("ESCRIBANIA PEREZ"),
             QStringLiteral("20123456786"), QStringLiteral("03/2009 (Original)"),
             QStringLiteral("PEREZ JUAN (DNI 12345678); ACME SA (CUIT 30712345671)"),
             QStringLiteral("Partida: A-1 - URBANO - Val.Fiscal: $150000"),
             QStringLiteral("COMPRAVENTA DE INMUEBLES"), EnLocal("1,234.56"),
             EnLocal("777.77"), EnLocal("5.55"), QStringLiteral("101"),
             QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("104"),
             QStringLiteral("105"), QStringLiteral("Exención objetiva"),
             QStringLiteral("No alcanzado: (sin motivo)"), EnLocal("4,321.50"),
             QStringLiteral("0CC1 75B9 C0F1 B6A8 31C3 99E2 6977 2661"),
             QStringLiteral("TAVON UXA v.3.0.1") })
        QVERIFY2(texto.contains(esperado),
            qPrintable(esperado + QStringLiteral(" no está en: ") + texto));
    // A deed not taxed is printed with its reason, without its parties or real estate.
    QVERIFY(!texto.contains(QStringLiteral("GARCIA LUIS")));
    QVERIFY(!texto.contains(QStringLiteral("C-3")));

    report::Report *reporte = visor->Reporte();
    // The saved PDF has exactly as many pages as the report laid out.
    QCOMPARE(DocumentosPrueba::PaginasPDF(pdf), reporte->pageCount());
    // The preview paints the same pages.
    QCOMPARE(Control<QPrintPreviewWidget>(visor, QStringLiteral("CRViewer91"))->pageCount(),
        reporte->pageCount());
    // The barcode is read from an image of the last page, the only page that carries it.
    const QStringList barras = DocumentosPrueba::LeerBarras(
        DocumentosPrueba::ImagenPagina(*reporte, reporte->pageCount() - 1));
    QCOMPARE(barras, QStringList { MD5 });
}

void tst_frmReportes::escriturasAnuladasCuentanComoMovimientos()
{
    CrearDJ(NroDJ);
    // A single deed in state "A" still counts as a movement, so the full declaration report is
    // chosen.
    CrearEscritura(NroDJ, 1, 101, QStringLiteral("S"), QVariant(), QStringLiteral("A"));
    frmReportes visor;
    QVERIFY(visor.DJ(NroDJ, MD5));
    QVERIFY(dynamic_cast<rpt_dj *>(visor.Reporte()));
}

void tst_frmReportes::declaracionSinMovimientos()
{
    // Locality 999 and sequence 2, with no deeds at all, so the report without movements is chosen
    // and labelled "(Rectificativa 2)".
    CrearDJ(NroDJ, 999, 2);
    frmReportes visor;
    QVERIFY(visor.DJ(NroDJ, MD5));
    QVERIFY(dynamic_cast<rpt_dj_sin_mov *>(visor.Reporte()));
    const QString pdf = PDF(&visor, carpeta, QStringLiteral("sinmov.pdf"));
    QCOMPARE(DocumentosPrueba::PaginasPDF(pdf), 1);
    const QString texto = DocumentosPrueba::TextoPDF(pdf);
    for (const QString &esperado : { QStringLiteral("SIN MOVIMIENTOS"), NroDJ,
             QStringLiteral("ESCRIBANIA PEREZ"), QStringLiteral("03/2009 (Rectificativa 2)"),
             QStringLiteral("0CC1 75B9 C0F1 B6A8 31C3 99E2 6977 2661"),
             QStringLiteral("TAVON UXA v.3.0.1") })
        QVERIFY2(texto.contains(esperado),
            qPrintable(esperado + QStringLiteral(" no está en: ") + texto));
    QCOMPARE(DocumentosPrueba::LeerBarras(DocumentosPrueba::ImagenPagina(*visor.Reporte(), 0)),
        QStringList { MD5 });
}

void tst_frmReportes::declaracionLargaPaginada()
{
    CrearDJ(NroDJ);
    // Forty deeds with one operation each, numbered 1001 to 1040, are enough to need more than one
    // page.
    for (int i = 1; i <= 40; ++i) {
        CrearEscritura(NroDJ, i, 1000 + i);
        CrearOperacion(NroDJ, i, 1, 4183001, 10);
    }
    frmReportes visor;
    QVERIFY(visor.DJ(NroDJ, MD5));
    const QString pdf = PDF(&visor, carpeta, QStringLiteral("larga.pdf"));
    const int paginas = DocumentosPrueba::PaginasPDF(pdf);
    QVERIFY2(paginas > 1, qPrintable(QString::number(paginas)));
    QCOMPARE(paginas, visor.Reporte()->pageCount());
    const QString texto = DocumentosPrueba::TextoPDF(pdf);
    // Both placeholders take the same number, so this matches only the last page's "Página N de
    // N".
    QVERIFY(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
    // The last deed, 1040, is still printed, so no row is lost at a page break.
    QVERIFY(texto.contains(QStringLiteral("1040")));
    // The running head starts on the second page, under the first page's full header.
    const QString cabeza = QStringLiteral("Declaración Jurada N° %1").arg(NroDJ);
    // Page numbers passed to TextoPDF start at 1.
    QVERIFY(!DocumentosPrueba::TextoPDF(pdf, 1).contains(cabeza));
    QVERIFY(DocumentosPrueba::TextoPDF(pdf, 2).contains(cabeza));
    // The integrity code is printed once, at the end.
    QVERIFY(!DocumentosPrueba::TextoPDF(pdf, 1).contains(QStringLiteral("0CC1 75B9")));
    QVERIFY(DocumentosPrueba::TextoPDF(pdf, paginas).contains(QStringLiteral("0CC1 75B9")));
}

void tst_frmReportes::falloDeLaTablaDeTrabajoDetieneLaImpresion()
{
    DeclaracionCompleta();
    // Without the work table, the declaration cannot be prepared.
    QVERIFY(Ejecutar(QStringLiteral("drop table SEL_TMP_DJ_OPER")));
    QVERIFY(!frmReportes::ImprimirDJ(NroDJ, MD5));
    // Exactly one critical message is shown, and no visible viewer is left behind.
    QCOMPARE(dialogos->mensajes.size(), 1);
    QVERIFY2(dialogos->ultimo().texto.startsWith(QStringLiteral("No se pudieron preparar")),
        qPrintable(dialogos->ultimo().texto));
    QCOMPARE(dialogos->ultimo().icono, QMessageBox::Critical);
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QVERIFY(!visor || !visor->isVisible());
}

void tst_frmReportes::declaracionInexistente()
{
    // No header was stored, so printing stops with a message naming the declaration number.
    QVERIFY(!frmReportes::ImprimirDJ(NroDJ, MD5));
    QCOMPARE(dialogos->textos(),
        QStringList { QStringLiteral("No se encontró la declaración jurada %1 para imprimirla.")
                          .arg(NroDJ) });
}

void tst_frmReportes::boletaConSuCodigo()
{
    CrearDJ(NroDJ);
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_BOLDEP (SBDI_NROBOLETA, SBDI_FECHA_EMISION, SBDI_FECHA_VENC,"
            " SBDI_UXA_NRO, SEDJ_NRO, GBAN_DESCRIPCION, SBDI_CUENTA, SBDI_IMPORTE, SBDI_INTERES,"
            " SBDI_TOTAL, SBDI_ANULADA, SBDI_CODIGO_BARRAS)"
            " values ('0012300001', '2009-04-10', '2009-04-15', '123', ?, 'BANCO DEL TALENA',"
            " '3-100-0000001', 1200, 34.5, 1234.5, 0, ?)"),
        { NroDJ, CodigoBoleta }));
    QVERIFY(ImprimirBoletaGuardada(QStringLiteral("0012300001")));
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QVERIFY(visor && visor->isVisible());
    QCOMPARE(visor->windowTitle(), QStringLiteral("Boleta de depósito"));

    const QString pdf = PDF(visor, carpeta, QStringLiteral("boleta.pdf"));
    QCOMPARE(DocumentosPrueba::PaginasPDF(pdf), 1);
    const QString texto = DocumentosPrueba::TextoPDF(pdf);
    const QString pesos
        = QStringLiteral("SON PESOS: un mil doscientos treinta y cuatro con 50/100");
    const QString grupos
        = QStringLiteral("00001 23456 78901 23456 78901 23456 78901 23456 78901 23456 78901 23456 "
                         "78901 23456 78901 23456");
    // Four slip bodies share one page, so the amount in words (1234.5) and the grouped digits each
    // appear four times.
    QCOMPARE(texto.count(pesos), 4);
    QVERIFY2(texto.count(grupos) == 4, qPrintable(texto));
    for (const QString &esperado : { QStringLiteral("0012300001"),
             QStringLiteral("ESCRIBANIA PEREZ"), QStringLiteral("20123456786"),
             QStringLiteral("03/2009 (Original)"), QStringLiteral("BANCO DEL TALENA"),
             QStringLiteral("15/04/2009"), EnLocal("1,234.50") })
        QVERIFY2(texto.contains(esperado),
            qPrintable(esperado + QStringLiteral(" no está en: ") + texto));

    // The digits under each barcode stay inside their slip's frame, clear of its border.
    const report::Section &detalle = visor->Reporte()->details.front();
    // Each body's digits must fall inside some box object of the detail section, not merely on the
    // page.
    for (int cuerpo = 1; cuerpo <= 4; ++cuerpo) {
        const QString nombre = QStringLiteral("txtBarras%1").arg(cuerpo);
        const auto digitos = std::find_if(detalle.objects.begin(), detalle.objects.end(),
            [&](const report::ReportObject &o) { return o.name == nombre; });
        QVERIFY(digitos != detalle.objects.end());
        QVERIFY2(std::any_of(detalle.objects.begin(), detalle.objects.end(),
                     [&](const report::ReportObject &o) {
                         return o.kind == report::ObjectKind::Box && o.rect.contains(digitos->rect);
                     }),
            qPrintable(nombre));
    }

    // Each of the four slip bodies, cut from the page as the bank would cut it, scans to the code.
    const QImage pagina = DocumentosPrueba::ImagenPagina(*visor->Reporte(), 0);
    // Cuts the page into four equal horizontal strips, one per slip body. Each strip must scan to
    // the stored code on its own.
    const int cuarto = pagina.height() / 4;
    for (int cuerpo = 0; cuerpo < 4; ++cuerpo) {
        const QImage recorte = pagina.copy(0, cuerpo * cuarto, pagina.width(), cuarto);
        QCOMPARE(DocumentosPrueba::LeerBarras(recorte), QStringList { CodigoBoleta });
    }
}

void tst_frmReportes::boletaSinCodigoNoImprimeBarras()
{
    CrearDJ(NroDJ);
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_BOLDEP (SBDI_NROBOLETA, SEDJ_NRO, SBDI_TOTAL, SBDI_ANULADA)"
            " values ('0012300002', ?, 10, -1)"),
        { NroDJ }));
    QVERIFY(ImprimirBoletaGuardada(QStringLiteral("0012300002")));
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    const QString texto
        = DocumentosPrueba::TextoPDF(PDF(visor, carpeta, QStringLiteral("sincodigo.pdf")));
    QCOMPARE(texto.count(QStringLiteral("Código de barras no disponible")), 4);
    QCOMPARE(texto.count(QStringLiteral("ANULADA")), 4);
    QVERIFY(DocumentosPrueba::LeerBarras(DocumentosPrueba::ImagenPagina(*visor->Reporte(), 0))
                .isEmpty());
}

void tst_frmReportes::boletaInexistente()
{
    QVERIFY(!ImprimirBoletaGuardada(QStringLiteral("999")));
    QCOMPARE(dialogos->mensajes.size(), 1);
    QCOMPARE(dialogos->ultimo().titulo, QStringLiteral("Imprimir boleta"));
    QCOMPARE(dialogos->ultimo().texto,
        QStringLiteral("No se encontró la boleta de depósito para imprimir."));
}

// The slip generation hands over its own rows: the one it stands on is the slip printed.
void tst_frmReportes::boletaDeVariasFilasImprimeLaPrimera()
{
    const QString otroCodigo = QStringLiteral("9").repeated(80);
    const report::RowSet filas({ "SBDI_NROBOLETA", "SBDI_TOTAL", "SBDI_CODIGO_BARRAS" },
        { { "1", 10.0, CodigoBoleta }, { "2", 20.0, otroCodigo } });
    frmReportes *visor = frmReportes::ImprimirBoleta(filas);
    QVERIFY(visor && visor->isVisible());
    QCOMPARE(visor->Reporte()->pageCount(), 1);
    QCOMPARE(visor->barcode().text(), CodigoBoleta);
    const QString texto
        = DocumentosPrueba::TextoPDF(PDF(visor, carpeta, QStringLiteral("primera.pdf")));
    QVERIFY(texto.contains(QStringLiteral("SON PESOS: diez con 00/100")));
    QVERIFY(!texto.contains(QStringLiteral("veinte")));
}

void tst_frmReportes::guardarPDFDesdeLaBarra()
{
    CrearDJ(NroDJ);
    QVERIFY(frmReportes::ImprimirDJ(NroDJ, MD5));
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    const QString sinExtension = carpeta.filePath(QStringLiteral("desde_barra"));
    // The chosen path has no extension; the saved file appears with ".pdf" added.
    dialogos->elegirArchivo(sinExtension);
    Accion(visor, QStringLiteral("guardar_pdf"))->trigger();
    QVERIFY(dialogos->mensajes.isEmpty());
    QVERIFY(DocumentosPrueba::TextoPDF(sinExtension + QStringLiteral(".pdf"))
                .contains(QStringLiteral("SIN MOVIMIENTOS")));

    // Cancelling the dialog writes nothing and says nothing.
    dialogos->elegirArchivo(QString());
    Accion(visor, QStringLiteral("guardar_pdf"))->trigger();
    QVERIFY(dialogos->mensajes.isEmpty());
    // Every scripted dialog answer was used.
    QVERIFY(dialogos->sinRespuestasPendientes());
}

// Saving over an earlier PDF on a disk without room for the new one: the earlier one stays
// whole, no part of the new one is left beside it, and the user reads that the disk is full.
void tst_frmReportes::guardarPDFSinLugarConservaElAnterior()
{
    CrearDJ(NroDJ);
    QVERIFY(frmReportes::ImprimirDJ(NroDJ, MD5));
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QTemporaryDir destino;
    const QString ruta = destino.filePath(QStringLiteral("declaracion.pdf"));
    const QByteArray anterior = "%PDF-1.4 la declaración guardada antes\n";
    {
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        QCOMPARE(archivo.write(anterior), anterior.size());
    }
    {
        // The limited disk lasts only for this block, so the second save below runs with room
        // again.
        DiscoLleno disco(anterior.size() + 512);
        QVERIFY(disco.listo());
        dialogos->elegirArchivo(ruta);
        Accion(visor, QStringLiteral("guardar_pdf"))->trigger();
    }
    QCOMPARE(dialogos->textos(),
        QStringList { QStringLiteral("No se pudo escribir el archivo %1: el disco está lleno. "
                                     "Libere espacio e intente nuevamente.")
                          .arg(ruta) });
    QCOMPARE(dialogos->ultimo().icono, QMessageBox::Critical);
    QFile guardado(ruta);
    QVERIFY(guardado.open(QIODevice::ReadOnly));
    QCOMPARE(guardado.readAll(), anterior);
    guardado.close();
    // Hidden files are listed too, so no partial copy of the new PDF is left beside the old one.
    QCOMPARE(QDir(destino.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("declaracion.pdf") });

    // With room again the same save replaces it with the whole document.
    dialogos->elegirArchivo(ruta);
    Accion(visor, QStringLiteral("guardar_pdf"))->trigger();
    // The disk-full message is still the only one; the successful save adds none.
    QCOMPARE(dialogos->mensajes.size(), 1);
    QVERIFY(DocumentosPrueba::TextoPDF(ruta).contains(QStringLiteral("SIN MOVIMIENTOS")));
    QCOMPARE(QDir(destino.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("declaracion.pdf") });
}

void tst_frmReportes::comprobanteConSusPartes()
{
    DeclaracionCompleta();
    // A third party on deed 1. The certificate's data rows are deed 1's three parties.
    CrearParte(NroDJ, 1, 3, QStringLiteral("GOMEZ ANA"), QStringLiteral("96"), QStringLiteral("0"));
    // The doubled quote in the SQL literal stores the name as ESCRIBANIA O'BRIEN.
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, SEDD_ID, SCRT_ANULADO,"
            " SCRT_MONTO_RETENIDO, SCRT_FECHA_RETENCION, SCRT_FECHA_ESCRITURA, SCRT_UXA_NOMBRE)"
            " values ('02-20123-2009-00042', ?, 1, 'N', 2012.33, '2009-04-10', '2009-03-07',"
            " 'ESCRIBANIA O''BRIEN')"),
        { NroDJ }));
    QVERIFY(frmReportes::ImprimirComprobante(NroDJ, 1, QStringLiteral("02-20123-2009-00042")));
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QCOMPARE(visor->windowTitle(), QStringLiteral("Comprobante de retención"));
    QCOMPARE(visor->Reporte()->data().count(), 3);
    const QString texto
        = DocumentosPrueba::TextoPDF(PDF(visor, carpeta, QStringLiteral("recibo.pdf")));
    // Both stored dates print in day/month/year form.
    for (const QString &esperado :
        { QStringLiteral("02-20123-2009-00042"), QStringLiteral("ESCRIBANIA O'BRIEN"),
            QStringLiteral("10/04/2009"), QStringLiteral("07/03/2009"), EnLocal("2,012.33"),
            QStringLiteral("PEREZ JUAN"), QStringLiteral("(DNI 12345678)"),
            QStringLiteral("ACME SA"), QStringLiteral("(CUIT 30712345671)"),
            QStringLiteral("GOMEZ ANA"), QStringLiteral("101"), NroDJ })
        QVERIFY2(texto.contains(esperado),
            qPrintable(esperado + QStringLiteral(" no está en: ") + texto));
    QVERIFY(!texto.contains(QStringLiteral("no está vigente")));
    QCOMPARE(visor->Reporte()->pageCount(), 1);
}

void tst_frmReportes::comprobanteAnuladoNoSeImprime()
{
    DeclaracionCompleta();
    QVERIFY(Ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, SEDD_ID, SCRT_ANULADO)"
                       " values ('02-20123-2009-00001', ?, 1, 'S')"),
        { NroDJ }));
    frmReportes visor;
    // With the certificate marked 'S', the report gets no data rows and prints only the notice
    // that it is not in force.
    QVERIFY(visor.recibo(NroDJ, 1, QStringLiteral("02-20123-2009-00001")));
    QCOMPARE(visor.Reporte()->data().count(), 0);
    const QString texto
        = DocumentosPrueba::TextoPDF(PDF(&visor, carpeta, QStringLiteral("anulado.pdf")));
    QVERIFY2(texto.contains(QStringLiteral("El comprobante no está vigente")), qPrintable(texto));
    // The work table was rebuilt for the certificate's declaration all the same.
    QCOMPARE(Contar(QStringLiteral("select count(*) from SEL_TMP_DJ_OPER")), 3);
}

void tst_frmReportes::cerrarElVisorAvisa()
{
    CrearDJ(NroDJ);
    QVERIFY(frmReportes::ImprimirDJ(NroDJ, MD5));
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    // Closing the viewer emits Descargado once and releases its report, so Reporte() then returns
    // null.
    QSignalSpy descargado(visor, &frmReportes::Descargado);
    QVERIFY(visor->close());
    QCOMPARE(descargado.count(), 1);
    QVERIFY(!visor->Reporte());
}

QTEST_MAIN(tst_frmReportes)
#include "tst_frmReportes.moc"
