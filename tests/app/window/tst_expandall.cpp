// Expand All, Collapse All and the count of the dropped tree behind them.
#include "window/mypopover.h"
#include "listing/treecount.h"
#include "listinghelpers.h"
#include "widgets/listbox.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "window/window1.h"
#include "testdir.h"

#include <QCheckBox>
#include <QTest>

#include <memory>

using namespace ListingHelpers;

class TestExpandAll : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countAllItems_data();
    void countAllItems();
    void countEndsOnLinkLoops_data();
    void countEndsOnLinkLoops();
    void countEntersEachFolderOnceInALinkWeb();
    void countStopsOnceItPassesTheCeiling();
    void expandAllOpensEveryFolderRow();
    void collapseAllLeavesTopRowsClosed();
    void expandAllStopsAtCeilingWithNotice();
    void expandAllAtTheCeiling_data();
    void expandAllAtTheCeiling();
    void expandAllPassingTheCeilingWithItsLastRow_data();
    void expandAllPassingTheCeilingWithItsLastRow();
    void expandAllEndsOnOpenButUnfilledRows();
    void collapseAllKeepsUnfilledTopRowOpen();
    void expandAllFollowsRowsThatMoveWhenSorted();
    void asteriskKeyOpensNothing();

private:
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<Window1> w;
};

void TestExpandAll::init()
{
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
    w = std::make_unique<Window1>();
}

void TestExpandAll::cleanup()
{
    w.reset();
    dialogs.reset();
}

void TestExpandAll::countAllItems_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("files only") << QStringList{"a", "b", ".dot"} << qint64(2);
    QTest::newRow("nested folders count too") << QStringList{"a", "sub/b", "sub/deeper/c"} << qint64(5);
    // Invisible folders are walked: their visible items count.
    QTest::newRow("inside a dot folder") << QStringList{".cache/x", ".cache/y"} << qint64(2);
    QTest::newRow("listed in .hidden") << QStringList{".hidden", "secret", "shown"} << qint64(1);
    QTest::newRow("empty") << QStringList{} << qint64(0);
}

void TestExpandAll::countAllItems()
{
    QFETCH(QStringList, files);
    QFETCH(qint64, expected);
    TestDir dir;
    dir.makeFolder(QStringLiteral("top"));
    for (const QString &f : files)
        dir.makeFile(QStringLiteral("top/") + f, f == QLatin1String(".hidden") ? "secret\n" : "");
    QCOMPARE(w->CountAllItems(dir.item(QStringLiteral("top"))), expected);
    QCOMPARE(w->CountAllItems(dir.item(QStringLiteral("top/") + files.value(0, QStringLiteral("none")))), qint64(0));
}

void TestExpandAll::countEndsOnLinkLoops_data()
{
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("expected");

    // Without the link the tree holds sub, file and kept.
    // The folder a link leads to was reached before: the link adds nothing,
    // and the folder is not walked again.
    QTest::newRow("visible loop") << QStringLiteral("sub/back") << QStringLiteral("top") << qint64(3);
    // A loop through uncounted items would never pass the ceiling.
    QTest::newRow("invisible loop") << QStringLiteral(".loop/back") << QStringLiteral("top/.loop") << qint64(3);
    // A folder reached twice is one item of the tree, and walked once.
    QTest::newRow("link beside its folder") << QStringLiteral("alias") << QStringLiteral("top/sub") << qint64(3);
    QTest::newRow("link below its folder") << QStringLiteral("sub/self") << QStringLiteral("top/sub") << qint64(3);
    // A link counts as what it leads to, a dot folder here.
    QTest::newRow("visible link to a dot folder") << QStringLiteral("shown") << QStringLiteral("top/sub/.store")
                                                  << qint64(3);
}

void TestExpandAll::countEndsOnLinkLoops()
{
    QFETCH(QString, linkName);
    QFETCH(QString, target);
    QFETCH(qint64, expected);
    TestDir dir;
    dir.makeFile(QStringLiteral("top/sub/file"));
    dir.makeFile(QStringLiteral("top/sub/.store/kept"));
    dir.makeLink(QStringLiteral("top/") + linkName, dir.filePath(target));
    QCOMPARE(w->CountAllItems(dir.item(QStringLiteral("top"))), expected);
}

void TestExpandAll::countEntersEachFolderOnceInALinkWeb()
{
    // Invisible folders .n0 to .n40, each holding one visible file and two
    // links, .a and .b, to the next: 2^40 paths lead to the last one.
    constexpr int kLevels = 41;
    TestDir dir;
    for (int i = 0; i < kLevels; ++i) {
        const QString level = QStringLiteral("top/.n%1/").arg(i);
        dir.makeFile(level + QStringLiteral("file"));
        if (i + 1 < kLevels) {
            const QString next = dir.filePath(QStringLiteral("top/.n%1").arg(i + 1));
            dir.makeLink(level + QStringLiteral(".a"), next);
            dir.makeLink(level + QStringLiteral(".b"), next);
        }
    }

    TreeCount treeCount(ListingTree::kRowCeiling);
    qint64 count = 0;
    treeCount.countFolder(dir.item(QStringLiteral("top")), count);
    QCOMPARE(count, qint64(kLevels));
    QCOMPARE(treeCount.foldersEntered(), qint64(kLevels + 1)); // the levels and top itself

    QCOMPARE(w->CountAllItems(dir.item(QStringLiteral("top"))), qint64(kLevels));
}

void TestExpandAll::countStopsOnceItPassesTheCeiling()
{
    TestDir dir;
    for (int i = 0; i < 600; ++i)
        dir.makeFile(QStringLiteral("top/f%1").arg(i));
    for (int i = 0; i < 10; ++i)
        dir.makeFile(QStringLiteral("top/sub%1/x").arg(i));

    TreeCount treeCount(ListingTree::kRowCeiling);
    qint64 count = 0;
    treeCount.countFolder(dir.item(QStringLiteral("top")), count);
    QCOMPARE(count, ListingTree::kRowCeiling + 1);
    // Whichever entries come first, no more than the ceiling's worth of
    // folders is read.
    QVERIFY(treeCount.foldersEntered() <= 11);
}

void TestExpandAll::expandAllOpensEveryFolderRow()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/b/c/deep"));
    dir.makeFile(QStringLiteral("top/a/x"));
    dir.makeFile(QStringLiteral("top/d/y"));
    dir.makeFile(QStringLiteral("top/file"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(w->AllItemsCount(), qint64(8));
    w->ListBox1()->setSelectedRowIndex(rowNamed(*w, QStringLiteral("file")));

    QVERIFY(w->_ViewExpandAll_Action());
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("a"), QStringLiteral("  b"), QStringLiteral("    c"),
                                        QStringLiteral("      deep"), QStringLiteral("  x"), QStringLiteral("d"),
                                        QStringLiteral("  y"), QStringLiteral("file")}));
    for (int row = 0; row < w->ListBox1()->rowCount(); ++row) {
        if (rowIsFolder(*w, row)) {
            QVERIFY(rowIsExpanded(*w, row));
            QVERIFY(w->ListBox1()->isRowExpanded(row));
        }
    }
    // The selection stays on its row.
    QCOMPARE(w->ListBox1()->selectedRowIndex(), rowNamed(*w, QStringLiteral("file")));
    QCOMPARE(dialogs->beeps, 0);
    // Nothing left to open: a second run changes nothing.
    const QStringList opened = rowNames(*w);
    QVERIFY(w->_ViewExpandAll_Action());
    QCOMPARE(rowNames(*w), opened);
    QCOMPARE(dialogs->beeps, 0);
}

void TestExpandAll::collapseAllLeavesTopRowsClosed()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/b/c"));
    dir.makeFile(QStringLiteral("top/d/e"));
    dir.makeFile(QStringLiteral("top/f"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    w->_ViewExpandAll_Action();
    QVERIFY(w->_ViewCollapseAll_Action());
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("f")}));
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!rowIsExpanded(*w, row));
        QVERIFY(!w->ListBox1()->isRowExpanded(row));
    }
}

void TestExpandAll::expandAllStopsAtCeilingWithNotice()
{
    // The folders of 200 fill from the bottom up: f4, f3, then f2 until the
    // list holds 502 rows; f1 is then refused with one notice.
    TestDir dir;
    for (const char *folder : {"f1", "f2", "f3", "f4"}) {
        for (int i = 0; i < 200; ++i)
            dir.makeFile(QStringLiteral("top/%1/i%2").arg(QLatin1String(folder)).arg(i));
    }
    w->openPath(dir.filePath(QStringLiteral("top")));
    QVERIFY(w->AllItemsCount() > 500);
    QVERIFY(w->_ViewExpandAll_Action());
    QCOMPARE(w->ListBox1()->rowCount(), 502);
    QVERIFY(!rowIsExpanded(*w, rowNamed(*w, QStringLiteral("f1"))));
    QVERIFY(rowIsExpanded(*w, rowNamed(*w, QStringLiteral("f2"))));
    QCOMPARE(dialogs->beeps, 1);
    QVERIFY(w->MyPopover1()->isShown());
}

void TestExpandAll::expandAllAtTheCeiling_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("openSub");
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<bool>("runs");

    QTest::newRow("exactly 500 rows still runs") << 498 << false << 500 << true;
    QTest::newRow("501 rows refused") << 496 << true << 501 << false;
    QTest::newRow("502 rows refused") << 497 << true << 502 << false;
}

void TestExpandAll::expandAllAtTheCeiling()
{
    QFETCH(int, files);
    QFETCH(bool, openSub);
    QFETCH(int, rowsBefore);
    QFETCH(bool, runs);

    TestDir dir;
    for (int i = 0; i < files; ++i)
        dir.makeFile(QStringLiteral("top/f%1").arg(i));
    dir.makeFile(QStringLiteral("top/sub/a"));
    dir.makeFile(QStringLiteral("top/sub/b"));
    dir.makeFile(QStringLiteral("top/sub/c"));
    dir.makeFile(QStringLiteral("top/sub2/c"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    if (openSub)
        w->ListBox1()->setRowExpanded(rowNamed(*w, QStringLiteral("sub")), true);
    QCOMPARE(w->ListBox1()->rowCount(), rowsBefore);

    QCOMPARE(w->_ViewExpandAll_Action(), runs);
    if (runs) {
        // Opened from the bottom up: sub2 takes the list to 501, and sub then
        // meets the ceiling with the notice.
        QCOMPARE(w->ListBox1()->rowCount(), 501);
        QVERIFY(rowIsExpanded(*w, rowNamed(*w, QStringLiteral("sub2"))));
        QVERIFY(!rowIsExpanded(*w, rowNamed(*w, QStringLiteral("sub"))));
    } else {
        QCOMPARE(w->ListBox1()->rowCount(), rowsBefore);
    }
    QCOMPARE(dialogs->beeps, 1);
    QVERIFY(w->MyPopover1()->isShown());
}

void TestExpandAll::expandAllPassingTheCeilingWithItsLastRow_data()
{
    QTest::addColumn<QStringList>("folders"); // files in folders, besides the top's own files
    QTest::addColumn<int>("topFiles");
    QTest::addColumn<QStringList>("closed");
    QTest::addColumn<bool>("told");

    // Folders open from the bottom up, a round at a time. A round that ends
    // past the ceiling with every one of its rows opened stops quietly;
    // one that still had a row to open when it passed is told.
    QTest::newRow("the only folder") << QStringList{"sub/f%1:5"} << 499 << QStringList{} << false;
    QTest::newRow("the top folder of the first round")
        << QStringList{"a/b/f%1:10", "z/f%1:1"} << 497 << QStringList{"  b"} << false;
    QTest::newRow("a folder above it left") << QStringList{"a/f%1:1", "z/f%1:5"} << 498 << QStringList{"a"}
                                            << true;
    QTest::newRow("the top folder of the second round")
        << QStringList{"a/b/f%1:10", "a/c/f%1:1"} << 490 << QStringList{} << false;
    QTest::newRow("a folder of the second round left")
        << QStringList{"a/b/f%1:1", "a/c/f%1:10"} << 490 << QStringList{"  b"} << true;
}

void TestExpandAll::expandAllPassingTheCeilingWithItsLastRow()
{
    QFETCH(QStringList, folders);
    QFETCH(int, topFiles);
    QFETCH(QStringList, closed);
    QFETCH(bool, told);

    TestDir dir;
    for (int i = 0; i < topFiles; ++i)
        dir.makeFile(QStringLiteral("top/f%1").arg(i, 3, 10, QLatin1Char('0')));
    for (const QString &folder : folders) {
        const QStringList pattern = folder.split(QLatin1Char(':'));
        for (int i = 0; i < pattern.at(1).toInt(); ++i)
            dir.makeFile(QStringLiteral("top/") + pattern.at(0).arg(i));
    }
    w->openPath(dir.filePath(QStringLiteral("top")));
    QVERIFY(w->ListBox1()->rowCount() <= 500);

    QVERIFY(w->_ViewExpandAll_Action());
    QVERIFY(w->ListBox1()->rowCount() > 500);
    QStringList unread;
    for (int row = 0; row < w->ListBox1()->rowCount(); ++row) {
        if (rowIsFolder(*w, row) && !rowIsExpanded(*w, row))
            unread << rowNames(*w).at(row);
    }
    QCOMPARE(unread, closed);
    QCOMPARE(dialogs->beeps, told ? 1 : 0);
    QCOMPARE(w->MyPopover1()->isShown(), told);
}

void TestExpandAll::expandAllEndsOnOpenButUnfilledRows()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/gone/x"));
    dir.makeFile(QStringLiteral("top/keep/y"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    QVERIFY(QDir(dir.filePath(QStringLiteral("top/gone"))).removeRecursively());

    QVERIFY(w->_ViewExpandAll_Action()); // must return at all
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("gone"), QStringLiteral("keep"), QStringLiteral("  y")}));
    QVERIFY(!rowIsExpanded(*w, 0));
}

void TestExpandAll::collapseAllKeepsUnfilledTopRowOpen()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/gone/x"));
    dir.makeFile(QStringLiteral("top/keep/y"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    QVERIFY(QDir(dir.filePath(QStringLiteral("top/gone"))).removeRecursively());
    w->_ViewExpandAll_Action();
    w->_ViewCollapseAll_Action();
    QVERIFY(w->ListBox1()->isRowExpanded(rowNamed(*w, QStringLiteral("gone"))));
    QVERIFY(!w->ListBox1()->isRowExpanded(rowNamed(*w, QStringLiteral("keep"))));
    QCOMPARE(w->ListBox1()->rowCount(), 2);
}

void TestExpandAll::expandAllFollowsRowsThatMoveWhenSorted()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/x.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 24.0.1\n");
    dir.makeFile(QStringLiteral("top/dirA/inside"));
    dir.makeFolder(QStringLiteral("top/dirB"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    list->setSortColumn(3);
    list->sort();
    // A Kind cell rewritten without a sort leaves the rows out of order, so
    // the first opening of Expand All reorders rows that are still to be
    // opened.
    QCOMPARE(list->cellText(0, 0), QStringLiteral("x.ai"));
    list->listModel()->setText(0, 3, QStringLiteral("Illustrator 2020 (24.0)"));
    QVERIFY(list->cellText(0, 3) > list->cellText(1, 3));

    QVERIFY(w->_ViewExpandAll_Action());
    const int dirA = rowNamed(*w, QStringLiteral("dirA"));
    QVERIFY(rowIsExpanded(*w, dirA));
    QVERIFY(rowNames(*w).contains(QStringLiteral("  inside")));
}

void TestExpandAll::asteriskKeyOpensNothing()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/b/c"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->openPath(dir.filePath(QStringLiteral("top")));
    w->ListBox1()->setFocus();
    w->ListBox1()->setSelectedRowIndex(0);
    QTest::keyClick(w->ListBox1(), Qt::Key_Asterisk);
    QCOMPARE(w->ListBox1()->rowCount(), 1);
}

QTEST_MAIN(TestExpandAll)
#include "tst_expandall.moc"
