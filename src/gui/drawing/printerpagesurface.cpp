/*
 * Implements PageSurface for a printer or other paged device by recording each drawing call as a
 * step for the current sheet and replaying the steps only when the sheet is flushed, so a sheet
 * can be erased before anything reaches the device. Consecutive texts in the same font and colour
 * that need no layout engine are gathered into one glyph run, drawn by a single step. Fonts are
 * made once per name and size and never removed, so steps can hold pointers to them. finish()
 * flushes the last sheet and ends the painter; after any failed flush, later sheets are dropped.
 */
#include "drawing/printerpagesurface.h"

#include "drawing/picture.h"
#include "drawing/pointfont.h"
#include "drawing/vectorpicture.h"

#include <QPagedPaintDevice>
#include <QPrinter>

namespace {

// Set only when it changes: a PDF writes out every change of pen.
void useTextPen(QPainter &painter, const QColor &color)
{
    if (painter.pen().color() != color || painter.pen().style() != Qt::SolidLine)
        painter.setPen(color);
}

} // namespace

PrinterPageSurface::PrinterPageSurface(QPrinter &printer)
    : PrinterPageSurface(printer, 1, kNoLastPage)
{
    m_printer = &printer;
    // A chosen range replaces the default of 1 to kNoLastPage; a toPage of 0 leaves it open, so
    // from 3 to 0 gives 3 to kNoLastPage.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        m_firstPage = printer.fromPage();
        m_lastPage = printer.toPage() > 0 ? printer.toPage() : kNoLastPage;
    }
    // A full-page printer puts the origin at the paper's corner.
    if (printer.fullPage()) {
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
    // Gives m_font a value before any setter runs, since drawText and textWidth dereference it.
    useFont();
}

PrinterPageSurface::~PrinterPageSurface()
{
    if (!m_finished && m_painter.isActive())
        m_painter.end();
}

bool PrinterPageSurface::finish()
{
    // A repeated call flushes nothing again and repeats the first result.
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
    // Steps hold references into m_runs, so both are cleared together, and m_openRun is reset so
    // no text is appended to a discarded run.
    m_steps.clear();
    m_runs.clear();
    m_openRun = nullptr;
}

void PrinterPageSurface::flushPage()
{
    // An empty sheet starts no page, so no blank page is printed.
    if (m_failed || m_steps.empty())
        return;
    // The first sheet begins the painter; each later one asks the device for a new page.
    const bool started = m_painter.isActive() ? m_device.newPage() : m_painter.begin(&m_device);
    if (!started) {
        m_failed = true;
        erasePage();
        return;
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    // As the list shows them: a name that starts in a right-to-left script
    // still reads from the left, its extension at the right.
    m_painter.setLayoutDirection(Qt::LeftToRight);
    // Maps points to device units: at 600 dpi one point is 600/72, about 8.33 units.
    const QTransform points = QTransform::fromScale(m_device.logicalDpiX() / 72.0, m_device.logicalDpiY() / 72.0);
    for (const auto &step : m_steps)
        step(m_painter, points);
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
    const auto key = std::make_pair(m_fontName, m_fontSize);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.emplace(key, PointFont(m_fontName, m_fontSize)).first;
    m_font = &it->second;
}

void PrinterPageSurface::drawLine(double x1, double y1, double x2, double y2)
{
    // Flat caps end the line exactly at its end points.
    const QPen pen(m_color, m_penWidth, Qt::SolidLine, Qt::FlatCap);
    const QLineF line(x1, y1, x2, y2);
    addStep([pen, line](QPainter &p, const QTransform &points) {
        // Each step sets its own transformation, because a text step leaves the painter's
        // transformation magnified.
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
    const QRectF target(x, y, picture.pointSize, picture.pointSize);
    addStep([image, target](QPainter &p, const QTransform &points) {
        p.setWorldTransform(points);
        p.drawImage(target, image);
    });
}

void PrinterPageSurface::drawPicture(const VectorPicture &picture, double x, double y)
{
    if (picture.isNull())
        return;
    const QPointF at(x, y);
    addStep([picture, at](QPainter &p, const QTransform &points) {
        p.setWorldTransform(points);
        picture.paint(p, at);
    });
}

void PrinterPageSurface::drawText(const QString &text, double x, double y, double fitWidth, Qt::TextElideMode elide)
{
    const QString shown = fitWidth > 0 ? m_font->elided(text, fitWidth, elide) : text;
    if (shown.isEmpty())
        return;
    const QPointF at(x, y);
    // m_openRun is set only while the run's step is the last one added, so appending keeps the
    // drawing order.
    if (m_openRun && m_openRun->font == m_font && m_openRun->color == m_color) {
        // When the text needs the layout engine, control falls through to the single-text step
        // below.
        if (m_font->addTo(m_openRun->glyphs, at, shown))
            return;
    } else if (PointFont::Run glyphs; m_font->addTo(glyphs, at, shown)) {
        TextRun &run = m_runs.emplace_back(TextRun{m_font, m_color, std::move(glyphs)});
        addStep([&run](QPainter &p, const QTransform &points) {
            useTextPen(p, run.color);
            run.font->draw(p, points, run.glyphs);
        });
        // Set after addStep, which clears m_openRun.
        m_openRun = &run;
        return;
    }
    const PointFont *font = m_font;
    const QColor color = m_color;
    addStep([font, color, at, shown](QPainter &p, const QTransform &points) {
        useTextPen(p, color);
        font->draw(p, points, at, shown);
    });
}

void PrinterPageSurface::addStep(std::function<void(QPainter &, const QTransform &)> step)
{
    m_steps.push_back(std::move(step));
    // Any other step closes the open run, so later text draws above it.
    m_openRun = nullptr;
}

double PrinterPageSurface::textWidth(const QString &text) const
{
    return m_font->width(text);
}
