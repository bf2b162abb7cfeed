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
    return bounds.height() / DotsPerMmMeasure + 0.5;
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
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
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

} // namespace

ReportObject *Section::object(const QString &objectName)
{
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
    return pageSize.size(QPageSize::Millimeter).height() - margins.bottom()
        - (pageFooter.visible ? pageFooter.height : 0);
}

Section Report::formatted(const Section &design, const Row &row, double *height) const
{
    Section s = design;
    for (ReportObject &o : s.objects) {
        if (o.kind != ObjectKind::Field)
            continue;
        if (o.formula) {
            o.text = o.formula(row);
            continue;
        }
        const QVariant value = row.value(o.field);
        o.text = o.format ? o.format(value) : (value.isNull() ? QString() : value.toString());
    }
    if (s.onFormat)
        s.onFormat(s, row);

    double h = s.height;
    for (ReportObject &o : s.objects) {
        if (!o.visible || !o.canGrow || !IsText(o))
            continue;
        const double needed = TextHeight(o);
        if (needed <= o.rect.height())
            continue;
        const double below = std::max(0.0, design.height - o.rect.bottom());
        o.rect.setHeight(needed);
        h = std::max(h, o.rect.bottom() + below);
    }
    if (height)
        *height = h;
    return s;
}

void Report::newPage(const Row &row)
{
    pages_.emplace_back();
    y_ = margins.top();
    if (pageHeader.visible && (pageHeaderOnFirstPage || pages_.size() > 1)) {
        double h = 0;
        Section s = formatted(pageHeader, row, &h);
        if (s.visible)
            pages_.back().push_back({ s, y_, pageHeader.height });
        y_ += pageHeader.height;
    }
    pageTop_ = y_;
}

void Report::closePage(const Row &row)
{
    if (!pageFooter.visible)
        return;
    double h = 0;
    Section s = formatted(pageFooter, row, &h);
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
    if (s.keepWithNext && next && next->visible)
        needed += next->height;
    if (y_ + needed > bodyBottom() && y_ > pageTop_ + 0.01) {
        closePage(row);
        newPage(row);
    }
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
    for (int i = 0; i < int(s.objects.size()); ++i) {
        const ReportObject &o = s.objects[i];
        if (o.visible && o.canGrow && IsText(o)
            && (tall < 0 || o.rect.bottom() > s.objects[tall].rect.bottom()))
            tall = i;
    }
    if (tall < 0) {
        const double h = bodyBottom() - y_;
        pages_.back().push_back({ s, y_, h });
        y_ += h;
        return;
    }
    const ReportObject text = s.objects[tall];
    const double below = std::max(0.0, design.height - design.objects[tall].rect.bottom());
    const std::vector<TextLine> lines = TextLines(text);
    std::size_t next = 0;
    bool first = true;
    while (next < lines.size()) {
        const double top = first ? text.rect.top() : 0;
        const double available = bodyBottom() - y_ - top - 0.5;
        std::size_t count = 0;
        double height = 0;
        while (next + count < lines.size() && height + lines[next + count].height <= available)
            height += lines[next + count++].height;
        if (count == 0) {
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
            part = s;
        } else {
            part.name = s.name;
            part.objects.push_back(text);
        }
        ReportObject &piece = part.objects[first ? tall : 0];
        piece.text
            = text.text.mid(lines[next].start, lines[next + count - 1].end - lines[next].start)
                  .trimmed();
        piece.rect = QRectF(text.rect.x(), top, text.rect.width(), height + 0.5);
        next += count;
        const double partHeight = top + height + 0.5 + (next == lines.size() ? below : 0);
        for (ReportObject &o : part.objects) {
            o.rect.setHeight(std::min(o.rect.height(), std::max(0.0, partHeight - o.rect.top())));
            if (o.rect.top() >= partHeight)
                o.visible = false;
        }
        pages_.back().push_back({ part, y_, partHeight });
        y_ += partHeight;
        first = false;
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
    const Row first = n > 0 ? Row(&data_, 0) : Row();
    const Row last = n > 0 ? Row(&data_, n - 1) : Row();
    const int levels = int(groups.size());

    newPage(first);
    place(reportHeader, first);
    for (int i = 0; i < n; ++i) {
        const Row row(&data_, i);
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
            for (int g = levels - 1; g >= changed; --g)
                place(groups[g].footer, Row(&data_, i - 1));
        }
        for (int g = changed; g < levels; ++g) {
            const Section *next = g + 1 < levels ? &groups[g + 1].header
                : details.empty()                ? nullptr
                                                 : &details.front();
            place(groups[g].header, row, next);
        }
        for (const Section &d : details)
            place(d, row);
    }
    if (n > 0) {
        for (int g = levels - 1; g >= 0; --g)
            place(groups[g].footer, last);
    }
    place(reportFooter, last);
    closePage(last);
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
    const QString pageText = QString::number(page + 1);
    const QString pagesText = QString::number(pageCount());
    const double k = dotsPerMm;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Placed &placed : pages_[page]) {
        for (const ReportObject &o : placed.section.objects) {
            if (!o.visible)
                continue;
            const QRectF r((margins.left() + o.rect.x()) * k, (placed.top + o.rect.y()) * k,
                o.rect.width() * k, o.rect.height() * k);
            switch (o.kind) {
            case ObjectKind::Text:
            case ObjectKind::Field: {
                QString text = o.text;
                text.replace(QLatin1String("{page}"), pageText);
                text.replace(QLatin1String("{pages}"), pagesText);
                painter.setFont(Unhinted(o.font));
                painter.setPen(o.color);
                painter.drawText(r, TextFlags(o), text);
                break;
            }
            case ObjectKind::Line:
                painter.setPen(QPen(o.color, std::max(1.0, o.penWidth * k)));
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case ObjectKind::Box:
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
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(
        QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int page = 0; page < pageCount(); ++page) {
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
            QPdfWriter writer(archivo.dispositivo());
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
