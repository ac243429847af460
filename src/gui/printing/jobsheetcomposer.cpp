/*
 * Composes the job sheets printed ahead of a listing, then has PageComposer print the listing's
 * own pages after them. run first measures the field labels and the version table's columns, then
 * asks firstSheets how many sheets the table needs. It draws those sheets that fall in the
 * surface's page range, then runs a PageComposer with pagesBefore set to that count, so the
 * surface's range counts the sheets while the listing keeps its own page numbers. firstRowOn and
 * rowsOn serve both the counting and the drawing, so the two agree on which table rows land on
 * which sheet.
 */
#include "printing/jobsheetcomposer.h"

#include "drawing/pagesurface.h"
#include "listing/itemattributes.h"
#include "printing/printedlisting.h"
#include "text/localized.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

constexpr double kLeftX = 19; // as the listing's Name heading
constexpr float kHeadingSize = 14 * 0.75f;
constexpr float kTextSize = 11 * 0.75f;
constexpr double kLine = 14; // as the listing's rows
constexpr double kSheetHeading = 67;
constexpr double kFirstField = 87;
// The date and user are set apart from the totals by half a line.
constexpr int kFieldsBeforeTotals = 3;
constexpr double kTotalsGap = 7;
constexpr double kSectionGap = 26;
constexpr double kTableHeadingGap = 18;
constexpr double kColumnGap = 12;
// Room enough for the longest application's name.
constexpr double kApplicationRoom = 150;

// Whole numbers with their thousands marked, alike in every language.
QString number(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

// The baseline of field `index`; from the fourth field on, each sits half a line lower. Index 2
// gives 87 + 28 = 115; index 3 gives 87 + 42 + 7 = 136.
double fieldLine(int index)
{
    return kFirstField + kLine * index + (index >= kFieldsBeforeTotals ? kTotalsGap : 0);
}

} // namespace

JobSheetComposer::Facts JobSheetComposer::factsOf(const FileItem &folder, const JobSheet::Totals &totals)
{
    return {folder.fullPath(), ItemAttributes::dateText(QDateTime::currentSecsSinceEpoch()), JobSheet::userName(),
            totals};
}

JobSheetComposer::JobSheetComposer(PageSurface &surface, const PrintedListing &listing, const Facts &facts)
    : m_surface(surface)
    , m_listing(listing)
    , m_facts(facts)
{
    m_width = surface.width();
    m_height = surface.height();
    // Cut towards zero to a whole point, 15 in from the sheet's width: a width of 595.3 gives 580.
    m_rightEdge = double(qint64(m_width - 15));
}

double JobSheetComposer::firstRowOn(int sheet) const
{
    double section = kSheetHeading;
    // Sheet 1 holds the fields, so its table starts one section gap below the last field. On later
    // sheets it starts under the sheet heading: 67 + 18 + 3 + 16 = 104.
    if (sheet == 1)
        section = fieldLine(int(fields().size()) - 1) + kSectionGap;
    // As the listing's headings: the rule 3 points below them, the first
    // row 16 below that.
    return section + kTableHeadingGap + 3 + 16;
}

int JobSheetComposer::rowsOn(int sheet) const
{
    // Down to where the listing's last row may stand, above the footer.
    const double last = m_height - 2 * kLine;
    const double first = firstRowOn(sheet);
    // With a height of 842, last is 814; on sheet 2, (814 - 104) / 14 = 50.7, which becomes 50
    // rows plus the first, so 51. A sheet whose first row would fall below last holds none.
    return first > last ? 0 : int((last - first) / kLine) + 1;
}

int JobSheetComposer::firstSheets() const
{
    // An empty table still takes one line, for its notice, so at least one row is counted. With
    // 120 versions, 40 rows on sheet 1 and 51 on each later sheet, left goes 80, 29, -22, which
    // makes 3 sheets.
    qsizetype left = std::max<qsizetype>(1, m_facts.totals.versions.size()) - rowsOn(1);
    int sheets = 1;
    // A sheet too small for a single row of the table ends it there.
    while (left > 0 && rowsOn(2) > 0) {
        ++sheets;
        left -= rowsOn(2);
    }
    return sheets;
}

PageComposer::Result JobSheetComposer::run()
{
    m_surface.setPenWidth(1);
    m_surface.setFontName(PageSurface::kSystemFont);
    m_surface.setColor(Qt::black);

    // The columns, measured once for every sheet.
    m_surface.setFontSize(kTextSize);
    double labels = 0;
    for (const auto &[label, value] : fields())
        labels = std::max(labels, m_surface.textWidth(label));
    m_valueX = kLeftX + labels + kColumnGap;
    double applications = m_surface.textWidth(Localized::kSheetApplication());
    double counts = m_surface.textWidth(Localized::kSheetCount());
    for (const ListingExport::VersionCount &count : m_facts.totals.versions) {
        applications = std::max(applications, m_surface.textWidth(count.application));
        counts = std::max(counts, m_surface.textWidth(number(count.count)));
    }
    // The application column is capped at kApplicationRoom. The version column gets what remains
    // before the right-aligned counts, and never less than 1 point.
    m_application = {kLeftX, std::min(applications, kApplicationRoom)};
    m_version.x = m_application.x + m_application.room + kColumnGap;
    m_version.room = std::max(1.0, m_rightEdge - counts - kColumnGap - m_version.x);

    const int sheets = firstSheets();
    // Counts the table rows of every earlier sheet, drawn or not, so a sheet inside the range
    // starts at its own version.
    qsizetype row = 0;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        // Sheets before the surface's first page are neither drawn nor moved past. When the range
        // ends among the sheets, the listing is not composed.
        if (sheet > m_surface.lastPage())
            return {sheet - 1, true};
        if (sheet >= m_surface.firstPage()) {
            drawSheet(sheet, row);
            m_surface.nextPage();
        }
        row += rowsOn(sheet);
    }
    if (m_surface.lastPage() <= sheets)
        return {sheets, true};

    PageComposer::JobPages job;
    job.path = m_facts.path;
    job.pagesBefore = sheets;
    // The listing's own total, for "page n of N"; it leaves out the job sheets.
    job.pageCount = PageComposer::pageCount(m_height, m_listing.rowCount());
    const PageComposer::Result listing = PageComposer(m_surface, m_listing, job).run();
    return {sheets + listing.pages, listing.printed};
}

void JobSheetComposer::drawSheet(int sheet, qsizetype firstRow)
{
    PageComposer::drawTitle(m_surface, m_listing, m_facts.path);
    m_surface.setFontSize(kHeadingSize);
    m_surface.drawText(Localized::kJobSheet(), kLeftX, kSheetHeading);
    // drawFields returns the last field's baseline, the same line firstRowOn uses through
    // fieldLine.
    double y = sheet == 1 ? drawFields() + kSectionGap : kSheetHeading;
    if (sheet == 1) {
        m_surface.setFontSize(kHeadingSize);
        m_surface.drawText(Localized::kSheetVersions(), kLeftX, y);
    }
    y = drawTableHeadings(y + kTableHeadingGap);

    const QList<ListingExport::VersionCount> &versions = m_facts.totals.versions;
    // The notice takes the line that firstSheets reserved for an empty table.
    if (versions.isEmpty() && sheet == 1)
        m_surface.drawText(Localized::kSheetNoVersions(), kLeftX, y);
    // This sheet's slice ends at the table's end or after rowsOn(sheet) rows, whichever comes
    // first.
    const qsizetype end = std::min(versions.size(), firstRow + rowsOn(sheet));
    for (qsizetype i = firstRow; i < end; ++i, y += kLine) {
        const ListingExport::VersionCount &count = versions[i];
        m_surface.drawText(count.application, m_application.x, y, m_application.room);
        // The label as the Kind column and --summary write it.
        m_surface.drawText(count.kind, m_version.x, y, m_version.room, Qt::ElideMiddle);
        const QString text = number(count.count);
        // Right-aligned at m_rightEdge by measuring the text as it is drawn.
        m_surface.drawText(text, m_rightEdge - m_surface.textWidth(text), y);
    }
    PageComposer::drawFooterRule(m_surface, kTextSize);
}

QList<std::pair<QString, QString>> JobSheetComposer::fields() const
{
    const JobSheet::Totals &totals = m_facts.totals;
    QList<std::pair<QString, QString>> fields = {
        {Localized::kSheetFolder(), m_facts.path},
        {Localized::kSheetPrinted(), m_facts.printedAt},
        {Localized::kSheetPrintedBy(), m_facts.userName},
        {Localized::kSheetFiles(), number(totals.files)},
        {Localized::kSheetFolders(), number(totals.folders)},
        {Localized::kSheetTotalSize(),
         Localized::kSheetBytes().arg(number(qint64(totals.bytes)), ItemAttributes::sizeString(double(totals.bytes), 1))},
    };
    // Adding this line changes fields().size(), which moves the start of the table on sheet 1.
    if (totals.rowsLeftOut > 0)
        fields.append({Localized::kSheetRowsLeftOut(), number(totals.rowsLeftOut)});
    return fields;
}

double JobSheetComposer::drawFields()
{
    m_surface.setFontSize(kTextSize);
    const QList<std::pair<QString, QString>> shown = fields();
    // Values get the room from m_valueX to the right edge, and never less than 1 point.
    const double room = std::max(1.0, m_rightEdge - m_valueX);
    double y = fieldLine(0);
    for (int i = 0; i < shown.size(); ++i) {
        y = fieldLine(i);
        m_surface.drawText(shown[i].first, kLeftX, y);
        // A long path keeps its start and the folder's own name.
        m_surface.drawText(shown[i].second, m_valueX, y, room, Qt::ElideMiddle);
    }
    return y;
}

double JobSheetComposer::drawTableHeadings(double y)
{
    m_surface.setFontSize(kTextSize);
    m_surface.drawText(Localized::kSheetApplication(), m_application.x, y);
    m_surface.drawText(Localized::kSheetVersion(), m_version.x, y);
    const QString count = Localized::kSheetCount();
    m_surface.drawText(count, m_rightEdge - m_surface.textWidth(count), y);
    const double rule = y + 3;
    m_surface.drawLine(15, rule, m_rightEdge, rule);
    // The rule sits 3 below the headings and the first row 16 below the rule, the same offsets
    // firstRowOn adds.
    return rule + 16;
}
