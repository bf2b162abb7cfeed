// The report engine and the barcode picture: what comes out on paper (pages, order of the
// bands, page numbers, growing texts) and whether a printed barcode reads back.

#include "Barcode.h"
#include "DocumentosPrueba.h"
#include "Report.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using report::ObjectKind;
using report::ReportObject;
using report::Row;
using report::RowSet;
using report::Section;

namespace {

// Builds a text object with only name, rect, text and font set, leaving its kind at ReportObject's
// default. Every test text starts at DejaVu Sans 9 pt, so sizes and fits are measured with one
// known font.
ReportObject TextObject(const QString &name, const QRectF &rect, const QString &text)
{
    ReportObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    // textoQueNoCabeSeAchica compares the laid-out size against this 9 pt to tell whether a text
    // was shrunk.
    o.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    return o;
}

ReportObject FieldObject(const QString &column, const QRectF &rect)
{
    // The object is named "fld" plus the column, so the DATO field is fldDATO. Its text is left
    // empty because the value comes from the row.
    ReportObject o = TextObject(QStringLiteral("fld") + column, rect, QString());
    o.kind = ObjectKind::Field;
    o.field = column;
    return o;
}

// Each key becomes a row whose CLAVE is the key and whose DATO is "filaN", counted from 1. For
// example, {"A","A","B"} gives (A,fila1), (A,fila2), (B,fila3), so a band's handler can tell which
// row it was formatted with.
RowSet Rows(const QStringList &keys)
{
    QList<QVariantList> rows;
    for (int i = 0; i < keys.size(); ++i)
        rows.append({ keys[i], QStringLiteral("fila%1").arg(i + 1) });
    return RowSet({ QStringLiteral("CLAVE"), QStringLiteral("DATO") }, rows);
}

// Sets only the name and height. Objects, handlers and flags keep Section's defaults.
Section Band(const QString &name, double height)
{
    Section s;
    s.name = name;
    s.height = height;
    return s;
}

// The band `name` as it was laid out on the first page; null when it is not there.
const report::Report::Placed *PlacedBand(report::Report &r, const QString &name)
{
    // Only page 0 is searched, and the first band with the name wins. The pointer refers into the
    // container placedSections returns.
    const auto &bands = r.placedSections(0);
    const auto band = std::find_if(bands.begin(), bands.end(),
        [&name](const report::Report::Placed &p) { return p.section.name == name; });
    return band == bands.end() ? nullptr : &*band;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows that the slot of
// the same name runs once per row.
class tst_informe : public QObject
{
    Q_OBJECT

private slots:
    void barrasLeidasDeLaPagina_data();
    void barrasLeidasDeLaPagina();
    void barrasSinTextoNoEstanListas();
    void gruposEnOrden();
    void paginasPorAlturaDeLasFilas_data();
    void paginasPorAlturaDeLasFilas();
    void textoQueCreceEmpujaLaPagina();
    void cabeceraDeGrupoNoQuedaSolaAlPie();
    void textoMasAltoQueUnaPaginaSigueEnLaSiguiente();
    void pdfConNumerosDePagina();
    void informeSinFilasImprimeSusCabeceras();
    void pdfEnCarpetaInexistenteFalla();
    void textoQueCreceEmpujaLoDeAbajo();
    void textoQueNoCabeSeAchica_data();
    void textoQueNoCabeSeAchica();
    void fallasDeDisposicion_data();
    void fallasDeDisposicion();
};

void tst_informe::barrasLeidasDeLaPagina_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<double>("ancho");
    // An 80-digit code on a 160-wide picture: the longest case, checking that narrow bars still
    // read at 300 dpi.
    QTest::newRow("boleta de 80 digitos") << QStringLiteral(
        "00001234567890123456789012345678901234567890123456789012345678901234567890123459")
                                          << 160.0;
    QTest::newRow("codigo de integridad")
        << QStringLiteral("0CC175B9C0F1B6A831C399E269772661") << 120.0;
    // An odd count of digits, with a picture only 40 wide.
    QTest::newRow("digitos impares") << QStringLiteral("123456789") << 40.0;
}

// The bars are drawn at the picture's size on a page printed at 300 dpi, and a scanner reads
// exactly the code back.
void tst_informe::barrasLeidasDeLaPagina()
{
    QFETCH(QString, codigo);
    QFETCH(double, ancho);
    Barcode barcode;
    barcode.setText(codigo);
    // ready() must hold before the picture is placed. When it does not, error() gives the reason,
    // shown on failure.
    QVERIFY2(barcode.ready(), qPrintable(barcode.error()));

    report::Report r;
    Section detalle = Band(QStringLiteral("DetailSection1"), 20);
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.rect = QRectF(10, 2, ancho, 13);
    // The lambda captures the barcode by value, so the picture keeps its own copy to paint
    // whenever the report draws it.
    picture.picture = [barcode](QPainter &p, const QRectF &rect) { barcode.paint(p, rect); };
    detalle.add(picture);
    r.details.push_back(detalle);
    // A single row makes the detail band, and so the barcode, print exactly once on page 0.
    r.setData(Rows({ QStringLiteral("A") }));

    // The page is rendered to an image and every barcode found on it is decoded. The list must
    // hold exactly the one code.
    QCOMPARE(
        DocumentosPrueba::LeerBarras(DocumentosPrueba::ImagenPagina(r, 0)), QStringList { codigo });
}

void tst_informe::barrasSinTextoNoEstanListas()
{
    Barcode barcode;
    barcode.setText(QStringLiteral("123"));
    QVERIFY(barcode.ready());
    // Clearing the text of a barcode that was ready makes it not ready again.
    barcode.setText(QString());
    QVERIFY(!barcode.ready());
    barcode.setSize(100, 30);
    // Even with a size given, a barcode without text yields a null image rather than an empty
    // picture.
    QVERIFY(barcode.image().isNull());
}

// Headers before the rows of each key, footers after them, inner levels inside outer ones;
// the footer sees the last row of its group.
void tst_informe::gruposEnOrden()
{
    QStringList registro;
    // Makes an onFormat handler that logs "tag:DATO" of the row its band is formatted with. The
    // log is captured by reference, so all handlers append to one list in the order the bands are
    // formatted.
    auto anotar = [&registro](const QString &que) {
        return [&registro, que](Section &, const Row &fila) {
            registro << que + QLatin1Char(':') + fila.value(QStringLiteral("DATO")).toString();
        };
    };
    report::Report r;
    report::Group g;
    g.keyColumn = QStringLiteral("CLAVE");
    g.header = Band(QStringLiteral("GH"), 5);
    g.header.onFormat = anotar(QStringLiteral("H"));
    g.footer = Band(QStringLiteral("GF"), 5);
    g.footer.onFormat = anotar(QStringLiteral("F"));
    r.groups.push_back(g);
    Section detalle = Band(QStringLiteral("D"), 5);
    detalle.onFormat = anotar(QStringLiteral("D"));
    r.details.push_back(detalle);
    r.reportFooter.onFormat = anotar(QStringLiteral("R"));
    // The keys A, A, B form two groups: A with fila1 and fila2, and B with fila3.
    r.setData(Rows({ QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B") }));

    // By the time pageCount returns, layout has run every onFormat handler, so the log is
    // complete.
    QCOMPARE(r.pageCount(), 1);
    // Each footer logs the last row of its group (fila2 for A), and the report footer logs the
    // very last row.
    QCOMPARE(registro,
        QStringList({ "H:fila1", "D:fila1", "D:fila2", "F:fila2", "H:fila3", "D:fila3", "F:fila3",
            "R:fila3" }));
}

void tst_informe::paginasPorAlturaDeLasFilas_data()
{
    // A4 is 297 mm high; with 10 mm margins and a 7 mm page header and footer 263 mm remain.
    QTest::addColumn<int>("filas");
    QTest::addColumn<double>("alto");
    QTest::addColumn<int>("paginas");
    // Zero rows still make one page.
    QTest::newRow("sin filas") << 0 << 10.0 << 1;
    // 263 rows of 1 mm fill the 263 mm exactly, while 264 overflow it by one row onto a second
    // page.
    QTest::newRow("justo una pagina") << 263 << 1.0 << 1;
    QTest::newRow("una fila de mas") << 264 << 1.0 << 2;
    // 26 rows of 10 mm (260 mm) fit on a page and a 27th would not, so 60 rows go 26, 26 and 8
    // over three pages.
    QTest::newRow("tres paginas") << 60 << 10.0 << 3;
}

void tst_informe::paginasPorAlturaDeLasFilas()
{
    QFETCH(int, filas);
    QFETCH(double, alto);
    QFETCH(int, paginas);
    report::Report r;
    r.margins = QMarginsF(10, 10, 10, 10);
    r.pageHeader.height = 7;
    r.pageFooter.height = 7;
    r.details.push_back(Band(QStringLiteral("D"), alto));
    // Every row has the same key; only the count of rows matters here.
    r.setData(Rows(QStringList(filas, QStringLiteral("A"))));
    QCOMPARE(r.pageCount(), paginas);
}

// A long text that may grow makes its band taller, so fewer rows fit on a page.
void tst_informe::textoQueCreceEmpujaLaPagina()
{
    report::Report r;
    Section detalle = Band(QStringLiteral("D"), 5);
    // add returns a reference to the copy held in detalle, so the flags set next change that copy.
    // The band pushed next copies it into the report.
    ReportObject &texto = detalle.add(FieldObject(QStringLiteral("DATO"), QRectF(0, 0, 50, 5)));
    texto.wordWrap = true;
    texto.canGrow = true;
    r.details.push_back(detalle);
    QList<QVariantList> filas;
    for (int i = 0; i < 40; ++i)
        filas.append({ QStringLiteral("A"), QStringLiteral("palabra ").repeated(40) });
    r.setData(RowSet({ QStringLiteral("CLAVE"), QStringLiteral("DATO") }, filas));
    // With growth, each of the 40 rows takes several lines, and they need more than four pages.
    QVERIFY2(r.pageCount() > 4, qPrintable(QString::number(r.pageCount())));

    // texto still refers to the local detalle, so the change must be copied into the report again.
    // invalidate drops the earlier layout so pageCount lays the report out anew.
    texto.canGrow = false;
    r.details.front() = detalle;
    r.invalidate();
    // Fixed at 5 high, the 40 rows take 200 mm and fit on one page.
    QCOMPARE(r.pageCount(), 1);
}

// A group header that would be the last thing on a page goes to the next page with its rows.
void tst_informe::cabeceraDeGrupoNoQuedaSolaAlPie()
{
    report::Report r;
    r.margins = QMarginsF(10, 10, 10, 10);
    r.pageHeader.height = 0;
    r.pageFooter.height = 0;
    r.reportHeader.height = 270; // leaves 7 mm on the first page
    report::Group g;
    g.keyColumn = QStringLiteral("CLAVE");
    g.header = Band(QStringLiteral("GH"), 5);
    // With only 7 mm left, the 5 mm header would fit, but header plus its 5 mm detail (10 mm)
    // would not. keepWithNext moves both to page 2.
    g.header.keepWithNext = true;
    g.header.add(
        TextObject(QStringLiteral("titulo"), QRectF(0, 0, 50, 5), QStringLiteral("CABECERA")));
    r.groups.push_back(g);
    r.details.push_back(Band(QStringLiteral("D"), 5));
    r.setData(Rows({ QStringLiteral("A") }));
    QCOMPARE(r.pageCount(), 2);

    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("grupo.pdf"));
    QVERIFY(r.exportPdf(pdf));
    QCOMPARE(DocumentosPrueba::PaginasPDF(pdf), 2);
    // Page numbers given to TextoPDF count from 1.
    QVERIFY(!DocumentosPrueba::TextoPDF(pdf, 1).contains(QStringLiteral("CABECERA")));
    QVERIFY(DocumentosPrueba::TextoPDF(pdf, 2).contains(QStringLiteral("CABECERA")));
}

// A text longer than a page (a deed with hundreds of parties) goes on over the next pages and
// none of it is lost; what follows it comes after its end.
void tst_informe::textoMasAltoQueUnaPaginaSigueEnLaSiguiente()
{
    QStringList palabras;
    // 2500 distinct words, so any word lost or repeated at a page break is found by its count.
    for (int i = 1; i <= 2500; ++i)
        palabras << QStringLiteral("p%1").arg(i);
    report::Report r;
    Section detalle = Band(QStringLiteral("D"), 12);
    detalle.add(
        TextObject(QStringLiteral("rotulo"), QRectF(0, 0, 30, 5), QStringLiteral("INICIO")));
    ReportObject &texto = detalle.add(FieldObject(QStringLiteral("DATO"), QRectF(0, 6, 150, 5)));
    texto.wordWrap = true;
    texto.canGrow = true;
    r.details.push_back(detalle);
    r.reportFooter.height = 6;
    r.reportFooter.add(
        TextObject(QStringLiteral("fin"), QRectF(0, 0, 30, 5), QStringLiteral("FINAL")));
    r.setData(RowSet({ QStringLiteral("DATO") }, { { palabras.join(QLatin1Char(' ')) } }));

    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("largo.pdf"));
    QVERIFY(r.exportPdf(pdf));
    const int paginas = DocumentosPrueba::PaginasPDF(pdf);
    QVERIFY2(paginas >= 3, qPrintable(QString::number(paginas)));
    const QStringList impresas
        = DocumentosPrueba::TextoPDF(pdf).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList faltan;
    for (const QString &palabra : palabras) {
        // Exactly one: zero means lost at a break, and two means a line printed on both sides of
        // one.
        if (impresas.count(palabra) != 1)
            faltan << palabra;
    }
    // Only the first 20 missing words go into the failure message.
    QVERIFY2(faltan.isEmpty(), qPrintable(faltan.mid(0, 20).join(QLatin1Char(' '))));
    // The static label sits above the growing text; it must not be repeated on the pages the text
    // continues on.
    QCOMPARE(impresas.count(QStringLiteral("INICIO")), 1);
    QVERIFY(DocumentosPrueba::TextoPDF(pdf, paginas).contains(QStringLiteral("FINAL")));
    // The report footer comes after the text's last word, on the last page.
    QVERIFY(impresas.indexOf(QStringLiteral("FINAL")) > impresas.indexOf(QStringLiteral("p2500")));
}

void tst_informe::pdfConNumerosDePagina()
{
    report::Report r;
    r.details.push_back(Band(QStringLiteral("D"), 100));
    r.details.front().add(FieldObject(QStringLiteral("DATO"), QRectF(0, 0, 80, 6)));
    r.pageFooter.height = 6;
    r.pageFooter.add(TextObject(
        QStringLiteral("pagina"), QRectF(0, 0, 80, 5), QStringLiteral("Página {page} de {pages}")));
    r.setData(Rows({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }));

    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("paginas.pdf"));
    QVERIFY(r.exportPdf(pdf));
    // Three rows of 100 mm take two pages.
    QCOMPARE(DocumentosPrueba::PaginasPDF(pdf), 2);
    const QString texto = DocumentosPrueba::TextoPDF(pdf);
    for (const char *esperado : { "fila1", "fila2", "fila3", "Página 1 de 2", "Página 2 de 2" })
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), qPrintable(texto));
}

void tst_informe::informeSinFilasImprimeSusCabeceras()
{
    report::Report r;
    r.reportHeader.height = 10;
    r.reportHeader.add(
        TextObject(QStringLiteral("t"), QRectF(0, 0, 80, 6), QStringLiteral("TITULO")));
    r.details.push_back(Band(QStringLiteral("D"), 10));
    // An empty RowSet has no rows, yet the report header must still be printed.
    r.setData(RowSet());
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("vacio.pdf"));
    QVERIFY(r.exportPdf(pdf));
    QVERIFY(DocumentosPrueba::TextoPDF(pdf).contains(QStringLiteral("TITULO")));
}

void tst_informe::pdfEnCarpetaInexistenteFalla()
{
    report::Report r;
    QTemporaryDir carpeta;
    QString error;
    // The intermediate folders do not exist, so exportPdf returns false and puts the reason into
    // the optional error string.
    QVERIFY(!r.exportPdf(carpeta.filePath(QStringLiteral("no/existe/x.pdf")), &error));
    QVERIFY(error.contains(QStringLiteral("No se pudo escribir")));
}

// A remark that wraps moves down the rule and the line under it, and the frame around it grows:
// nothing is printed across its second line.
void tst_informe::textoQueCreceEmpujaLoDeAbajo()
{
    report::Report r;
    Section cabecera = Band(QStringLiteral("C"), 16);
    ReportObject marco;
    // The frame spans y 0 to 12. The remark (1 to 5.5), the rule (6) and the text FIN (7) sit
    // inside it.
    marco.kind = ObjectKind::Box;
    marco.rect = QRectF(0, 0, 100, 12);
    cabecera.add(marco);
    ReportObject obs = FieldObject(QStringLiteral("DATO"), QRectF(2, 1, 90, 4.5));
    obs.wordWrap = true;
    obs.canGrow = true;
    cabecera.add(obs);
    ReportObject regla;
    regla.name = QStringLiteral("regla");
    regla.kind = ObjectKind::Line;
    regla.rect = QRectF(0, 6, 100, 0);
    cabecera.add(regla);
    cabecera.add(TextObject(QStringLiteral("abajo"), QRectF(2, 7, 90, 4.5), QStringLiteral("FIN")));
    r.reportHeader = cabecera;
    // Eight repetitions of the phrase wrap over several lines of the 90-wide remark.
    r.setData(RowSet({ QStringLiteral("DATO") },
        { { QStringLiteral("PRESENTACION FUERA DE TERMINO ").repeated(8) } }));

    const report::Report::Placed *banda = PlacedBand(r, QStringLiteral("C"));
    QVERIFY(banda);
    const Section &puesta = banda->section;
    // objects keeps the order of add: 0 the frame, 1 the remark, 2 the rule, 3 FIN. The growth is
    // the remark's height beyond its 4.5.
    const double crecio = puesta.objects[1].rect.height() - 4.5;
    QVERIFY2(crecio > 8, qPrintable(QString::number(crecio)));
    // Everything below the remark moves down by exactly its growth, and the frame and the band
    // grow by the same amount.
    QCOMPARE(puesta.objects[2].rect.top(), 6 + crecio);
    QCOMPARE(puesta.objects[3].rect.top(), 7 + crecio);
    QCOMPARE(puesta.objects[0].rect.height(), 12 + crecio);
    QCOMPARE(banda->height, 16 + crecio);
    // After moving, no text overlaps or is crossed by the rule or frame.
    QVERIFY2(r.layoutFaults().isEmpty(), qPrintable(r.layoutFaults().join(QLatin1Char('\n'))));
}

void tst_informe::textoQueNoCabeSeAchica_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("seAchica");
    // 22 digits, too wide for the 40-wide bold field at 9 pt. The 8 digits fit as they are.
    QTest::newRow("número de boleta") << QStringLiteral("2022012345678626120000") << true;
    QTest::newRow("cabe como está") << QStringLiteral("20220123") << false;
}

// A number too wide for its box is printed whole in a smaller size, never cut.
void tst_informe::textoQueNoCabeSeAchica()
{
    QFETCH(QString, texto);
    QFETCH(bool, seAchica);
    report::Report r;
    Section detalle = Band(QStringLiteral("D"), 6);
    ReportObject &numero = detalle.add(FieldObject(QStringLiteral("DATO"), QRectF(0, 0, 40, 6)));
    numero.font.setBold(true);
    numero.shrinkToFit = true;
    r.details.push_back(detalle);
    r.setData(RowSet({ QStringLiteral("DATO") }, { { texto } }));

    const report::Report::Placed *banda = PlacedBand(r, QStringLiteral("D"));
    QVERIFY(banda);
    const ReportObject &puesto = banda->section.objects.front();
    // The text is kept whole; only its size changes.
    QCOMPARE(puesto.text, texto);
    QCOMPARE(puesto.font.pointSizeF() < 9, seAchica);
    // Shrinking stops at MinimumShrinkPoints, and at that size the number must still fit.
    QVERIFY(puesto.font.pointSizeF() >= report::MinimumShrinkPoints);
    QVERIFY(report::TextFits(puesto));
    QVERIFY(r.layoutFaults().isEmpty());
}

void tst_informe::fallasDeDisposicion_data()
{
    QTest::addColumn<QRectF>("rectTexto");
    QTest::addColumn<bool>("ajustado");
    QTest::addColumn<QRectF>("rectOtro");
    QTest::addColumn<int>("otro"); // 0 a text, 1 a line, 2 a frame, 3 none
    QTest::addColumn<QString>("falla");
    // 100 by 5 holds the title on one line.
    const QRectF ancho(0, 0, 100, 5);
    // The other text starts right at the title's bottom edge; touching is not overlapping.
    QTest::newRow("cabe") << ancho << false << QRectF(0, 5, 100, 5) << 0 << QString();
    QTest::newRow("más ancho que su recuadro")
        << QRectF(0, 0, 20, 5) << false << QRectF() << 3 << QStringLiteral("needs");
    // Wrapped in 40 wide, the title needs two lines in a box one line high.
    QTest::newRow("dos renglones en uno")
        << QRectF(0, 0, 40, 5) << true << QRectF() << 3 << QStringLiteral("needs");
    // The other text covers the right half, 1 mm lower.
    QTest::newRow("sobre otro texto")
        << ancho << false << QRectF(50, 1, 50, 5) << 0 << QStringLiteral("painted over");
    // A rule at mid-height (2.5) runs through the letters, while one at 5.2 passes just below the
    // 5 mm bottom.
    QTest::newRow("tachado por una regla")
        << ancho << false << QRectF(0, 2.5, 100, 0) << 1 << QStringLiteral("crossed by");
    QTest::newRow("regla debajo") << ancho << false << QRectF(0, 5.2, 100, 0) << 1 << QString();
    // The frame's sides at x 10 and 40 cut through the title.
    QTest::newRow("cortado por un marco")
        << ancho << false << QRectF(10, 0, 30, 5) << 2 << QStringLiteral("crossed by");
    // The frame surrounds the text with 1 mm clear on every side, so no fault.
    QTest::newRow("dentro de su marco")
        << QRectF(1, 1, 98, 5) << false << QRectF(0, 0, 100, 7) << 2 << QString();
}

// The check of a laid-out page names every text that is not printed whole and clear.
void tst_informe::fallasDeDisposicion()
{
    QFETCH(QRectF, rectTexto);
    QFETCH(bool, ajustado);
    QFETCH(QRectF, rectOtro);
    QFETCH(int, otro);
    QFETCH(QString, falla);
    report::Report r;
    Section detalle = Band(QStringLiteral("D"), 12);
    ReportObject &texto = detalle.add(TextObject(
        QStringLiteral("texto"), rectTexto, QStringLiteral("COMPRAVENTA DE INMUEBLES URBANOS")));
    texto.wordWrap = ajustado;
    // otro 3 adds nothing, leaving the title alone in the band.
    if (otro == 0) {
        detalle.add(TextObject(QStringLiteral("otro"), rectOtro, QStringLiteral("PEREZ JUAN")));
    } else if (otro == 1 || otro == 2) {
        ReportObject o;
        o.kind = otro == 1 ? ObjectKind::Line : ObjectKind::Box;
        o.rect = rectOtro;
        detalle.add(o);
    }
    r.details.push_back(detalle);
    // One row makes the detail print once. The texts are static, so the value does not matter.
    r.setData(RowSet({ QStringLiteral("DATO") }, { { 1 } }));
    const QStringList fallas = r.layoutFaults();
    if (falla.isEmpty()) {
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    } else {
        QVERIFY(!fallas.isEmpty());
        // Every fault reported must name its kind and the faulty object as band/object, here
        // D/texto.
        for (const QString &f : fallas)
            QVERIFY2(f.contains(falla) && f.contains(QStringLiteral("D/texto")), qPrintable(f));
    }
}

// QTEST_MAIN, unlike QTEST_GUILESS_MAIN, starts a GUI application object, which font measuring and
// painting here rely on.
QTEST_MAIN(tst_informe)
#include "tst_informe.moc"
