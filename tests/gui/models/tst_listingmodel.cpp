// The window's list as a view over its listing: the model stays consistent
// for the view through drops, openings, closings and sorts, and every row of
// the list is a row of the listing tree.
#include "models/listingmodel.h"
#include "listinghelpers.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "testdir.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace ListingHelpers;

class TestListingModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { Preferences::ResetToInitial(); }
    void consistentThroughEveryAction();
    void rowsAreTheListingsRows();
    void genericRowsStillWork();

private:
    RecordingDialogs dialogs;
};

void TestListingModel::consistentThroughEveryAction()
{
    TestDir dir;
    for (int f = 0; f < 4; ++f) {
        for (int i = 0; i < 30; ++i)
            dir.makeFileOfSize(QStringLiteral("top/folder%1/file%2").arg(f).arg(i), i * 1000);
        dir.makeFile(QStringLiteral("top/folder%1/deeper/inner").arg(f));
    }
    dir.makeFile(QStringLiteral("top/plain"));

    Window1 window;
    auto *model = qobject_cast<ListingModel *>(window.ListBox1()->listModel());
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    window.openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(window.ListBox1()->rowCount(), 5);
    window._ViewExpandAll_Action();
    QCOMPARE(window.ListBox1()->rowCount(), 5 + 4 * 32);
    QCOMPARE(model->tree().rowCount(), qint64(window.ListBox1()->rowCount()));

    window.ListBox1()->setSortColumn(Window1::SizeColumn);
    window.ListBox1()->setColumnSortDirection(Window1::SizeColumn, ListBox::SortDirection::Descending);
    window.ListBox1()->sort();
    const int folder0 = rowNamed(window, QStringLiteral("folder0"));
    QCOMPARE(window.ListBox1()->cellText(folder0 + 1, 0), QStringLiteral("file29")); // largest first

    window._ViewCollapseAll_Action();
    QCOMPARE(window.ListBox1()->rowCount(), 5);
    QCOMPARE(model->tree().rowCount(), 5);
    window.openPath(dir.filePath(QStringLiteral("top/folder1")));
    QCOMPARE(window.ListBox1()->rowCount(), 31);
}

void TestListingModel::rowsAreTheListingsRows()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/a.txt"), 1500);
    dir.makeFile(QStringLiteral("top/sub/inner"));
    Window1 window;
    window.openPath(dir.filePath(QStringLiteral("top")));
    auto *model = qobject_cast<ListingModel *>(window.ListBox1()->listModel());
    QVERIFY(model);
    QCOMPARE(model->tree().root()->item, FileItem(dir.nativePath("top")));

    for (int row = 0; row < window.ListBox1()->rowCount(); ++row) {
        const ListingNode *node = model->nodeAt(row);
        QVERIFY(node);
        QCOMPARE(window.rowItem(row), node->item);
        QCOMPARE(window.ListBox1()->cellText(row, Window1::NameColumn), node->name);
        QCOMPARE(window.ListBox1()->cellText(row, Window1::SizeColumn), node->sizeText);
        QCOMPARE(window.rowLength(row), node->length);
        QCOMPARE(window.rowIsFolder(row), node->isFolderRow);
        QCOMPARE(window.rowDepth(row), qint64(node->depth));
    }
    // A change made through the list is a change of the listing's row.
    const int sub = rowNamed(window, QStringLiteral("sub"));
    window.ListBox1()->setRowExpanded(sub, true);
    QVERIFY(model->nodeAt(sub)->expanded);
    QCOMPARE(model->nodeAt(sub)->children.size(), size_t(1));
    window.ListBox1()->setCellText(sub, Window1::KindColumn, QStringLiteral("changed"));
    QCOMPARE(model->nodeAt(sub)->kindText, QStringLiteral("changed"));
    QVERIFY(!window.ListBox1()->rowImage(rowNamed(window, QStringLiteral("a.txt"))).isNull());
}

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

QTEST_MAIN(TestListingModel)
#include "tst_listingmodel.moc"
