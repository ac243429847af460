// The hierarchical list control: rows that open and close through one pair of
// signals whoever triggers them, children filled in while an opening is
// handled, sorting through the row-comparison callback, and column widths.
#include "widgets/listbox.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

namespace {

// Top-level rows have depth 1 and get no indent; each deeper level adds two spaces, so a depth-3
// row reads "    deep".
QStringList outline(const ListBox &list)
{
    QStringList lines;
    for (int i = 0; i < list.rowCount(); ++i)
        lines << QString(2 * (list.listModel()->depthOf(i) - 1), QLatin1Char(' ')) + list.cellText(i, 0);
    return lines;
}

// Adds a row as the listing does: under the row whose opening is being
// handled, if any, else at the end of the top level. Returns its row.
int addRow(ListBox &list, const QString &text, bool folder = false)
{
    // The returned value is a flat row index, counted over every visible row at every depth.
    return list.listModel()->addRow(list.openingRow(), text, folder);
}

// Returns the first row whose column-0 text matches, or -1. Tests use it because sorting and
// opening move rows.
int rowOf(const ListBox &list, const QString &text)
{
    for (int i = 0; i < list.rowCount(); ++i) {
        if (list.cellText(i, 0) == text)
            return i;
    }
    return -1;
}

// Fills a folder row the way the listing does: names ending in "/" become
// folder rows. The children of each name are looked up in `tree`.
class Filler : public QObject
{
public:
    // Children are added inside the rowExpanded handler itself, so they go under the row being
    // opened. lastAdded keeps the flat index of the last child added.
    Filler(ListBox *list, QHash<QString, QStringList> tree)
        : m_list(list)
        , m_tree(std::move(tree))
    {
        connect(list, &ListBox::rowExpanded, this, [this](int row) {
            const QString name = m_list->cellText(row, 0);
            opened << name;
            for (const QString &child : m_tree.value(name)) {
                lastAdded = addRow(*m_list, child, child.endsWith(QLatin1Char('/')));
            }
        });
        // The row count is taken while the signal is delivered, so a test can tell whether the
        // closed row's descendants were already removed.
        connect(list, &ListBox::rowCollapsed, this, [this](int row) {
            closed << m_list->cellText(row, 0);
            rowsWhenClosed << m_list->rowCount();
        });
    }

    QStringList opened;
    QStringList closed;
    QList<int> rowsWhenClosed;
    int lastAdded = -1;

private:
    ListBox *m_list;
    QHash<QString, QStringList> m_tree;
};

// Orders column 0 by text and column 2 by the length tag, and records every
// pair it was asked about.
struct RecordingComparison {
    ListBox *list;
    QList<QPair<int, int>> *pairs;
    QList<int> *columns;

    // The result is negative, zero or positive. Column 2 compares its tags as unsigned numbers, so
    // 10 sorts before 20 and 30. The call always returns true to say it made the decision. Every
    // pair and column asked about is logged for the tests to inspect.
    bool operator()(int a, int b, int column, qint64 &result) const
    {
        pairs->append({a, b});
        columns->append(column);
        if (column == 2) {
            const quint64 la = list->cellTag(a, 2).toULongLong();
            const quint64 lb = list->cellTag(b, 2).toULongLong();
            result = la < lb ? -1 : (la > lb ? 1 : 0);
        } else {
            result = QString::compare(list->cellText(a, column), list->cellText(b, column));
        }
        return true;
    }
};

// Clicks the middle of the section's visible span at half the header height, e.g. x 100 for a
// section at 0 that is 200 wide.
void clickHeader(ListBox &list, int column)
{
    QHeaderView *h = list.header();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestListBox : public QObject
{
    Q_OBJECT

private slots:
    void rowsAddedWhileOpeningBecomeChildren();
    void rowsAddedAfterASortInsideTheOpeningStayChildren();
    void closingRemovesDescendantsBeforeRowCollapsed();
    void reopenedRowIsFilledAfresh();
    void setRowExpandedRaisesTheSameSignals();
    void openRowWithNothingUnderItStaysOpen();
    void arrowKeysOpenAndCloseFolderRows();
    void modelStaysConsistentWhileOpeningAndClosing();
    void headerClickSortsAndSecondClickReverses();
    void sortComparesSiblingsOnlyAndKeepsChildrenUnderParents();
    void sortWithoutColumnOrCallbackLeavesOrder();
    void columnWidths_data();
    void columnWidths();
    void starColumnFollowsTheWidgetWidth();
    void userResizeIsReflectedInColumnWidths();
    void removeAllRowsEmptiesTheList();
};

// Opening A/ puts A1/ and A2 at rows 1 and 2 and pushes b to row 3. Opening A1/ then adds deep at
// row 2 again, so lastAdded stays 2.
void TestListBox::rowsAddedWhileOpeningBecomeChildren()
{
    ListBox list;
    Filler filler(&list, {{"A/", {"A1/", "A2"}}, {"A1/", {"deep"}}});
    addRow(list, QStringLiteral("A/"), true);
    QCOMPARE(addRow(list, QStringLiteral("b")), 1);

    list.setRowExpanded(0, true);
    QCOMPARE(outline(list), (QStringList{"A/", "  A1/", "  A2", "b"}));
    QCOMPARE(filler.lastAdded, 2);
    QVERIFY(list.isRowExpanded(0));
    // Whether a row can open follows the folder flag given to addRow, here taken from the trailing
    // slash.
    QVERIFY(list.isExpandableRow(1));
    QVERIFY(!list.isExpandableRow(2));

    list.setRowExpanded(1, true);
    QCOMPARE(outline(list), (QStringList{"A/", "  A1/", "    deep", "  A2", "b"}));
    QCOMPARE(filler.lastAdded, 2);

    // Outside an opening, rows go to the end of the top level.
    QCOMPARE(addRow(list, QStringLiteral("c")), 5);
    QCOMPARE(outline(list).last(), QStringLiteral("c"));
    QCOMPARE(list.rowCount(), 6);
    QCOMPARE(list.lastRowIndex(), 5);
}

// Starting rows: z/ 0, b 1, a/ 2. While z/ is opening, z2 is added under it and the sort moves z/
// to row 2. z1 must still follow z/, landing at flat row 4.
void TestListBox::rowsAddedAfterASortInsideTheOpeningStayChildren()
{
    // The opened row moves while its opening is handled; the rows added
    // after that must still follow it, not whatever row took its old place.
    ListBox list;
    QList<QPair<int, int>> pairs;
    QList<int> columns;
    // A comparison callback and a sort column are both needed for the sort() in the handler to
    // reorder anything.
    list.setRowComparison(RecordingComparison{&list, &pairs, &columns});
    list.setSortColumn(0);
    int lastAdded = -1;
    connect(&list, &ListBox::rowExpanded, &list, [&list, &lastAdded](int) {
        addRow(list, QStringLiteral("z2"));
        list.sort();
        lastAdded = addRow(list, QStringLiteral("z1"));
    });
    addRow(list, QStringLiteral("z/"), true);
    addRow(list, QStringLiteral("b"));
    addRow(list, QStringLiteral("a/"), true);

    list.setRowExpanded(0, true);
    // z2 stays ahead of z1 because z1 was added after the sort and nothing sorts again.
    QCOMPARE(outline(list), (QStringList{"a/", "b", "z/", "  z2", "  z1"}));
    QCOMPARE(lastAdded, 4);
    QVERIFY(list.isRowExpanded(2));

    // Once the opening is over, rows go to the top level again.
    addRow(list, QStringLiteral("c"));
    QCOMPARE(outline(list).last(), QStringLiteral("c"));
}

// After both openings the rows are A/, A1/, deep, A2, b: five in all.
void TestListBox::closingRemovesDescendantsBeforeRowCollapsed()
{
    ListBox list;
    Filler filler(&list, {{"A/", {"A1/", "A2"}}, {"A1/", {"deep"}}});
    addRow(list, QStringLiteral("A/"), true);
    addRow(list, QStringLiteral("b"));
    list.setRowExpanded(0, true);
    list.setRowExpanded(1, true);
    QCOMPARE(list.rowCount(), 5);
    // The tag goes on A2 at row 3. It must vanish with its row rather than survive at row 3 or
    // pass to the row that takes its index.
    list.setCellTag(3, 0, QVariant::fromValue(FileItem::fromPath(QStringLiteral("/"))));
    QVERIFY(list.cellTag(3, 0).isValid());

    list.setRowExpanded(0, false);

    // Only the closed row itself is reported; its open child goes silently
    // with it, and the rows were already gone when the signal came.
    QCOMPARE(filler.closed, QStringList{"A/"});
    // Only A/ and b remain when rowCollapsed arrives, so the count seen is 2.
    QCOMPARE(filler.rowsWhenClosed, QList<int>{2});
    QCOMPARE(outline(list), (QStringList{"A/", "b"}));
    QVERIFY(!list.isRowExpanded(0));
    QVERIFY(!list.cellTag(1, 0).isValid());
    QVERIFY(!list.cellTag(3, 0).isValid());
}

// Reopening rebuilds A/'s children from nothing. A1/ is not reported as opened again and comes
// back closed, even though it was open before A/ closed.
void TestListBox::reopenedRowIsFilledAfresh()
{
    ListBox list;
    Filler filler(&list, {{"A/", {"A1/", "A2"}}, {"A1/", {"deep"}}});
    addRow(list, QStringLiteral("A/"), true);
    list.setRowExpanded(0, true);
    list.setRowExpanded(1, true);
    list.setRowExpanded(0, false);
    list.setRowExpanded(0, true);

    QCOMPARE(filler.opened, (QStringList{"A/", "A1/", "A/"}));
    QCOMPARE(outline(list), (QStringList{"A/", "  A1/", "  A2"}));
    QVERIFY(list.isRowExpanded(0));
    QVERIFY(!list.isRowExpanded(1));
}

// Programmatic opening and closing go through the same signals as the user would trigger. Repeats,
// plain rows and an out-of-range index (7) must emit nothing.
void TestListBox::setRowExpandedRaisesTheSameSignals()
{
    ListBox list;
    addRow(list, QStringLiteral("folder"), true);
    addRow(list, QStringLiteral("file"));
    QSignalSpy expanded(&list, &ListBox::rowExpanded);
    QSignalSpy collapsed(&list, &ListBox::rowCollapsed);

    list.setRowExpanded(0, true);
    list.setRowExpanded(0, true); // already open: no second opening
    QCOMPARE(expanded.size(), 1);
    QCOMPARE(expanded.at(0).at(0).toInt(), 0);

    list.setRowExpanded(1, true); // a plain row never opens
    QCOMPARE(expanded.size(), 1);
    QVERIFY(!list.isRowExpanded(1));

    list.setRowExpanded(0, false);
    list.setRowExpanded(0, false);
    QCOMPARE(collapsed.size(), 1);
    QCOMPARE(collapsed.at(0).at(0).toInt(), 0);

    list.setRowExpanded(7, true); // no such row
    QCOMPARE(expanded.size(), 1);
}

// A folder row whose opening adds no children must keep its open state once the view lays itself
// out again.
void TestListBox::openRowWithNothingUnderItStaysOpen()
{
    ListBox list;
    Filler filler(&list, {{"full/", {"x", "y"}}});
    addRow(list, QStringLiteral("empty/"), true);
    addRow(list, QStringLiteral("full/"), true);
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    list.setRowExpanded(0, true);
    list.setRowExpanded(1, true);
    QCoreApplication::processEvents(); // let the view lay itself out again
    QVERIFY(list.isRowExpanded(0));
    QVERIFY(list.isRowExpanded(1));
    // Rows: empty/, full/, x, y.
    QCOMPARE(list.rowCount(), 4);

    // Closing the other row must not disturb it either.
    list.setRowExpanded(1, false);
    QCoreApplication::processEvents();
    QVERIFY(list.isRowExpanded(0));
    QCOMPARE(filler.closed, QStringList{"full/"});

    // It still closes like any other, by code or by key.
    list.setRowExpanded(0, false);
    QCOMPARE(filler.closed, (QStringList{"full/", "empty/"}));
    QVERIFY(!list.isRowExpanded(0));
    // Reopened so the Left key has an open row to close; the selection points the key at row 0.
    list.setRowExpanded(0, true);
    list.setSelectedRowIndex(0);
    QTest::keyClick(&list, Qt::Key_Left);
    QCOMPARE(filler.closed, (QStringList{"full/", "empty/", "empty/"}));
    QVERIFY(!list.isRowExpanded(0));
}

// Right opens only folder rows; Left closes the selected open row. Both report the flat row index.
void TestListBox::arrowKeysOpenAndCloseFolderRows()
{
    ListBox list;
    Filler filler(&list, {{"folder/", {"inside"}}});
    addRow(list, QStringLiteral("file"));
    addRow(list, QStringLiteral("folder/"), true);
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy expanded(&list, &ListBox::rowExpanded);
    QSignalSpy collapsed(&list, &ListBox::rowCollapsed);

    list.setSelectedRowIndex(0);
    QTest::keyClick(&list, Qt::Key_Right);
    QCOMPARE(expanded.size(), 0);

    list.setSelectedRowIndex(1);
    QCOMPARE(list.selectedRowIndex(), 1);
    QTest::keyClick(&list, Qt::Key_Right);
    QCOMPARE(expanded.size(), 1);
    QCOMPARE(expanded.at(0).at(0).toInt(), 1);
    QCOMPARE(outline(list), (QStringList{"file", "folder/", "  inside"}));

    // The selection is set again before Left so the key acts on the folder row.
    list.setSelectedRowIndex(1);
    QTest::keyClick(&list, Qt::Key_Left);
    QCOMPARE(collapsed.size(), 1);
    QCOMPARE(collapsed.at(0).at(0).toInt(), 1);
    QCOMPARE(outline(list), (QStringList{"file", "folder/"}));
    QVERIFY(!list.isRowExpanded(1));
}

// The model tester checks every insert and remove notification and reports through QtTest, so any
// inconsistency shows up in currentTestFailed.
void TestListBox::modelStaysConsistentWhileOpeningAndClosing()
{
    ListBox list;
    QAbstractItemModelTester tester(list.listModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Filler filler(&list, {{"A/", {"A1/", "A2"}}, {"A1/", {"deep/"}}, {"deep/", {"z"}}});
    addRow(list, QStringLiteral("A/"), true);
    addRow(list, QStringLiteral("B/"), true);
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setRowExpanded(0, true);
    list.setRowExpanded(1, true);
    list.setRowExpanded(2, true);
    // Rows: A/, A1/, deep/, z, A2, B/. That is three levels deep before closing starts from the
    // middle.
    QCOMPARE(list.rowCount(), 6);
    list.setRowExpanded(1, false);
    list.setRowExpanded(0, false);
    list.removeAllRows();
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(list.rowCount(), 0);
}

// Column 2 sorts by the length tags, which the comparison reads numerically.
void TestListBox::headerClickSortsAndSecondClickReverses()
{
    ListBox list;
    QList<QPair<int, int>> pairs;
    QList<int> columns;
    list.setRowComparison(RecordingComparison{&list, &pairs, &columns});
    const QList<QPair<QString, quint64>> rows{{"b", 30}, {"c", 10}, {"a", 20}};
    for (const auto &[name, length] : rows) {
        list.setCellTag(addRow(list, name), 2, QVariant::fromValue(length));
    }
    list.resize(650, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    clickHeader(list, 0);
    QCOMPARE(list.sortColumn(), 0);
    QCOMPARE(list.columnSortDirection(0), ListBox::SortDirection::Ascending);
    // The first click on a column sorts it ascending.
    QCOMPARE(outline(list), (QStringList{"a", "b", "c"}));
    QVERIFY(columns.contains(0));

    clickHeader(list, 0);
    QCOMPARE(list.columnSortDirection(0), ListBox::SortDirection::Descending);
    QCOMPARE(outline(list), (QStringList{"c", "b", "a"}));
    QCOMPARE(list.header()->sortIndicatorSection(), 0);
    QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    columns.clear();
    clickHeader(list, 2);
    QCOMPARE(list.sortColumn(), 2);
    QCOMPARE(list.columnSortDirection(2), ListBox::SortDirection::Ascending);
    // Ascending by length: c 10, a 20, b 30.
    QCOMPARE(outline(list), (QStringList{"c", "a", "b"}));
    QVERIFY(!columns.isEmpty());
    // While column 2 is sorted, the callback is asked only about column 2.
    QVERIFY(std::all_of(columns.begin(), columns.end(), [](int c) { return c == 2; }));
    // Each column keeps its own direction.
    QCOMPARE(list.columnSortDirection(0), ListBox::SortDirection::Descending);

    clickHeader(list, 2);
    QCOMPARE(outline(list), (QStringList{"b", "a", "c"}));
    QCOMPARE(list.header()->sortIndicatorSection(), 2);
    QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Back on Name, the sort takes up the direction Name was left in.
    clickHeader(list, 0);
    QCOMPARE(list.sortColumn(), 0);
    QCOMPARE(list.columnSortDirection(0), ListBox::SortDirection::Descending);
    QCOMPARE(outline(list), (QStringList{"c", "b", "a"}));
    QCOMPARE(list.header()->sortIndicatorSection(), 0);
    QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(list.columnSortDirection(2), ListBox::SortDirection::Descending);
}

// A sort must compare only rows that share a parent and carry each subtree along with its parent
// row.
void TestListBox::sortComparesSiblingsOnlyAndKeepsChildrenUnderParents()
{
    ListBox list;
    Filler filler(&list, {{"m/", {"m3", "m1/", "m2"}}, {"m1/", {"y", "x"}}, {"a/", {"a2", "a1"}}});
    QList<QPair<int, int>> pairs;
    QList<int> columns;
    list.setRowComparison(RecordingComparison{&list, &pairs, &columns});
    for (const char *name : {"z", "m/", "a/", "b"})
        addRow(list, QLatin1String(name), QString(QLatin1String(name)).endsWith(QLatin1Char('/')));
    list.setRowExpanded(rowOf(list, "m/"), true);
    list.setRowExpanded(rowOf(list, "m1/"), true);
    list.setRowExpanded(rowOf(list, "a/"), true);
    // Before sorting, children appear in the order the filler added them.
    QCOMPARE(outline(list), (QStringList{"z", "m/", "  m3", "  m1/", "    y", "    x", "  m2", "a/", "  a2", "  a1", "b"}));

    // Parents as the list showed them when the sort began.
    QList<int> parentOf;
    // Parent indices are recorded in flat numbering from before the sort. The comparison is handed
    // row numbers from that same numbering, so pairs can be checked against parentOf.
    for (int i = 0; i < list.rowCount(); ++i)
        parentOf << list.listModel()->flatOf(list.listModel()->indexOfFlat(i).parent());

    list.setSortColumn(0);
    list.setColumnSortDirection(0, ListBox::SortDirection::Ascending);
    list.sort();
    // Each level is sorted on its own, and every child stays directly under its parent at its new
    // place.
    QCOMPARE(outline(list), (QStringList{"a/", "  a1", "  a2", "b", "m/", "  m1/", "    x", "    y", "  m2", "  m3", "z"}));
    QVERIFY(!pairs.isEmpty());
    for (const auto &[a, b] : pairs)
        QCOMPARE(parentOf.at(a), parentOf.at(b));

    list.setColumnSortDirection(0, ListBox::SortDirection::Descending);
    list.sort();
    QCOMPARE(outline(list), (QStringList{"z", "m/", "  m3", "  m2", "  m1/", "    y", "    x", "b", "a/", "  a2", "  a1"}));
    // Open rows stay open through a sort, at their new places.
    QVERIFY(list.isRowExpanded(rowOf(list, "m1/")));
    QVERIFY(list.isRowExpanded(rowOf(list, "a/")));
}

// Sorting needs both a sort column and a comparison callback; with either missing the order stays
// as added.
void TestListBox::sortWithoutColumnOrCallbackLeavesOrder()
{
    ListBox list;
    for (const char *name : {"b", "a"})
        addRow(list, QLatin1String(name));
    list.setSortColumn(0);
    list.sort(); // no comparison callback yet
    QCOMPARE(outline(list), (QStringList{"b", "a"}));

    QList<QPair<int, int>> pairs;
    QList<int> columns;
    list.setRowComparison(RecordingComparison{&list, &pairs, &columns});
    list.setSortColumn(-1);
    list.sort();
    QCOMPARE(outline(list), (QStringList{"b", "a"}));
    // Setting the sort column to -1 is kept as -1, not clamped.
    QCOMPARE(list.sortColumn(), -1);

    // A callback that declines leaves the text order to decide.
    list.setRowComparison([](int, int, int, qint64 &) { return false; });
    // The callback returning false means it declined, and column-0 text decides instead, so "a"
    // comes before "b".
    list.setSortColumn(0);
    list.sort();
    QCOMPARE(outline(list), (QStringList{"a", "b"}));
}

// Widths are comma-separated pixel counts, one per column, where "*" takes the leftover room.
// Spaces are trimmed and fractions are rounded (134.4 to 134, 69.6 to 70). A column below its
// minimum is widened to it.
void TestListBox::columnWidths_data()
{
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QList<int>>("minimums");
    // -1 stands for the room left over in the viewport.
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("default") << "*,134,70,210,0,0" << QList<int>{} << QList<int>{-1, 134, 70, 210, 0, 0};
    QTest::newRow("minimums raise narrow columns")
        << "*,100,70,120,0,0" << QList<int>{0, 134, 70, 150, 0, 0} << QList<int>{-1, 134, 70, 150, 0, 0};
    QTest::newRow("minimums leave wide columns") << "*,200,80,300,0,0" << QList<int>{0, 134, 70, 150, 0, 0}
                                                 << QList<int>{-1, 200, 80, 300, 0, 0};
    QTest::newRow("no star") << "100,134,70,210,0,0" << QList<int>{} << QList<int>{100, 134, 70, 210, 0, 0};
    QTest::newRow("star in the middle") << "120,*,70,210,0,0" << QList<int>{} << QList<int>{120, -1, 70, 210, 0, 0};
    QTest::newRow("spaces and fractions") << " * , 134.4 ,69.6,210 ,0,0" << QList<int>{}
                                          << QList<int>{-1, 134, 70, 210, 0, 0};
    // 300 + 200 + 200 = 700 fixed pixels leave no room, so the star column falls back to its 120
    // minimum.
    QTest::newRow("star below its minimum") << "*,300,200,200,0,0" << QList<int>{120, 0, 0, 0, 0, 0}
                                            << QList<int>{120, 300, 200, 200, 0, 0};
}

void TestListBox::columnWidths()
{
    QFETCH(QString, widths);
    QFETCH(QList<int>, minimums);
    QFETCH(QList<int>, expected);

    ListBox list;
    list.resize(650, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (int c = 0; c < minimums.size(); ++c)
        list.setColumnMinWidth(c, minimums.at(c));
    list.setColumnWidths(widths);

    // The text reads back exactly as set, even when a minimum has made a column wider than the
    // text says.
    QCOMPARE(list.columnWidths(), widths);
    int fixed = 0;
    for (int c = 0; c < ListBox::kColumns; ++c) {
        if (expected.at(c) >= 0)
            fixed += expected.at(c);
    }
    // For "default", fixed = 134 + 70 + 210 = 414, and the star column must equal the viewport
    // width minus 414.
    const int room = list.viewport()->width() - fixed;
    if (expected.contains(-1))
        QVERIFY(room > 0);
    for (int c = 0; c < ListBox::kColumns; ++c) {
        const int want = expected.at(c) >= 0 ? expected.at(c) : room;
        QCOMPARE(list.columnWidth(c), want);
        QCOMPARE(list.header()->sectionSize(c), want);
    }
}

void TestListBox::starColumnFollowsTheWidgetWidth()
{
    ListBox list;
    list.resize(650, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setColumnWidths(QStringLiteral("*,134,70,210,0,0"));
    // The difference between widget and viewport width is the frame; the star column gets what is
    // left after it and the 414 fixed pixels.
    const int frame = list.width() - list.viewport()->width();
    QCOMPARE(list.columnWidth(0), 650 - frame - 414);

    list.resize(800, 300);
    QCOMPARE(list.columnWidth(0), 800 - frame - 414);
    QCOMPARE(list.columnWidth(3), 210);

    // Too narrow for the fixed columns: the star column shrinks to its
    // minimum and the others keep their widths.
    list.setColumnMinWidth(0, 50);
    // At 300 pixels wide the fixed 414 do not fit. The star column stops at its 50 minimum and the
    // fixed columns keep their widths.
    list.resize(300, 300);
    QCOMPARE(list.columnWidth(0), 50);
    QCOMPARE(list.columnWidth(1), 134);

    // A vertical scroll bar takes room from the star column, not from the
    // fixed ones.
    list.resize(650, 120);
    for (int i = 0; i < 40; ++i)
        addRow(list, QString::number(i));
    // Forty rows in a 120-pixel-tall list bring up the vertical scroll bar, which narrows the
    // viewport.
    QTRY_VERIFY(list.verticalScrollBar()->isVisible());
    QTRY_COMPARE(list.columnWidth(0), list.viewport()->width() - 414);
    QCOMPARE(list.columnWidth(3), 210);
}

// A user resize of a fixed column takes from or gives to the star column, and the new width shows
// up in the columnWidths text.
void TestListBox::userResizeIsReflectedInColumnWidths()
{
    ListBox list;
    list.resize(650, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setColumnMinWidth(3, 150);
    list.setColumnWidths(QStringLiteral("*,134,70,210,0,0"));
    const int nameBefore = list.columnWidth(0);

    // Dragging the right edge of the Kind heading 40 pixels to the right.
    QHeaderView *h = list.header();
    // The last pixel of section 3 is its right edge, which the header treats as the resize handle.
    const int edge = h->sectionViewportPosition(3) + h->sectionSize(3) - 1;
    const int y = h->height() / 2;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(h->viewport(), QPoint(edge + 20, y));
    QTest::mouseMove(h->viewport(), QPoint(edge + 40, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));

    QCOMPARE(list.columnWidth(3), 250);
    QCOMPARE(list.columnWidths(), QStringLiteral("*,134,70,250,0,0"));
    QCOMPARE(list.columnWidth(0), nameBefore - 40);

    // Narrower than its minimum: the column stops at the minimum.
    h->resizeSection(3, 100);
    QCOMPARE(list.columnWidth(3), 150);
    QCOMPARE(list.columnWidths(), QStringLiteral("*,134,70,150,0,0"));
    // 250 clamps to 150 rather than 100, so the star column gets back 100 of the earlier 40 it
    // lost: net +60.
    QCOMPARE(list.columnWidth(0), nameBefore + 60);

    h->resizeSection(1, 160);
    QCOMPARE(list.columnWidths(), QStringLiteral("*,160,70,150,0,0"));
    // Column 1 widening from 134 to 160 costs the star column 26.
    QCOMPARE(list.columnWidth(0), nameBefore + 60 - 26);

    // The Name column's edge is the divider to Date Modified: the two
    // columns trade the room, and the rest stays in place.
    const int name = list.columnWidth(0);
    h->resizeSection(0, name + 20);
    QCOMPARE(list.columnWidth(0), name + 20);
    // Name gains 20 taken from Date Modified, 160 becoming 140, with the star column still written
    // as "*".
    QCOMPARE(list.columnWidths(), QStringLiteral("*,140,70,150,0,0"));
    list.setColumnMinWidth(1, 134);
    // With column 1's minimum at 134, a 200-pixel widening of Name stops once Date Modified
    // reaches 134.
    h->resizeSection(0, list.columnWidth(0) + 200);
    QCOMPARE(list.columnWidths(), QStringLiteral("*,134,70,150,0,0"));
}

// removeAllRows drops open rows without reporting them as collapsed and keeps column widths. Row
// numbering starts again at 0.
void TestListBox::removeAllRowsEmptiesTheList()
{
    ListBox list;
    Filler filler(&list, {{"A/", {"x"}}});
    addRow(list, QStringLiteral("A/"), true);
    list.setRowExpanded(0, true);
    list.setColumnWidths(QStringLiteral("*,100,70,210,0,0"));
    list.removeAllRows();
    QCOMPARE(list.rowCount(), 0);
    QCOMPARE(list.lastRowIndex(), -1);
    QCOMPARE(list.columnWidth(1), 100);
    QCOMPARE(addRow(list, QStringLiteral("fresh")), 0);
    QVERIFY(filler.closed.isEmpty());
}

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
