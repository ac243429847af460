// A listing that stays current: items made, renamed and removed in the
// listed folder and in open folder rows show in the list by themselves, with
// the open rows, the selection and the scroll position kept. The row ceiling
// of such changes is tested with Reload's.
#include "files/folderwatch.h"
#include "listinghelpers.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "testdir.h"
#include "widgets/listbox.h"
#include "window/window1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ListingHelpers;

namespace {

bool isWatched(const Window1 &w, const QString &path)
{
    return w.folderWatch()->folders().contains(path);
}

} // namespace

class TestLiveFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listedFolderChanges();
    void openSubfolderChanges();
    void openSubfolderRemoved();
    void listedFolderRemoved();
    void closedFolderIsNoLongerWatched();
    void expandAllAndCollapseAllWatchWhatTheyShow();

private:
    std::unique_ptr<RecordingDialogs> dialogs;
};

void TestLiveFolder::init()
{
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
}

void TestLiveFolder::cleanup()
{
    dialogs.reset();
}

void TestLiveFolder::listedFolderChanges()
{
    TestDir dir;
    for (int i = 0; i < 60; ++i)
        dir.makeFile(QStringLiteral("top/f%1").arg(i, 2, 10, QLatin1Char('0')));
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w.ListBox1();
    list->setColumnSortDirection(ListingModel::NameColumn, ListBox::SortDirection::Descending);
    list->sort();
    list->doItemsLayout();
    QVERIFY(list->verticalScrollBar()->maximum() > 10);
    list->setSelectedRowIndex(rowNamed(w, QStringLiteral("f30")));
    list->verticalScrollBar()->setValue(10);

    dir.makeFile(QStringLiteral("top/f30a"));
    QTRY_COMPARE(rowNamed(w, QStringLiteral("f30a")), rowNamed(w, QStringLiteral("f30")) - 1);
    QCOMPARE(list->rowCount(), 61);
    QCOMPARE(list->listModel()->alignmentOffset(rowNamed(w, QStringLiteral("f30a")), ListingModel::KindColumn), 6);

    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("top/f30a")), dir.filePath(QStringLiteral("top/zz"))));
    QTRY_COMPARE(rowNames(w).first(), QStringLiteral("zz"));
    QCOMPARE(rowNamed(w, QStringLiteral("f30a")), -1);

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/f00"))));
    QTRY_COMPARE(rowNamed(w, QStringLiteral("f00")), -1);
    QCOMPARE(list->rowCount(), 60);
    QCOMPARE(rowNames(w).last(), QStringLiteral("f01"));

    QCOMPARE(selectedName(w), QStringLiteral("f30"));
    QCOMPARE(list->verticalScrollBar()->value(), 10);
    QCOMPARE(dialogs->beeps, 0);
}

void TestLiveFolder::openSubfolderChanges()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"));
    dir.makeFile(QStringLiteral("top/sub/m.txt"));
    dir.makeFile(QStringLiteral("top/sub/deep/y.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    openRow(w, QStringLiteral("sub"));
    openRow(w, QStringLiteral("deep"));
    w.ListBox1()->setSelectedRowIndex(rowNamed(w, QStringLiteral("y.txt")));

    dir.makeFile(QStringLiteral("top/sub/b.txt"));
    QTRY_COMPARE(rowNames(w), (QStringList{"a.txt", "sub", "  b.txt", "  deep", "    y.txt", "  m.txt"}));

    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("top/sub/m.txt")), dir.filePath(QStringLiteral("top/sub/c.txt"))));
    dir.makeFile(QStringLiteral("top/sub/deep/x.txt"));
    QTRY_COMPARE(rowNames(w),
                 (QStringList{"a.txt", "sub", "  b.txt", "  c.txt", "  deep", "    x.txt", "    y.txt"}));

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/sub/b.txt"))));
    QTRY_COMPARE(rowNames(w), (QStringList{"a.txt", "sub", "  c.txt", "  deep", "    x.txt", "    y.txt"}));
    QVERIFY(w.ListBox1()->isRowExpanded(rowNamed(w, QStringLiteral("sub"))));
    QVERIFY(w.ListBox1()->isRowExpanded(rowNamed(w, QStringLiteral("deep"))));
    QCOMPARE(selectedName(w), QStringLiteral("y.txt"));
}

void TestLiveFolder::openSubfolderRemoved()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"));
    dir.makeFile(QStringLiteral("top/sub/deep/y.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    openRow(w, QStringLiteral("sub"));
    openRow(w, QStringLiteral("deep"));
    w.ListBox1()->setSelectedRowIndex(rowNamed(w, QStringLiteral("a.txt")));
    QVERIFY(isWatched(w, dir.filePath(QStringLiteral("top/sub/deep"))));

    QVERIFY(QDir(dir.filePath(QStringLiteral("top/sub"))).removeRecursively());
    QTRY_COMPARE(rowNames(w), QStringList{"a.txt"});
    QCOMPARE(selectedName(w), QStringLiteral("a.txt"));
    QCOMPARE(w.folderWatch()->folders(), QStringList{dir.filePath(QStringLiteral("top"))});
    QCOMPARE(dialogs->beeps, 0);
}

void TestLiveFolder::listedFolderRemoved()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"));
    dir.makeFile(QStringLiteral("top/sub/b.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    openRow(w, QStringLiteral("sub"));

    QVERIFY(QDir(dir.filePath(QStringLiteral("top"))).removeRecursively());
    // Shown as a listed folder that has gone, as printing shows it.
    QTRY_COMPARE(w.ListBox1()->rowCount(), 0);
    QVERIFY(!w.ButtonPrint()->isEnabled());
    QCOMPARE(w.DropedItemName()->text(), QStringLiteral("top"));
    QCOMPARE(w.DropedItem().fullPath(), dir.filePath(QStringLiteral("top")));
    QVERIFY(w.folderWatch()->folders().isEmpty());
    QCOMPARE(dialogs->beeps, 0);
    QCOMPARE(dialogs->messages, QStringList());
}

void TestLiveFolder::closedFolderIsNoLongerWatched()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/sub/inner/x.txt"));
    dir.makeFolder(QStringLiteral("top/empty"));
    const QString top = dir.filePath(QStringLiteral("top"));
    const QString sub = dir.filePath(QStringLiteral("top/sub"));
    const QString inner = dir.filePath(QStringLiteral("top/sub/inner"));
    const QString empty = dir.filePath(QStringLiteral("top/empty"));
    Window1 w;
    w.openPath(top);
    QCOMPARE(w.folderWatch()->folders(), QStringList{top});
    openRow(w, QStringLiteral("sub"));
    openRow(w, QStringLiteral("inner"));
    openRow(w, QStringLiteral("empty"));
    QVERIFY(isWatched(w, sub) && isWatched(w, inner) && isWatched(w, empty));

    // Closing a row lets go of the folders below it too.
    w.ListBox1()->setRowExpanded(rowNamed(w, QStringLiteral("sub")), false);
    QVERIFY(!isWatched(w, sub) && !isWatched(w, inner));
    w.ListBox1()->setRowExpanded(rowNamed(w, QStringLiteral("empty")), false);
    QCOMPARE(w.folderWatch()->folders(), QStringList{top});

    // A change in a closed folder adds nothing to the list.
    QSignalSpy told(w.folderWatch(), &FolderWatch::foldersChanged);
    dir.makeFile(QStringLiteral("top/sub/inner/new.txt"));
    dir.makeFile(QStringLiteral("top/later.txt"));
    QVERIFY(told.wait());
    QCOMPARE(rowNames(w), (QStringList{"empty", "later.txt", "sub"}));

    // A new drop watches only its own folder.
    w.openPath(sub);
    QCOMPARE(w.folderWatch()->folders(), QStringList{sub});
}

void TestLiveFolder::expandAllAndCollapseAllWatchWhatTheyShow()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/b/x.txt"));
    dir.makeFile(QStringLiteral("top/c/y.txt"));
    const QString top = dir.filePath(QStringLiteral("top"));
    Window1 w;
    w.openPath(top);

    QVERIFY(w._ViewExpandAll_Action());
    QStringList watched = w.folderWatch()->folders();
    watched.sort();
    QCOMPARE(watched, (QStringList{top, dir.filePath(QStringLiteral("top/a")), dir.filePath(QStringLiteral("top/a/b")),
                                   dir.filePath(QStringLiteral("top/c"))}));
    dir.makeFile(QStringLiteral("top/a/b/z.txt"));
    QTRY_COMPARE(rowNames(w), (QStringList{"a", "  b", "    x.txt", "    z.txt", "c", "  y.txt"}));

    QVERIFY(w._ViewCollapseAll_Action());
    QCOMPARE(w.folderWatch()->folders(), QStringList{top});
}

QTEST_MAIN(TestLiveFolder)
#include "tst_livefolder.moc"
