// Page composition of the window's list on a recording surface: where the
// header, headings, rows and footer go, page breaks and ranges, the sort
// arrows, blank lines for rows whose file has gone, and the dropped folder
// that has gone; and pages composed from the listing core come out as the
// window's own: the same rows, order, depths, icons, kinds and sort arrow,
// whether the folder is listed flat, opened whole, or stopped at the row
// ceiling.
#include "listinghelpers.h"
#include "listing/listingtree.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "widgets/listbox.h"
#include "recordingdialogs.h"
#include "recordingpagesurface.h"
#include "shell/preferences.h"
#include "window/window1.h"
#include "testdir.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using Op = RecordingPageSurface::Op;

namespace {

// Names of the rows in the order they were drawn on `sheet`, with the
// baseline of each (the names are the texts drawn at size 9).
QList<Op> nameOps(const QList<Op> &sheet)
{
    // Only row names are drawn at 9 points: headings, sizes and dates use 8.25, the title 10.5,
    // and kinds 6 to 8.25, so the size alone picks out the names.
    QList<Op> names;
    for (const Op &op : RecordingPageSurface::ofKind(sheet, Op::Text)) {
        if (op.size == 9.0)
            names << op;
    }
    return names;
}

// Used by pageLayout to check that the first row sits at 73 and that each following row is exactly
// 14 points lower.
QList<double> baselines(const QList<Op> &sheet)
{
    QList<double> ys;
    for (const Op &op : nameOps(sheet))
        ys << op.y;
    return ys;
}

// The footer number is found by its exact position: x at half the width, y half of 8.25 above the
// bottom (787.875 on a 792-point Letter sheet). A sheet without a footer gives an empty string.
QString pageNumberOf(const QList<Op> &sheet, double width, double height)
{
    for (const Op &op : RecordingPageSurface::ofKind(sheet, Op::Text)) {
        if (op.x == width / 2 && op.y == height - 8.25 * 0.5)
            return op.text;
    }
    return {};
}

// Every drawing step of every sheet, one line each, so that a difference
// shows where it is.
QStringList describe(const RecordingPageSurface &surface)
{
    QStringList lines;
    const QList<QList<Op>> sheets = surface.sheets();
    for (qsizetype page = 0; page < sheets.size(); ++page) {
        for (const Op &op : sheets[page]) {
            // Pages are numbered from 1 and the op kind appears as its integer, so two surfaces
            // compare equal only if every op matches in order, text, position, fit width, size and
            // colour.
            lines << QStringLiteral("p%1 k%2 '%3' '%4' %5,%6 %7,%8 fit %9 size %10 %11")
                         .arg(page + 1)
                         .arg(int(op.kind))
                         .arg(op.text, op.shown)
                         .arg(op.x)
                         .arg(op.y)
                         .arg(op.x2)
                         .arg(op.y2)
                         .arg(op.fitWidth)
                         .arg(op.size)
                         .arg(op.color.name());
        }
    }
    return lines;
}

} // namespace

// Each slot builds its own TestDir and window, so no test depends on files or rows left by
// another.
class TestPageComposer : public QObject
{
    Q_OBJECT

private slots:
    // Preferences and recorded messages are cleared before each test, so a dialog raised in one
    // test is never counted in the next.
    void init() { Preferences::ResetToInitial(); dialogs.clear(); }

    void pageLayout_data();
    void pageLayout();
    void rowGeometry_data();
    void rowGeometry();
    void kindText_data();
    void kindText();
    void sortArrow_data();
    void sortArrow();
    void pageRange_data();
    void pageRange();
    void emptyListPrintsOnePage();
    void vanishedRowsStayBlank();
    void droppedFolderGone();
    void sameAsTheWindow_data();
    void sameAsTheWindow();

private:
    // A window listing `count` files f000, f001, … of a folder "top".
    std::unique_ptr<Window1> listing(TestDir &dir, int count)
    {
        // Names are zero-padded to three digits, so name order matches creation order (f009 before
        // f010), and a test can work out which name opens a page from the row count alone.
        dir.makeFolder(QStringLiteral("top"));
        for (int i = 0; i < count; ++i)
            dir.makeFile(QStringLiteral("top/f%1").arg(i, 3, 10, QLatin1Char('0')), "x");
        auto w = std::make_unique<Window1>();
        w->openPath(dir.filePath(QStringLiteral("top")));
        return w;
    }

    // Collects the messages the window would show. pageRange, emptyListPrintsOnePage and
    // droppedFolderGone compare these against what they expect.
    RecordingDialogs dialogs;
};

// Each row gives a sheet size, a row count and the expected break: the number of rows on page 1,
// the last baseline there, the page count and the x of the Date, Size and Kind headings.
void TestPageComposer::pageLayout_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("linesOnFirstPage");
    QTest::addColumn<double>("lastBaseline");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("dateX");
    QTest::addColumn<double>("sizeX");
    QTest::addColumn<double>("kindX");

    // 773 + 28 reaches 792 and breaks; 759 + 28 does not.
    QTest::newRow("letter") << 612.0 << 792.0 << 60 << 51 << 773.0 << 2 << 362.0 << 437.0 << 494.0;
    // 51 rows end at 73 + 50 × 14 = 773, which still fits, so this prints one page. The 52nd row
    // would start at 787, and 787 + 28 passes 792.
    QTest::newRow("letter, exactly full") << 612.0 << 792.0 << 51 << 51 << 773.0 << 1 << 362.0 << 437.0 << 494.0;
    QTest::newRow("letter, one over") << 612.0 << 792.0 << 52 << 51 << 773.0 << 2 << 362.0 << 437.0 << 494.0;
    // Landscape is 180 points wider, and every column after Name moves 180 to the right. Its 38
    // rows end at 73 + 37 × 14 = 591, and a 39th row at 605 would reach 633 > 612.
    QTest::newRow("letter landscape") << 792.0 << 612.0 << 60 << 38 << 591.0 << 2 << 542.0 << 617.0 << 674.0;
    // A4 holds 54 rows, ending at 815. A 55th row at 829 would reach 857 > 841.89, while 801 + 28
    // = 829 still fits. The columns move 17 left for a sheet 16.72 narrower.
    QTest::newRow("A4") << 595.28 << 841.89 << 60 << 54 << 815.0 << 2 << 345.0 << 420.0 << 477.0;
}

void TestPageComposer::pageLayout()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, rows);
    QFETCH(int, linesOnFirstPage);
    QFETCH(double, lastBaseline);
    QFETCH(int, pages);
    QFETCH(double, dateX);
    QFETCH(double, sizeX);
    QFETCH(double, kindX);

    TestDir dir;
    auto w = listing(dir, rows);
    RecordingPageSurface surface(width, height);
    w->MakePages(surface);

    const QList<QList<Op>> sheets = surface.sheets();
    QCOMPARE(sheets.size(), pages);
    // No Erase ops appear when the whole listing is printed.
    QCOMPARE(surface.ofKind(Op::Erase).size(), 0);

    const QList<double> ys = baselines(sheets[0]);
    QCOMPARE(ys.size(), linesOnFirstPage);
    QCOMPARE(ys.first(), 73.0);
    QCOMPARE(ys.last(), lastBaseline);
    for (int i = 1; i < ys.size(); ++i)
        QCOMPARE(ys[i] - ys[i - 1], 14.0);
    if (pages > 1) {
        const QList<Op> next = nameOps(sheets[1]);
        QCOMPARE(next.first().y, 73.0);
        // Page 2 opens with the file whose index equals the row count of page 1, e.g. f051 on
        // Letter.
        QCOMPARE(next.first().text, QStringLiteral("f%1").arg(linesOnFirstPage, 3, 10, QLatin1Char('0')));
        QCOMPARE(next.size(), rows - linesOnFirstPage);
    }

    // The right end of each rule is width − 15 truncated to a whole point: 597 on Letter, 580 on
    // A4 (580.28 cut down).
    const double rightEdge = double(qint64(width - 15));
    for (int page = 0; page < pages; ++page) {
        const QList<Op> &sheet = sheets[page];
        // Header: icon, title, rule, headings, rule.
        const QList<Op> icons = RecordingPageSurface::ofKind(sheet, Op::Icon);
        QCOMPARE(icons.first().size, 24.0);
        QCOMPARE(QPointF(icons.first().x, icons.first().y), QPointF(19, 15));
        const Op title = RecordingPageSurface::textOp(sheet, QStringLiteral("top"));
        QCOMPARE(QPointF(title.x, title.y), QPointF(47.5, 30));
        QCOMPARE(title.size, 10.5);
        const QList<Op> lines = RecordingPageSurface::ofKind(sheet, Op::Line);
        // Every page has exactly three rules: two under the title at 45 and 57, and one above the
        // footer at height − 14.85 (777.15 on Letter).
        QCOMPARE(lines.size(), 3);
        QCOMPARE(QLineF(lines[0].x, lines[0].y, lines[0].x2, lines[0].y2), QLineF(15, 45, rightEdge, 45));
        QCOMPARE(QLineF(lines[1].x, lines[1].y, lines[1].x2, lines[1].y2), QLineF(15, 57, rightEdge, 57));
        QCOMPARE(QLineF(lines[2].x, lines[2].y, lines[2].x2, lines[2].y2),
                 QLineF(15, height - 14.85, rightEdge, height - 14.85));
        const QList<std::pair<QString, double>> headings = {
            {QStringLiteral("Name"), 19}, {QStringLiteral("Date Modified"), dateX}, {QStringLiteral("Size"), sizeX},
            {QStringLiteral("Kind"), kindX}};
        for (const auto &[text, x] : headings) {
            const Op heading = RecordingPageSurface::textOp(sheet, text);
            QCOMPARE(QPointF(heading.x, heading.y), QPointF(x, 54));
            QCOMPARE(heading.size, 8.25);
        }
        // Footer: the page number starts at the middle of the page.
        QCOMPARE(pageNumberOf(sheet, width, height), QString::number(page + 1));
        // Each row's date and kind stand in their columns.
        const Op firstName = nameOps(sheet).first();
        // The date and kind strings are read from the window's own list for the row named first on
        // this sheet, so the sheet is searched for exactly the text the window shows.
        const int row = ListingHelpers::rowNamed(*w, firstName.text);
        const Op date = RecordingPageSurface::textOp(sheet, w->ListBox1()->cellText(row, ListingModel::DateColumn));
        QCOMPARE(QPointF(date.x, date.y), QPointF(dateX, 73));
        const Op kind = RecordingPageSurface::textOp(sheet, w->ListBox1()->cellText(row, ListingModel::KindColumn));
        QCOMPARE(QPointF(kind.x, kind.y), QPointF(kindX, 73));
    }
}

// At each depth, the triangle sits 12 left of the icon and the name 15 right of it. Depth 2 is 10
// further right than depth 1; depth 3 is 9 further right than depth 2.
void TestPageComposer::rowGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("triangle"); // empty: none
    QTest::addColumn<double>("triangleX");
    QTest::addColumn<double>("iconX");
    QTest::addColumn<double>("nameX");
    QTest::addColumn<double>("sizeRight"); // where the size text ends

    // Sizes end at 437 + 52, the "--" of folders 5 points further left.
    QTest::newRow("file, depth 1") << "file.bin" << "" << 0.0 << 26.0 << 41.0 << 489.0;
    // Folders end their "--" at 484 where a file's size ends at 489, so the size column is
    // right-aligned with two different right edges.
    QTest::newRow("open folder, depth 1") << "sub" << "ArrowDown" << 14.0 << 26.0 << 41.0 << 484.0;
    QTest::newRow("closed folder, depth 2") << "closed" << "ArrowLeft" << 24.0 << 36.0 << 51.0 << 484.0;
    QTest::newRow("open folder, depth 2") << "inner" << "ArrowDown" << 24.0 << 36.0 << 51.0 << 484.0;
    QTest::newRow("file, depth 3") << "deep.txt" << "" << 0.0 << 45.0 << 60.0 << 489.0;
}

void TestPageComposer::rowGeometry()
{
    QFETCH(QString, name);
    QFETCH(QString, triangle);
    QFETCH(double, triangleX);
    QFETCH(double, iconX);
    QFETCH(double, nameX);
    QFETCH(double, sizeRight);

    TestDir dir;
    // This builds a tree with a file at depth 1, the folder sub with an open folder inner and a
    // closed folder closed, and deep.txt at depth 3.
    dir.makeFileOfSize(QStringLiteral("top/file.bin"), 1500);
    dir.makeFile(QStringLiteral("top/sub/inner/deep.txt"), "deep");
    dir.makeFile(QStringLiteral("top/sub/closed/x.txt"), "x");
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    // sub must be expanded first, because inner only becomes a row once sub is open.
    w.ListBox1()->setRowExpanded(ListingHelpers::rowNamed(w, QStringLiteral("sub")), true);
    w.ListBox1()->setRowExpanded(ListingHelpers::rowNamed(w, QStringLiteral("inner")), true);
    const int row = ListingHelpers::rowNamed(w, name);
    QVERIFY(row >= 0);

    RecordingPageSurface surface(612, 792);
    w.MakePages(surface);
    // ops holds every operation of every sheet in drawing order; this listing fits on one Letter
    // page.
    const QList<Op> &ops = surface.ops;

    // The first 9-point text with this name is taken as the row's name; the names in this tree do
    // not repeat.
    const auto nameAt = std::find_if(ops.begin(), ops.end(), [&](const Op &op) {
        return op.kind == Op::Text && op.text == name && op.size == 9.0;
    });
    QVERIFY(nameAt != ops.end());
    const double y = nameAt->y;
    QCOMPARE(nameAt->x, nameX);

    // The row's own operations: from its triangle or icon to its kind.
    QList<Op> rowOps;
    for (const Op &op : ops) {
        // The icon and the triangle of a row share a top 9 above the name's baseline, e.g. 64 for
        // a name at 73. This also keeps ops of other rows out of rowOps.
        if ((op.kind == Op::Icon || op.kind == Op::Vector) && op.y == y - 9)
            rowOps << op;
    }
    const QList<Op> icons = RecordingPageSurface::ofKind(rowOps, Op::Icon);
    QCOMPARE(icons.size(), 1);
    QCOMPARE(icons.first().x, iconX);
    QCOMPARE(icons.first().size, 12.0);
    const QList<Op> triangles = RecordingPageSurface::ofKind(rowOps, Op::Vector);
    if (triangle.isEmpty()) {
        QVERIFY(triangles.isEmpty());
    } else {
        QCOMPARE(triangles.size(), 1);
        QCOMPARE(triangles.first().text, triangle);
        QCOMPARE(triangles.first().x, triangleX);
        // The triangle is drawn in grey, so the colour must be set back to black before the name
        // is drawn.
        QCOMPARE(triangles.first().color, QColor(0x66, 0x66, 0x66));
        // The name after it is black again.
        QCOMPARE(nameAt->color, QColor(Qt::black));
    }

    const QString sizeText = w.ListBox1()->cellText(row, ListingModel::SizeColumn);
    // In these rows, the size column shows "--" exactly when the row has a triangle, i.e. for
    // folders.
    QCOMPARE(sizeText == QLatin1String("--"), !triangle.isEmpty());
    // The search starts at the name and requires the same baseline, so a size text belonging to
    // another row is not matched.
    const auto sizeAt = std::find_if(nameAt, ops.end(), [&](const Op &op) {
        return op.kind == Op::Text && op.text == sizeText && op.y == y;
    });
    QVERIFY(sizeAt != ops.end());
    QCOMPARE(sizeAt->size, 8.25);
    // Measured at the size it is drawn at.
    QCOMPARE(sizeAt->x + PointFont(PageSurface::kSystemFont, 8.25).width(sizeText), sizeRight);
}

void TestPageComposer::kindText_data()
{
    QTest::addColumn<QString>("kind");
    // Rows starting with "Illustrator" (in any case) and holding a slash start from 6.
    // "Illustrator 2020" has no slash and "Adobe Illustrator/CC" does not start with it, so both
    // start from 8.25.
    QTest::addColumn<double>("largest"); // the size it starts from
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shortened");

    QTest::newRow("plain") << "Plain Text Document" << 8.25 << 1 << false;
    QTest::newRow("smaller to fit") << "PDF from InDesign 2024 (19.0)" << 8.25 << 1 << false;
    QTest::newRow("two lines") << "TIFF from Photoshop CC 2019 (20.0) Macintosh" << 8.25 << 2 << false;
    QTest::newRow("300 points") << QString(QStringLiteral("Extraordinarily Long Kind Text ")).repeated(3) << 8.25 << 2
                                << true;
    QTest::newRow("one long word") << QString(60, QLatin1Char('W')) << 8.25 << 2 << true;
    QTest::newRow("Illustrator with a slash") << "Illustrator 2020 / CC 24" << 6.0 << 1 << false;
    QTest::newRow("lower case") << "illustrator cs6/cc" << 6.0 << 1 << false;
    QTest::newRow("upper case") << "ILLUSTRATOR 10/CS" << 6.0 << 1 << false;
    QTest::newRow("no slash") << "Illustrator 2020" << 8.25 << 1 << false;
    QTest::newRow("not at the start") << "Adobe Illustrator/CC" << 8.25 << 1 << false;
}

// A kind is drawn whole at the largest size from 8.25 (6 for Illustrator
// versions with a slash) down to 6, in quarter points, at which it fits what
// is left before the right edge (597 - 494 = 103 points, less than the
// column's 168 on any sheet); at 6 in two lines within its row; and only
// when those do not hold it, shortened in the middle to what they hold.
void TestPageComposer::kindText()
{
    QFETCH(QString, kind);
    QFETCH(double, largest);
    QFETCH(int, lines);
    QFETCH(bool, shortened);
    // The room is 597 − 494: the right edge minus the Kind column's x on Letter.
    constexpr double room = 103;

    TestDir dir;
    auto w = listing(dir, 2);
    // Changing the model's kind text for row 0 lets each case draw any string without a file of
    // that kind.
    w->ListBox1()->listModel()->setText(0, ListingModel::KindColumn, kind);
    RecordingPageSurface surface(612, 792);
    w->MakePages(surface);

    // The texts drawn in the Kind column on the first row's line.
    QList<Op> drawn;
    qsizetype last = -1;
    for (qsizetype i = 0; i < surface.ops.size(); ++i) {
        const Op &op = surface.ops[i];
        // Kind texts of the first row are at x 494 with baselines near 73: the single line at 73,
        // or two lines at 68 and 75. The range 60–80 excludes the headings at 54 and the next row
        // at 87. last keeps the index of the last one found.
        if (op.kind == Op::Text && op.x == 494 && op.y > 60 && op.y < 80) {
            drawn << op;
            last = i;
        }
    }
    QCOMPARE(drawn.size(), lines);
    auto widthAt = [](double size, const QString &text) { return PointFont(PageSurface::kSystemFont, size).width(text); };
    for (const Op &op : drawn) {
        // What is shown equals what was passed, so any shortening comes from the composer's own
        // text rather than from the surface fitting it.
        QCOMPARE(op.shown, op.text);
        QVERIFY(widthAt(op.size, op.text) <= room);
    }
    if (lines == 1) {
        QCOMPARE(QPointF(drawn[0].x, drawn[0].y), QPointF(494, 73));
        QCOMPARE(drawn[0].text, kind);
        // The largest size that fits, by quarter points.
        double expected = largest;
        // This repeats the composer's search: start at the largest size and step down by 0.25
        // until the text fits in 103 or the size reaches 6. A kind too wide at 8.25 but fitting at
        // 7.5 steps 8.0, 7.75, 7.5 and stops.
        while (expected > 6 && widthAt(expected, kind) > room)
            expected -= 0.25;
        QCOMPARE(drawn[0].size, expected);
        if (drawn[0].size < largest)
            QVERIFY(widthAt(drawn[0].size + 0.25, kind) > room);
        return;
    }
    // Two lines are used only when even 6 points cannot hold the kind on one line.
    QVERIFY(widthAt(6, kind) > room);
    QCOMPARE(drawn[0].y, 73 - 5.0);
    QCOMPARE(drawn[1].y, 73 + 2.0);
    QCOMPARE(drawn[0].size, 6.0);
    QCOMPARE(drawn[1].size, 6.0);
    // Joining the two lines with one space gives back the kind when it was split at a space.
    const QString both = drawn[0].text + QLatin1Char(' ') + drawn[1].text;
    if (!shortened) {
        QCOMPARE(both, kind);
    } else {
        // Its start and its end stay, as much as the two lines hold.
        QString joined = both;
        // Spaces are removed before comparing because the split and the shortening may drop spaces
        // next to the break or the ellipsis. What must hold is one U+2026, a kept start, a kept
        // end, and more than 20 characters in all.
        joined.remove(QLatin1Char(' '));
        QString whole = kind;
        whole.remove(QLatin1Char(' '));
        QCOMPARE(joined.count(QChar(0x2026)), 1);
        QVERIFY2(whole.startsWith(joined.section(QChar(0x2026), 0, 0)) && whole.endsWith(joined.section(QChar(0x2026), 1))
                     && joined.size() > 20,
                 qPrintable(both));
    }
    // The size after the kind is back to 8.25 for what follows.
    const auto nextSize = std::find_if(surface.ops.begin() + last, surface.ops.end(),
                                       [](const Op &op) { return op.kind == Op::FontSize; });
    QVERIFY(nextSize != surface.ops.end());
    QCOMPARE(nextSize->size, 8.25);
}

void TestPageComposer::sortArrow_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("arrow"); // empty: none
    QTest::addColumn<QString>("heading");
    QTest::addColumn<double>("headingX");

    // direction is cast to ListBox::SortDirection: 1 for the ascending rows, −1 for the descending
    // ones, and 0 for the unsorted row, which expects no arrow.
    QTest::newRow("name ascending") << 0 << 1 << "SortUp" << "Name" << 19.0;
    QTest::newRow("date descending") << 1 << -1 << "SortDown" << "Date Modified" << 362.0;
    QTest::newRow("size descending") << 2 << -1 << "SortDown" << "Size" << 437.0;
    QTest::newRow("kind ascending") << 3 << 1 << "SortUp" << "Kind" << 494.0;
    QTest::newRow("unsorted") << 2 << 0 << "" << "Size" << 437.0;
}

void TestPageComposer::sortArrow()
{
    QFETCH(int, column);
    QFETCH(int, direction);
    QFETCH(QString, arrow);
    QFETCH(QString, heading);
    QFETCH(double, headingX);

    TestDir dir;
    auto w = listing(dir, 3);
    w->ListBox1()->setSortColumn(column);
    w->ListBox1()->setColumnSortDirection(column, ListBox::SortDirection(direction));
    RecordingPageSurface surface(612, 792);
    w->MakePages(surface);

    QList<Op> arrows;
    // Row triangles are Vector ops too, so only vectors whose name starts with "Sort" count as
    // sort arrows.
    for (const Op &op : surface.ofKind(Op::Vector)) {
        if (op.text.startsWith(QLatin1String("Sort")))
            arrows << op;
    }
    if (arrow.isEmpty()) {
        QVERIFY(arrows.isEmpty());
        return;
    }
    QCOMPARE(arrows.size(), 1);
    QCOMPARE(arrows.first().text, arrow);
    // Right of the heading by its width at size 11, its top 8 above the
    // headings' baseline.
    QCOMPARE(arrows.first().x, headingX + PageComposer::StringsWidth(heading, 11));
    QCOMPARE(arrows.first().y, 46.0);
    // The width at 11 points is larger than the surface's own measure of the heading, so the arrow
    // is placed clear of the heading's text.
    QVERIFY(PageComposer::StringsWidth(heading, 11) > surface.textWidth(heading));
}

void TestPageComposer::pageRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("pageNumbers"); // of the sheets that come out
    QTest::addColumn<int>("erased");
    QTest::addColumn<QString>("message");

    const int all = PageSurface::kNoLastPage;
    // 120 rows: 51 + 51 + 18 on a Letter sheet.
    QTest::newRow("all") << 1 << all << QStringList{"1", "2", "3"} << 0 << "";
    QTest::newRow("2 to 2") << 2 << 2 << QStringList{"2"} << 1 << "";
    QTest::newRow("1 to 1") << 1 << 1 << QStringList{"1"} << 0 << "";
    QTest::newRow("2 to the end") << 2 << all << QStringList{"2", "3"} << 1 << "";
    QTest::newRow("3 to 3") << 3 << 3 << QStringList{"3"} << 2 << "";
    // Asking for pages 5 to 6 erases all three pages and shows a message naming the last page of
    // the listing.
    QTest::newRow("beyond the last page") << 5 << 6 << QStringList{} << 3
                                          << "Nothing was printed: the listing ends on page 3.";
}

void TestPageComposer::pageRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, pageNumbers);
    QFETCH(int, erased);
    QFETCH(QString, message);

    TestDir dir;
    auto w = listing(dir, 120);
    // The surface is given the requested first and last page.
    RecordingPageSurface surface(612, 792, first, last);
    w->MakePages(surface);

    const QList<QList<Op>> sheets = surface.sheets();
    QStringList numbers;
    for (const QList<Op> &sheet : sheets)
        numbers << pageNumberOf(sheet, 612, 792);
    QCOMPARE(numbers, pageNumbers);
    QCOMPARE(surface.ofKind(Op::Erase).size(), erased);
    // There is one NextPage for each sheet after the first, and none when no sheet comes out.
    QCOMPARE(surface.ofKind(Op::NextPage).size(), qMax(0, int(pageNumbers.size()) - 1));
    QCOMPARE(dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});

    // Each sheet holds the rows of its page and no others.
    for (const QList<Op> &sheet : sheets) {
        const int page = pageNumberOf(sheet, 612, 792).toInt();
        const QList<Op> names = nameOps(sheet);
        // A sheet numbered p starts with file (p − 1) × 51: f051 on page 2, f102 on page 3,
        // leaving 120 − 102 = 18 rows there.
        QCOMPARE(names.first().text, QStringLiteral("f%1").arg((page - 1) * 51, 3, 10, QLatin1Char('0')));
        QCOMPARE(names.size(), page < 3 ? 51 : 18);
    }
}

void TestPageComposer::emptyListPrintsOnePage()
{
    TestDir dir;
    auto w = listing(dir, 0);
    // The folder stays the dropped item even though it holds no files.
    QVERIFY(!w->DropedItem().isNull());
    RecordingPageSurface surface(612, 792);
    w->MakePages(surface);

    const QList<QList<Op>> sheets = surface.sheets();
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(pageNumberOf(sheets[0], 612, 792), QStringLiteral("1"));
    QVERIFY(nameOps(sheets[0]).isEmpty());
    // The empty list still gets a full header and footer: one icon (the header's) and all three
    // rules.
    QCOMPARE(RecordingPageSurface::ofKind(sheets[0], Op::Icon).size(), 1); // the header's
    QCOMPARE(RecordingPageSurface::ofKind(sheets[0], Op::Line).size(), 3);
    QVERIFY(dialogs.messages.isEmpty());
}

void TestPageComposer::vanishedRowsStayBlank()
{
    TestDir dir;
    auto w = listing(dir, 60);
    for (int i = 0; i < 10; ++i)
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/f%1").arg(i, 3, 10, QLatin1Char('0')))));
    RecordingPageSurface surface(612, 792);
    w->MakePages(surface);

    const QList<QList<Op>> sheets = surface.sheets();
    QCOMPARE(sheets.size(), 2);
    // Ten blank lines of 14 points, then f010; the blank lines still count
    // towards the break, so f051 opens page 2.
    const QList<Op> first = nameOps(sheets[0]);
    QCOMPARE(first.first().text, QStringLiteral("f010"));
    // f010 lands at 73 + 10 × 14 = 213, below the ten blank lines.
    QCOMPARE(first.first().y, 73.0 + 10 * 14);
    QCOMPARE(first.last().text, QStringLiteral("f050"));
    QCOMPARE(first.size(), 41);
    // One icon is for the header and 41 are for the rows that still exist; blank lines have no
    // icon.
    QCOMPARE(RecordingPageSurface::ofKind(sheets[0], Op::Icon).size(), 1 + 41);
    QCOMPARE(nameOps(sheets[1]).first().text, QStringLiteral("f051"));
    QCOMPARE(nameOps(sheets[1]).first().y, 73.0);
}

void TestPageComposer::droppedFolderGone()
{
    TestDir dir;
    auto w = listing(dir, 3);
    QVERIFY(w->ButtonPrint()->isEnabled());
    // The folder is renamed after it was listed, so the window's dropped item now points at a path
    // that does not exist.
    QVERIFY(QDir(dir.path()).rename(QStringLiteral("top"), QStringLiteral("moved")));

    RecordingPageSurface surface(612, 792);
    w->MakePages(surface);
    // When the folder is gone, a message names it in curly quotes and nothing is drawn. The print
    // button is turned off and the list is emptied, so a second print cannot be attempted.
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("\u201Ctop\u201D is not found.")});
    QVERIFY(surface.ops.isEmpty());
    QVERIFY(!w->ButtonPrint()->isEnabled());
    QCOMPARE(w->ListBox1()->rowCount(), 0);
}

void TestPageComposer::sameAsTheWindow_data()
{
    // Besides its files, each subfolder gets a deeper/inner.svg, so an expanded listing reaches
    // depth 3.
    QTest::addColumn<QList<int>>("folderSizes"); // files per subfolder
    QTest::addColumn<bool>("expandAll");
    QTest::addColumn<bool>("landscape");

    QTest::newRow("flat") << QList<int>{3, 0, 12} << false << false;
    QTest::newRow("expanded, several pages") << QList<int>{40, 0, 75} << true << false;
    QTest::newRow("expanded, landscape") << QList<int>{20, 30} << true << true;
    QTest::newRow("stopped at the ceiling") << QList<int>{100, 480} << true << false;
    QTest::newRow("later opening refused") << QList<int>{200, 200, 200, 10} << true << false;
}

void TestPageComposer::sameAsTheWindow()
{
    QFETCH(QList<int>, folderSizes);
    QFETCH(bool, expandAll);
    QFETCH(bool, landscape);

    TestDir dir;
    // Both paths list the same folder, so however the window treats the numbered names, the dotted
    // name, the .app folder and the mismatched contents, the listing core must treat them the same
    // way.
    dir.makeFileOfSize(QStringLiteral("top/Report 10.txt"), 1250);
    dir.makeFileOfSize(QStringLiteral("top/Report 9.pdf"), 40000);
    dir.makeFile(QStringLiteral("top/cover.indd"), "not really a document");
    dir.makeFile(QStringLiteral("top/.dotted"));
    dir.makeFile(QStringLiteral("top/Tool.app/Contents/x"));
    for (int f = 0; f < folderSizes.size(); ++f) {
        dir.makeFolder(QStringLiteral("top/folder%1").arg(f));
        for (int i = 0; i < folderSizes[f]; ++i)
            dir.makeFile(QStringLiteral("top/folder%1/file%2.txt").arg(f).arg(i));
        dir.makeFile(QStringLiteral("top/folder%1/deeper/inner.svg").arg(f));
    }
    const FileItem top = dir.item(QStringLiteral("top"));
    const double width = landscape ? 792 : 612;
    const double height = landscape ? 612 : 792;

    Window1 window;
    // The window receives the folder as a drop, as a user would give it. Expand all is applied
    // only in the cases that open the whole folder.
    window.Event_DropObject({top});
    if (expandAll)
        window._ViewExpandAll_Action();
    ListingHelpers::waitForKinds(window);
    RecordingPageSurface fromWindow(width, height);
    window.MakePages(fromWindow);

    // The tree is built from the same folder with the same expand choice and the window's listing
    // options, so any difference in the pages comes from composition.
    const std::unique_ptr<ListingTree> tree = TreeListing::listDropped(top, expandAll, Window1::listingOptions());
    QVERIFY(tree);
    const TreeListing listing(*tree);
    QCOMPARE(listing.title(), QStringLiteral("top"));
    RecordingPageSurface fromTree(width, height);
    // PageComposer is run directly on the tree's listing, with no window involved. printed must be
    // true for the comparison to mean anything.
    const PageComposer::Result result = PageComposer(fromTree, listing).run();
    QVERIFY(result.printed);

    // The window must have drawn icons, so the comparison cannot pass on two empty surfaces.
    QVERIFY(!fromWindow.ofKind(Op::Icon).isEmpty());
    QCOMPARE(describe(fromTree), describe(fromWindow));
}

QTEST_MAIN(TestPageComposer)
#include "tst_pagecomposer.moc"
