/*
 * Collects a page's drawing as recorded steps and batched text runs, then paints them onto a paged
 * device when the page is flushed, converting points through the device's logical DPI. Lines and
 * pictures are steps, replayed in call order. Text goes into one run per font and colour where the
 * font accepts it, or else into a step, and the runs are painted after all steps. The first
 * non-empty flush begins painting and later ones start a new page, while empty sheets print
 * nothing; finish flushes the last page and reports any failure in beginning, paging, ending or
 * printing.
 */
#include "platform/printerpagesurface.h"

#include "platform/picture.h"
#include "platform/pointfont.h"
#include "platform/vectorpicture.h"

#include <algorithm>

#include <QPagedPaintDevice>
#include <QPrinter>

PrinterPageSurface::PrinterPageSurface(QPrinter &printer)
    : PrinterPageSurface(printer, 1, kNoLastPage)
{
    m_printer = &printer;
    // A page range on the printer sets the first page; a "to" page of 0 leaves no last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        m_firstPage = printer.fromPage();
        m_lastPage = printer.toPage() > 0 ? printer.toPage() : kNoLastPage;
    }
    // A full-page printer puts the origin at the paper's corner.
    if (printer.fullPage()) {
        // Full-page mode measures the whole sheet instead of the printable area taken by the
        // delegated constructor.
        const QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Point);
        m_width = sheet.width();
        m_height = sheet.height();
    }
}

PrinterPageSurface::PrinterPageSurface(QPagedPaintDevice &device, int firstPage, int lastPage)
    : m_device(device)
    , m_firstPage(firstPage)
    , m_lastPage(lastPage)
{
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
    m_width = area.width();
    m_height = area.height();
    useFont();
}

PrinterPageSurface::~PrinterPageSurface()
{
    // Ends painting left open when finish was never called; the pending page is not flushed.
    if (!m_finished && m_painter.isActive())
        m_painter.end();
}

bool PrinterPageSurface::finish()
{
    // Repeat calls only report the first outcome.
    if (m_finished)
        return !m_failed;
    m_finished = true;
    flushPage();
    if (m_painter.isActive() && !m_painter.end())
        m_failed = true;
    if (m_printer && m_printer->printerState() == QPrinter::Error)
        m_failed = true;
    return !m_failed;
}

void PrinterPageSurface::erasePage()
{
    m_steps.clear();
    for (TextRun &run : m_runs)
        run.glyphs.clear();
}

bool PrinterPageSurface::sheetIsEmpty() const
{
    return m_steps.empty()
        && std::all_of(m_runs.begin(), m_runs.end(), [](const TextRun &run) { return run.glyphs.isEmpty(); });
}

void PrinterPageSurface::flushPage()
{
    if (m_failed || sheetIsEmpty())
        return;
    // The first non-empty page begins painting on the device, and each later one calls newPage, so
    // no blank leading page appears.
    const bool started = m_painter.isActive() ? m_device.newPage() : m_painter.begin(&m_device);
    if (!started) {
        m_failed = true;
        // After a failure nothing more is painted, because every later flush returns at the top.
        erasePage();
        return;
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    // As the list shows them: a name that starts in a right-to-left script
    // still reads from the left, its extension at the right.
    m_painter.setLayoutDirection(Qt::LeftToRight);
    // For example, at 600 dpi one point is 600/72 ≈ 8.33 device units.
    const QTransform points = QTransform::fromScale(m_device.logicalDpiX() / 72.0, m_device.logicalDpiY() / 72.0);
    for (const auto &step : m_steps)
        step(m_painter, points);
    for (const TextRun &run : m_runs) {
        if (run.glyphs.isEmpty())
            continue;
        // The pen is replaced only when its colour or style differs, sparing a state change for
        // each run.
        if (m_painter.pen().color() != run.color || m_painter.pen().style() != Qt::SolidLine)
            m_painter.setPen(run.color);
        run.font->draw(m_painter, points, run.glyphs);
    }
    m_painter.restore();
    erasePage();
    ++m_pagesPrinted;
}

void PrinterPageSurface::setFontName(const QString &name)
{
    m_fontName = name;
    useFont();
}

void PrinterPageSurface::setFontSize(float points)
{
    m_fontSize = points;
    useFont();
}

// A row switches sizes for its name and back; each font is made once, with
// its glyphs.
void PrinterPageSurface::useFont()
{
    // The same name and size always yield the same cached font, so its pointer also identifies a
    // run in runForText.
    const auto key = std::make_pair(m_fontName, m_fontSize);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.emplace(key, PointFont(m_fontName, m_fontSize)).first;
    m_font = &it->second;
}

void PrinterPageSurface::drawLine(double x1, double y1, double x2, double y2)
{
    const QPen pen(m_color, m_penWidth, Qt::SolidLine, Qt::FlatCap);
    const QLineF line(x1, y1, x2, y2);
    m_steps.push_back([pen, line](QPainter &p, const QTransform &points) {
        p.setWorldTransform(points);
        p.setPen(pen);
        p.drawLine(line);
    });
}

void PrinterPageSurface::drawPicture(const Picture &picture, double x, double y)
{
    if (picture.isNull() || picture.pointSize <= 0)
        return;
    // The sharper bitmap: paper has more dots to a point than a screen.
    // The image is kept as it is, so one icon on many rows stays one image
    // in a PDF.
    const QImage image = picture.rep2x.isNull() ? picture.rep1x : picture.rep2x;
    // A square of pointSize points, whichever bitmap is used.
    const QRectF target(x, y, picture.pointSize, picture.pointSize);
    m_steps.push_back([image, target](QPainter &p, const QTransform &points) {
        p.setWorldTransform(points);
        p.drawImage(target, image);
    });
}

void PrinterPageSurface::drawPicture(const VectorPicture &picture, double x, double y)
{
    if (picture.isNull())
        return;
    const QPointF at(x, y);
    m_steps.push_back([picture, at](QPainter &p, const QTransform &points) {
        p.setWorldTransform(points);
        picture.paint(p, at);
    });
}

void PrinterPageSurface::drawText(const QString &text, double x, double y, double fitWidth)
{
    // A positive fitWidth elides the text at the right to that many points; text that ends up
    // empty draws nothing.
    const QString shown = fitWidth > 0 ? m_font->elided(text, fitWidth) : text;
    if (shown.isEmpty())
        return;
    const QPointF at(x, y);
    if (m_font->addTo(runForText(), at, shown))
        return;
    const PointFont *font = m_font;
    const QColor color = m_color;
    m_steps.push_back([font, color, at, shown](QPainter &p, const QTransform &points) {
        if (p.pen().color() != color || p.pen().style() != Qt::SolidLine)
            p.setPen(color);
        font->draw(p, points, at, shown);
    });
}

PointFont::Run &PrinterPageSurface::runForText()
{
    for (TextRun &run : m_runs) {
        if (run.font == m_font && run.color == m_color)
            return run.glyphs;
    }
    m_runs.push_back({m_font, m_color, {}});
    return m_runs.back().glyphs;
}

double PrinterPageSurface::textWidth(const QString &text) const
{
    return m_font->width(text);
}
