/*
 * Lays a banded report out into pages and paints them on any device, with all sizes in
 * millimetres. layout, started lazily by pageCount(), walks the rows, opens and closes pages and
 * places each section as formatted() makes it for its row: a copy whose texts are filled in,
 * shrunk or grown, with what lies below pushed down. A section too tall for a page is handed to
 * placeSplit, which carries its lowest growing text over several pages. Text is always measured on
 * the same high-resolution image and painted at that scale, so paintPage, print, exportPdf and
 * layoutFaults all see the same line breaks.
 */
#include "Report.h"

#include "ArchivoCompleto.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>

namespace report {
namespace {

// Text is measured once, on a device of high resolution, and drawn without hinting, so that a
// line breaks in the same place on the screen, on paper and in a PDF.
constexpr double DotsPerMmMeasure = 1200 / 25.4;

QFont Unhinted(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A 1 x 1 image serves only to carry the measuring resolution, 1200 / 25.4 dots a millimetre,
// about 47244 dots a metre; it is built once and shared by every measurement.
const QImage &MeasureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(DotsPerMmMeasure * 1000);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

int TextFlags(const ReportObject &object)
{
    return int(object.alignment) | (object.wordWrap ? int(Qt::TextWordWrap) : 0);
}

// The height, in millimetres, that the object's text needs at its width.
double TextHeight(const ReportObject &object)
{
    const QFontMetricsF metrics(Unhinted(object.font), &MeasureDevice());
    const QRectF bounds = metrics.boundingRect(
        QRectF(0, 0, object.rect.width() * DotsPerMmMeasure, 1e7), TextFlags(object), object.text);
    // The bounding box is converted back to millimetres and half a millimetre is added as room.
    // Example: 472.44 dots is 10 mm, giving 10.5 mm.
    return bounds.height() / DotsPerMmMeasure + 0.5;
}

// How much taller the object must be for its whole text. A text centred on its line keeps its
// first line where a single line stands, level with the labels beside it.
double Growth(const ReportObject &object)
{
    const double needed = TextHeight(object);
    if (needed <= object.rect.height())
        return 0;
    // A text aligned to the top or bottom grows by exactly what it lacks.
    if (!(object.alignment & Qt::AlignVCenter))
        return needed - object.rect.height();
    const QFontMetricsF metrics(Unhinted(object.font), &MeasureDevice());
    // Example: three 5 mm lines need 15.5 mm in a 6 mm rectangle; the growth is 15.5 - 0.5 - 5 =
    // 10, so the rectangle becomes 16 mm and the centred text starts 0.5 mm down, where a single
    // centred line in 6 mm stood.
    return needed - 0.5 - metrics.height() / DotsPerMmMeasure;
}

// One line of a wrapped text: where it starts and ends in the text, and its height in mm.
struct TextLine {
    qsizetype start = 0;
    qsizetype end = 0;
    double height = 0;
};

// The lines the object's text breaks into at its width, as the painter breaks it.
std::vector<TextLine> TextLines(const ReportObject &object)
{
    std::vector<TextLine> lines;
    QTextLayout layout(object.text, Unhinted(object.font), &MeasureDevice());
    QTextOption option(object.alignment);
    // Breaking anywhere when needed keeps a word longer than the width from running past the edge;
    // end is one past the line's last character.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is in measuring dots, the same as in TextHeight and PaintedBounds, so the
        // breaks match what is measured and painted.
        line.setLineWidth(object.rect.width() * DotsPerMmMeasure);
        lines.push_back({ line.textStart(), line.textStart() + line.textLength(),
            line.height() / DotsPerMmMeasure });
    }
    layout.endLayout();
    return lines;
}

bool IsText(const ReportObject &object)
{
    return object.kind == ObjectKind::Text || object.kind == ObjectKind::Field;
}

// How far a text may reach past its rectangle, in millimetres, and still count as inside it.
constexpr double Tolerance = 0.05;

// The rectangle that the text covers when painted into the object's rectangle, in millimetres
// from that rectangle's top-left corner: past its edges when the text does not fit.
QRectF PaintedBounds(const ReportObject &object, const QString &text)
{
    const QFontMetricsF metrics(Unhinted(object.font), &MeasureDevice());
    // The box is laid out inside the rectangle with the object's alignment, so a text that does
    // not fit can start at a negative x or y, which Inside then rejects.
    const QRectF r = metrics.boundingRect(QRectF(0, 0, object.rect.width() * DotsPerMmMeasure,
                                              object.rect.height() * DotsPerMmMeasure),
        TextFlags(object), text);
    return QRectF(r.x() / DotsPerMmMeasure, r.y() / DotsPerMmMeasure, r.width() / DotsPerMmMeasure,
        r.height() / DotsPerMmMeasure);
}

// The object's text as printed on page `page` (from 0) of `pages`.
QString PrintedText(const ReportObject &object, int page, int pages)
{
    QString text = object.text;
    // page counts from 0, so the first page prints 1.
    text.replace(QLatin1String("{page}"), QString::number(page + 1));
    text.replace(QLatin1String("{pages}"), QString::number(pages));
    return text;
}

bool Inside(const QRectF &bounds, const QSizeF &size)
{
    return bounds.left() >= -Tolerance && bounds.top() >= -Tolerance
        && bounds.right() <= size.width() + Tolerance
        && bounds.bottom() <= size.height() + Tolerance;
}

// Smaller sizes of the font until the text fits its rectangle or the smallest size is reached.
void Shrink(ReportObject &object)
{
    // Steps down a quarter point at a time, measuring again each step, and stops before going
    // under MinimumShrinkPoints; the 1e-9 absorbs rounding so a size that reaches 5.0 exactly is
    // still allowed. Example: 6 pt tries 5.75, 5.5, 5.25 and 5.0, then stops.
    while (!TextFits(object) && object.font.pointSizeF() - 0.25 >= MinimumShrinkPoints - 1e-9)
        object.font.setPointSizeF(object.font.pointSizeF() - 0.25);
}

} // namespace

bool TextFits(const ReportObject &object)
{
    // An empty text counts as fitting any rectangle.
    if (object.text.isEmpty())
        return true;
    return Inside(PaintedBounds(object, object.text), object.rect.size());
}

ReportObject *Section::object(const QString &objectName)
{
    // The pointer points into the vector and is invalidated by a later add() that makes it
    // reallocate.
    for (ReportObject &o : objects) {
        if (o.name == objectName)
            return &o;
    }
    return nullptr;
}

ReportObject &Section::add(const ReportObject &o)
{
    objects.push_back(o);
    return objects.back();
}

Report::Report()
{
    // Default names for the four fixed bands, so section() can find them.
    reportHeader.name = QStringLiteral("ReportHeaderSection1");
    pageHeader.name = QStringLiteral("PageHeaderSection1");
    pageFooter.name = QStringLiteral("PageFooterSection1");
    reportFooter.name = QStringLiteral("ReportFooterSection1");
}

void Report::setData(const RowSet &data)
{
    data_ = data;
    invalidate();
}

Section *Report::section(const QString &sectionName)
{
    // Searched in this order, with the first match winning: the fixed bands, then each group's
    // header and footer, then the detail sections.
    for (Section *s : { &reportHeader, &pageHeader, &pageFooter, &reportFooter }) {
        if (s->name == sectionName)
            return s;
    }
    for (Group &g : groups) {
        if (g.header.name == sectionName)
            return &g.header;
        if (g.footer.name == sectionName)
            return &g.footer;
    }
    for (Section &d : details) {
        if (d.name == sectionName)
            return &d;
    }
    return nullptr;
}

ReportObject *Report::object(const QString &objectName)
{
    // Sections are searched in the order they print: report and page header, group headers from
    // the outermost in, details, group footers from the innermost out, report footer, then page
    // footer.
    std::vector<Section *> all = { &reportHeader, &pageHeader };
    for (Group &g : groups)
        all.push_back(&g.header);
    for (Section &d : details)
        all.push_back(&d);
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
        all.push_back(&g->footer);
    all.push_back(&reportFooter);
    all.push_back(&pageFooter);
    for (Section *s : all) {
        if (ReportObject *o = s->object(objectName))
            return o;
    }
    return nullptr;
}

double Report::bodyWidth() const
{
    return pageSize.size(QPageSize::Millimeter).width() - margins.left() - margins.right();
}

double Report::bodyBottom() const
{
    // Room for the page footer is kept only when it is visible.
    return pageSize.size(QPageSize::Millimeter).height() - margins.bottom()
        - (pageFooter.visible ? pageFooter.height : 0);
}

Section Report::formatted(const Section &design, const Row &row, double *height) const
{
    // Everything is done on a copy, so the design section stays as designed for the next row.
    Section s = design;
    for (ReportObject &o : s.objects) {
        if (o.kind != ObjectKind::Field)
            continue;
        // A formula takes the place of the column.
        if (o.formula) {
            o.text = o.formula(row);
            continue;
        }
        const QVariant value = row.value(o.field);
        o.text = o.format ? o.format(value) : (value.isNull() ? QString() : value.toString());
    }
    // The format event runs after the fields are filled in, so it sees and may rewrite their
    // values.
    if (s.onFormat)
        s.onFormat(s, row);

    // Shrinking comes before growth is measured, so a shrunk text never pushes anything down.
    for (ReportObject &o : s.objects) {
        // A growing text takes more lines instead.
        if (o.visible && o.shrinkToFit && !o.canGrow && IsText(o))
            Shrink(o);
    }

    // A text that grows pushes down what lies below it (the next rows, a rule under it), and a
    // frame around it grows with it, so that nothing is printed across the longer text.
    const std::size_t n = s.objects.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    // Objects are visited from the top down; the stable sort keeps design order among objects with
    // equal tops.
    std::stable_sort(order.begin(), order.end(), [&s](std::size_t a, std::size_t b) {
        return s.objects[a].rect.top() < s.objects[b].rect.top();
    });
    std::vector<double> shift(n, 0), growth(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        const ReportObject &o = s.objects[i];
        // An object is pushed down by the most that any object above it, ending at or above its
        // top, has moved and grown. Example: A at 0-5 mm grows 4 mm, so B at 6-10 mm shifts 4, and
        // C at 12 mm shifts at least 4 plus whatever B grew.
        for (std::size_t m = 0; m < k; ++m) {
            const std::size_t j = order[m];
            if (growth[j] + shift[j] > 0 && s.objects[j].rect.bottom() <= o.rect.top() + Tolerance)
                shift[i] = std::max(shift[i], shift[j] + growth[j]);
        }
        // Growth depends only on the object's own size and text, so it is measured on the
        // unshifted rectangle.
        if (o.visible && o.canGrow && IsText(o))
            growth[i] = Growth(o);
    }
    double h = s.height;
    for (std::size_t i = 0; i < n; ++i) {
        if (growth[i] <= 0)
            continue;
        const QRectF &g = s.objects[i].rect;
        // The section grows to hold the lowest grown text and keeps the space that was below it.
        // Example: height 20, text ending at 15 growing 6 gives 15 + 6 + 5 = 26.
        h = std::max(h, g.bottom() + shift[i] + growth[i] + std::max(0.0, s.height - g.bottom()));
    }
    std::vector<QRectF> grown(n);
    for (std::size_t i = 0; i < n; ++i) {
        grown[i] = s.objects[i].rect.translated(0, shift[i]);
        grown[i].setHeight(grown[i].height() + growth[i]);
    }
    // A box that vertically encloses a growing text and overlaps it horizontally has its bottom
    // moved down so that it keeps the same gap below the grown text; the tests use the design
    // rectangles, the result the grown ones.
    for (std::size_t b = 0; b < n; ++b) {
        const QRectF frame = s.objects[b].rect;
        if (s.objects[b].kind != ObjectKind::Box)
            continue;
        for (std::size_t i = 0; i < n; ++i) {
            const QRectF &g = s.objects[i].rect;
            if (growth[i] > 0 && frame.top() <= g.top() && frame.bottom() >= g.bottom() - Tolerance
                && frame.left() < g.right() && g.left() < frame.right())
                grown[b].setBottom(
                    std::max(grown[b].bottom(), grown[i].bottom() + frame.bottom() - g.bottom()));
        }
    }
    // Rectangles are written back only now, because every test above compares design positions.
    for (std::size_t i = 0; i < n; ++i)
        s.objects[i].rect = grown[i];
    if (height)
        *height = h;
    return s;
}

const std::vector<Report::Placed> &Report::placedSections(int page)
{
    // An empty list for a page out of range; pageCount() lays the report out first when needed.
    static const std::vector<Placed> none;
    if (page < 0 || page >= pageCount())
        return none;
    return pages_[page];
}

QStringList Report::layoutFaults()
{
    QStringList faults;
    for (int page = 0; page < pageCount(); ++page) {
        struct Painted {
            QString what;
            QRectF bounds;
        };
        std::vector<Painted> texts;
        std::vector<Painted> obstacles; // lines, frame edges and pictures, in page millimetres
        for (const Placed &placed : pages_[page]) {
            for (const ReportObject &o : placed.section.objects) {
                if (!o.visible)
                    continue;
                // In page millimetres: the section's top already includes the top margin, the left
                // margin is added here.
                const QRectF r = o.rect.translated(margins.left(), placed.top);
                const QString what = QStringLiteral("page %1, %2/%3")
                                         .arg(page + 1)
                                         .arg(placed.section.name, o.name);
                if (IsText(o)) {
                    const QString text = PrintedText(o, page, pageCount());
                    // Blank texts paint nothing and are not checked.
                    if (text.trimmed().isEmpty())
                        continue;
                    const QRectF bounds = PaintedBounds(o, text);
                    if (!Inside(bounds, o.rect.size()))
                        faults << QStringLiteral("%1: \"%2\" needs %3 x %4 mm, has %5 x %6")
                                      .arg(what, text)
                                      .arg(bounds.width(), 0, 'f', 1)
                                      .arg(bounds.height(), 0, 'f', 1)
                                      .arg(o.rect.width(), 0, 'f', 1)
                                      .arg(o.rect.height(), 0, 'f', 1);
                    // The painted box, not the rectangle, is what is compared with other texts and
                    // with obstacles.
                    texts.push_back({ what + QStringLiteral(" \"") + text + QLatin1Char('"'),
                        bounds.translated(r.topLeft()) });
                } else if (o.kind == ObjectKind::Line) {
                    // Only horizontal or vertical lines are kept as obstacles; a diagonal line is
                    // not checked.
                    if (r.height() == 0 || r.width() == 0)
                        obstacles.push_back({ what + QStringLiteral(" (line)"), r });
                } else if (o.kind == ObjectKind::Box && o.penWidth > 0) {
                    const QString edge = what + QStringLiteral(" (frame)");
                    // A frame is kept as four zero-thickness edges, so a text inside it is crossed
                    // only where an edge runs through it.
                    obstacles.push_back({ edge, QRectF(r.topLeft(), r.topRight()) });
                    obstacles.push_back({ edge, QRectF(r.bottomLeft(), r.bottomRight()) });
                    obstacles.push_back({ edge, QRectF(r.topLeft(), r.bottomLeft()) });
                    obstacles.push_back({ edge, QRectF(r.topRight(), r.bottomRight()) });
                } else if (o.kind == ObjectKind::Picture && o.picture) {
                    obstacles.push_back({ what + QStringLiteral(" (picture)"), r });
                }
            }
        }
        // Overlaps of less than the tolerance are two texts that only touch.
        const auto overlap = [](const QRectF &a, const QRectF &b) {
            return a.left() + Tolerance < b.right() && b.left() + Tolerance < a.right()
                && a.top() + Tolerance < b.bottom() && b.top() + Tolerance < a.bottom();
        };
        // An obstacle crosses a text only when it reaches more than the tolerance inside the
        // text's box on every side, so a frame edge lying along the text's edge does not count.
        const auto crosses = [](const QRectF &text, const QRectF &o) {
            return o.right() > text.left() + Tolerance && o.left() < text.right() - Tolerance
                && o.bottom() > text.top() + Tolerance && o.top() < text.bottom() - Tolerance;
        };
        // Each pair of texts on the page is compared once, and each text with every obstacle;
        // nothing is compared across pages.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (overlap(texts[i].bounds, texts[j].bounds))
                    faults << texts[i].what + QStringLiteral(" is painted over ") + texts[j].what;
            }
            for (const Painted &o : obstacles) {
                if (crosses(texts[i].bounds, o.bounds))
                    faults << texts[i].what + QStringLiteral(" is crossed by ") + o.what;
            }
        }
    }
    return faults;
}

void Report::newPage(const Row &row)
{
    pages_.emplace_back();
    y_ = margins.top();
    // With pageHeaderOnFirstPage false the header starts on the second page, the first page being
    // already in pages_ at this point.
    if (pageHeader.visible && (pageHeaderOnFirstPage || pages_.size() > 1)) {
        double h = 0;
        Section s = formatted(pageHeader, row, &h);
        if (s.visible)
            pages_.back().push_back({ s, y_, pageHeader.height });
        // The header's design height is kept free even when its format event hides it.
        y_ += pageHeader.height;
    }
    // The body starts here; place and placeSplit compare y_ with it to tell an empty page.
    pageTop_ = y_;
}

void Report::closePage(const Row &row)
{
    if (!pageFooter.visible)
        return;
    double h = 0;
    Section s = formatted(pageFooter, row, &h);
    // The footer sits in the room bodyBottom() keeps free at the page's foot.
    if (s.visible)
        pages_.back().push_back({ s, bodyBottom(), pageFooter.height });
}

void Report::place(const Section &design, const Row &row, const Section *next)
{
    if (!design.visible)
        return;
    double h = 0;
    Section s = formatted(design, row, &h);
    if (!s.visible)
        return;
    double needed = h;
    // keepWithNext adds the next section's design height, so the pair moves to a new page
    // together.
    if (s.keepWithNext && next && next->visible)
        needed += next->height;
    // A new page is opened only when this one already holds something; on an empty page the
    // section stays, so a too-tall section cannot open empty pages without end.
    if (y_ + needed > bodyBottom() && y_ > pageTop_ + 0.01) {
        closePage(row);
        newPage(row);
    }
    // Still too tall for a fresh page: its growing text is spread over as many pages as it needs.
    if (y_ + h > bodyBottom()) {
        placeSplit(design, s, row);
        return;
    }
    pages_.back().push_back({ s, y_, h });
    y_ += h;
}

void Report::placeSplit(const Section &design, Section s, const Row &row)
{
    // The growing text that reaches lowest is the one carried on to the next pages.
    int tall = -1;
    // Ties keep the first object in design order.
    for (int i = 0; i < int(s.objects.size()); ++i) {
        const ReportObject &o = s.objects[i];
        if (o.visible && o.canGrow && IsText(o)
            && (tall < 0 || o.rect.bottom() > s.objects[tall].rect.bottom()))
            tall = i;
    }
    // With no growing text the section is placed cut at the page's foot, filling the rest of the
    // page.
    if (tall < 0) {
        const double h = bodyBottom() - y_;
        pages_.back().push_back({ s, y_, h });
        y_ += h;
        return;
    }
    const ReportObject text = s.objects[tall];
    // The design's space below the text is added only after the last piece.
    const double below = std::max(0.0, design.height - design.objects[tall].rect.bottom());
    const std::vector<TextLine> lines = TextLines(text);
    std::size_t next = 0;
    bool first = true;
    while (next < lines.size()) {
        // The first piece keeps the text's place in the section; later pieces start at the top of
        // the body.
        const double top = first ? text.rect.top() : 0;
        // The half millimetre matches the room TextHeight adds.
        const double available = bodyBottom() - y_ - top - 0.5;
        std::size_t count = 0;
        double height = 0;
        // Lines are taken greedily, as many as fit in the room left.
        while (next + count < lines.size() && height + lines[next + count].height <= available)
            height += lines[next + count++].height;
        if (count == 0) {
            // Not even one line fits on a page that holds something: the section starts again on a
            // new page, still as its first piece.
            if (y_ > pageTop_ + 0.01) {
                closePage(row);
                newPage(row);
                continue;
            }
            // A line taller than a whole page: it is printed, cut at the foot.
            height = lines[next].height;
            count = 1;
        }
        Section part;
        if (first) {
            // The first piece is the whole formatted section; later pieces hold only the text,
            // under the section's name.
            part = s;
        } else {
            part.name = s.name;
            part.objects.push_back(text);
        }
        ReportObject &piece = part.objects[first ? tall : 0];
        // The line range is cut out of the text and trimmed of the spaces and breaks at its ends.
        piece.text
            = text.text.mid(lines[next].start, lines[next + count - 1].end - lines[next].start)
                  .trimmed();
        piece.rect = QRectF(text.rect.x(), top, text.rect.width(), height + 0.5);
        next += count;
        // Example: top 8 mm and three 5 mm lines give 8 + 15 + 0.5 = 23.5 mm, plus the space below
        // on the last piece.
        const double partHeight = top + height + 0.5 + (next == lines.size() ? below : 0);
        for (ReportObject &o : part.objects) {
            // Other objects are cut to the piece, and those starting below it are hidden.
            o.rect.setHeight(std::min(o.rect.height(), std::max(0.0, partHeight - o.rect.top())));
            if (o.rect.top() >= partHeight)
                o.visible = false;
        }
        pages_.back().push_back({ part, y_, partHeight });
        y_ += partHeight;
        first = false;
        // After the last piece no page is opened, so the next section follows on the same page.
        if (next < lines.size()) {
            closePage(row);
            newPage(row);
        }
    }
}

void Report::layout()
{
    pages_.clear();
    const int n = data_.count();
    // With no rows the report header, footers and pages are formatted with an empty row.
    const Row first = n > 0 ? Row(&data_, 0) : Row();
    const Row last = n > 0 ? Row(&data_, n - 1) : Row();
    const int levels = int(groups.size());

    newPage(first);
    place(reportHeader, first);
    for (int i = 0; i < n; ++i) {
        const Row row(&data_, i);
        // changed is the outermost group level whose key differs from the previous row; levels
        // means none did, and the first row opens every group.
        int changed = levels;
        if (i == 0) {
            changed = 0;
        } else {
            for (int g = 0; g < levels; ++g) {
                if (data_.value(i, groups[g].keyColumn)
                    != data_.value(i - 1, groups[g].keyColumn)) {
                    changed = g;
                    break;
                }
            }
            // Footers close from the innermost level out to the changed one, formatted with the
            // previous row, whose group ends.
            for (int g = levels - 1; g >= changed; --g)
                place(groups[g].footer, Row(&data_, i - 1));
        }
        for (int g = changed; g < levels; ++g) {
            // The section following a header, checked by keepWithNext: the next inner header, or
            // the first detail section.
            const Section *next = g + 1 < levels ? &groups[g + 1].header
                : details.empty()                ? nullptr
                                                 : &details.front();
            place(groups[g].header, row, next);
        }
        for (const Section &d : details)
            place(d, row);
    }
    // Group footers close only when there were rows.
    if (n > 0) {
        for (int g = levels - 1; g >= 0; --g)
            place(groups[g].footer, last);
    }
    place(reportFooter, last);
    closePage(last);
    // Set last, since the calls above lay out pages_ without going through pageCount().
    laidOut_ = true;
}

int Report::pageCount()
{
    if (!laidOut_)
        layout();
    return int(pages_.size());
}

void Report::paintPage(QPainter &painter, int page, double dotsPerMm)
{
    if (page < 0 || page >= pageCount())
        return;
    const double k = dotsPerMm;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Placed &placed : pages_[page]) {
        for (const ReportObject &o : placed.section.objects) {
            if (!o.visible)
                continue;
            // Converted from page millimetres to device pixels.
            const QRectF r((margins.left() + o.rect.x()) * k, (placed.top + o.rect.y()) * k,
                o.rect.width() * k, o.rect.height() * k);
            switch (o.kind) {
            case ObjectKind::Text:
            case ObjectKind::Field: {
                const QString text = PrintedText(o, page, pageCount());
                // Laid out as it was measured, at the measuring resolution and scaled down to
                // this device: a font's size in whole pixels would make the text a few
                // hundredths wider or narrower on each device, and break it elsewhere.
                QFont font = Unhinted(o.font);
                // The painter is scaled so that one unit is a measuring dot, and the point size is
                // multiplied by measuring dpi over device dpi so the glyphs have in those units
                // the size they had when measured. Example: at 96 dpi, 10 pt becomes 125 pt, about
                // 166.7 units, scaled by about 0.08 to 13.3 pixels, which is 10 pt at 96 dpi.
                const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
                if (dpi > 0)
                    font.setPointSizeF(o.font.pointSizeF() * DotsPerMmMeasure * 25.4 / dpi);
                painter.save();
                painter.translate(r.topLeft());
                painter.scale(k / DotsPerMmMeasure, k / DotsPerMmMeasure);
                painter.setFont(font);
                painter.setPen(o.color);
                painter.drawText(QRectF(0, 0, o.rect.width() * DotsPerMmMeasure,
                                     o.rect.height() * DotsPerMmMeasure),
                    TextFlags(o), text);
                painter.restore();
                break;
            }
            case ObjectKind::Line:
                // A line is never thinner than one device pixel.
                painter.setPen(QPen(o.color, std::max(1.0, o.penWidth * k)));
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case ObjectKind::Box:
                // Filled first, so the outline is drawn over the fill.
                if (o.fill.isValid())
                    painter.fillRect(r, o.fill);
                if (o.penWidth > 0) {
                    painter.setPen(QPen(o.color, std::max(1.0, o.penWidth * k)));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r);
                }
                break;
            case ObjectKind::Picture:
                if (o.picture)
                    o.picture(painter, r);
                break;
            }
        }
    }
    painter.restore();
}

bool Report::print(QPagedPaintDevice &device)
{
    // The device page is the paper itself, with no margins, so the report's own margins place
    // everything and the page's top-left is the painter's origin.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(
        QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Pixels a millimetre from the device's horizontal resolution.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int page = 0; page < pageCount(); ++page) {
        // The device starts on its first page, so a new page is asked for only from the second on.
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page, dotsPerMm);
    }
    return painter.end();
}

bool Report::exportPdf(const QString &path, QString *error)
{
    // An earlier file of that name is replaced only by a whole new one.
    ArchivoCompleto archivo(path);
    bool ok = archivo.abrir();
    if (ok) {
        {
            // The writer lives in an inner block so that it is gone before the file is finished
            // and replaced.
            QPdfWriter writer(archivo.dispositivo());
            // 600 dots an inch, about 23.6 dots a millimetre for paintPage.
            writer.setResolution(600);
            writer.setTitle(title);
            ok = print(writer);
        }
        ok = ok && archivo.terminar() && archivo.reemplazar();
    }
    if (!ok) {
        if (error)
            *error = archivo.error().isEmpty()
                ? QStringLiteral("No se pudo escribir el archivo %1").arg(path)
                : archivo.error();
        return false;
    }
    return true;
}

} // namespace report
