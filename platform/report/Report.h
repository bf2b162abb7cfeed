#pragma once

#include "RowSet.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace report {

// What an object of a section is.
enum class ObjectKind {
    Text, // a fixed text, which a format event may rewrite
    Field, // the value of a column of the row being formatted
    Line, // from the top-left to the bottom-right corner of its rectangle
    Box, // the rectangle's outline, optionally filled
    Picture, // drawn by a function into its rectangle
};

// Draws a picture into its rectangle, given in the painter's device coordinates.
using Painting = std::function<void(QPainter &, const QRectF &)>;

// One object of a section. Positions and sizes are in millimetres from the section's
// top-left corner (inside the page margins).
struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;
    QString text; // Text: what is printed. "{page}" and "{pages}" become the page numbers.
    QString field; // Field: the column
    std::function<QString(const QVariant &)> format; // Field: the value as printed
    std::function<QString(const Row &)> formula; // Field without a column: computed from the row
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool canGrow = false; // a wrapped text taller than the rectangle makes its section taller
    // A text wider (or, wrapped, taller) than its rectangle is printed in a smaller size of its
    // font, down to MinimumShrinkPoints, rather than run past its edges. A growing text grows.
    bool shrinkToFit = false;
    double penWidth = 0.25; // Line and Box, in millimetres
    QColor fill; // Box: an invalid colour leaves it empty
    QColor color = Qt::black;
    Painting picture; // Picture
    bool visible = true;
};

// The smallest size a shrinking text is printed in, in points.
constexpr double MinimumShrinkPoints = 5.0;

// Whether the object's text, in its font, fits its rectangle: not wider than it (a single
// line) and not taller than it (wrapped lines).
bool TextFits(const ReportObject &object);

// A band of the report: its objects and the event that runs each time it is formatted.
struct Section {
    QString name;
    double height = 0; // millimetres
    std::vector<ReportObject> objects;
    bool visible = true;
    // The section is never left alone at the foot of a page: it moves to the next page
    // unless the section that follows it fits too (group headers).
    bool keepWithNext = false;
    // Runs on a copy of the section before it is placed; it may rewrite objects, hide them
    // or hide the whole section for this row.
    std::function<void(Section &, const Row &)> onFormat;

    ReportObject *object(const QString &name);
    ReportObject &add(const ReportObject &object);
};

// A level of grouping: a header before the rows of each value of the key column, a footer
// after them. The rows must come sorted by the key.
struct Group {
    QString keyColumn;
    Section header;
    Section footer;
};

// A banded report: report header and footer, page header and footer, groups and detail
// sections, fed by a row set. It is laid out once for its data and painted page by page;
// the same painting serves the screen preview, the printer and a PDF file.
class Report
{
public:
    Report();
    virtual ~Report() = default;

    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString title;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QMarginsF margins = QMarginsF(15, 12, 15, 12); // millimetres
    // Whether the page header is printed on the first page too, or only from the second on
    // (where the report header already says the same).
    bool pageHeaderOnFirstPage = true;

    Section reportHeader;
    Section pageHeader;
    std::vector<Group> groups;
    std::vector<Section> details;
    Section pageFooter;
    Section reportFooter;

    void setData(const RowSet &data);
    const RowSet &data() const { return data_; }

    // A section by name, in any band; nullptr when there is none.
    Section *section(const QString &name);
    // The first object of that name in any section; nullptr when there is none.
    ReportObject *object(const QString &name);

    // Forgets the layout, so that the next request lays the report out again (after the data
    // or an object changed).
    void invalidate() { laidOut_ = false; }

    int pageCount();

    // The width of the printable area, in millimetres.
    double bodyWidth() const;

    // Paints one page (from 0) on a painter whose device has `dotsPerMm` pixels a millimetre;
    // the page's top-left corner is the device's origin.
    void paintPage(QPainter &painter, int page, double dotsPerMm);

    // Paints every page on a printer or PDF writer, one device page each. False when the
    // device cannot be painted on.
    bool print(QPagedPaintDevice &device);

    // Writes the report to a PDF file; false with a Spanish explanation when it cannot.
    bool exportPdf(const QString &path, QString *error = nullptr);

    // A section as it was laid out on a page: formatted for its row, `top` millimetres from
    // the page's top edge.
    struct Placed {
        Section section;
        double top = 0;
        double height = 0;
    };
    const std::vector<Placed> &placedSections(int page);

    // Every text of the laid-out pages that is not printed whole and clear: wider or taller
    // than its rectangle (so cut by its neighbours or the page), painted over another text, or
    // crossed by a line, a frame or a picture. One description a fault; none when all is well.
    QStringList layoutFaults();

private:
    using Page = std::vector<Placed>;

    void layout();
    void newPage(const Row &row);
    void closePage(const Row &row);
    void place(const Section &design, const Row &row, const Section *next = nullptr);
    // A section taller than the room left on a fresh page: its lowest growing text goes on
    // over as many pages as it needs, so that nothing of it is lost.
    void placeSplit(const Section &design, Section formatted, const Row &row);
    Section formatted(const Section &design, const Row &row, double *height) const;
    double bodyBottom() const;

    RowSet data_;
    bool laidOut_ = false;
    std::vector<Page> pages_;
    double y_ = 0;
    double pageTop_ = 0; // where the body of the current page starts
};

} // namespace report
