// The list's model: rows are addressed both as a tree and by their position
// in the list as shown, kept consistent for a view through adding, removing
// and sorting.
#include "models/listingmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every row's text in list order, children indented by two spaces per level,
// so one comparison checks both order and nesting.
QStringList outline(const ListingModel &model)
{
    QStringList lines;
    for (int i = 0; i < model.flatCount(); ++i)
        lines << QString(2 * (model.depthOf(i) - 1), QLatin1Char(' ')) + model.text(i, 0);
    return lines;
}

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
    const int b = model.addRow(-1, QStringLiteral("b"), true);
    model.addRow(-1, QStringLiteral("c"), false);
    const int a = model.addRow(-1, QStringLiteral("a"), true);
    model.addRow(a, QStringLiteral("z"), false);
    model.addRow(b, QStringLiteral("b2"), false);
    const int b10 = model.addRow(b, QStringLiteral("b10"), true);
    model.addRow(b10, QStringLiteral("x"), false);
    model.addRow(b10, QStringLiteral("a"), false);
    model.addRow(flatOfText(model, QStringLiteral("b")), QStringLiteral("b1"), false);
}

ListingModel::RowCompare byText(const ListingModel &model)
{
    return [&model](int a, int b) { return qint64(QString::compare(model.text(a, 0), model.text(b, 0))); };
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
};

void TestListingModel::genericRowsStillWork()
{
    // Rows added one by one, as the list control allows for any model.
    ListingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int b = model.addRow(-1, QStringLiteral("b"), true);
    model.addRow(-1, QStringLiteral("a"), false);
    model.addRow(b, QStringLiteral("b1"), false);
    QCOMPARE(model.flatCount(), 3);
    QCOMPARE(model.depthOf(1), 2);
    model.setTag(0, ListingModel::ExpandedColumn, true);
    QCOMPARE(model.tag(0, ListingModel::ExpandedColumn).toBool(), true);
    model.sortRows([&model](int x, int y) { return qint64(QString::compare(model.text(x, 0), model.text(y, 0))); },
                   false);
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
    QVERIFY(!QTest::currentTestFailed());
    model.setText(flatOfText(model, QStringLiteral("x")), 2, QStringLiteral("12 KB"));
    model.setIcon(0, QIcon());
    model.setAlignmentOffset(1, 3, 6);
    model.setColumnAlignment(2, Qt::AlignRight);
    model.sortRows(byText(model), false);
    model.sortRows(byText(model), true);
    model.removeChildren(flatOfText(model, QStringLiteral("b10")));
    model.removeChildren(flatOfText(model, QStringLiteral("b")));
    model.addRow(flatOfText(model, QStringLiteral("b")), QStringLiteral("again"), true);
    model.removeAll();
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
    QCOMPARE(model.addRow(0, QStringLiteral("one/b"), false), 3);
    QCOMPARE(model.text(4, 0), QStringLiteral("two"));
    // A parent index that does not exist falls back to the top level.
    QCOMPARE(model.addRow(99, QStringLiteral("three"), false), 5);

    QCOMPARE(outline(model), (QStringList{"one", "  one/a", "    one/a/x", "  one/b", "two", "three"}));
    QCOMPARE(model.flatCount(), 6);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.depthOf(2), 3);
    QCOMPARE(model.depthOf(5), 1);
    QCOMPARE(model.depthOf(6), 0);
}

void TestListingModel::flatIndexAndModelIndexRoundTrip()
{
    ListingModel model;
    buildTree(model);
    for (int i = 0; i < model.flatCount(); ++i) {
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

    model.removeChildren(flatOfText(model, QStringLiteral("b")));

    QCOMPARE(outline(model), (QStringList{"b", "c", "a", "  z"}));
    QCOMPARE(removed.size(), 1);
    QVERIFY(!grandchild.isValid());
    QVERIFY(sibling.isValid());
    QCOMPARE(model.flatOf(sibling), 1);
    QCOMPARE(model.text(1, 0), QStringLiteral("c"));
    // The row keeps its triangle, ready to be filled again.
    QVERIFY(model.isExpandable(0));
    QVERIFY(model.hasChildren(model.indexOfFlat(0)));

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

    QTest::newRow("ascending") << false
                               << QStringList{"a", "  z", "b", "  b1", "  b10", "    a", "    x", "  b2", "c"};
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
        QCOMPARE(model.index(index.row(), 0, index.parent()), index);
    }
}

void TestListingModel::sortKeepsPersistentIndexesOnTheirRows()
{
    ListingModel model;
    buildTree(model);
    const QPersistentModelIndex x(model.indexOfFlat(flatOfText(model, QStringLiteral("x")), 2));
    const QPersistentModelIndex c(model.indexOfFlat(flatOfText(model, QStringLiteral("c"))));

    model.sortRows(byText(model), false);

    QVERIFY(x.isValid());
    QCOMPARE(x.column(), 2);
    QCOMPARE(model.text(model.flatOf(x), 0), QStringLiteral("x"));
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
        model.setTag(row, 2, QVariant::fromValue<quint64>(n.at(0).unicode()));
        model.setAlignmentOffset(row, 3, n.at(0).unicode());
    }
    model.sortRows(byText(model), false);
    QCOMPARE(outline(model), (QStringList{"a", "b", "c", "d", "e"}));
    for (int i = 0; i < model.flatCount(); ++i) {
        const QString name = model.text(i, 0);
        QCOMPARE(model.text(i, 3), name + QStringLiteral(" kind"));
        QCOMPARE(model.tag(i, 2).toULongLong(), quint64(name.at(0).unicode()));
        QCOMPARE(model.indexOfFlat(i, 3).data(ListingModel::AlignmentOffsetRole).toInt(), int(name.at(0).unicode()));
    }
}

void TestListingModel::expandableRowShowsChildrenBeforeItIsFilled()
{
    ListingModel model;
    model.addRow(-1, QStringLiteral("folder"), true);
    model.addRow(-1, QStringLiteral("file"), false);
    QVERIFY(model.hasChildren(model.indexOfFlat(0)));
    QCOMPARE(model.rowCount(model.indexOfFlat(0)), 0);
    QVERIFY(!model.hasChildren(model.indexOfFlat(1)));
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
    model.setText(1, 0, QStringLiteral("nowhere"));
    model.setText(0, ListingModel::kColumns, QStringLiteral("nowhere"));
    model.setTag(-1, 0, 5);
    QCOMPARE(model.flatCount(), 1);
    QCOMPARE(model.text(0, 1), QStringLiteral("2024/03/05 09:07"));
    QCOMPARE(model.tag(0, 2).toULongLong(), quint64(1234));
    QVERIFY(model.text(0, ListingModel::kColumns).isEmpty());
    QVERIFY(!model.tag(1, 0).isValid());
    QCOMPARE(model.indexOfFlat(0, 1).data().toString(), QStringLiteral("2024/03/05 09:07"));
}

QTEST_MAIN(TestListingModel)
#include "tst_listingmodel.moc"
