// The list's model: rows are addressed both as a tree and by their position
// in the list as shown, kept consistent for a view through adding, removing
// and sorting.
#include "models/listingmodel.h"
#include "kindgate.h"
#include "listing/kindlanes.h"
#include "testdir.h"

#include "icons/fileicons.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every row's text in list order, children indented by two spaces per level,
// so one comparison checks both order and nesting.
QStringList outline(const ListingModel &model)
{
    // depthOf is 1 for a top-level row, so top rows get no spaces and a row at depth 3 gets four.
    QStringList lines;
    for (int i = 0; i < model.flatCount(); ++i)
        lines << QString(2 * (model.depthOf(i) - 1), QLatin1Char(' ')) + model.text(i, 0);
    return lines;
}

// Gives the first row in list order whose name matches, or -1. In buildTree's tree the child "a"
// of b10 comes before the top-level "a", so looking up "a" finds the child.
int flatOfText(const ListingModel &model, const QString &text)
{
    for (int i = 0; i < model.flatCount(); ++i) {
        if (model.text(i, 0) == text)
            return i;
    }
    return -1;
}

// Builds
//   b (folder)  b2, b10 (folder: x, a), b1
//   c
//   a (folder)  z
// added in that order of the top level, children after their parents.
void buildTree(ListingModel &model)
{
    // The ints kept here are flat positions, valid only until a row is inserted above them. Each
    // is used before that can happen: b stays at 0, a is used at once, and b10's children go below
    // it. After all the adds the list reads b, b2, b10, x, a, b1, c, a, z.
    const int b = model.addRow(-1, QStringLiteral("b"), true);
    model.addRow(-1, QStringLiteral("c"), false);
    const int a = model.addRow(-1, QStringLiteral("a"), true);
    model.addRow(a, QStringLiteral("z"), false);
    model.addRow(b, QStringLiteral("b2"), false);
    const int b10 = model.addRow(b, QStringLiteral("b10"), true);
    model.addRow(b10, QStringLiteral("x"), false);
    model.addRow(b10, QStringLiteral("a"), false);
    // b is still flat row 0. b1 lands after b's whole subtree (b2, b10, x, a), at flat 5.
    model.addRow(flatOfText(model, QStringLiteral("b")), QStringLiteral("b1"), false);
}

ListingModel::RowCompare byText(const ListingModel &model)
{
    // Compares column-0 text with QString::compare, which goes code unit by code unit. So "b10"
    // sorts before "b2", because '1' is less than '2'.
    return [&model](int a, int b) { return qint64(QString::compare(model.text(a, 0), model.text(b, 0))); };
}

// Opens the folder row named `name` as the window does: read, and shown open.
void openFolderRow(ListingModel &model, const QString &name)
{
    // A name that is not found gives -1 and a null node. QVERIFY then records the failure and
    // returns from this helper only; the calling test carries on.
    const int row = flatOfText(model, name);
    ListingNode *node = model.nodeAt(row);
    QVERIFY(node);
    node->open = true;
    node->expanded = true;
    // The rows are filled one level below the folder's own depth, directly under its flat row.
    model.fill(row, node->item, node->depth, {});
}

// The rows of the folder `relative` of `dir`, listed and sorted by name.
void listFolder(ListingModel &model, const TestDir &dir, const QString &relative)
{
    // reset points the model at the folder first, then fill adds that folder's entries at the top
    // level (parent -1, depth 0).
    model.reset(dir.item(relative));
    model.fill(-1, dir.item(relative), 0, {});
}

// As the window lists: Illustrator versions read, and apart from the rows.
ListingOptions readingApart()
{
    ListingOptions options{false, true, 1};
    // Only the kind reading is set apart here; the other three values are taken as the window
    // passes them.
    options.readKindsApart = true;
    return options;
}

QString kindOf(const ListingModel &model, const QString &name)
{
    // Looks the name up with flatOfText, so with duplicate names it reads the Kind column of the
    // first match.
    return model.text(flatOfText(model, name), ListingModel::KindColumn);
}

} // namespace

class TestListingModel : public QObject
{
    Q_OBJECT

private slots:
    void genericRowsStillWork();
    void modelStaysConsistentThroughEveryOperation();
    void addRowReturnsTheFlatIndexInListOrder();
    void flatIndexAndModelIndexRoundTrip();
    void removeChildrenTakesAllDescendants();
    void removeAllEmptiesTheModel();
    void sortKeepsChildrenUnderParents_data();
    void sortKeepsChildrenUnderParents();
    void sortKeepsPersistentIndexesOnTheirRows();
    void sortMovesEveryCellValueWithItsRow();
    void expandableRowShowsChildrenBeforeItIsFilled();
    void cellValuesOutOfRangeAreIgnored();
    void refreshBringsRowsToTheFolder();
    void refreshKeepsTheRowsOfAChangedFolder();
    void refreshOfAFolderRowThatHasGone();
    void refreshStopsAtTheCeiling_data();
    void refreshStopsAtTheCeiling();
    void shownFoldersAreTheOpenReadRows();
    void kindsReadApartFillInAsTheyArrive();
    void rowsThatGoTakeTheirReadingWithThem();
    void aChangedDocumentIsReadAgain();
    void readingEndsEarly_data();
    void readingEndsEarly();
    void aDocumentChangedWhileReadIsReadAgain();
    void requestsOutliveATreeChange();
};

void TestListingModel::genericRowsStillWork()
{
    // Rows added one by one, as the list control allows for any model.
    ListingModel model;
    // The tester checks the model's structure after every signal the model sends. Its failures are
    // reported through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int b = model.addRow(-1, QStringLiteral("b"), true);
    model.addRow(-1, QStringLiteral("a"), false);
    model.addRow(b, QStringLiteral("b1"), false);
    QCOMPARE(model.flatCount(), 3);
    // b1 is inserted right after its parent b, so it takes flat 1 and pushes "a" to flat 2.
    QCOMPARE(model.depthOf(1), 2);
    model.setTag(0, ListingModel::ExpandedColumn, true);
    QCOMPARE(model.tag(0, ListingModel::ExpandedColumn).toBool(), true);
    model.sortRows([&model](int x, int y) { return qint64(QString::compare(model.text(x, 0), model.text(y, 0))); },
                   false);
    // After the ascending sort the list reads a, b, b1. Row 1 is now b, whose only child is
    // removed next.
    QCOMPARE(model.text(0, 0), QStringLiteral("a"));
    QCOMPARE(model.text(2, 0), QStringLiteral("b1"));
    model.removeChildren(1);
    QCOMPARE(model.flatCount(), 2);
    model.removeAll();
    QCOMPARE(model.flatCount(), 0);
}

void TestListingModel::modelStaysConsistentThroughEveryOperation()
{
    ListingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    buildTree(model);
    // The tester's checks run inside its own slots, so a failure there does not stop this
    // function. Asking currentTestFailed here turns any such failure into a stop.
    QVERIFY(!QTest::currentTestFailed());
    model.setText(flatOfText(model, QStringLiteral("x")), 2, QStringLiteral("12 KB"));
    model.setIcon(0, QIcon());
    model.setAlignmentOffset(1, 3, 6);
    model.setColumnAlignment(2, Qt::AlignRight);
    model.sortRows(byText(model), false);
    model.sortRows(byText(model), true);
    // b10's children go first, then b's. b keeps its expandable flag, so a child can be added to
    // it again afterwards.
    model.removeChildren(flatOfText(model, QStringLiteral("b10")));
    model.removeChildren(flatOfText(model, QStringLiteral("b")));
    model.addRow(flatOfText(model, QStringLiteral("b")), QStringLiteral("again"), true);
    model.removeAll();
    // Flat indexes start again from 0 after removeAll, and the outline holds only the new row.
    model.addRow(-1, QStringLiteral("after reset"), false);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(outline(model), QStringList{QStringLiteral("after reset")});
}

void TestListingModel::addRowReturnsTheFlatIndexInListOrder()
{
    ListingModel model;
    QCOMPARE(model.addRow(-1, QStringLiteral("one"), true), 0);
    QCOMPARE(model.addRow(-1, QStringLiteral("two"), false), 1);
    // A child goes directly after its parent's existing children, pushing
    // the rows below it down.
    QCOMPARE(model.addRow(0, QStringLiteral("one/a"), true), 1);
    QCOMPARE(model.addRow(1, QStringLiteral("one/a/x"), false), 2);
    // one/b goes after one's whole subtree (one/a and one/a/x), not just after one/a. That gives
    // flat 3, and two moves down to 4.
    QCOMPARE(model.addRow(0, QStringLiteral("one/b"), false), 3);
    QCOMPARE(model.text(4, 0), QStringLiteral("two"));
    // A parent index that does not exist falls back to the top level.
    QCOMPARE(model.addRow(99, QStringLiteral("three"), false), 5);

    QCOMPARE(outline(model), (QStringList{"one", "  one/a", "    one/a/x", "  one/b", "two", "three"}));
    QCOMPARE(model.flatCount(), 6);
    // rowCount with no parent counts only top-level rows: one, two and three.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.depthOf(2), 3);
    QCOMPARE(model.depthOf(5), 1);
    // Flat 6 is past the last row, and its depth is 0, the same as no row.
    QCOMPARE(model.depthOf(6), 0);
}

void TestListingModel::flatIndexAndModelIndexRoundTrip()
{
    ListingModel model;
    buildTree(model);
    for (int i = 0; i < model.flatCount(); ++i) {
        // The column asked for is carried through. flatOf finds the same row from any column of
        // it.
        const QModelIndex index = model.indexOfFlat(i, 3);
        QVERIFY(index.isValid());
        QCOMPARE(index.column(), 3);
        QCOMPARE(model.flatOf(index), i);
        QCOMPARE(model.flatOf(index.siblingAtColumn(0)), i);
        QCOMPARE(index.siblingAtColumn(0).data().toString(), model.text(i, 0));
    }

    const int x = flatOfText(model, QStringLiteral("x"));
    const QModelIndex xIndex = model.indexOfFlat(x);
    QCOMPARE(xIndex.parent().data().toString(), QStringLiteral("b10"));
    QCOMPARE(xIndex.parent().parent().data().toString(), QStringLiteral("b"));
    QVERIFY(!xIndex.parent().parent().parent().isValid());

    QVERIFY(!model.indexOfFlat(-1).isValid());
    QVERIFY(!model.indexOfFlat(model.flatCount()).isValid());
    // An invalid index, and one that belongs to another model, both map to -1 instead of to a row
    // of this model.
    QCOMPARE(model.flatOf(QModelIndex()), -1);
    ListingModel other;
    other.addRow(-1, QStringLiteral("elsewhere"), false);
    QCOMPARE(model.flatOf(other.indexOfFlat(0)), -1);
}

void TestListingModel::removeChildrenTakesAllDescendants()
{
    ListingModel model;
    buildTree(model);
    QPersistentModelIndex grandchild(model.indexOfFlat(flatOfText(model, QStringLiteral("x"))));
    QPersistentModelIndex sibling(model.indexOfFlat(flatOfText(model, QStringLiteral("c"))));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // b's subtree (b2, b10, x, a, b1) is one contiguous block of flat rows, so a single
    // rowsRemoved covers all five.
    model.removeChildren(flatOfText(model, QStringLiteral("b")));

    QCOMPARE(outline(model), (QStringList{"b", "c", "a", "  z"}));
    QCOMPARE(removed.size(), 1);
    QVERIFY(!grandchild.isValid());
    QVERIFY(sibling.isValid());
    // c moves from flat 6 to flat 1, and its persistent index follows it; x's persistent index
    // becomes invalid with its row.
    QCOMPARE(model.flatOf(sibling), 1);
    QCOMPARE(model.text(1, 0), QStringLiteral("c"));
    // The row keeps its triangle, ready to be filled again.
    QVERIFY(model.isExpandable(0));
    QVERIFY(model.hasChildren(model.indexOfFlat(0)));

    // Row 1 is c, a file with no children, so no signal is sent and the count stays at 4.
    model.removeChildren(1); // a row without children: nothing happens
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model.flatCount(), 4);
}

void TestListingModel::removeAllEmptiesTheModel()
{
    ListingModel model;
    buildTree(model);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.removeAll();
    // The model is emptied with a single modelReset rather than with rowsRemoved. Text asked of a
    // row that no longer exists comes back empty.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.flatCount(), 0);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.indexOfFlat(0).isValid());
    QVERIFY(model.text(0, 0).isEmpty());
    QCOMPARE(model.addRow(-1, QStringLiteral("new"), false), 0);
}

void TestListingModel::sortKeepsChildrenUnderParents_data()
{
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("expected");

    // Each level is sorted on its own and children stay right under their parent. Ascending gives
    // b1, b10, b2 by code unit, and a before x under b10.
    QTest::newRow("ascending") << false
                               << QStringList{"a", "  z", "b", "  b1", "  b10", "    a", "    x", "  b2", "c"};
    // Descending reverses every level, x before a included, and still keeps each subtree under its
    // parent.
    QTest::newRow("descending") << true
                                << QStringList{"c", "b", "  b2", "  b10", "    x", "    a", "  b1", "a", "  z"};
}

void TestListingModel::sortKeepsChildrenUnderParents()
{
    QFETCH(bool, descending);
    QFETCH(QStringList, expected);

    ListingModel model;
    buildTree(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.sortRows(byText(model), descending);
    QCOMPARE(outline(model), expected);

    // The tree and the flat view agree after the sort.
    for (int i = 0; i < model.flatCount(); ++i) {
        const QModelIndex index = model.indexOfFlat(i);
        QCOMPARE(model.flatOf(index), i);
        // Rebuilding the index from its row and parent gives the same index, so the tree view and
        // the flat positions agree.
        QCOMPARE(model.index(index.row(), 0, index.parent()), index);
    }
}

void TestListingModel::sortKeepsPersistentIndexesOnTheirRows()
{
    ListingModel model;
    buildTree(model);
    // Stored at column 2, so the sort must move the persistent index's row but keep its column.
    const QPersistentModelIndex x(model.indexOfFlat(flatOfText(model, QStringLiteral("x")), 2));
    const QPersistentModelIndex c(model.indexOfFlat(flatOfText(model, QStringLiteral("c"))));

    model.sortRows(byText(model), false);

    QVERIFY(x.isValid());
    QCOMPARE(x.column(), 2);
    QCOMPARE(model.text(model.flatOf(x), 0), QStringLiteral("x"));
    // After the ascending sort the list is a, z, b, b1, b10, a, x, b2, c. So x ends at flat 6 and
    // c at flat 8.
    QCOMPARE(model.flatOf(x), 6);
    QCOMPARE(model.flatOf(c), 8);
    QCOMPARE(c.data().toString(), QStringLiteral("c"));
}

void TestListingModel::sortMovesEveryCellValueWithItsRow()
{
    ListingModel model;
    const QStringList names{"d", "b", "e", "a", "c"};
    for (const QString &n : names) {
        const int row = model.addRow(-1, n, false);
        model.setText(row, 3, n + QStringLiteral(" kind"));
        // The tag and the alignment offset take the first letter's code, so each row's values can
        // be checked against its name after the sort. For example "d" has the tag 100 and ends at
        // flat 3.
        model.setTag(row, 2, QVariant::fromValue<quint64>(n.at(0).unicode()));
        model.setAlignmentOffset(row, 3, n.at(0).unicode());
    }
    model.sortRows(byText(model), false);
    QCOMPARE(outline(model), (QStringList{"a", "b", "c", "d", "e"}));
    for (int i = 0; i < model.flatCount(); ++i) {
        const QString name = model.text(i, 0);
        QCOMPARE(model.text(i, 3), name + QStringLiteral(" kind"));
        QCOMPARE(model.tag(i, 2).toULongLong(), quint64(name.at(0).unicode()));
        // The alignment offset comes back through AlignmentOffsetRole on column 3 as an int.
        QCOMPARE(model.indexOfFlat(i, 3).data(ListingModel::AlignmentOffsetRole).toInt(), int(name.at(0).unicode()));
    }
}

void TestListingModel::expandableRowShowsChildrenBeforeItIsFilled()
{
    ListingModel model;
    model.addRow(-1, QStringLiteral("folder"), true);
    model.addRow(-1, QStringLiteral("file"), false);
    // An expandable row reports children while it has none yet, so a view draws its triangle
    // before the rows are filled.
    QVERIFY(model.hasChildren(model.indexOfFlat(0)));
    QCOMPARE(model.rowCount(model.indexOfFlat(0)), 0);
    QVERIFY(!model.hasChildren(model.indexOfFlat(1)));
    // A file row carries ItemNeverHasChildren, so a view never asks it for children.
    QVERIFY(model.flags(model.indexOfFlat(1)).testFlag(Qt::ItemNeverHasChildren));
    QVERIFY(!model.flags(model.indexOfFlat(0)).testFlag(Qt::ItemNeverHasChildren));
    // Only column 0 carries the tree.
    QVERIFY(!model.hasChildren(model.indexOfFlat(0, 1)));
}

void TestListingModel::cellValuesOutOfRangeAreIgnored()
{
    ListingModel model;
    model.addRow(-1, QStringLiteral("only"), false);
    model.setText(0, 1, QStringLiteral("2024/03/05 09:07"));
    model.setTag(0, 2, QVariant::fromValue<quint64>(1234));
    // A row past the end, a column equal to kColumns and row -1 are each ignored without adding a
    // row or growing the table.
    model.setText(1, 0, QStringLiteral("nowhere"));
    model.setText(0, ListingModel::kColumns, QStringLiteral("nowhere"));
    model.setTag(-1, 0, 5);
    QCOMPARE(model.flatCount(), 1);
    QCOMPARE(model.text(0, 1), QStringLiteral("2024/03/05 09:07"));
    QCOMPARE(model.tag(0, 2).toULongLong(), quint64(1234));
    QVERIFY(model.text(0, ListingModel::kColumns).isEmpty());
    QVERIFY(!model.tag(1, 0).isValid());
    // Text set with setText comes back through data() in the display role.
    QCOMPARE(model.indexOfFlat(0, 1).data().toString(), QStringLiteral("2024/03/05 09:07"));
}

void TestListingModel::refreshBringsRowsToTheFolder()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/kept.txt"));
    dir.makeFileOfSize(QStringLiteral("top/changed.txt"), 10);
    dir.makeFile(QStringLiteral("top/gone.txt"));
    dir.makeFile(QStringLiteral("top/sub/inner.txt"));
    dir.makeFile(QStringLiteral("top/sub/deeper/leaf.txt"));
    dir.makeFile(QStringLiteral("top/becomes-folder"));
    // Pushing the modification time back makes the rewrite to 2500 bytes change it, even when both
    // fall within the same second.
    dir.setModified(QStringLiteral("top/changed.txt"), QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    ListingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    listFolder(model, dir, QStringLiteral("top"));
    openFolderRow(model, QStringLiteral("sub"));
    openFolderRow(model, QStringLiteral("deeper"));
    model.sortRows(byText(model), false);
    QCOMPARE(outline(model), (QStringList{"becomes-folder", "changed.txt", "gone.txt", "kept.txt", "sub", "  deeper",
                                          "    leaf.txt", "  inner.txt"}));
    const QPersistentModelIndex kept(model.indexOfFlat(flatOfText(model, QStringLiteral("kept.txt"))));
    const QPersistentModelIndex leaf(model.indexOfFlat(flatOfText(model, QStringLiteral("leaf.txt"))));
    const ListingNode *changed = model.nodeAt(flatOfText(model, QStringLiteral("changed.txt")));

    QFile::remove(dir.filePath(QStringLiteral("top/gone.txt")));
    QVERIFY(QDir(dir.filePath(QStringLiteral("top/sub"))).removeRecursively());
    QFile::remove(dir.filePath(QStringLiteral("top/becomes-folder")));
    dir.makeFolder(QStringLiteral("top/becomes-folder"));
    dir.makeFile(QStringLiteral("top/new.txt"));
    dir.makeFileOfSize(QStringLiteral("top/changed.txt"), 2500);
    QSignalSpy changedRows(&model, &QAbstractItemModel::dataChanged);

    // The ceiling of 500 is far above the number of rows, so nothing is left out.
    const ListingModel::Refresh done = model.refresh(model.tree().root(), 500);

    QVERIFY(done.changed);
    QVERIFY(done.leftOut.isEmpty());
    // Exactly two rows are added: new.txt, and becomes-folder, which comes back as a new row now
    // that a folder stands in place of the file.
    QCOMPARE(done.added.size(), 2);
    for (const int row : done.added)
        QVERIFY(QStringList({"becomes-folder", "new.txt"}).contains(model.text(row, 0)));
    model.sortRows(byText(model), false);
    QCOMPARE(outline(model), (QStringList{"becomes-folder", "changed.txt", "kept.txt", "new.txt"}));
    // The tree's own row count agrees with the four rows that are shown.
    QCOMPARE(model.tree().rowCount(), qint64(4));
    QVERIFY(model.isExpandable(flatOfText(model, QStringLiteral("becomes-folder"))));
    // Updated where it stands, not taken away and added again.
    const int row = flatOfText(model, QStringLiteral("changed.txt"));
    QCOMPARE(model.nodeAt(row), changed);
    // 2500 bytes shows as 2.5 KB (2500 / 1000), and the size tag keeps the exact byte count.
    QCOMPARE(model.text(row, 2), QStringLiteral("2.5 KB"));
    QCOMPARE(model.tag(row, 2).toULongLong(), quint64(2500));
    QVERIFY(!changedRows.isEmpty());
    QVERIFY(kept.isValid());
    QCOMPARE(model.text(model.flatOf(kept), 0), QStringLiteral("kept.txt"));
    // leaf's persistent index became invalid: it was two levels under sub, which went with all its
    // rows.
    QVERIFY(!leaf.isValid());

    // Read again as it stands, nothing changes.
    changedRows.clear();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // A second refresh with nothing changed on disk reports no change and sends no insert, remove
    // or data signals.
    QVERIFY(!model.refresh(model.tree().root(), 500).changed);
    QCOMPARE(inserted.size() + removed.size() + changedRows.size(), 0);
}

void TestListingModel::refreshKeepsTheRowsOfAChangedFolder()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/sub/inner.txt"));
    ListingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    listFolder(model, dir, QStringLiteral("top"));
    openFolderRow(model, QStringLiteral("sub"));
    // Only the folder's modification time changes; its content stays the same.
    dir.setModified(QStringLiteral("top/sub"), QDateTime(QDate(2021, 6, 7), QTime(8, 9)));

    QVERIFY(model.refresh(model.tree().root(), 500).changed);

    QCOMPARE(outline(model), (QStringList{"sub", "  inner.txt"}));
    // Column 1 now shows the new modification time in year/month/day hour:minute form. The row
    // stays open and expanded, with its child still under it.
    QCOMPARE(model.text(0, 1), QStringLiteral("2021/06/07 08:09"));
    QVERIFY(model.nodeAt(0)->open);
    QVERIFY(model.tag(0, ListingModel::ExpandedColumn).toBool());
}

void TestListingModel::refreshOfAFolderRowThatHasGone()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/sub/inner.txt"));
    dir.makeFile(QStringLiteral("top/other.txt"));
    ListingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    listFolder(model, dir, QStringLiteral("top"));
    openFolderRow(model, QStringLiteral("sub"));
    QVERIFY(QDir(dir.filePath(QStringLiteral("top/sub"))).removeRecursively());

    // The row goes with its rows; the listed folder's other rows stay.
    QVERIFY(model.refresh(model.nodeAt(flatOfText(model, QStringLiteral("sub"))), 500).changed);
    QCOMPARE(outline(model), QStringList{"other.txt"});
    QCOMPARE(model.tree().rowCount(), qint64(1));

    // A listed folder that has gone is left for its owner to deal with.
    QVERIFY(QDir(dir.filePath(QStringLiteral("top"))).removeRecursively());
    // When the listed folder itself has gone, refresh reports no change and keeps the rows as they
    // were.
    QVERIFY(!model.refresh(model.tree().root(), 500).changed);
    QCOMPARE(outline(model), QStringList{"other.txt"});
}

void TestListingModel::refreshStopsAtTheCeiling_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("created");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("added");

    // With a ceiling of 5: new rows come while the list holds at most 5,
    // until the last row's index passes 5; at 6 none come. Those that come
    // are the first in the order given; the others are told as left out.
    QTest::newRow("4, one new") << 4 << 1 << false << QStringList{"new0"};
    QTest::newRow("4, two new") << 4 << 2 << false << QStringList{"new0", "new1"};
    QTest::newRow("5, three new") << 5 << 3 << false << QStringList{"new0", "new1"};
    // Descending by name, the first two are new2 and new1, so new0 is the one left out.
    QTest::newRow("5, three new, descending") << 5 << 3 << true << QStringList{"new2", "new1"};
    QTest::newRow("6, one new") << 6 << 1 << false << QStringList{};
    QTest::newRow("6, none new") << 6 << 0 << false << QStringList{};
}

void TestListingModel::refreshStopsAtTheCeiling()
{
    QFETCH(int, listed);
    QFETCH(int, created);
    QFETCH(bool, descending);
    QFETCH(QStringList, added);

    TestDir dir;
    for (int i = 0; i < listed; ++i)
        dir.makeFile(QStringLiteral("top/f%1").arg(i));
    ListingModel model;
    listFolder(model, dir, QStringLiteral("top"));
    // Made in an order of their own, which the folder may keep.
    for (const int i : {1, 2, 0}) {
        if (i < created)
            dir.makeFile(QStringLiteral("top/new%1").arg(i));
    }

    const ListingModel::Refresh done =
        model.refresh(model.tree().root(), 5, {ListingTree::ByName, descending});

    // The list grows by exactly the rows added; left-out names add no rows.
    QCOMPARE(model.flatCount(), listed + int(added.size()));
    QStringList names;
    for (const int row : done.added)
        names << model.text(row, 0);
    // Added unsorted, as opening a row adds them.
    names.sort();
    added.sort();
    QCOMPARE(names, added);
    // Every new file is either added or left out. For example, 3 created with 2 added leaves 1
    // left out.
    QCOMPARE(done.leftOut.size(), created - added.size());
    for (const QByteArray &item : done.leftOut) {
        // Left-out entries are native byte paths under top/new. The name after the last slash is
        // decoded back to check it was not also added.
        QVERIFY(item.startsWith(dir.nativePath("top/new")));
        QVERIFY(!added.contains(QFile::decodeName(item.mid(item.lastIndexOf('/') + 1))));
    }
}

void TestListingModel::kindsReadApartFillInAsTheyArrive()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.ai"), "x");
    dir.makeFile(QStringLiteral("top/b.ai"), "x");
    dir.makeFile(QStringLiteral("top/c.txt"), "x");
    KindLanes pool(2, std::nullopt);
    KindGate gate;
    // The model hands its readings to this pool, and the gate's reader installed next is what
    // writes "Read <name>" as the kind.
    ListingModel model(nullptr, &pool);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setKindReading(gate.read());
    model.tree().setOptions(readingApart());
    QSignalSpy left(&model, &ListingModel::kindsLeftChanged);
    listFolder(model, dir, QStringLiteral("top"));

    // Every row at once, the documents with the system's kind meanwhile.
    QCOMPARE(model.flatCount(), 3);
    // Only the two .ai rows wait for a reading; c.txt counts for nothing and keeps its kind when
    // the others arrive.
    QCOMPARE(model.kindsLeft(), 2);
    QVERIFY(!left.isEmpty());
    const QString guess = kindOf(model, QStringLiteral("a.ai"));
    QVERIFY(!guess.isEmpty());
    // Until its answer arrives, a document shows a kind of its own that does not start with
    // "Read".
    QVERIFY(!guess.startsWith(QStringLiteral("Read")));
    const QString text = kindOf(model, QStringLiteral("c.txt"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    gate.open();
    // QTRY_COMPARE keeps the event loop running until the answers have arrived.
    QTRY_COMPARE(model.kindsLeft(), 0);
    QCOMPARE(left.last().at(0).toInt(), 0);
    QCOMPARE(kindOf(model, QStringLiteral("a.ai")), QStringLiteral("Read a.ai"));
    QCOMPARE(kindOf(model, QStringLiteral("b.ai")), QStringLiteral("Read b.ai"));
    QCOMPARE(kindOf(model, QStringLiteral("c.txt")), text);
    // There is one dataChanged per answer and one reading per document; c.txt's row is never
    // touched.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(gate.started().size(), 2);
}

void TestListingModel::rowsThatGoTakeTheirReadingWithThem()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/sub/inner1.ai"), "x");
    dir.makeFile(QStringLiteral("top/sub/inner2.ai"), "x");
    dir.makeFile(QStringLiteral("top/sub/inner3.ai"), "x");
    dir.makeFile(QStringLiteral("top/keep.ai"), "x");
    dir.makeFile(QStringLiteral("other/new.ai"), "x");
    KindLanes pool(1, std::nullopt);
    KindGate gate;
    ListingModel model(nullptr, &pool);
    model.setKindReading(gate.read());
    model.tree().setOptions(readingApart());
    listFolder(model, dir, QStringLiteral("top"));
    openFolderRow(model, QStringLiteral("sub"));
    // keep.ai and the three inner files are waiting. With one lane, only one of them has begun.
    QCOMPARE(model.kindsLeft(), 4);
    QVERIFY(gate.waitForStarted(1));

    // A closed folder row: its rows' work goes, the rest stays.
    model.removeChildren(flatOfText(model, QStringLiteral("sub")));
    // Closing sub drops the three waiting inner readings at once, leaving only the row that was
    // asked first.
    QCOMPARE(model.kindsLeft(), 1);
    // A new listing: nothing of the last one is left.
    listFolder(model, dir, QStringLiteral("other"));
    // The new listing drops keep.ai and asks for new.ai, so the count stays at 1 although the row
    // is different.
    QCOMPARE(model.kindsLeft(), 1);

    gate.open();
    QTRY_COMPARE(model.kindsLeft(), 0);
    QVERIFY(pool.waitForDone(10000));
    // Once the pool is done, posting events delivers any answer queued for the model before its
    // kind is checked.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(kindOf(model, QStringLiteral("new.ai")), QStringLiteral("Read new.ai"));
    // The one reading that had begun ran out; what waited was never read.
    QCOMPARE(gate.started().size(), 2);
    QVERIFY(gate.started().contains(QStringLiteral("new.ai")));
}

void TestListingModel::aChangedDocumentIsReadAgain()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.ai"), "x");
    KindLanes pool(1, std::nullopt);
    KindGate gate;
    ListingModel model(nullptr, &pool);
    model.setKindReading(gate.read());
    model.tree().setOptions(readingApart());
    listFolder(model, dir, QStringLiteral("top"));
    gate.open();
    QTRY_COMPARE(model.kindsLeft(), 0);
    // One reading has run. The rewrite below changes the content and size, which must set off a
    // second one.
    QCOMPARE(gate.started().size(), 1);

    dir.makeFile(QStringLiteral("top/a.ai"), "longer now");
    // The refresh sees the changed document and asks again, so a second reading is counted.
    QVERIFY(model.refresh(model.tree().root(), 500).changed);
    QTRY_COMPARE(model.kindsLeft(), 0);
    QCOMPARE(gate.started().size(), 2);
    QCOMPARE(kindOf(model, QStringLiteral("a.ai")), QStringLiteral("Read a.ai"));
}

void TestListingModel::shownFoldersAreTheOpenReadRows()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/inner/x"));
    dir.makeFile(QStringLiteral("top/b/y"));
    dir.makeFile(QStringLiteral("top/c/z"));
    ListingModel model;
    // With nothing listed, there are no shown folders at all.
    QVERIFY(model.shownFolders().isEmpty());
    listFolder(model, dir, QStringLiteral("top"));
    openFolderRow(model, QStringLiteral("a"));
    openFolderRow(model, QStringLiteral("inner"));
    openFolderRow(model, QStringLiteral("c"));
    model.sortRows(byText(model), false);
    // Shown open but never read: its item had gone when it was opened.
    model.nodeAt(flatOfText(model, QStringLiteral("b")))->open = true;

    QStringList names;
    for (const ListingNode *folder : model.shownFolders())
        names << folder->item.name();
    // The listed folder comes first, then the open, filled rows in list order.
    QCOMPARE(names, (QStringList{"top", "a", "inner", "c"}));
}

// Every way the reading of a row's kind ends before its answer: what was
// asked for the rows that went is dropped, never read if it had not begun,
// and never lands on a row, a new one in the same place or memory included;
// the count of kinds left is told at once, and the rows that stay still get
// their answers, icons that wait for the content too.
enum class ReadingEnd {
    // The row whose reading had already begun when it went.
    RunningRowRemoved,
    // A row still waiting its turn in the one lane.
    WaitingRowRemoved,
    // The row stays, but emptied, so it needs no reading.
    NeedsNoReading,
    // The inner rows go with the closed sub row.
    FolderClosed,
    // Every row of top goes, and new.ai is asked for instead.
    NewListing,
    // removeAll drops every row and its reading.
    Cleared,
    // The model is destroyed while a reading runs.
    ModelGone
};

void TestListingModel::readingEndsEarly_data()
{
    QTest::addColumn<ReadingEnd>("end");
    QTest::newRow("the row being read removed") << ReadingEnd::RunningRowRemoved;
    QTest::newRow("a waiting row removed") << ReadingEnd::WaitingRowRemoved;
    QTest::newRow("a row changed to need no reading") << ReadingEnd::NeedsNoReading;
    QTest::newRow("its folder row closed") << ReadingEnd::FolderClosed;
    QTest::newRow("a new listing") << ReadingEnd::NewListing;
    QTest::newRow("the list cleared") << ReadingEnd::Cleared;
    QTest::newRow("the model gone") << ReadingEnd::ModelGone;
}

void TestListingModel::readingEndsEarly()
{
    QFETCH(ReadingEnd, end);
    TestDir dir;
    const QStringList top{"keep.ai", "gone.ai", "unnamed"};
    const QStringList inner{"inner1.ai", "inner2.ai"};
    dir.makeFile(QStringLiteral("top/keep.ai"), "x");
    dir.makeFile(QStringLiteral("top/gone.ai"), "x");
    // A type only the content tells: its icon waits for the reading too.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(64, '\0');
    dir.makeFile(QStringLiteral("top/unnamed"), png);
    dir.makeFile(QStringLiteral("copy/unnamed"), png);
    dir.makeFile(QStringLiteral("top/sub/inner1.ai"), "x");
    dir.makeFile(QStringLiteral("top/sub/inner2.ai"), "x");
    dir.makeFile(QStringLiteral("other/new.ai"), "x");
    // One lane that never hands a stuck read's place on, so that what was
    // read at all is the same on any machine.
    KindLanes pool(1, std::nullopt);
    KindGate gate;
    auto model = std::make_unique<ListingModel>(nullptr, &pool);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->setKindReading(gate.read());
    model->tree().setOptions(readingApart());
    listFolder(*model, dir, QStringLiteral("top"));
    openFolderRow(*model, QStringLiteral("sub"));
    // The five waiting are keep.ai, gone.ai and unnamed at the top, and the two inner files under
    // sub.
    QCOMPARE(model->kindsLeft(), 5);
    QVERIFY(gate.waitForStarted(1));
    // The rows at the top were asked for first; the folder's wait behind.
    const QString running = gate.started().constFirst();
    QVERIFY(top.contains(running));

    QSignalSpy left(model.get(), &ListingModel::kindsLeftChanged);
    QStringList stay = top + inner;
    // Deletes a top-level file and refreshes from the root, so the row goes the way a row goes
    // when its file is removed on disk.
    const auto removeRow = [&](const QString &name) {
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/") + name)));
        QVERIFY(model->refresh(model->tree().root(), 500).changed);
        stay.removeOne(name);
    };
    switch (end) {
    case ReadingEnd::RunningRowRemoved:
        removeRow(running);
        break;
    case ReadingEnd::WaitingRowRemoved:
        // Whichever of keep.ai and gone.ai is not running. If unnamed was the one running, gone.ai
        // is the one removed.
        removeRow(running == QLatin1String("gone.ai") ? QStringLiteral("keep.ai") : QStringLiteral("gone.ai"));
        break;
    case ReadingEnd::NeedsNoReading:
        // Emptied, its type is told by its size alone.
        dir.makeFile(QStringLiteral("top/unnamed"), QByteArray());
        QVERIFY(model->refresh(model->tree().root(), 500).changed);
        stay.removeOne(QStringLiteral("unnamed"));
        break;
    case ReadingEnd::FolderClosed:
        model->removeChildren(flatOfText(*model, QStringLiteral("sub")));
        for (const QString &name : inner)
            stay.removeOne(name);
        break;
    case ReadingEnd::NewListing:
        listFolder(*model, dir, QStringLiteral("other"));
        stay = QStringList{"new.ai"};
        break;
    case ReadingEnd::Cleared:
        model->removeAll();
        stay.clear();
        break;
    case ReadingEnd::ModelGone:
        model.reset();
        stay.clear();
        break;
    }
    // After ModelGone there is no model to ask, and stay is empty.
    if (model) {
        // Told at once, before any answer could come.
        QCOMPARE(model->kindsLeft(), int(stay.size()));
        QVERIFY(!left.isEmpty());
        QCOMPARE(left.last().at(0).toInt(), int(stay.size()));
    }
    // The icons it waits with and gets, from a copy that nothing has read
    // yet: the kinds remember a file's content once it is read.
    const int unnamed = stay.contains(QStringLiteral("unnamed")) ? flatOfText(*model, QStringLiteral("unnamed")) : -1;
    const auto iconImage = [](const QIcon &icon) { return icon.pixmap(16).toImage(); };
    const FileItem copy = dir.item(QStringLiteral("copy/unnamed"));
    // The two icons differ only in how the copy's kind is read: by its name alone, or by its
    // content.
    const QImage waiting = iconImage(GetIconImage::GetIcon(copy, 16, FileKinds::Reading::NameOnly).toIcon());
    const QImage read = iconImage(GetIconImage::GetIcon(copy, 16, FileKinds::Reading::Content).toIcon());
    if (unnamed >= 0) {
        if (waiting == read)
            QSKIP("the icon theme draws a PNG image as any file");
        // While its reading waits, the unnamed row shows the name-only icon.
        QCOMPARE(iconImage(model->icon(unnamed)), waiting);
    }
    std::unique_ptr<QSignalSpy> changed;
    // Created after the end, so this spy counts only the answers that arrive.
    if (model)
        changed = std::make_unique<QSignalSpy>(model.get(), &QAbstractItemModel::dataChanged);

    gate.open();
    if (model)
        QTRY_COMPARE(model->kindsLeft(), 0);
    QVERIFY(pool.waitForDone(10000));
    QCoreApplication::sendPostedEvents();

    // Read: the one that had begun, and what is still asked for; nothing else.
    QCOMPARE(gate.startedSorted(), KindGate::readsAfterEnd(stay, running));
    if (!model)
        return;
    QCOMPARE(left.last().at(0).toInt(), 0);
    // Every answer on its own row, and only the rows still waiting changed.
    QCOMPARE(changed->count(), int(stay.size()));
    for (int flat = 0; flat < model->flatCount(); ++flat) {
        const QString name = model->text(flat, ListingModel::NameColumn);
        const QString kind = model->text(flat, ListingModel::KindColumn);
        if (stay.contains(name))
            QCOMPARE(kind, QStringLiteral("Read ") + name);
        else
            QVERIFY2(!kind.startsWith(QLatin1String("Read")), qPrintable(name + QLatin1String(": ") + kind));
    }
    // The icon that waited for the content follows it.
    if (unnamed >= 0)
        QCOMPARE(iconImage(model->icon(unnamed)), read);
}

// A document rewritten while it is read is read again: the answer on its way
// is of the old content.
void TestListingModel::aDocumentChangedWhileReadIsReadAgain()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.ai"), "x");
    KindLanes pool(1, std::nullopt);
    KindGate gate;
    ListingModel model(nullptr, &pool);
    model.setKindReading(gate.read());
    model.tree().setOptions(readingApart());
    listFolder(model, dir, QStringLiteral("top"));
    QVERIFY(gate.waitForStarted(1));

    dir.makeFile(QStringLiteral("top/a.ai"), "longer now");
    QVERIFY(model.refresh(model.tree().root(), 500).changed);
    // The rewrite replaces the waiting request instead of adding one, so the count stays at 1.
    QCOMPARE(model.kindsLeft(), 1);
    gate.open();
    QTRY_COMPARE(model.kindsLeft(), 0);
    QVERIFY(pool.waitForDone(10000));
    QCoreApplication::sendPostedEvents();
    // a.ai is read twice: the reading that had begun on the old content, then one for the new
    // content. The kind shown is the second answer.
    QCOMPARE(gate.started(), (QStringList{"a.ai", "a.ai"}));
    QCOMPARE(kindOf(model, QStringLiteral("a.ai")), QStringLiteral("Read a.ai"));
}

// A change of the tree that removes no row (Expand All) keeps the requests
// under way: nothing is asked twice, and every answer still lands.
void TestListingModel::requestsOutliveATreeChange()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.ai"), "x");
    dir.makeFile(QStringLiteral("top/b.ai"), "x");
    dir.makeFile(QStringLiteral("top/sub/c.ai"), "x");
    KindLanes pool(1, std::nullopt);
    KindGate gate;
    ListingModel model(nullptr, &pool);
    model.setKindReading(gate.read());
    model.tree().setOptions(readingApart());
    listFolder(model, dir, QStringLiteral("top"));
    // Only a.ai and b.ai wait; sub is a folder, and c.ai is not listed until sub is filled.
    QCOMPARE(model.kindsLeft(), 2);
    QVERIFY(gate.waitForStarted(1));
    QSignalSpy left(&model, &ListingModel::kindsLeftChanged);

    ListingNode *sub = model.nodeAt(flatOfText(model, QStringLiteral("sub")));
    // The tree is filled and sub is marked open and expanded inside changeTree, which removes no
    // row.
    model.changeTree([sub](ListingTree &tree) {
        tree.fill(sub);
        sub->open = sub->expanded = true;
    });
    // c.ai is added to the two requests already under way; a.ai and b.ai are not asked again.
    QCOMPARE(model.kindsLeft(), 3);
    QCOMPARE(left.last().at(0).toInt(), 3);

    gate.open();
    QTRY_COMPARE(model.kindsLeft(), 0);
    QVERIFY(pool.waitForDone(10000));
    // Each document is read exactly once, and every answer lands on its own row.
    QCOMPARE(gate.startedSorted(), (QStringList{"a.ai", "b.ai", "c.ai"}));
    for (const QString &name : {"a.ai", "b.ai", "c.ai"})
        QCOMPARE(kindOf(model, name), QStringLiteral("Read ") + name);
}

QTEST_MAIN(TestListingModel)
#include "tst_listingmodel.moc"
