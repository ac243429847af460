#include "printing/pagecomposer.h"

#include "listing/itemattributes.h"
#include "icons/fileicons.h"
#include "drawing/pagesurface.h"
#include "drawing/pointfont.h"
#include "printing/printpictures.h"
#include "text/localized.h"

#include <QtGlobal>

#include <cmath>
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
// No text on a page is drawn smaller, and a text shrinks by quarter points.
constexpr float kSmallestSize = kSmallKindSize;
constexpr float kSizeStep = 0.25f;
// A kind in two lines at the smallest size: their baselines around the
// row's, so that both stay within the row's 14 points.
constexpr double kUpperLine = -5;
constexpr double kLowerLine = 2;
// The path under a job page's title.
constexpr float kPathSize = 9 * 0.75f;
constexpr double kPathBaseline = 41;

constexpr double kKindWidth = 168;
const QColor kTriangleGrey(0x66, 0x66, 0x66);

// As wide as a size text gets: three figures, a decimal and the unit.
const QString kWidestSize = QStringLiteral("000.0 KB");

// The size text of a folder row, which sits a little further left.
const QString kNoSize = QStringLiteral("--");

} // namespace

PageComposer::PageComposer(PageSurface &surface, const PrintedListing &listing)
    : PageComposer(surface, listing, JobPages())
{
}

PageComposer::PageComposer(PageSurface &surface, const PrintedListing &listing, const JobPages &job)
    : m_surface(surface)
    , m_listing(listing)
    , m_job(job)
{
}

namespace {

// Whether the line at `y` is the last of its page, when rows follow.
bool endsPage(double y, double height)
{
    return y + 2 * kRowHeight >= height;
}

} // namespace

int PageComposer::pageCount(double height, int rows)
{
    int pages = 1;
    int rowOnPage = 0;
    for (int i = 0; i + 1 < rows; ++i) {
        if (endsPage(kRowHeight * rowOnPage++ + kListTop, height)) {
            ++pages;
            rowOnPage = 0;
        }
    }
    return pages;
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
    // The dates keep clear of the widest size there is; a face with wider
    // figures (the Japanese one) draws them all a little smaller rather
    // than run one into its size.
    m_dateRoom = qMax(1.0, m_sizeX + 52 - m_surface.textWidth(kWidestSize) - kNameGap - m_dateX);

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
        if (i + 1 < count && endsPage(y, m_height) && !pageBreak())
            return {m_page, true};
    }

    // A range that starts after the listing's last page holds nothing: that
    // page goes the way of the ones before it rather than print as a stray.
    if (m_page + m_job.pagesBefore < m_surface.firstPage()) {
        m_surface.erasePage();
        return {m_page, false};
    }
    return {m_page, true};
}

bool PageComposer::pageBreak()
{
    const int sheet = m_page + m_job.pagesBefore;
    if (sheet < m_surface.firstPage()) {
        // Pages before the range are composed and thrown away, so that the
        // page numbers stay true; the sheet is used again.
        m_surface.erasePage();
    } else if (sheet >= m_surface.lastPage()) {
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

double PageComposer::drawTitle(PageSurface &surface, const PrintedListing &listing, const QString &path)
{
    const double rightEdge = truncated(surface.width() - 20 * kScale);
    surface.setFontSize(kTitleSize);
    surface.drawPicture(GetIconImage::GetIcon(listing.droppedItem(), kHeaderIconSize), kHeadingX, kTopMargin);
    // Shortened in the middle, as the window shows it, to end within the
    // rule below it rather than run off the sheet.
    const double titleX = kHeadingX + 38 * kScale;
    surface.drawText(listing.title(), titleX, kTopMargin + 20 * kScale, rightEdge - titleX, Qt::ElideMiddle);
    if (!path.isEmpty()) {
        surface.setFontSize(kPathSize);
        surface.drawText(path, titleX, kPathBaseline, rightEdge - titleX, Qt::ElideMiddle);
    }
    const double rule = truncated(kTopMargin + 40 * kScale);
    surface.drawLine(kLeftMargin, rule, rightEdge, rule);
    return rule;
}

double PageComposer::drawFooterRule(PageSurface &surface, float fontSize)
{
    const double y = surface.height() - fontSize * 1.8;
    surface.drawLine(kLeftMargin, y, truncated(surface.width() - 20 * kScale), y);
    return y;
}

void PageComposer::pageHeader()
{
    double cursor = drawTitle(m_surface, m_listing, m_job.path);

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
    drawFooterRule(m_surface, m_fontSize);
    // Starts at the middle of the page rather than centred on it.
    const QString number = m_job.pageCount > 0 ? Localized::kPageOfPages().arg(m_page).arg(m_job.pageCount)
                                                : QString::number(m_page);
    m_surface.drawText(number, m_width / 2, m_height - fs * 0.5);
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
    // Measured as drawn, so that every size ends at the same place.
    const double sizeWidth = m_surface.textWidth(row.size);
    const double sizeX = m_sizeX + (row.size == kNoSize ? 47 : 52) - sizeWidth;
    drawDate(row.date, y);
    m_surface.drawText(row.size, sizeX, y);
    drawKind(row.kind, y);
}

float PageComposer::fittingSize(const QString &text, double room, float largest)
{
    if (m_fontSize != largest)
        setFontSize(largest);
    const double width = m_surface.textWidth(text);
    if (width <= room)
        return largest;
    // Widths grow with the size, nearly in proportion: the first guess is
    // close, and each step down is measured.
    float size = largest - kSizeStep;
    if (width > 0)
        size = qMin(size, float(std::floor(largest * room / width / kSizeStep) * kSizeStep));
    for (size = qMax(size, kSmallestSize); size >= kSmallestSize; size -= kSizeStep) {
        setFontSize(size);
        if (m_surface.textWidth(text) <= room)
            return size;
    }
    if (m_fontSize != kSmallestSize)
        setFontSize(kSmallestSize);
    return 0;
}

QStringList PageComposer::twoLines(const QString &text, double room) const
{
    // The longest start that fits, ended after its last space if it has
    // one, so that words stay whole where they can.
    qsizetype fits = 0;
    while (fits < text.size() && m_surface.textWidth(text.left(fits + 1)) <= room)
        ++fits;
    if (fits == 0 || fits == text.size())
        return {};
    if (text[fits - 1].isHighSurrogate())
        --fits;
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '), fits);
    const qsizetype end = space > 0 ? space : fits;
    const QString first = text.left(end);
    const QString second = text.mid(end).trimmed();
    if (first.trimmed().isEmpty() || m_surface.textWidth(second) > room)
        return {};
    return {first, second};
}

QString PageComposer::elidedInTheMiddle(const QString &text, double width) const
{
    if (m_surface.textWidth(text) <= width)
        return text;
    // Characters go from the middle, one side and then the other, until
    // the rest and the ellipsis fit.
    const QChar ellipsis(0x2026);
    QString head = text.left(text.size() / 2);
    QString tail = text.mid(head.size());
    while (!head.isEmpty() || !tail.isEmpty()) {
        if (head.size() >= tail.size() && !head.isEmpty())
            head.chop(head.size() > 1 && head.back().isLowSurrogate() ? 2 : 1);
        else
            tail.remove(0, tail.size() > 1 && tail.front().isHighSurrogate() ? 2 : 1);
        const QString shortened = head + ellipsis + tail;
        if (m_surface.textWidth(shortened) <= width)
            return shortened;
    }
    return QString(ellipsis);
}

void PageComposer::drawDate(const QString &date, double y)
{
    const float size = fittingSize(date, m_dateRoom, kTextSize);
    m_surface.drawText(date, m_dateX, y, size > 0 ? 0 : m_dateRoom);
    if (m_fontSize != kTextSize)
        setFontSize(kTextSize);
}

void PageComposer::drawKind(const QString &kind, double y)
{
    // Never past the right edge: on any sheet there is less room there than
    // the column's 168 points.
    const double room = qMin(kKindWidth, m_rightEdge - m_kindX);
    // Illustrator versions that name several products ("…/…") are drawn
    // small at any rate.
    const bool small = kind.startsWith(QLatin1String("Illustrator"), Qt::CaseInsensitive)
                       && kind.contains(QLatin1Char('/'));
    // A longer kind is drawn smaller, whole: it is what the listing is
    // printed for. At the smallest size, two lines; a kind too long for them
    // is shortened in the middle, keeping its start and its version, to as
    // much as the two lines hold.
    QStringList lines;
    if (fittingSize(kind, room, small ? kSmallKindSize : kTextSize) > 0) {
        lines = {kind};
    } else {
        lines = twoLines(kind, room);
        for (double width = 2 * room; lines.isEmpty() && width > room; width -= kSmallestSize)
            lines = twoLines(elidedInTheMiddle(kind, width), room);
    }
    if (lines.size() == 1) {
        m_surface.drawText(lines[0], m_kindX, y);
    } else if (lines.size() == 2) {
        m_surface.drawText(lines[0], m_kindX, y + kUpperLine);
        m_surface.drawText(lines[1], m_kindX, y + kLowerLine);
    } else {
        m_surface.drawText(kind, m_kindX, y, room, Qt::ElideMiddle);
    }
    if (m_fontSize != kTextSize)
        setFontSize(kTextSize);
}
