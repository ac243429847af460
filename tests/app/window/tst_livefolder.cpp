// A listing that stays current: items made, renamed and removed in the
// listed folder and in open folder rows show in the list by themselves, with
// the open rows, the selection and the scroll position kept; files written
// over show their new values; a listed folder made anew is listed as such;
// and exactly the folders shown are watched. The row ceiling of such changes
// is tested with Reload's.
#include "deepchain.h"
#include "files/folderwatch.h"
#include "limitedwatches.h"
#include "listing/listingtree.h"
#include "listinghelpers.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "testdir.h"
#include "text/localized.h"
#include "text/texts.h"
#include "widgets/listbox.h"
#include "window/mypopover.h"
#include "window/window1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <climits>
#include <memory>
#include <optional>

using namespace ListingHelpers;

namespace {

// True only when path equals one of the watched folder strings exactly, so callers pass paths
// built by dir.filePath, in the same form the watch reports.
bool isWatched(const Window1 &w, const QString &path)
{
    return w.folderWatch()->folders().contains(path);
}

// Indents two spaces per level below the first, so depth 1 has no indent and depth 3 has four
// spaces. The first arg call fills %1 to %5 and the chained calls fill %6 and %7. Both shownRows
// and freshRows go through this, so any differing column shows up in the compared line.
QString rowText(int depth, const QString &name, const QString &date, const QString &size, const QString &kind,
                bool folder, quint64 length)
{
    return QStringLiteral("%1%2 | %3 | %4 | %5 | %6 | %7")
        .arg(QString((depth - 1) * 2, QLatin1Char(' ')), name, date, size, kind)
        .arg(folder ? "folder" : "-")
        .arg(length);
}

// Every value of every row, as the list shows it.
QStringList shownRows(const Window1 &w)
{
    // Reads the window's rows top to bottom. Depth, folder flag and length come from the listing
    // helpers, and the other four values come from the visible cells.
    QStringList rows;
    const ListBox *list = w.ListBox1();
    for (int row = 0; row < list->rowCount(); ++row)
        rows << rowText(int(rowDepth(w, row)), list->cellText(row, 0), list->cellText(row, 1), list->cellText(row, 2),
                        list->cellText(row, 3), rowIsFolder(w, row), rowLength(w, row));
    return rows;
}

// The same, as a listing of the folder made now would show it, with the
// folder rows at the paths `open` (relative to it) opened.
QStringList freshRows(const FileItem &folder, const QStringList &open)
{
    // Starts from the window's own listing options so both sides build rows alike. readKindsApart
    // is then turned off for this tree only.
    ListingOptions options = Window1::listingOptions();
    options.readKindsApart = false;
    ListingTree tree;
    tree.setOptions(options);
    // Only the top level is filled here. Deeper levels are filled only for the paths in `open`.
    tree.reset(folder);
    tree.fill(tree.root());
    // Each path is walked from the root one name at a time. Order matters: with open {"sub",
    // "sub/deep"}, deep can only be found after sub has been filled, so a parent must come before
    // its children.
    for (const QString &path : open) {
        ListingNode *node = tree.root();
        for (const QString &name : path.split(QLatin1Char('/'))) {
            const auto it = std::find_if(node->children.begin(), node->children.end(),
                                         [&name](const auto &child) { return child->name == name; });
            node = it == node->children.end() ? nullptr : it->get();
            // A missing name yields the one line "no row <path>". It can never equal shownRows, so
            // the comparison fails and names the path.
            if (!node)
                return {QStringLiteral("no row ") + path};
        }
        node->open = node->expanded = true;
        tree.fill(node);
    }
    // Sorted once, after every fill, so that children filled later are ordered too.
    tree.sortAll();
    QStringList rows;
    tree.forEachRow([&rows](const ListingNode &n) {
        rows << rowText(n.depth, n.name, n.dateText, n.sizeText, n.kindText, n.isFolderRow, n.length);
    });
    return rows;
}

// Paths relative to the test folder, sorted.
QStringList relative(const TestDir &dir, QStringList paths)
{
    // Made relative so data rows can name "top/a" wherever the temporary folder lies. They are
    // then sorted, so the comparison does not depend on the order folders() returns them in.
    for (QString &path : paths)
        path = QDir(dir.path()).relativeFilePath(path);
    paths.sort();
    return paths;
}

// One value per data row of refreshRecomputes; each selects one case of its switch.
enum class Change {
    WrittenOver,
    SameLengthOtherKind,
    DateSet,
    Renamed,
    FileBecomesFolder,
    FolderBecomesFile,
    EntryInOpenFolder,
    OpenFolderMadeAnew,
    LinkRetargeted,
};

} // namespace

// init and cleanup wrap every slot, so each test function starts with initial preferences and a
// fresh dialog recorder.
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
    void refreshRecomputes_data();
    void refreshRecomputes();
    void folderWrittenWithoutPause();
    void listedFolderMadeAgain_data();
    void listedFolderMadeAgain();
    void refusedWatchIsSaidOnce_data();
    void refusedWatchIsSaidOnce();
    void watchedFolders_data();
    void watchedFolders();
    void foldersPastPathMaxAreWatched();

private:
    // Counts beeps and records messages; tests assert zero beeps and no messages where the window
    // must stay quiet.
    std::unique_ptr<RecordingDialogs> dialogs;
};

void TestLiveFolder::init()
{
    // Resets preferences before each test function, so a change left by one function cannot alter
    // the listing in the next.
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
}

void TestLiveFolder::cleanup()
{
    // Runs after the test function returns, so the window, a local of that function, is already
    // gone when the recorder is destroyed.
    dialogs.reset();
}

void TestLiveFolder::listedFolderChanges()
{
    TestDir dir;
    // Makes f00 to f59, zero-padded to two digits so that name order equals number order. Sixty
    // rows are enough for the scroll bar maximum to pass 10.
    for (int i = 0; i < 60; ++i)
        dir.makeFile(QStringLiteral("top/f%1").arg(i, 2, 10, QLatin1Char('0')));
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w.ListBox1();
    // With the sort descending, f31 > f30a > f30, so the new file must land directly above f30. A
    // later "zz" sorts first and f00 sorts last.
    list->setColumnSortDirection(ListingModel::NameColumn, ListBox::SortDirection::Descending);
    list->sort();
    // Lays the items out now so the scroll bar maximum is known before it is checked.
    list->doItemsLayout();
    QVERIFY(list->verticalScrollBar()->maximum() > 10);
    list->setSelectedRowIndex(rowNamed(w, QStringLiteral("f30")));
    list->verticalScrollBar()->setValue(10);

    dir.makeFile(QStringLiteral("top/f30a"));
    // QTRY, because the row arrives only once the watch reports the change; nothing here asks for
    // a reload.
    QTRY_COMPARE(rowNamed(w, QStringLiteral("f30a")), rowNamed(w, QStringLiteral("f30")) - 1);
    QCOMPARE(list->rowCount(), 61);
    QCOMPARE(list->listModel()->alignmentOffset(rowNamed(w, QStringLiteral("f30a")), ListingModel::KindColumn), 6);

    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("top/f30a")), dir.filePath(QStringLiteral("top/zz"))));
    QTRY_COMPARE(rowNames(w).first(), QStringLiteral("zz"));
    QCOMPARE(rowNamed(w, QStringLiteral("f30a")), -1);

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/f00"))));
    QTRY_COMPARE(rowNamed(w, QStringLiteral("f00")), -1);
    QCOMPARE(list->rowCount(), 60);
    // With f00 gone, f01 is the lowest name and so the last row in descending order.
    QCOMPARE(rowNames(w).last(), QStringLiteral("f01"));

    // f30 moved from row 29 to 30 when f30a went in above it. The selection follows the item, and
    // the scroll value stays at 10.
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
    // Two spaces per level. Folders sort by name among the files, so "deep" falls between b.txt
    // and m.txt.
    QTRY_COMPARE(rowNames(w), (QStringList{"a.txt", "sub", "  b.txt", "  deep", "    y.txt", "  m.txt"}));

    // A rename in sub and a new file in deep happen before a single wait, so two watched folders
    // change together.
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("top/sub/m.txt")), dir.filePath(QStringLiteral("top/sub/c.txt"))));
    dir.makeFile(QStringLiteral("top/sub/deep/x.txt"));
    QTRY_COMPARE(rowNames(w),
                 (QStringList{"a.txt", "sub", "  b.txt", "  c.txt", "  deep", "    x.txt", "    y.txt"}));

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/sub/b.txt"))));
    QTRY_COMPARE(rowNames(w), (QStringList{"a.txt", "sub", "  c.txt", "  deep", "    x.txt", "    y.txt"}));
    // Open rows stay open through the update.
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
    // Confirms the deepest open folder is watched, so the later check shows its watch was dropped
    // along with its rows.
    QVERIFY(isWatched(w, dir.filePath(QStringLiteral("top/sub/deep"))));

    // Removing sub takes deep with it. Both rows and both watches go, leaving top alone.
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

    // Removing the listed folder itself empties the list.
    QVERIFY(QDir(dir.filePath(QStringLiteral("top"))).removeRecursively());
    // Shown as a listed folder that has gone, as printing shows it.
    QTRY_COMPARE(w.ListBox1()->rowCount(), 0);
    // The name label and the dropped item still refer to the vanished path, while printing is off.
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
    // An empty folder shows that opening a row with no children still watches it.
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
    // Closing sub drops inner's watch too, even though inner's row was open.
    QVERIFY(!isWatched(w, sub) && !isWatched(w, inner));
    w.ListBox1()->setRowExpanded(rowNamed(w, QStringLiteral("empty")), false);
    QCOMPARE(w.folderWatch()->folders(), QStringList{top});

    // A change in a closed folder adds nothing to the list.
    QSignalSpy told(w.folderWatch(), &FolderWatch::foldersChanged);
    dir.makeFile(QStringLiteral("top/sub/inner/new.txt"));
    dir.makeFile(QStringLiteral("top/later.txt"));
    QVERIFY(told.wait());
    // sub is closed, so neither inner nor its new file is listed, but later.txt in top is.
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
    // Sorted because only the set of folders is asserted, not its order.
    QStringList watched = w.folderWatch()->folders();
    watched.sort();
    QCOMPARE(watched, (QStringList{top, dir.filePath(QStringLiteral("top/a")), dir.filePath(QStringLiteral("top/a/b")),
                                   dir.filePath(QStringLiteral("top/c"))}));
    dir.makeFile(QStringLiteral("top/a/b/z.txt"));
    // The new file in the deepest folder, which expand-all opened, shows without further action.
    QTRY_COMPARE(rowNames(w), (QStringList{"a", "  b", "    x.txt", "    z.txt", "c", "  y.txt"}));

    QVERIFY(w._ViewCollapseAll_Action());
    // Collapse-all drops every watch except the listed folder's.
    QCOMPARE(w.folderWatch()->folders(), QStringList{top});
}

void TestLiveFolder::refreshRecomputes_data()
{
    // Each row names one filesystem change made after the baseline listing has been checked.
    QTest::addColumn<Change>("change");
    // Written over in place: same inode, and the folder's entries as they were.
    QTest::newRow("file written over, longer") << Change::WrittenOver;
    // To the same length, with the date kept: only the change time tells.
    QTest::newRow("file written over, same length and date") << Change::SameLengthOtherKind;
    // The date moves back to an earlier value than past, with no change to contents or length.
    QTest::newRow("file's date set back") << Change::DateSet;
    QTest::newRow("file renamed") << Change::Renamed;
    QTest::newRow("file replaced by a folder") << Change::FileBecomesFolder;
    // closed was never opened, so only its own row changes, from a folder to a file.
    QTest::newRow("closed folder replaced by a file") << Change::FolderBecomesFile;
    // The open folder's own row: its date follows its entries.
    QTest::newRow("entry made in an open folder") << Change::EntryInOpenFolder;
    // Another folder moved in under the same name: the rows stay open, with
    // the new folder's rows under them.
    QTest::newRow("open folders made anew") << Change::OpenFolderMadeAnew;
    // top/link first points at doc.txt and is then made to point at sub.
    QTest::newRow("link pointed elsewhere") << Change::LinkRetargeted;
}

void TestLiveFolder::refreshRecomputes()
{
    QFETCH(Change, change);
    // One shared date is given to most items, so after a change, only what the change did can
    // differ between the two listings.
    const QDateTime past(QDate(2001, 1, 1), QTime(10, 0));
    TestDir dir;
    dir.makeFile(QStringLiteral("top/doc.txt"), "text");
    // "plain text" is 10 bytes, as is the content written in SameLengthOtherKind, so length alone
    // cannot show that change.
    dir.makeFile(QStringLiteral("top/doc"), "plain text");
    dir.makeFile(QStringLiteral("top/sub/deep/old.txt"));
    dir.makeFile(QStringLiteral("top/sub/x.txt"));
    dir.makeFile(QStringLiteral("top/closed/z.txt"));
    dir.makeLink(QStringLiteral("top/link"), QStringLiteral("doc.txt"));
    // spare has a deep subfolder like top/sub, so after the swap both open paths "sub" and
    // "sub/deep" still exist for freshRows.
    dir.makeFile(QStringLiteral("spare/deep/y.txt"), "y");
    dir.makeFile(QStringLiteral("spare/w.txt"));
    // Dates are set after every entry is made, since making an entry in a folder would move that
    // folder's date again.
    for (const char *item : {"top/doc.txt", "top/doc", "top/sub/x.txt", "top/sub/deep", "top/sub", "top/closed"})
        dir.setModified(QString::fromLatin1(item), past);
    const FileItem top = dir.item(QStringLiteral("top"));
    const QStringList open{QStringLiteral("sub"), QStringLiteral("sub/deep")};
    Window1 w;
    w.openPath(top.fullPath());
    openRow(w, QStringLiteral("sub"));
    openRow(w, QStringLiteral("deep"));
    // The baseline must match first, so that a later mismatch can only come from the change.
    QTRY_COMPARE(shownRows(w), freshRows(top, open));

    switch (change) {
    // 2500 bytes replace the 4 bytes of "text", so both size and date change.
    case Change::WrittenOver: dir.makeFile(QStringLiteral("top/doc.txt"), QByteArray(2500, 'x')); break;
    case Change::SameLengthOtherKind:
        // As a copy that keeps the date does.
        dir.makeFile(QStringLiteral("top/doc"), "%PDF-1.4\n\n");
        // The date goes back to past after writing, leaving the same length and date but new
        // contents.
        dir.setModified(QStringLiteral("top/doc"), past);
        break;
    case Change::DateSet: dir.setModified(QStringLiteral("top/doc.txt"), QDateTime(QDate(1999, 5, 6), QTime(7, 8))); break;
    case Change::Renamed:
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("top/doc.txt")), dir.filePath(QStringLiteral("top/zed.txt"))));
        break;
    case Change::FileBecomesFolder:
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/doc.txt"))));
        dir.makeFolder(QStringLiteral("top/doc.txt"));
        break;
    case Change::FolderBecomesFile:
        QVERIFY(QDir(dir.filePath(QStringLiteral("top/closed"))).removeRecursively());
        dir.makeFile(QStringLiteral("top/closed"));
        break;
    case Change::EntryInOpenFolder: dir.makeFile(QStringLiteral("top/sub/new.txt")); break;
    case Change::OpenFolderMadeAnew:
        // sub leaves for "away", then spare takes its name. The open rows sub and deep now show
        // spare's y.txt and w.txt.
        QVERIFY(QDir().rename(dir.filePath(QStringLiteral("top/sub")), dir.filePath(QStringLiteral("away"))));
        QVERIFY(QDir().rename(dir.filePath(QStringLiteral("spare")), dir.filePath(QStringLiteral("top/sub"))));
        break;
    case Change::LinkRetargeted:
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/link"))));
        dir.makeLink(QStringLiteral("top/link"), QStringLiteral("sub"));
        break;
    }
    // The expected rows are built afresh from disk, so every column of every row must match a new
    // listing.
    QTRY_COMPARE(shownRows(w), freshRows(top, open));
}

void TestLiveFolder::folderWrittenWithoutPause()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/first"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    // As a long copy: more often than the folder could ever be quiet for,
    // with no end while the test waits.
    int made = 0;
    // Fires every 100 ms, writing w000, w001 and so on, all of which sort after "first".
    QTimer writer;
    writer.setInterval(100);
    connect(&writer, &QTimer::timeout, &writer,
            [&] { dir.makeFile(QStringLiteral("top/w%1").arg(made++, 3, 10, QLatin1Char('0'))); });
    writer.start();
    // Four rows means first plus at least three written files were listed while writing still went
    // on.
    QTRY_VERIFY(w.ListBox1()->rowCount() >= 4);
    // The writer is still running, so the list updated during continuous writes, not after a quiet
    // spell.
    QVERIFY(writer.isActive());
    QCOMPARE(rowNames(w).first(), QStringLiteral("first"));
}

void TestLiveFolder::listedFolderMadeAgain_data()
{
    QTest::addColumn<bool>("moved");   // moved away rather than removed
    QTest::addColumn<bool>("swapped"); // another moved in at once, with no gap
    QTest::newRow("removed, made again") << false << false;
    QTest::newRow("moved away, made again") << true << false;
    QTest::newRow("moved away, another moved in") << true << true;
}

void TestLiveFolder::listedFolderMadeAgain()
{
    QFETCH(bool, moved);
    QFETCH(bool, swapped);
    TestDir dir;
    dir.makeFile(QStringLiteral("top/old.txt"));
    dir.makeFile(QStringLiteral("top/sub/in.txt"));
    dir.makeFile(QStringLiteral("other/new.txt"));
    dir.makeFile(QStringLiteral("other/sub/inner.txt"));
    dir.makeFile(QStringLiteral("other/two.txt"));
    const QString top = dir.filePath(QStringLiteral("top"));
    Window1 w;
    w.openPath(top);
    openRow(w, QStringLiteral("sub"));
    // Counts old.txt, sub and in.txt.
    QCOMPARE(w.AllItemsCount(), 3);

    if (moved)
        QVERIFY(QDir().rename(top, dir.filePath(QStringLiteral("away"))));
    else
        QVERIFY(QDir(top).removeRecursively());
    if (swapped) {
        // The new folder takes the name at once, with no pause in which the window could see the
        // path missing.
        QVERIFY(QDir().rename(dir.filePath(QStringLiteral("other")), top));
    } else {
        // With a gap, the window first shows the folder as gone: no rows, printing off, and top
        // waiting in awaited instead of in folders.
        QTRY_COMPARE(w.ListBox1()->rowCount(), 0);
        QVERIFY(!w.ButtonPrint()->isEnabled());
        QCOMPARE(w.folderWatch()->awaited(), QStringList{top});
        QVERIFY(w.folderWatch()->folders().isEmpty());
        QVERIFY(QDir().rename(dir.filePath(QStringLiteral("other")), top));
    }
    // Listed as a drop of the folder it now is, not as rows of the one that
    // went: its rows closed, its tree counted.
    QTRY_COMPARE(rowNames(w), (QStringList{"new.txt", "sub", "two.txt"}));
    QVERIFY(!w.ListBox1()->isRowExpanded(rowNamed(w, QStringLiteral("sub"))));
    // new.txt, sub, two.txt and sub/inner.txt give 4. The count is recomputed for the folder now
    // at the path.
    QCOMPARE(w.AllItemsCount(), 4);
    QVERIFY(w.ButtonPrint()->isEnabled());
    QCOMPARE(w.DropedItemName()->text(), QStringLiteral("top"));
    QCOMPARE(w.folderWatch()->folders(), QStringList{top});
    QVERIFY(w.folderWatch()->awaited().isEmpty());

    // A file made in the moved-away folder must not appear, while the one made in top must.
    if (moved)
        dir.makeFile(QStringLiteral("away/gone.txt"));
    dir.makeFile(QStringLiteral("top/later.txt"));
    QTRY_COMPARE(rowNames(w), (QStringList{"later.txt", "new.txt", "sub", "two.txt"}));
    QCOMPARE(dialogs->beeps, 0);
}

void TestLiveFolder::refusedWatchIsSaidOnce_data()
{
    QTest::addColumn<QString>("language");
    // With 0, the watch on top is refused at drop; with 1, top is watched and the refusal comes
    // when sub is opened.
    QTest::addColumn<int>("allowed"); // watches the system allows
    QTest::addColumn<QString>("text");
    const QString english = QStringLiteral("The list no longer follows changes to the folder; Reload brings it up to date.");
    QTest::newRow("english, at once") << "en" << 0 << english;
    QTest::newRow("english, at the open row") << "en" << 1 << english;
    QTest::newRow("japanese, at once") << "ja" << 0
                                       << QStringLiteral("リストはフォルダの変更に追従しなくなりました。"
                                                         "再読み込みで最新の状態にできます。");
}

void TestLiveFolder::refusedWatchIsSaidOnce()
{
    QFETCH(QString, language);
    QFETCH(int, allowed);
    QFETCH(QString, text);
#ifndef Q_OS_LINUX
    // Skipped on platforms other than Linux.
    QSKIP("The stand-in refuses inotify's watches");
#endif
    // The language is global. The guard sets it back to the default even when a failed check
    // returns early.
    Texts::setInterfaceLanguage(language);
    const auto restore = qScopeGuard([] { Texts::setInterfaceLanguage({}); });
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"));
    dir.makeFile(QStringLiteral("top/sub/b.txt"));
    const QString top = dir.filePath(QStringLiteral("top"));
    // Held in an optional so that reset() can end the limit before the second drop.
    std::optional<LimitedWatches> limit(std::in_place, allowed);
    Window1 w;
    QSignalSpy failed(w.folderWatch(), &FolderWatch::watchFailed);
    w.openPath(top);
    // The sign is visible right after the drop only when no watch was allowed.
    QCOMPARE(w.watchSign()->isHidden(), allowed > 0);
    openRow(w, QStringLiteral("sub"));
    QVERIFY(!w.watchSign()->isHidden());
    QCOMPARE(w.watchSign()->text(), text);
    // Two folders were asked for, so failures are 2 - allowed: 2 with none allowed, 1 with one.
    QCOMPARE(failed.size(), 2 - allowed);
    QCOMPARE(dialogs->beeps, 0);
    // The refusal is shown only by the sign, not by a popover.
    QVERIFY(!w.MyPopover1()->isShown());

    // Reload still brings the list up to date, and says nothing more.
    dir.makeFile(QStringLiteral("top/sub/c.txt"));
    // Reload lists c.txt even though sub's watch was refused.
    QVERIFY(w._ViewReload_Action());
    QCOMPARE(rowNames(w), (QStringList{"a.txt", "sub", "  b.txt", "  c.txt"}));
    // The count is unchanged, so reloading raised no new watchFailed signal.
    QCOMPARE(failed.size(), 2 - allowed);
    QCOMPARE(dialogs->beeps, 0);

    // A new listing whose folders can be watched says nothing.
    limit.reset();
    w.openPath(top);
    // With the limit gone, top is watched again and the sign hides.
    QVERIFY(w.watchSign()->isHidden());
    QCOMPARE(w.folderWatch()->folders(), QStringList{top});
}

void TestLiveFolder::watchedFolders_data()
{
    // Each step is "verb path" with the path relative to the test folder. Verbs open, close,
    // expand, collapse and drop act on the window; rm, mkdir, mv and swap act on disk.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("watched"); // relative to the test folder
    QTest::addColumn<QStringList>("awaited");

    using L = QStringList;
    QTest::newRow("dropped") << L{} << L{"top"} << L{};
    QTest::newRow("row opened") << L{"open a"} << L{"top", "top/a"} << L{};
    QTest::newRow("rows opened deeper") << L{"open a", "open b"} << L{"top", "top/a", "top/a/b"} << L{};
    QTest::newRow("row closed") << L{"open a", "open b", "close a"} << L{"top"} << L{};
    QTest::newRow("deeper row closed") << L{"open a", "open b", "close b"} << L{"top", "top/a"} << L{};
    QTest::newRow("row reopened") << L{"open a", "open b", "close a", "open a"} << L{"top", "top/a"} << L{};
    QTest::newRow("open row removed") << L{"open a", "open b", "rm top/a"} << L{"top"} << L{};
    QTest::newRow("deeper open row removed") << L{"open a", "open b", "rm top/a/b"} << L{"top", "top/a"} << L{};
    // The folder made again is new, and its row comes back closed, so only top stays watched.
    QTest::newRow("open row removed, made again") << L{"open a", "rm top/a", "mkdir top/a"} << L{"top"} << L{};
    QTest::newRow("open rows made anew") << L{"open a", "open b", "swap top/a"} << L{"top", "top/a", "top/a/b"} << L{};
    QTest::newRow("expand all") << L{"expand"} << L{"top", "top/a", "top/a/b", "top/c"} << L{};
    QTest::newRow("collapse all") << L{"expand", "collapse"} << L{"top"} << L{};
    QTest::newRow("new drop") << L{"open a", "drop top/c"} << L{"top/c"} << L{};
    // A file has no folder to watch, so both lists are empty.
    QTest::newRow("drop of a file") << L{"open a", "drop top/f.txt"} << L{} << L{};
    // A vanished listed folder moves from folders to awaited.
    QTest::newRow("listed folder removed") << L{"open a", "rm top"} << L{} << L{"top"};
    QTest::newRow("listed folder made again") << L{"open a", "rm top", "mkdir top"} << L{"top"} << L{};
    QTest::newRow("listed folder moved away") << L{"open a", "mv top"} << L{} << L{"top"};
    QTest::newRow("listed folder gone, then a drop") << L{"rm top", "drop spare"} << L{"spare"} << L{};
}

void TestLiveFolder::watchedFolders()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, watched);
    QFETCH(QStringList, awaited);
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/b/x.txt"));
    dir.makeFile(QStringLiteral("top/c/y.txt"));
    dir.makeFile(QStringLiteral("top/f.txt"));
    dir.makeFile(QStringLiteral("spare/b/z.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    // Connected after the window: its refresh is done when the spy is told.
    QSignalSpy told(w.folderWatch(), &FolderWatch::foldersChanged);

    for (const QString &step : steps) {
        // For "expand" and "collapse", what is empty and path is unused.
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString what = step.section(QLatin1Char(' '), 1);
        const QString path = dir.filePath(what);
        // Cleared before every step so that a wait sees only that step's signal.
        told.clear();
        if (verb == QLatin1String("open")) {
            openRow(w, what);
        } else if (verb == QLatin1String("close")) {
            w.ListBox1()->setRowExpanded(rowNamed(w, what), false);
        } else if (verb == QLatin1String("expand")) {
            QVERIFY(w._ViewExpandAll_Action());
        } else if (verb == QLatin1String("collapse")) {
            QVERIFY(w._ViewCollapseAll_Action());
        } else if (verb == QLatin1String("drop")) {
            w.openPath(path);
        } else {
            // Disk steps reach the window only through the watch, so each one waits for
            // foldersChanged. Window steps change the watch at once.
            if (verb == QLatin1String("rm")) {
                QVERIFY(QDir(path).removeRecursively());
            } else if (verb == QLatin1String("mkdir")) {
                dir.makeFolder(what);
            } else if (verb == QLatin1String("mv")) {
                QVERIFY(QDir().rename(path, dir.filePath(QStringLiteral("away"))));
            } else if (verb == QLatin1String("swap")) {
                QVERIFY(QDir().rename(path, dir.filePath(QStringLiteral("away"))));
                QVERIFY(QDir().rename(dir.filePath(QStringLiteral("spare")), path));
            } else {
                // An unknown verb fails and names the step.
                QFAIL(qPrintable(step));
            }
            QVERIFY2(told.wait(), qPrintable(step));
        }
    }
    QCOMPARE(relative(dir, w.folderWatch()->folders()), watched);
    QCOMPARE(relative(dir, w.folderWatch()->awaited()), awaited);
}

// Paths longer than the system takes in one piece are watched all the same.
void TestLiveFolder::foldersPastPathMaxAreWatched()
{
    TestDir dir;
    // A chain 20 levels deep, each level named with 255 bytes, so its bottom path is well over
    // 5000 bytes.
    DeepChain chain(QFile::encodeName(dir.path()), QByteArray(255, 'n'), 20);
    QVERIFY(chain.isValid());
    // Checks the path really exceeds PATH_MAX before relying on it.
    QVERIFY(chain.bottom().size() > PATH_MAX);
    QVERIFY(chain.makeFile("old"));
    Window1 w;
    w.openPath(dir.path());
    // Expanding row i brings the next level in as row i + 1, so expanding rows 0 to 19 in turn
    // opens the whole chain.
    for (int row = 0; row < 20; ++row)
        w.ListBox1()->setRowExpanded(row, true);
    // 20 folder rows plus "old" at the bottom give 21 rows. The 21 watches are the dropped folder
    // and the 20 levels.
    QCOMPARE(w.ListBox1()->rowCount(), 21);
    QCOMPARE(w.folderWatch()->folders().size(), 21);
    QVERIFY(w.watchSign()->isHidden());

    QVERIFY(chain.makeFile("new"));
    // The new file appears in the deepest folder, so the last row, index 21, sits at depth 21, one
    // below the 20th level.
    QTRY_COMPARE(w.ListBox1()->rowCount(), 22);
    QCOMPARE(rowDepth(w, 21), qint64(21));
}

// Builds the application object and runs each private slot, with init before it and cleanup after
// it.
QTEST_MAIN(TestLiveFolder)
#include "tst_livefolder.moc"
