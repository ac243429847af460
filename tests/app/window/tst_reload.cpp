// View › Reload: the list read again as the folders now stand, with the open
// rows, the selection, the scroll position and the sort order kept, and new
// rows under the row ceiling as for any opening, as for the changes the
// folder watch brings.
#include "files/folderwatch.h"
#include "listinghelpers.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "testdir.h"
#include "text/texts.h"
#include "widgets/listbox.h"
#include "window/mypopover.h"
#include "window/window1.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ListingHelpers;

namespace {

// The popover text that ceiling() compares word for word; if the window's wording or its 500-row
// ceiling changes, this string must change with it.
const QString kLeftOut = QStringLiteral("New items were left out to keep the list within 500 rows.");

// Reload as the user gives it: the menu is refreshed, then the item chosen.
void reload(Window1 &w)
{
    // The View menu sets its enabled states only when it is about to show, so without this signal
    // the check below could read a state from before the last openPath.
    emit w.ViewMenu()->menu()->aboutToShow();
    // Reload must be enabled whenever a folder is listed, so a disabled item fails here rather
    // than leaving the list silently unread.
    QVERIFY(w.ViewReload()->isEnabled());
    // Every caller checks the list immediately after reload(w), with no wait, so these tests count
    // on the reload being finished when trigger() returns.
    w.ViewReload()->trigger();
}

} // namespace

// Each test builds its own TestDir and Window1. init() resets the preferences and gives a fresh
// RecordingDialogs, so beeps and popovers are counted from zero for every test and every data row.
class TestReload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsCreatedDropsRemovedUpdatesChanged();
    void keepsOpenRowsAndSelection();
    void removedOpenSubfolderDisappears();
    void keepsSortOrderAndScrollPosition();
    void ceiling_data();
    void ceiling();
    void listedFolderGoneAndBack();
    void enabledOnlyWithAListedFolder();
    void menuText_data();
    void menuText();

private:
    // Held by pointer so init() and cleanup() can make and drop one per test; counts kept across
    // tests would otherwise carry over into the next.
    std::unique_ptr<RecordingDialogs> dialogs;
};

void TestReload::init()
{
    Preferences::ResetToInitial();
    // Made before the test builds any Window1, so everything that window tells the user is
    // recorded in this fresh instance.
    dialogs = std::make_unique<RecordingDialogs>();
}

void TestReload::cleanup()
{
    // Runs after the test's Window1 has gone out of scope at the end of the test function.
    dialogs.reset();
}

void TestReload::showsCreatedDropsRemovedUpdatesChanged()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/gone.txt"));
    dir.makeFileOfSize(QStringLiteral("top/grows.txt"), 10);
    dir.makeFolder(QStringLiteral("top/sub"));
    // An old date, so the date written before the reload is certain to give different cell text.
    dir.setModified(QStringLiteral("top/grows.txt"), QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(rowNames(w), (QStringList{"gone.txt", "grows.txt", "sub"}));

    QFile::remove(dir.filePath(QStringLiteral("top/gone.txt")));
    dir.makeFile(QStringLiteral("top/new.txt"));
    // 2500 bytes are shown as "2.5 KB" in column 2, while rowLength still gives the exact 2500;
    // the cell is formatted and the length is raw.
    dir.makeFileOfSize(QStringLiteral("top/grows.txt"), 2500);
    dir.setModified(QStringLiteral("top/grows.txt"), QDateTime(QDate(2024, 5, 6), QTime(7, 8)));
    reload(w);

    QCOMPARE(rowNames(w), (QStringList{"grows.txt", "new.txt", "sub"}));
    const int grows = rowNamed(w, QStringLiteral("grows.txt"));
    QCOMPARE(w.ListBox1()->cellText(grows, 1), QStringLiteral("2024/05/06 07:08"));
    QCOMPARE(w.ListBox1()->cellText(grows, 2), QStringLiteral("2.5 KB"));
    QCOMPARE(rowLength(w, grows), quint64(2500));
    const int added = rowNamed(w, QStringLiteral("new.txt"));
    QCOMPARE(rowItem(w, added).fullPath(), dir.filePath(QStringLiteral("top/new.txt")));
    QVERIFY(!w.ListBox1()->cellText(added, 3).isEmpty());
    QCOMPARE(w.ListBox1()->listModel()->alignmentOffset(added, 3), 6);
    // Three rows sit far under the ceiling, so the reload must not beep.
    QCOMPARE(dialogs->beeps, 0);
}

void TestReload::keepsOpenRowsAndSelection()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"));
    dir.makeFile(QStringLiteral("top/sub/x.txt"));
    dir.makeFile(QStringLiteral("top/sub/deep/y.txt"));
    dir.makeFile(QStringLiteral("top/closed/z.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    openRow(w, QStringLiteral("sub"));
    openRow(w, QStringLiteral("deep"));
    w.ListBox1()->setSelectedRowIndex(rowNamed(w, QStringLiteral("y.txt")));

    // "0first.txt" sorts before "a.txt", so this new top row moves every open row down by one; the
    // selection must follow y.txt by item, not by index.
    dir.makeFile(QStringLiteral("top/0first.txt"));
    dir.makeFile(QStringLiteral("top/sub/deep/w.txt"));
    dir.makeFile(QStringLiteral("top/sub/new.txt"));
    reload(w);

    // Two spaces of indent per level. The new children land sorted among the old ones in the rows
    // that were open, and "closed" stays shut although it has a child.
    QCOMPARE(rowNames(w), (QStringList{"0first.txt", "a.txt", "closed", "sub", "  deep", "    w.txt", "    y.txt",
                                       "  new.txt", "  x.txt"}));
    QVERIFY(w.ListBox1()->isRowExpanded(rowNamed(w, QStringLiteral("sub"))));
    QVERIFY(w.ListBox1()->isRowExpanded(rowNamed(w, QStringLiteral("deep"))));
    QVERIFY(!w.ListBox1()->isRowExpanded(rowNamed(w, QStringLiteral("closed"))));
    QCOMPARE(selectedName(w), QStringLiteral("y.txt"));
}

void TestReload::removedOpenSubfolderDisappears()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"));
    dir.makeFile(QStringLiteral("top/sub/x.txt"));
    dir.makeFile(QStringLiteral("top/sub/deep/y.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    openRow(w, QStringLiteral("sub"));
    openRow(w, QStringLiteral("deep"));
    w.ListBox1()->setSelectedRowIndex(rowNamed(w, QStringLiteral("x.txt")));

    // Removes the open subfolder that holds the selected row, together with its open child "deep".
    QVERIFY(QDir(dir.filePath(QStringLiteral("top/sub"))).removeRecursively());
    reload(w);

    QCOMPARE(rowNames(w), QStringList{"a.txt"});
    // The selected row has gone, so nothing is selected; a row that vanishes is neither beeped nor
    // shown in the popover.
    QCOMPARE(w.ListBox1()->selectedRowIndex(), -1);
    QCOMPARE(dialogs->beeps, 0);
    QVERIFY(!w.MyPopover1()->isShown());
}

void TestReload::keepsSortOrderAndScrollPosition()
{
    TestDir dir;
    // Sizes run from 100 to 179, so sorting by size, descending, reverses the name order, with f79
    // first.
    for (int i = 0; i < 80; ++i)
        dir.makeFileOfSize(QStringLiteral("top/f%1").arg(i, 2, 10, QLatin1Char('0')), 100 + i);
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w.ListBox1();
    list->setSortColumn(ListingModel::SizeColumn);
    list->setColumnSortDirection(ListingModel::SizeColumn, ListBox::SortDirection::Descending);
    list->sort();
    list->doItemsLayout();
    // The scroll range exists only once the window is shown and laid out, which is why show,
    // qWaitForWindowExposed and doItemsLayout come before this check.
    QVERIFY(list->verticalScrollBar()->maximum() > 20);
    list->verticalScrollBar()->setValue(20);

    dir.makeFileOfSize(QStringLiteral("top/biggest"), 5000);
    // An existing row grows, from 100 to 4000 bytes, and must move up from last place: biggest
    // (5000), f00 (4000), f79 (179), f78 (178).
    dir.makeFileOfSize(QStringLiteral("top/f00"), 4000);
    reload(w);

    QCOMPARE(list->sortColumn(), int(ListingModel::SizeColumn));
    QCOMPARE(list->columnSortDirection(ListingModel::SizeColumn), ListBox::SortDirection::Descending);
    QCOMPARE(rowNames(w).mid(0, 4), (QStringList{"biggest", "f00", "f79", "f78"}));
    // The scroll value stays at 20 even though rows were added above it.
    QCOMPARE(list->verticalScrollBar()->value(), 20);
}

void TestReload::ceiling_data()
{
    QTest::addColumn<bool>("watched");
    QTest::addColumn<int>("inSub");
    QTest::addColumn<int>("created");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("added");

    // As opening a row: allowed at 500 rows and filled until the list holds
    // 502; nothing added at 501. The same for a change that the folder
    // watch brings. The rows added are those that come first in the list's
    // order (the folder gives them in no order), and any item left out is
    // told of, as such.
    for (const bool watched : {false, true}) {
        const char *how = watched ? "watched, " : "reload, ";
        // 498 rows in "sub" plus the "sub" row itself make 499; all three new rows fit and the
        // list reaches 502.
        QTest::addRow("%s499 rows, three new", how) << watched << 498 << 3 << false << QStringList{"new00", "new01", "new02"};
        QTest::addRow("%s500 rows, one new", how) << watched << 499 << 1 << false << QStringList{"new00"};
        QTest::addRow("%s500 rows, two new", how) << watched << 499 << 2 << false << QStringList{"new00", "new01"};
        // At 500 rows, new rows are added until the list holds 502, so only two of the twenty come
        // in, the first two by ascending name.
        QTest::addRow("%s500 rows, twenty new", how) << watched << 499 << 20 << false << QStringList{"new00", "new01"};
        // Sorted by name descending, the list order puts new19 and new18 first, so those two are
        // the rows added.
        QTest::addRow("%s500 rows, twenty new, descending", how)
            << watched << 499 << 20 << true << QStringList{"new19", "new18"};
        // 500 in "sub" plus "sub" make 501 rows, so nothing is added and the one new file is
        // reported.
        QTest::addRow("%s501 rows", how) << watched << 500 << 1 << false << QStringList();
    }
}

void TestReload::ceiling()
{
    QFETCH(bool, watched);
    QFETCH(int, inSub);
    QFETCH(int, created);
    QFETCH(bool, descending);
    QFETCH(QStringList, added);
    // A notice is expected only when some were left out, e.g. 20 created and 2 added; 3 created
    // and 3 added gives none.
    const bool notice = added.size() < created;

    TestDir dir;
    for (int i = 0; i < inSub; ++i)
        dir.makeFile(QStringLiteral("top/sub/f%1").arg(i, 3, 10, QLatin1Char('0')));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    openRow(w, QStringLiteral("sub"));
    // The top folder holds only "sub", so the rows are sub's children plus the "sub" row.
    QCOMPARE(w.ListBox1()->rowCount(), inSub + 1);
    if (descending) {
        w.ListBox1()->setColumnSortDirection(ListingModel::NameColumn, ListBox::SortDirection::Descending);
        w.ListBox1()->sort();
    }
    // The spy is set up before any file is made, so the watch's signal cannot fire unseen.
    QSignalSpy told(w.folderWatch(), &FolderWatch::foldersChanged);

    for (int i = 0; i < created; ++i)
        dir.makeFile(QStringLiteral("top/new%1").arg(i, 2, 10, QLatin1Char('0')));
    // For a watched change, the list is checked as soon as foldersChanged has fired, so the window
    // must have applied the change by then.
    if (watched)
        QTRY_VERIFY(!told.isEmpty());
    else
        reload(w);

    // The new files go into top, as siblings of "sub", not into the open subfolder.
    QCOMPARE(w.ListBox1()->rowCount(), inSub + 1 + int(added.size()));
    QCOMPARE(rowNames(w).filter(QRegularExpression(QStringLiteral("^new"))), added);
    QCOMPARE(dialogs->beeps, notice ? 1 : 0);
    QCOMPARE(w.MyPopover1()->isShown(), notice);
    if (!notice)
        return;
    QCOMPARE(w.MyPopover1()->label()->text(), kLeftOut);

    // Said once however often the folder changes; Reload says it again.
    told.clear();
    // Changing a file that is already listed makes the watch fire again; the notice has been
    // given, so the beep count stays at 1.
    dir.makeFile(QStringLiteral("top/sub/f000"), "written");
    QTRY_VERIFY(!told.isEmpty());
    QCOMPARE(dialogs->beeps, 1);
    // Reload gives the notice again, and the row count stays the same because the left-out items
    // still do not fit.
    reload(w);
    QCOMPARE(dialogs->beeps, 2);
    QCOMPARE(w.ListBox1()->rowCount(), inSub + 1 + int(added.size()));
}

void TestReload::listedFolderGoneAndBack()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    // The listed folder itself is removed, not just its contents.
    QVERIFY(QDir(dir.filePath(QStringLiteral("top"))).removeRecursively());
    reload(w);

    // Shown as a listed folder that has gone: no rows, no printing, and the
    // name that says which folder it was.
    QCOMPARE(w.ListBox1()->rowCount(), 0);
    QVERIFY(!w.ButtonPrint()->isEnabled());
    // With no rows, the name label still says which folder was listed.
    QCOMPARE(w.DropedItemName()->text(), QStringLiteral("top"));

    // Remaking the folder at the same path is enough for Reload to list it again and to enable
    // printing.
    dir.makeFile(QStringLiteral("top/back.txt"));
    reload(w);
    QCOMPARE(rowNames(w), QStringList{"back.txt"});
    QVERIFY(w.ButtonPrint()->isEnabled());
}

void TestReload::enabledOnlyWithAListedFolder()
{
    TestDir dir;
    dir.makeFolder(QStringLiteral("empty"));
    dir.makeFile(QStringLiteral("file.txt"));
    Window1 w;
    emit w.ViewMenu()->menu()->aboutToShow();
    QVERIFY(!w.ViewReload()->isEnabled());
    QVERIFY(!w._ViewReload_Action());

    // A folder with no rows is listed all the same.
    w.openPath(dir.filePath(QStringLiteral("empty")));
    emit w.ViewMenu()->menu()->aboutToShow();
    QVERIFY(w.ViewReload()->isEnabled());

    // Opening a file in place of a folder turns Reload off again.
    w.openPath(dir.filePath(QStringLiteral("file.txt")));
    emit w.ViewMenu()->menu()->aboutToShow();
    QVERIFY(!w.ViewReload()->isEnabled());
}

void TestReload::menuText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("english") << "en" << "Reload";
    QTest::newRow("japanese") << "ja" << QStringLiteral("再読み込み");
}

void TestReload::menuText()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    // Set before the window is built, so its menus are made in this language.
    Texts::setInterfaceLanguage(language);
    // Runs on any exit, including a failed check, so later tests get the default language back.
    const auto restore = qScopeGuard([] { Texts::setInterfaceLanguage({}); });
    Window1 w;
    QCOMPARE(w.ViewReload()->text(), text);
    // Right after Collapse All in the View menu.
    const QList<QAction *> items = w.ViewMenu()->menu()->actions();
    // Reload must come immediately after Collapse All in the View menu.
    QCOMPARE(items.indexOf(w.ViewReload()), items.indexOf(w.ViewCollapseAll()) + 1);
}

QTEST_MAIN(TestReload)
#include "tst_reload.moc"
