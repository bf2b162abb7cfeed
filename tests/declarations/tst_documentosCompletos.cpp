// The four printed documents with every text at its column's full width and the largest
// amounts: no text runs past its box, over another text or under a rule, and the saved PDF
// holds every value whole.

#include "BoletasDeposito.h"
#include "EntornoImpresion.h"
#include "InstalacionPrueba.h"
#include "Report.h"
#include "TextosImpresion.h"
#include "Ventanas.h"
#include "frmReportes.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixed keys that the inserts store and the checks search for in the PDF text.
const QString NroDJ = QStringLiteral("20123456786090300");
const QString NroBoleta = QStringLiteral("2022012345678626120000");
const QString NroComprobante = QStringLiteral("02-20123-2009-00042");
const QString MD5 = QStringLiteral("0CC175B9C0F1B6A831C399E269772661");
const QString CodigoBoleta = QStringLiteral(
    "00001234567890123456789012345678901234567890123456789012345678901234567890123456");

// The largest amounts a slip takes: the tax, the interest and their sum.
constexpr double Impuesto = 9999999999.99;
constexpr double Interes = 99999999.99;
// The sum of the two amounts above: 9999999999.99 + 99999999.99 = 10099999999.98.
constexpr double Total = 10099999999.98;

// A text of exactly `largo` characters made of `frase` over and over, as a user fills a box to
// its last character; it never ends in a blank.
QString Lleno(const QString &frase, int largo)
{
    // Repeating largo / size + 1 times always gives at least largo characters. With frase "AB "
    // and largo 6 this gives "AB AB AB ", cut to "AB AB ".
    QString texto = frase.repeated(largo / frase.size() + 1).left(largo);
    // A trailing blank is replaced so that the box's last character is visible: "AB AB " becomes
    // "AB ABX".
    if (texto.endsWith(QLatin1Char(' ')))
        texto[largo - 1] = QLatin1Char('X');
    return texto;
}

const QString Titular = Lleno(QStringLiteral("ESCRIBANIA GONZALEZ MARTINEZ Y ASOCIADOS "), 50);
const QString Domicilio = Lleno(
    QStringLiteral("AV. GRAL. MANUEL BELGRANO 1234 PISO 12 DPTO W BARRIO MONTEMAYOR CIUDAD DE "
                   "SANTA ROSA PROV. TALENA "),
    100);
const QString Observaciones
    = Lleno(QStringLiteral("PRESENTACION FUERA DE TERMINO POR FERIA JUDICIAL DE ENERO "), 100);
const QString Adscripto1 = Lleno(QStringLiteral("RODRIGUEZ FERNANDEZ MARIA GUADALUPE "), 50);
const QString Adscripto2 = Lleno(QStringLiteral("WASHINGTON MONTENEGRO MAXIMILIANO "), 50);
const QString Localidad = Lleno(QStringLiteral("VILLA GENERAL MANUEL BELGRANO DEL MONTE "), 50);
// Forty characters of repeated text plus ten for the domain make fifty.
const QString Email
    = Lleno(QStringLiteral("escribania.gonzalez.martinez@"), 40) + QStringLiteral("correo.com");
const QString Telefono = QStringLiteral("(02954) 15-4123-4567");
const QString ObsEscritura = Lleno(QStringLiteral("ESCRITURA OTORGADA EN DOS TRAMOS "), 50);
const QString Parte
    = Lleno(QStringLiteral("COMPAÑIA MINERA WOLFRAMIO DEL MEDIO Y MONTAÑA SA "), 100);
const QString Banco = Lleno(QStringLiteral("BANCO DE LA PROVINCIA DEL TALENA "), 50);
const QString Cheque1 = QStringLiteral("12345678901234567890");
const QString Cheque2 = QStringLiteral("98765432109876543210");
const QString BancoCheque = Lleno(QStringLiteral("BANCO MERCANTIL DE MONTEMAYOR "), 30);
const QString Resolucion = Lleno(QStringLiteral("RESOLUCION DGR 1234/2009 "), 30);
const QString Cuenta = QStringLiteral("3-100-00000012345678");
const QString Subconcepto = Lleno(
    QStringLiteral("COMPRAVENTA DE INMUEBLES CON HIPOTECA Y CESION DE DERECHOS HEREDITARIOS "),
    255);
const QString Ley = Lleno(QStringLiteral("LEY IMPOSITIVA 2009 ART. 12 INC. B "), 100);

bool Ejecutar(const QString &sql, const QVariantList &valores = {})
{
    return InstalacionPrueba::ejecutar(sql, valores);
}

// The declaration's header with every text full, and a deed of the largest number, folio and
// tax, with its parties, remarks and one operation.
void DeclaracionLlena(bool conEscrituras)
{
    // The header's GLOC_ID 9001 points at this row, so the long locality name is the one that
    // prints.
    QVERIFY(Ejecutar(QStringLiteral("insert into GLB_TB_LOCALIDADES (GLOC_ID, GLOC_DESCRIPCION)"
                                    " values (9001, ?)"),
        { Localidad }));
    // Year 2009, month 12 and sequence 99 are what the checks expect printed as "12/2009
    // (Rectificativa 99)". The values fill the placeholders in order, with Impuesto used for both
    // the total withheld and the accredited amount.
    QVERIFY(
        Ejecutar(QStringLiteral(
                     "insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES, SEDJ_SECUENCIA,"
                     " SEDJ_ESTADO, SEDJ_OBSERVACIONES, SEDJ_TOTAL_RETENIDO, SUXA_NRO,"
                     " SEDJ_TITULAR_NOMBRE, SEDJ_TITULAR_CUIT, SEDJ_DOMICILIO, SEDJ_CODPOSTAL,"
                     " SEDJ_TELEFONO, GLOC_ID, SEDJ_ADSCRIPTO1_NOMBRE, SEDJ_ADSCRIPTO1_CUIT,"
                     " SEDJ_ADSCRIPTO2_NOMBRE, SEDJ_ADSCRIPTO2_CUIT, SEDJ_EMAIL, SEDJ_ACRED_MONTO,"
                     " SEDJ_ACRED_RESOLUCION)"
                     " values (?, 2009, 12, 99, 1, ?, ?, 99999, ?, 20123456786, ?, 'W8400ABCDE', ?,"
                     " 9001, ?, 27123456785, ?, 23123456784, ?, ?, 'R999/09')"),
            { NroDJ, Observaciones, Impuesto, Titular, Domicilio, Telefono, Adscripto1, Adscripto2,
                Email, Impuesto }));
    // Without deeds only the locality and the header are stored, which is what the declaration
    // without movements and the slip use.
    if (!conEscrituras)
        return;
    // Subconcept 9999001 is the one the operation below refers to, so its long description and law
    // print with it.
    QVERIFY(Ejecutar(QStringLiteral("insert into SEL_TB_SUBCONCEPTOS (SSUB_ID, SSUB_DESCRIPCION,"
                                    " SSUB_LEYVIGENCIA) values (9999001, ?, ?)"),
        { Subconcepto, Ley }));
    // Deed 1 has ten-digit number and folio values, which the checks search for whole.
    QVERIFY(Ejecutar(QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA,"
                                    " SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO,"
                                    " SEDD_OBSERVACIONES, SEDD_ESTADO, SEDD_ALCANZADO)"
                                    " values (?, 1, 31, 9999999999, 9999999998, ?, ?, 'P', 'S')"),
        { NroDJ, Impuesto, ObsEscritura }));
    // Two parties with the same hundred-character name, both on deed 1.
    for (int parte = 1; parte <= 2; ++parte)
        QVERIFY(
            Ejecutar(QStringLiteral("insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID,"
                                    " GTDC_ID, SPIN_CUIT, SPIN_RSOCIAL, SPIN_NACIONALIDAD)"
                                    " values (?, ?, 1, '80', 30712345671, ?, 'A')"),
                { parte, NroDJ, Parte }));
    // Every amount column holds the largest tax, so each amount box on the page must fit twelve
    // digits and their separators.
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_INS_OPERACIONES (SEDJ_NRO, SEDD_ID, SEDO_ID, SSUB_ID,"
            " SINS_BASEIMPONIBLE, SINS_VALUACION_FISCAL, SINS_HIPOTECA, SINS_MODULOS,"
            " SINS_ALICUOTA, SINS_PORC_EXENTO, SINS_IMPUESTO_CALCULADO, SINS_MONTO_EXENTO,"
            " SINS_MONTO_INICIAL, SINS_ADICIONALES, SINS_PAGO_CTA_MONTO, SINS_MONTO_FINAL,"
            " SINS_OBS) values (?, 1, 1, 9999001, ?, ?, ?, 99999.99, 0.0125, 99.99, ?, ?, ?,"
            " ?, ?, ?, ?)"),
        { NroDJ, Impuesto, Impuesto, Impuesto, Impuesto, Impuesto, Impuesto, Impuesto, Impuesto,
            Impuesto, Lleno(QStringLiteral("PAGO PARCIAL EN CUOTAS "), 30) }));
    // A plain deed: no reason, no remark.
    QVERIFY(Ejecutar(QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA,"
                                    " SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO,"
                                    " SEDD_ESTADO, SEDD_ALCANZADO)"
                                    " values (?, 2, 1, 2, 3, 10, 'P', 'S')"),
        { NroDJ }));
    // A deed not taxed, for a reason of its own.
    QVERIFY(Ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA,"
                       " SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO, SEDD_OBSERVACIONES,"
                       " SEDD_ESTADO, SEDD_ALCANZADO, SNAD_ID, SNAD_DESC_OTRO)"
                       " values (?, 3, 2, 9999999997, 9999999996, 0, ?, 'P', 'N', 2, ?)"),
        { NroDJ, ObsEscritura,
            Lleno(QStringLiteral("DONACION A UNA ENTIDAD DE BIEN PUBLICO RECONOCIDA "), 255) }));
}

void BoletaLlena()
{
    // The slip needs only the header, which supplies the holder's name.
    DeclaracionLlena(false);
    // Each cheque carries the full total, so every amount box on the slip holds the eleven-digit
    // value.
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_BOLDEP (SBDI_NROBOLETA, SBDI_FECHA_EMISION, SBDI_FECHA_VENC,"
            " SBDI_UXA_NRO, SEDJ_NRO, GBAN_DESCRIPCION, SBDI_CUENTA, SBDI_IMPORTE, SBDI_INTERES,"
            " SBDI_MULTA, SBDI_MULTA_RESOLUCION, SBDI_TOTAL, SBDI_ANULADA, SSUB_FILIAL_BANCO,"
            " SBDI_EFECTIVO, SBDI_CHEQUE1_NRO, SBDI_CHEQUE1_BANCO, SBDI_CHEQUE1_MONTO,"
            " SBDI_CHEQUE2_NRO, SBDI_CHEQUE2_BANCO, SBDI_CHEQUE2_MONTO, SBDI_CODIGO_BARRAS)"
            " values (?, '2009-12-28', '2009-12-31', '99999', ?, ?, ?, ?, ?, ?, ?, ?, -1,"
            " 'SUCURSAL CENTRO', ?, ?, ?, ?, ?, ?, ?, ?)"),
        { NroBoleta, NroDJ, Banco, Cuenta, Impuesto, Interes, Interes, Resolucion, Total, Total,
            Cheque1, BancoCheque, Total, Cheque2, BancoCheque, Total, CodigoBoleta }));
}

void ComprobanteLleno()
{
    // The voucher is for deed 1, so the deed's number, folio and parties print on it.
    DeclaracionLlena(true);
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, SEDD_ID, SCRT_ANULADO,"
            " SCRT_MONTO_RETENIDO, SCRT_FECHA_RETENCION, SCRT_FECHA_ESCRITURA, SCRT_UXA_NOMBRE,"
            " SCRT_ADSCRIPTO1_NOMBRE, SCRT_ADSCRIPTO2_NOMBRE)"
            " values (?, ?, 1, 'N', ?, '2009-12-28', '2009-12-27', ?, ?, ?)"),
        { NroComprobante, NroDJ, Impuesto, Titular, Adscripto1, Adscripto2 }));
}

frmReportes *AbrirBoleta()
{
    // On failure the opener returns false and the function gives null, which the caller's QVERIFY
    // reports.
    QSqlQuery consulta;
    QSqlError error;
    if (!BoletasDeposito::AbrirBoletaParaImprimir(consulta, NroBoleta, error))
        return nullptr;
    return frmReportes::ImprimirBoleta(report::RowSet::fromQuery(consulta));
}

// The text of the PDF in the order it was painted, every run of blanks made one: a text wrapped
// beside another column reads whole, its lines one after the other.
QString TextoEnOrden(const QString &pdf)
{
    // pdftotext with -raw writes the text in the order it was drawn, and "-" sends it to standard
    // output.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
            QStringLiteral("-") });
    // A run over sixty seconds gives an empty text, so every search below fails with its message.
    if (!pdftotext.waitForFinished(60000))
        return QString();
    // NFKC turns compatibility forms into plain characters, and simplified makes every run of
    // blanks and line breaks one space.
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

QString Importe(double monto)
{
    return TextosImpresion::Importe(monto);
}

} // namespace

class tst_documentosCompletos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void todoCabeEnteroEnSuRecuadro_data();
    void todoCabeEnteroEnSuRecuadro();
    void escrituraSinObservacionesNoDejaHueco();

private:
    // init and cleanup run around each data row, so every row builds a new EntornoImpresion before
    // its inserts and drops it after.
    std::unique_ptr<EntornoImpresion> entorno;
    // One temporary folder for the whole object; the PDFs are named after the document so the rows
    // do not overwrite each other.
    QTemporaryDir carpeta;
};

void tst_documentosCompletos::init()
{
    entorno = std::make_unique<EntornoImpresion>();
    QVERIFY(entorno->listo());
}

void tst_documentosCompletos::cleanup()
{
    entorno.reset();
}

void tst_documentosCompletos::todoCabeEnteroEnSuRecuadro_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QStringList>("valores");
    // Both declaration rows print the same header, so they share these values.
    const QStringList cabecera { NroDJ, Titular, Domicilio, Observaciones, Adscripto1, Adscripto2,
        Localidad, Email, Telefono, QStringLiteral("W8400ABCDE"), QStringLiteral("99999"),
        QStringLiteral("12/2009 (Rectificativa 99)"), QStringLiteral("R999/09"),
        Importe(Impuesto) };
    // The full declaration adds the deed's number and folio, the remark, the subconcept, its law
    // and the operation's remark.
    QTest::newRow("declaración") << QStringLiteral("dj")
                                 << cabecera
            + QStringList { QStringLiteral("9999999999"), QStringLiteral("9999999998"),
                  ObsEscritura, Subconcepto, Ley, QStringLiteral("PAGO PARCIAL EN CUOTAS PAGO P") };
    QTest::newRow("declaración sin movimientos") << QStringLiteral("sinmov") << cabecera;
    QTest::newRow("boleta") << QStringLiteral("boleta")
                            << QStringList { NroBoleta, Titular, Banco, Cheque1, Cheque2,
                                   BancoCheque, Resolucion, Cuenta, QStringLiteral("99999"),
                                   QStringLiteral("SUCURSAL CENTRO"), Importe(Impuesto),
                                   Importe(Interes), Importe(Total),
                                   TextosImpresion::SonPesos(Total) };
    QTest::newRow("comprobante") << QStringLiteral("comprobante")
                                 << QStringList { NroComprobante, Titular, Adscripto1, Adscripto2,
                                        NroDJ, QStringLiteral("9999999999"),
                                        QStringLiteral("9999999998"), Importe(Impuesto),
                                        TextosImpresion::SonPesos(Impuesto), Parte };
}

void tst_documentosCompletos::todoCabeEnteroEnSuRecuadro()
{
    QFETCH(QString, documento);
    QFETCH(QStringList, valores);
    frmReportes *visor = nullptr;
    // Both declaration rows print the same report; only the dj row stores the deeds.
    if (documento == QLatin1String("dj") || documento == QLatin1String("sinmov")) {
        DeclaracionLlena(documento == QLatin1String("dj"));
        visor = frmReportes::ImprimirDJ(NroDJ, MD5);
    } else if (documento == QLatin1String("boleta")) {
        BoletaLlena();
        visor = AbrirBoleta();
    } else {
        ComprobanteLleno();
        visor = frmReportes::ImprimirComprobante(NroDJ, 1, NroComprobante);
    }
    // A null viewer or report ends the row here, before anything is dereferenced.
    QVERIFY(visor && visor->Reporte());
    report::Report *reporte = visor->Reporte();

    // The report lists its own layout faults, and each one is printed when the list is not empty.
    const QStringList fallas = reporte->layoutFaults();
    QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));

    const QString pdf = carpeta.filePath(documento + QStringLiteral(".pdf"));
    // On failure the viewer's last error becomes the message.
    QVERIFY2(visor->GuardarPDF(pdf), qPrintable(visor->UltimoError()));
    const QString texto = TextoEnOrden(pdf);
    // The PDF's text comes with every run of blanks made one.
    for (const QString &valor : valores)
        QVERIFY2(texto.contains(valor.simplified()),
            qPrintable(valor + QStringLiteral(" no está en: ") + texto));
}

// A deed without a reason or a remark takes no more room than its own line: no empty band
// is left under it where the hidden remark's line would be.
void tst_documentosCompletos::escrituraSinObservacionesNoDejaHueco()
{
    DeclaracionLlena(true);
    frmReportes *visor = frmReportes::ImprimirDJ(NroDJ, MD5);
    QVERIFY(visor && visor->Reporte());
    report::Report *reporte = visor->Reporte();
    QStringList huecos;
    // Each deed's header band is found on whichever page it was placed.
    for (int pagina = 0; pagina < reporte->pageCount(); ++pagina) {
        for (const report::Report::Placed &banda : reporte->placedSections(pagina)) {
            if (banda.section.name != QLatin1String("GroupHeaderSection1"))
                continue;
            double fondo = 0;
            // Only visible boxes and visible texts that are not blank count, so a hidden or empty
            // remark does not push the bottom down.
            for (const report::ReportObject &o : banda.section.objects) {
                if (o.visible && (o.kind == report::ObjectKind::Box || !o.text.trimmed().isEmpty()))
                    fondo = std::max(fondo, o.rect.bottom());
            }
            // The gap is the band's height minus the lowest bottom found: a 12.0 band whose last
            // text ends at 11.0 gives "1.0".
            huecos << QString::number(banda.height - fondo, 'f', 1);
        }
    }
    // The full deed, the plain one and the one not taxed, each ending a millimetre under its
    // last line.
    QCOMPARE(huecos,
        QStringList({ QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("1.0") }));
}

// QTEST_MAIN starts a full GUI application, which the viewer and printing need.
QTEST_MAIN(tst_documentosCompletos)
#include "tst_documentosCompletos.moc"
