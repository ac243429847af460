#include "printing/pagecomposer.h"

#include "listing/itemattributes.h"
#include "icons/fileicons.h"
#include "drawing/pagesurface.h"
#include "drawing/pointfont.h"
#include "printing/printpictures.h"
#include "text/localized.h"

#include <QtGlobal>

#include <map>

namespace {

// Cut towards zero to a whole number, as the layout's positions are.
constexpr double truncated(double v)
{
    return double(qint64(v));
}

constexpr double kScale = 0.75;
constexpr double kTopMargin = truncated(20 * kScale);
constexpr double kLeftMargin = truncated(20 * kScale);
constexpr double kHeadingX = kLeftMargin + 4;
constexpr double kRowHeight = truncated(19 * kScale);
constexpr double kListTop = truncated(kTopMargin + 78 * kScale);
constexpr qint64 kHeaderIconSize = 24;
constexpr qint64 kRowIconSize = qint64(16 * kScale);
// Headings are measured at the screen's size, unscaled, for their arrows.
constexpr qint64 kMeasureSize = 11;
// The least room between a name and the date after it.
constexpr double kNameGap = 5;

constexpr float kTitleSize = 14 * 0.75f;
constexpr float kTextSize = 11 * 0.75f;
constexpr float kNameSize = 12 * 0.75f;
constexpr float kSmallKindSize = 8 * 0.75f;

constexpr double kKindWidth = 168;
const QColor kTriangleGrey(0x66, 0x66, 0x66);

// The size text of a folder row, which sits a little further left.
const QString kNoSize = QStringLiteral("--");

} // namespace

PageComposer::PageComposer(PageSurface &surface, const PrintedListing &listing)
    : m_surface(surface)
    , m_listing(listing)
{
}

double PageComposer::StringsWidth(const QString &text, qint64 size)
{
    // Asked for every page's sorted heading, always at the same size.
    static std::map<qint64, PointFont> fonts;
    const auto it = fonts.try_emplace(size, PageSurface::kSystemFont, double(size)).first;
    return it->second.width(text);
}

void PageComposer::setFontSize(float size)
{
    m_fontSize = size;
    m_surface.setFontSize(size);
}

PageComposer::Result PageComposer::run()
{
    m_surface.setPenWidth(1);
    m_surface.setFontName(PageSurface::kSystemFont);
    setFontSize(kTextSize);

    m_width = m_surface.width();
    m_height = m_surface.height();
    m_rightEdge = truncated(m_width - 20 * kScale);
    m_dateX = truncated(m_width - 370 + 120);
    m_sizeX = truncated(m_width - 255 + 80);
    m_kindX = truncated(m_width - 188 + 70);
    m_page = 1;
    m_rowOnPage = 0;

    pageHeader();
    pageFooter();

    const int count = m_listing.rowCount();
    for (int i = 0; i < count; ++i) {
        // Every line takes its place, drawn or blank.
        const double y = kRowHeight * m_rowOnPage + kListTop;
        const PrintedRow row = m_listing.row(i);
        if (const std::optional<FileItem::Stat> st = row.item.stat())
            drawRow(row, *st, y);
        ++m_rowOnPage;
        // After the last row no further page is begun.
        if (i + 1 < count && y + 2 * kRowHeight >= m_height && !pageBreak())
            return {m_page, true};
    }

    // A range that starts after the listing's last page holds nothing: that
    // page goes the way of the ones before it rather than print as a stray.
    if (m_page < m_surface.firstPage()) {
        m_surface.erasePage();
        return {m_page, false};
    }
    return {m_page, true};
}

bool PageComposer::pageBreak()
{
    if (m_page < m_surface.firstPage()) {
        // Pages before the range are composed and thrown away, so that the
        // page numbers stay true; the sheet is used again.
        m_surface.erasePage();
    } else if (m_page >= m_surface.lastPage()) {
        return false;
    } else {
        m_surface.nextPage();
    }
    ++m_page;
    m_rowOnPage = 0;
    pageHeader();
    pageFooter();
    return true;
}

void PageComposer::pageHeader()
{
    double cursor = kTopMargin;
    setFontSize(kTitleSize);
    m_surface.drawPicture(GetIconImage::GetIcon(m_listing.droppedItem(), kHeaderIconSize), kHeadingX, kTopMargin);
    // Shortened in the middle, as the window shows it, to end within the
    // rule below it rather than run off the sheet.
    const double titleX = kHeadingX + 38 * kScale;
    m_surface.drawText(m_listing.title(), titleX, cursor + 20 * kScale, m_rightEdge - titleX, Qt::ElideMiddle);

    cursor = truncated(cursor + 40 * kScale);
    m_surface.drawLine(kLeftMargin, cursor, m_rightEdge, cursor);

    setFontSize(kTextSize);
    cursor = truncated(cursor + 13 * kScale);
    const int direction = m_listing.sortDirection();
    const VectorPicture *arrow = direction < 0 ? &PrintPictures::SortDown()
                                 : direction > 0 ? &PrintPictures::SortUp()
                                                 : nullptr;
    const struct {
        QString text;
        double x;
    } headings[] = {{Localized::kName(), kHeadingX},
                    {Localized::kDateModified(), m_dateX},
                    {Localized::kSize(), m_sizeX},
                    {Localized::kKind(), m_kindX}};
    for (int column = 0; column < 4; ++column) {
        m_surface.drawText(headings[column].text, headings[column].x, cursor);
        // Measured at the screen's size, so the arrow keeps a small gap to
        // the smaller printed heading.
        if (arrow && column == m_listing.sortColumn())
            m_surface.drawPicture(*arrow, headings[column].x + StringsWidth(headings[column].text, kMeasureSize),
                                  cursor - 8);
    }

    cursor = truncated(cursor + 4 * kScale);
    m_surface.drawLine(kLeftMargin, cursor, m_rightEdge, cursor);
}

void PageComposer::pageFooter()
{
    const double fs = m_fontSize;
    m_surface.drawLine(kLeftMargin, m_height - fs * 1.8, m_rightEdge, m_height - fs * 1.8);
    // Starts at the middle of the page rather than centred on it.
    m_surface.drawText(QString::number(m_page), m_width / 2, m_height - fs * 0.5);
}

void PageComposer::drawRow(const PrintedRow &row, const FileItem::Stat &stat, double y)
{
    const double indent = truncated(((row.depth - 1) * 13 + 15) * kScale);
    if (row.isFolder) {
        m_surface.setColor(kTriangleGrey);
        m_surface.drawPicture(row.isExpanded ? PrintPictures::ArrowDown() : PrintPictures::ArrowLeft(), indent + 3,
                              y - 9);
        m_surface.setColor(Qt::black);
    }
    m_surface.drawPicture(GetIconImage::GetIcon(row.item, stat, kRowIconSize), indent + 15, y - 9);

    // A long name is shortened in the middle, as the list shows it, to
    // leave a gap before the date rather than print over it.
    setFontSize(kNameSize);
    const double nameX = indent + 30;
    m_surface.drawText(row.name, nameX, y, qMax(1.0, m_dateX - kNameGap - nameX), Qt::ElideMiddle);

    setFontSize(kTextSize);
    m_surface.drawText(row.date, m_dateX, y);

    // Measured as drawn, so that every size ends at the same place.
    const double sizeWidth = m_surface.textWidth(row.size);
    m_surface.drawText(row.size, m_sizeX + (row.size == kNoSize ? 47 : 52) - sizeWidth, y);

    // Illustrator versions that name several products ("…/…") get a smaller
    // size to fit.
    const bool small = row.kind.startsWith(QLatin1String("Illustrator"), Qt::CaseInsensitive)
                       && row.kind.contains(QLatin1Char('/'));
    if (small)
        setFontSize(kSmallKindSize);
    // Never past the right edge: on any sheet there is less room there than
    // the column's 168 points.
    m_surface.drawText(row.kind, m_kindX, y, qMin(kKindWidth, m_rightEdge - m_kindX));
    if (small)
        setFontSize(kTextSize);
}
