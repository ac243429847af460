// The listing through the real window: drops, the rows they make, opening
// and closing folder rows under the row ceiling, sorting and column fitting;
// and the list as a view over the listing core, whose rows are the window's.
#include "deepchain.h"
#include "failingfolder.h"
#include "window/mypopover.h"
#include "listinghelpers.h"
#include "files/dropitems.h"
#include "listedtree.h"
#include "widgets/iconwell.h"
#include "widgets/listbox.h"
#include "files/mountpoints.h"
#include "printing/columnfit.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "text/localized.h"
#include "text/texts.h"
#include "window/window1.h"
#include "testdir.h"
#include "unprivileged.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>

#include <sys/stat.h>

using namespace ListingHelpers;

namespace {

// Notice the window is expected to show when an opening is refused at the row ceiling. The tests
// compare it through noticeText, so a match also proves the popover is showing.
const QString kStopped = QStringLiteral("Folder expansion was stopped due to exceeding 500 rows.");
// Notice expected when a dropped folder holds more than 500 items. Only dropRefusal compares
// against it.
const QString kTooMany = QStringLiteral("直下のアイテム数が500個を超えています。");

// Makes the folder and count empty files in it, named prefix plus a three-digit zero-padded index
// (f000, f001, …). The padding keeps name order the same as index order for counts up to 1000.
void makeFiles(TestDir &dir, const QString &folder, int count, const QString &prefix = QStringLiteral("f"))
{
    dir.makeFolder(folder);
    for (int i = 0; i < count; ++i)
        dir.makeFile(folder + QStringLiteral("/%1%2").arg(prefix).arg(i, 3, 10, QLatin1Char('0')));
}

// Gives the popover label's text only while the popover is shown and has a label, and an empty
// string otherwise. A hidden but stale notice therefore never matches an expected text.
QString noticeText(const Window1 &w)
{
    const QLabel *label = w.MyPopover1()->label();
    return w.MyPopover1()->isShown() && label ? label->text() : QString();
}

} // namespace

// QTest runs each private slot as a test function, calling init before it and cleanup after it.
// Each test therefore gets its own Window1 and RecordingDialogs, and the beeps counts start from
// zero.
class TestListing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dropListsFolderWithRowValues();
    void skipsInvisibleDotAndUnlistableItems();
    void packagesAndLinksArePlainRows();
    void rootOmitsSystemMountPoints_data();
    void packageKinds_data();
    void packageKinds();
    void rootOmitsSystemMountPoints();
    void openingFillsChildrenAndClosingDropsThem();
    void reopenedRowHasItsSubfoldersClosed();
    void vanishedItemLeavesRowOpenButUnfilled();
    void subfolderThatCannotBeReadOpensEmpty_data();
    void subfolderThatCannotBeReadOpensEmpty();
    void rowsOpenPastPathMax();
    void ceilingFillStopsAt502WithoutNotice();
    void ceilingAllowsAt500RefusesAt501();
    void doubleClickTogglesFolderRowsOnly();
    void keyboardOpensAndClosesThroughHandlers();
    void dropRefusal_data();
    void dropRefusal();
    void dropOfUnreadableFolderIsRefused_data();
    void dropOfUnreadableFolderIsRefused();
    void dropOfFileEmptiesWindow();
    void startWithItem_data();
    void startWithItem();
    void realDropListsFirstUrlOnly();
    void draggedRowCarriesItsFile();
    void sortsInFinderOrder();
    void sortsBySizeAndKeepsChildrenUnderParents();
    void equalKeysFollowTheNames_data();
    void equalKeysFollowTheNames();
    void newDropResetsSortToNameAscending();
    void columnFitting();
    void kindWidth_data();
    void kindWidth();
    void showInFinder();
    void rowValues();
    void ceilingAsTheWindow_data();
    void ceilingAsTheWindow();
    void consistentThroughEveryAction();
    void rowsAreTheListingsRows();

private:
    // The window under test, rebuilt for every test function by init. Some tests build a local
    // Window1 instead and leave this one unused.
    std::unique_ptr<Window1> w;
    // Records what the window asks of the system, such as beeps. The beeps counts in each test are
    // read from it.
    std::unique_ptr<RecordingDialogs> dialogs;
};

void TestListing::init()
{
    // Preferences go back to their initial values first, so settings changed by one test do not
    // carry into the next.
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
    w = std::make_unique<Window1>();
}

void TestListing::cleanup()
{
    // The window is destroyed before the recorder, the reverse of the order init made them in.
    w.reset();
    dialogs.reset();
}

void TestListing::dropListsFolderWithRowValues()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/report.txt"), 1234);
    dir.makeFolder(QStringLiteral("top/Sub"));
    dir.makeFile(QStringLiteral("top/Sub/inner.txt"));
    // The seconds are 59, yet the expected date text ends at 09:07. The minute is truncated, not
    // rounded up.
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 59));
    dir.setModified(QStringLiteral("top/report.txt"), when);

    // Rows are the folder's direct items only: report.txt and Sub. inner.txt is listed only once
    // Sub is opened.
    w->openPath(dir.filePath(QStringLiteral("top")));

    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("report.txt"), QStringLiteral("Sub")}));
    ListBox *list = w->ListBox1();
    QCOMPARE(list->cellText(0, 1), QStringLiteral("2024/03/05 09:07"));
    // 1234 bytes show as "1.2 KB". rowValues shows 1250 as "1.3 KB", so the size text divides by
    // 1000 and rounds to one decimal.
    QCOMPARE(list->cellText(0, 2), QStringLiteral("1.2 KB"));
    QCOMPARE(rowLength(*w, 0), quint64(1234));
    QVERIFY(!list->cellText(0, 3).isEmpty());
    QVERIFY(!rowIsFolder(*w, 0));
    QCOMPARE(rowItem(*w, 0).fullPath(), dir.filePath(QStringLiteral("top/report.txt")));
    QVERIFY(!list->listModel()->icon(0).isNull());

    // A folder row shows "--" in the size column instead of a size.
    QCOMPARE(list->cellText(1, 2), QStringLiteral("--"));
    QVERIFY(rowIsFolder(*w, 1));
    QVERIFY(list->isExpandableRow(1));
    // Top-level rows have depth 1, and each opened level adds one. rowNames shows this as two
    // leading spaces per extra level.
    QCOMPARE(rowDepth(*w, 1), qint64(1));
    QVERIFY(!rowIsExpanded(*w, 1));
    QCOMPARE(list->listModel()->data(list->listModel()->indexOfFlat(1, 3), ListingModel::AlignmentOffsetRole).toInt(), 6);

    QCOMPARE(w->DropedItemName()->text(), QStringLiteral("top"));
    QVERIFY(w->ButtonPrint()->isEnabled());
    QVERIFY(!w->Canvas1()->backdrop().isNull());
    QCOMPARE(w->DropedItem().fullPath(), dir.filePath(QStringLiteral("top")));
    // 3 counts report.txt, Sub and inner.txt. The total includes the item inside the unopened Sub,
    // not just the two rows.
    QCOMPARE(w->AllItemsCount(), qint64(3));
    QCOMPARE(dialogs->beeps, 0);
}

void TestListing::skipsInvisibleDotAndUnlistableItems()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/shown"));
    dir.makeFile(QStringLiteral("top/.dotfile"));
    dir.makeFile(QStringLiteral("top/secret"));
    // The .hidden file names "secret", which must then be left out. It also names "not-there",
    // which has no item, and the listing must still succeed.
    dir.makeFile(QStringLiteral("top/.hidden"), "secret\nnot-there\n");
    dir.makeFolder(QStringLiteral("top/empty-looking"));
    dir.makeFile(QStringLiteral("top/empty-looking/.only-dots"));

    w->openPath(dir.filePath(QStringLiteral("top")));
    // Both dotfiles and "secret" are gone. "empty-looking" sorts before "shown".
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("empty-looking"), QStringLiteral("shown")}));

    // A folder whose items are all invisible opens with nothing under it.
    w->ListBox1()->setRowExpanded(0, true);
    // Still 2 rows after opening, yet both the list and the listing node count the row as
    // expanded.
    QCOMPARE(w->ListBox1()->rowCount(), 2);
    QVERIFY(w->ListBox1()->isRowExpanded(0));
    QVERIFY(rowIsExpanded(*w, 0));
}

void TestListing::packagesAndLinksArePlainRows()
{
    TestDir dir;
    // Tool.app is a folder on disk with contents, but its extension makes it a package row.
    dir.makeFile(QStringLiteral("top/Tool.app/Contents/Info.plist"));
    dir.makeFolder(QStringLiteral("top/real"));
    dir.makeFile(QStringLiteral("top/real/x"));
    // alias is a symbolic link to a real folder, and it is listed as a plain, unopenable row.
    dir.makeLink(QStringLiteral("top/alias"), dir.filePath(QStringLiteral("top/real")));

    w->openPath(dir.filePath(QStringLiteral("top")));
    // The order ignores letter case, so "Tool.app" sorts after "real".
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("alias"), QStringLiteral("real"), QStringLiteral("Tool.app")}));

    const int app = rowNamed(*w, QStringLiteral("Tool.app"));
    const int alias = rowNamed(*w, QStringLiteral("alias"));
    QCOMPARE(w->ListBox1()->cellText(app, 2), QStringLiteral("--"));
    // A double-press on a package or a link must not open it, so the row count stays at 3 each
    // time.
    for (int row : {app, alias}) {
        QVERIFY(!rowIsFolder(*w, row));
        QVERIFY(!w->ListBox1()->isExpandableRow(row));
        w->ListBox1()->setSelectedRowIndex(row);
        w->ListBox1_DoublePressed();
        QCOMPARE(w->ListBox1()->rowCount(), 3);
    }
}

void TestListing::rootOmitsSystemMountPoints_data()
{
    // When the flag is false, the real "/" is listed. When true, MountPoints is pointed at a test
    // folder that holds folders named for the omitted names.
    QTest::addColumn<bool>("standIn");
    QTest::newRow("the real root") << false;
    // Where the machine has no /net or /home, only a stand-in shows the rule.
    QTest::newRow("a stand-in root") << true;
}

void TestListing::packageKinds_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");

    QTest::newRow("application") << "en" << "Tool.app" << "Application";
    // The bundle extension is matched without regard to letter case.
    QTest::newRow("upper-case extension") << "en" << "Tool.APP" << "Application";
    QTest::newRow("bundle") << "en" << "Filter.bundle" << "Package";
    QTest::newRow("framework") << "en" << "Kit.framework" << "Package";
    QTest::newRow("installer") << "en" << "Setup.pkg" << "Package";
    QTest::newRow("application, Japanese") << "ja" << "Tool.app" << "アプリケーション";
    QTest::newRow("bundle, Japanese") << "ja" << "Filter.bundle" << "パッケージ";
}

void TestListing::packageKinds()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    Texts::setInterfaceLanguage(language);
    // The guard puts the interface language back when the function returns, including the early
    // return a failed QCOMPARE makes.
    auto restore = qScopeGuard([] { Texts::setInterfaceLanguage(QString()); });

    TestDir dir;
    dir.makeFile(QStringLiteral("top/") + name + QStringLiteral("/Contents/Info.plist"));
    dir.makeFolder(QStringLiteral("top/plain"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    // The kind text comes from the extension and the interface language, even though the item is a
    // folder on disk.
    QCOMPARE(w->ListBox1()->cellText(rowNamed(*w, name), ListingModel::KindColumn), kind);
    // A folder without a bundle extension keeps the system's folder kind.
    const QString folderKind = w->ListBox1()->cellText(rowNamed(*w, QStringLiteral("plain")), ListingModel::KindColumn);
    QVERIFY(!folderKind.isEmpty());
    QVERIFY(folderKind != kind);
}

void TestListing::rootOmitsSystemMountPoints()
{
    QFETCH(bool, standIn);
    if (!standIn) {
        w->openPath(QStringLiteral("/"));
        const QStringList names = rowNames(*w);
        QVERIFY(!names.isEmpty());
        QVERIFY(!names.contains(QStringLiteral("dev")));
        QVERIFY(!names.contains(QStringLiteral("home")));
        QVERIFY(!names.contains(QStringLiteral("net")));
        QVERIFY(names.contains(QStringLiteral("usr")));
        return;
    }

    // The test folder holds the omitted names in other letter cases ("NET", "Home"), longer names
    // that start with them ("network", "devices"), a file "dev.txt", and the same names nested
    // under usr.
    TestDir dir;
    for (const char *folder : {"dev", "home", "net", "NET", "Home", "usr", "network", "devices"})
        dir.makeFolder(QStringLiteral("root/") + QLatin1String(folder));
    dir.makeFolder(QStringLiteral("root/usr/net"));
    dir.makeFile(QStringLiteral("root/usr/home"));
    dir.makeFile(QStringLiteral("root/dev.txt"));
    // Sets the MountPoints root for this scope and clears it again in the destructor. The
    // destructor also runs when a failed QCOMPARE returns early, so later tests see the real root.
    struct StandInRoot {
        explicit StandInRoot(const QByteArray &root) { MountPoints::setRoot(root); }
        ~StandInRoot() { MountPoints::setRoot({}); }
    } root(dir.nativePath("root"));

    w->openPath(dir.filePath(QStringLiteral("root")));
    // dev, home, net, NET and Home are all dropped, so the match ignores case. network, devices
    // and dev.txt stay, so only whole names count.
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("dev.txt"), QStringLiteral("devices"),
                                        QStringLiteral("network"), QStringLiteral("usr")}));
    // The names count only in the root itself.
    w->ListBox1()->setRowExpanded(rowNamed(*w, QStringLiteral("usr")), true);
    // From index 3 on come usr and its children. The file "home" and the folder "net" are listed
    // there at depth 2, because the rule holds only for the root's own items.
    QCOMPARE(rowNames(*w).mid(3), (QStringList{QStringLiteral("usr"), QStringLiteral("  home"),
                                               QStringLiteral("  net")}));
}

void TestListing::openingFillsChildrenAndClosingDropsThem()
{
    TestDir dir;
    // Folder a holds a subfolder b and the files file10 and file2. This shows both where opening
    // inserts rows and the order the children take.
    dir.makeFile(QStringLiteral("top/a/b/deep"));
    dir.makeFile(QStringLiteral("top/a/file10"));
    dir.makeFile(QStringLiteral("top/a/file2"));
    dir.makeFile(QStringLiteral("top/z"));

    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    list->setRowExpanded(0, true);
    // Children go directly under their parent. file2 precedes file10, so digit runs compare as
    // numbers.
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("a"), QStringLiteral("  b"), QStringLiteral("  file2"),
                                        QStringLiteral("  file10"), QStringLiteral("z")}));
    QVERIFY(rowIsExpanded(*w, 0));
    QCOMPARE(rowDepth(*w, 1), qint64(2));

    // Opening b (row 1) adds its one child, deep, as row 2 at depth 3. The list grows from 5 rows
    // to 6.
    list->setRowExpanded(1, true);
    QCOMPARE(list->rowCount(), 6);
    QCOMPARE(rowDepth(*w, 2), qint64(3));

    // Closing a removes every descendant row, including those under the still-open b. Four rows
    // go, and a and z remain.
    list->setRowExpanded(0, false);
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("a"), QStringLiteral("z")}));
    QVERIFY(!rowIsExpanded(*w, 0));
}

void TestListing::reopenedRowHasItsSubfoldersClosed()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/b/deep"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    list->setRowExpanded(0, true);
    list->setRowExpanded(1, true);
    QCOMPARE(list->rowCount(), 3);

    list->setRowExpanded(0, false);
    // Reopening a lists its direct children again but does not restore b's open state or deep's
    // row.
    list->setRowExpanded(0, true);
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("a"), QStringLiteral("  b")}));
    QVERIFY(!list->isRowExpanded(1));
    QVERIFY(!rowIsExpanded(*w, 1));
}

void TestListing::vanishedItemLeavesRowOpenButUnfilled()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/gone/x"));
    dir.makeFile(QStringLiteral("top/stays"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    // The folder is removed after it was listed, so opening its row later finds nothing on disk.
    QVERIFY(QDir(dir.filePath(QStringLiteral("top/gone"))).removeRecursively());

    // The list marks the row open while the listing node stays unexpanded. Nothing is added, and
    // there is no beep.
    w->ListBox1()->setRowExpanded(0, true);
    QCOMPARE(w->ListBox1()->rowCount(), 2);
    QVERIFY(w->ListBox1()->isRowExpanded(0));
    QVERIFY(!rowIsExpanded(*w, 0));
    QCOMPARE(dialogs->beeps, 0);
}

void TestListing::subfolderThatCannotBeReadOpensEmpty_data()
{
    QTest::addColumn<bool>("readError");
    QTest::newRow("no read permission") << false;
    QTest::newRow("read error part-way") << true;
}

// A subfolder whose reading fails part-way shows as one that cannot be read
// at all: open, with nothing under it and nothing said, rather than with
// the rows read before the error as if they were all.
void TestListing::subfolderThatCannotBeReadOpensEmpty()
{
    QFETCH(bool, readError);
    // Only the permission case calls UNPRIVILEGED_OR_RERUN. The FailingFolder case does not depend
    // on file modes.
    if (!readError)
        UNPRIVILEGED_OR_RERUN();
    TestDir dir;
    for (int i = 0; i < 10; ++i)
        dir.makeFile(QStringLiteral("top/sub/f%1").arg(i));
    dir.makeFile(QStringLiteral("top/stays"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("stays"), QStringLiteral("sub")}));

    const QByteArray sub = dir.nativePath("top/sub");
    std::unique_ptr<FailingFolder> failing;
    if (readError)
        failing = std::make_unique<FailingFolder>(sub, 5);
    else
        QCOMPARE(::chmod(sub.constData(), 0311), 0);
    w->ListBox1()->setRowExpanded(1, true);
    ::chmod(sub.constData(), 0755);

    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("stays"), QStringLiteral("sub")}));
    QVERIFY(w->ListBox1()->isRowExpanded(1));
    QVERIFY(rowIsExpanded(*w, 1));
    QCOMPARE(dialogs->beeps, 0);
    QVERIFY(!w->MyPopover1()->isShown());
    if (failing)
        QCOMPARE(failing->failures, 1);
}

// The window lists at most 500 rows, but 20 levels of long names already
// make paths longer than the system takes; each folder row still opens.
void TestListing::rowsOpenPastPathMax()
{
    Preferences::SetDefault();
    TestDir dir;
    // 20 nested folders, each named with 255 'n' bytes. The bottom path's length is checked
    // against PATH_MAX on the next lines.
    DeepChain chain(QFile::encodeName(dir.path()), QByteArray(255, 'n'), 20);
    QVERIFY(chain.isValid());
    QVERIFY(chain.bottom().size() > PATH_MAX);
    QVERIFY(chain.makeFile("doc", "%PDF-1.4\n"));

    w->openPath(dir.path());
    ListBox *list = w->ListBox1();
    for (int row = 0; row < 20; ++row) {
        // Each level holds only one folder, so opening row r adds exactly one row, r + 1. The
        // count before each opening is row + 1.
        QCOMPARE(list->rowCount(), row + 1);
        list->setRowExpanded(row, true);
    }
    QCOMPARE(list->rowCount(), 21);
    QCOMPARE(list->cellText(20, ListingModel::NameColumn), QStringLiteral("doc"));
    // The kind column is compared only after waitForKinds, while the name was compared at once.
    waitForKinds(*w);
    // The name "doc" has no extension, so this kind can only come from the file's content.
    QCOMPARE(list->cellText(20, ListingModel::KindColumn), QStringLiteral("PDF document"));
    // The file sits under 20 opened levels, so its depth is 21.
    QCOMPARE(rowDepth(*w, 20), qint64(21));
    QCOMPARE(dialogs->beeps, 0);
}

void TestListing::ceilingFillStopsAt502WithoutNotice()
{
    TestDir dir;
    // 478 files plus the folders big1 and big2 give 480 rows.
    makeFiles(dir, QStringLiteral("top"), 478);
    makeFiles(dir, QStringLiteral("top/big1"), 100);
    makeFiles(dir, QStringLiteral("top/big2"), 10);
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    QCOMPARE(list->rowCount(), 480);

    list->setRowExpanded(rowNamed(*w, QStringLiteral("big1")), true);
    // The opening starts at 480 and stops at 502, adding 22 of big1's 100 files. There is no beep
    // and no notice.
    QCOMPARE(list->rowCount(), 502);
    QCOMPARE(dialogs->beeps, 0);
    QVERIFY(!w->MyPopover1()->isShown());

    const int big2 = rowNamed(*w, QStringLiteral("big2"));
    list->setRowExpanded(big2, true);
    // Starting from 502, the opening is refused. The row count stays the same, both the list and
    // the listing keep the row closed, and the window beeps and shows kStopped.
    QCOMPARE(list->rowCount(), 502);
    QVERIFY(!list->isRowExpanded(big2));
    QVERIFY(!rowIsExpanded(*w, big2));
    QCOMPARE(dialogs->beeps, 1);
    QCOMPARE(noticeText(*w), kStopped);

    // A second refusal replaces the notice instead of adding one.
    QPointer<QFrame> first = w->MyPopover1()->popover();
    list->setRowExpanded(big2, true);
    QCOMPARE(dialogs->beeps, 2);
    QTest::qWait(0); // lets the replaced popup be deleted
    // The first popover is either deleted or hidden, and a notice is still showing: the new one
    // replaced it.
    QVERIFY(first.isNull() || !first->isVisible());
    QVERIFY(w->MyPopover1()->isShown());
}

void TestListing::ceilingAllowsAt500RefusesAt501()
{
    TestDir dir;
    // 498 files plus g1 and g2 give exactly 500 rows.
    makeFiles(dir, QStringLiteral("top"), 498);
    makeFiles(dir, QStringLiteral("top/g1"), 1);
    makeFiles(dir, QStringLiteral("top/g2"), 1);
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    QCOMPARE(list->rowCount(), 500);

    list->setRowExpanded(rowNamed(*w, QStringLiteral("g1")), true);
    // An opening that starts at 500 rows is allowed and makes 501.
    QCOMPARE(list->rowCount(), 501);
    QCOMPARE(dialogs->beeps, 0);

    list->setRowExpanded(rowNamed(*w, QStringLiteral("g2")), true);
    // An opening that starts at 501 rows is refused. The count stays at 501, and there is a beep
    // and the notice.
    QCOMPARE(list->rowCount(), 501);
    QCOMPARE(dialogs->beeps, 1);
    QCOMPARE(noticeText(*w), kStopped);
}

void TestListing::doubleClickTogglesFolderRowsOnly()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/folder/inside"));
    dir.makeFile(QStringLiteral("top/plain"));
    // The window is shown at a fixed size so the rows have on-screen rectangles that the mouse can
    // hit.
    w->resize(650, 400);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();

    // Clicks once and then double-clicks at the center of the row's first cell. The single click
    // selects the row, and the double-press then acts on the selected row.
    auto doubleClickRow = [&](int row) {
        const QRect r = list->visualRect(list->listModel()->indexOfFlat(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    };
    doubleClickRow(0);
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("folder"), QStringLiteral("  inside"), QStringLiteral("plain")}));
    doubleClickRow(0);
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
    // After closing, row 1 is the file "plain". Double-clicking it changes nothing.
    doubleClickRow(1);
    QCOMPARE(list->rowCount(), 2);

    // No selection: nothing happens.
    list->setSelectedRowIndex(-1);
    // With no row selected, the handler does nothing.
    w->ListBox1_DoublePressed();
    QCOMPARE(list->rowCount(), 2);
}

void TestListing::keyboardOpensAndClosesThroughHandlers()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/folder/inside"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    // Key events go to the widget with focus, so the list is focused and row 0 is selected before
    // the keys are sent.
    list->setFocus();
    list->setSelectedRowIndex(0);

    // Right arrow opens the selected folder row and Left arrow closes it, and the listing node
    // follows both.
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->rowCount(), 2);
    QVERIFY(rowIsExpanded(*w, 0));
    // Row 0 is selected again before Left, so that key acts on the folder row too.
    list->setSelectedRowIndex(0);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->rowCount(), 1);
    QVERIFY(!rowIsExpanded(*w, 0));
}

void TestListing::dropRefusal_data()
{
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("invisible");
    QTest::addColumn<bool>("listed");

    QTest::newRow("500 items") << 500 << 0 << true;
    QTest::newRow("501 items") << 501 << 0 << false;
    // 10 listable and 491 invisible items make 501. The ceiling counts every item in the folder,
    // not only those that would become rows.
    QTest::newRow("501 items, only 10 listable") << 10 << 491 << false;
}

void TestListing::dropRefusal()
{
    QFETCH(int, visible);
    QFETCH(int, invisible);
    QFETCH(bool, listed);

    TestDir dir;
    makeFiles(dir, QStringLiteral("top"), visible);
    for (int i = 0; i < invisible; ++i)
        dir.makeFile(QStringLiteral("top/.h%1").arg(i));

    w->openPath(dir.filePath(QStringLiteral("top")));
    if (listed) {
        QCOMPARE(w->ListBox1()->rowCount(), visible);
        QCOMPARE(dialogs->beeps, 0);
        return;
    }
    // A refused drop leaves the window empty: no rows, no dropped item, a count of 0 and printing
    // disabled, plus one beep and the kTooMany notice.
    QCOMPARE(w->ListBox1()->rowCount(), 0);
    QVERIFY(w->DropedItem().isNull());
    QCOMPARE(w->AllItemsCount(), qint64(0));
    QVERIFY(!w->ButtonPrint()->isEnabled());
    QCOMPARE(dialogs->beeps, 1);
    QCOMPARE(noticeText(*w), kTooMany);
}

void TestListing::dropOfUnreadableFolderIsRefused_data()
{
    // Values of zero and above are chmod modes for the folder. -1 and -2 choose where a
    // FailingFolder injects a read error.
    QTest::addColumn<int>("mode");
    QTest::newRow("no read permission") << 0311;
    // 0644 keeps read but drops search (execute) permission.
    QTest::newRow("no search permission") << 0644;
    QTest::newRow("read error part-way") << -1;
    // The drop's checks read it whole; the fill that follows fails.
    QTest::newRow("read error at the fill") << -2;
}

void TestListing::dropOfUnreadableFolderIsRefused()
{
    QFETCH(int, mode);
    // Only the permission cases call UNPRIVILEGED_OR_RERUN. The FailingFolder cases do not depend
    // on file modes.
    if (mode >= 0)
        UNPRIVILEGED_OR_RERUN();
    TestDir dir;
    for (int i = 0; i < 5; ++i)
        dir.makeFile(QStringLiteral("top/a%1").arg(i));
    // A first drop that succeeds gives the refusal a listing to clear.
    w->openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(w->ListBox1()->rowCount(), 5);

    const QByteArray top = dir.nativePath("top");
    if (mode >= 0) {
        QCOMPARE(::chmod(top.constData(), mode_t(mode)), 0);
        w->openPath(dir.filePath(QStringLiteral("top")));
        ::chmod(top.constData(), 0755);
    } else if (mode == -1) {
        const FailingFolder failing(top, 3);
        w->openPath(dir.filePath(QStringLiteral("top")));
    } else {
        int readings = 0;
        {
            // INT_MAX keeps this FailingFolder from failing here, so it only counts the readings
            // made by an open that succeeds. Its scope ends before the failing one is made.
            const FailingFolder counting(top, INT_MAX);
            w->openPath(dir.filePath(QStringLiteral("top")));
            QCOMPARE(w->ListBox1()->rowCount(), 5);
            readings = counting.readings();
        }
        // readings - 1 puts the failure on the last reading that such an open makes, which the
        // data row names as the fill after the checks.
        const FailingFolder failing(top, 3, readings - 1);
        w->openPath(dir.filePath(QStringLiteral("top")));
        QCOMPARE(failing.failures, 1);
    }

    // Refused like any other drop, and not shown as an empty folder.
    QCOMPARE(w->ListBox1()->rowCount(), 0);
    QVERIFY(w->DropedItem().isNull());
    QVERIFY(!w->ButtonPrint()->isEnabled());
    QCOMPARE(dialogs->beeps, 1);
    QCOMPARE(noticeText(*w), Localized::kFolderUnreadable());
}

void TestListing::dropOfFileEmptiesWindow()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    dir.makeFile(QStringLiteral("Tool.app/Contents/x"));
    w->openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(w->ListBox1()->rowCount(), 1);

    // Each round first lists top again, so there is a listing for the drop to clear. Then a plain
    // file, a package and a missing path are each dropped.
    for (const QString &notListed : {QStringLiteral("top/a"), QStringLiteral("Tool.app"), QStringLiteral("missing")}) {
        w->openPath(dir.filePath(QStringLiteral("top")));
        w->openPath(dir.filePath(notListed));
        QCOMPARE(w->ListBox1()->rowCount(), 0);
        QVERIFY(w->DropedItem().isNull());
        QVERIFY(w->DropedItemName()->text().isEmpty());
        QVERIFY(w->Canvas1()->backdrop().isNull());
        QVERIFY(!w->ButtonPrint()->isEnabled());
    }
    // Dropping something that cannot be listed empties the window without a beep, unlike a
    // refusal.
    QCOMPARE(dialogs->beeps, 0);
}

void TestListing::startWithItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("listed");   // the folder shown; empty for none
    QTest::addColumn<QString>("selected"); // the selected row's name; empty for none

    QTest::newRow("folder") << "top" << "top" << "";
    QTest::newRow("file") << "top/m.txt" << "top" << "m.txt";
    QTest::newRow("package") << "top/Tool.app" << "top" << "Tool.app";
    QTest::newRow("link") << "top/link" << "top" << "link";
    QTest::newRow("invisible file") << "top/.hidden" << "top" << "";
    QTest::newRow("missing") << "top/gone" << "" << "";
}

void TestListing::startWithItem()
{
    QFETCH(QString, item);
    QFETCH(QString, listed);
    QFETCH(QString, selected);

    TestDir dir;
    // 60 files a000 to a059 sort ahead of m.txt, link and Tool.app. The selected row therefore
    // starts below the 300-pixel-high view.
    makeFiles(dir, QStringLiteral("top"), 60, QStringLiteral("a"));
    dir.makeFile(QStringLiteral("top/m.txt"));
    dir.makeFile(QStringLiteral("top/.hidden"));
    dir.makeFile(QStringLiteral("top/Tool.app/Contents/x"));
    dir.makeLink(QStringLiteral("top/link"), dir.filePath(QStringLiteral("top/m.txt")));

    w->resize(600, 300);
    w->show();
    // A file, package or link is shown by listing its parent folder with that item selected. An
    // invisible item lists the parent with nothing selected, and a missing one lists nothing.
    w->openItem(dir.item(item));

    QCOMPARE(w->DropedItem().isNull() ? QString() : w->DropedItem().name(), listed);
    const int row = w->ListBox1()->selectedRowIndex();
    QCOMPARE(row < 0 ? QString() : w->ListBox1()->cellText(row, ListingModel::NameColumn), selected);
    if (row >= 0) {
        // Far down the list, yet in view.
        const QRect shown = w->ListBox1()->visualRect(w->ListBox1()->listModel()->indexOfFlat(row));
        QVERIFY(w->ListBox1()->viewport()->rect().contains(shown));
    }
}

void TestListing::realDropListsFirstUrlOnly()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("first/one"));
    dir.makeFile(QStringLiteral("second/two"));
    dir.makeFile(QStringLiteral("plain.txt"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // Sends a drag-enter event, which must be accepted, and then a drop event carrying the URLs.
    // Both go through the window's real event handlers.
    auto drop = [&](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(200, 200);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropEvent(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &dropEvent);
    };

    drop({QUrl::fromLocalFile(dir.filePath(QStringLiteral("first"))),
          QUrl::fromLocalFile(dir.filePath(QStringLiteral("second")))});
    // Only the first URL is used: "first" is listed, and "second" is ignored.
    QCOMPARE(rowNames(*w), QStringList{QStringLiteral("one")});
    QCOMPARE(w->DropedItemName()->text(), QStringLiteral("first"));

    drop({QUrl::fromLocalFile(dir.filePath(QStringLiteral("plain.txt"))),
          QUrl::fromLocalFile(dir.filePath(QStringLiteral("second")))});
    // A plain file as the first URL empties the window, even though the second URL is a folder.
    QCOMPARE(w->ListBox1()->rowCount(), 0);
    QVERIFY(w->DropedItem().isNull());
}

void TestListing::draggedRowCarriesItsFile()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/inner/deep"));
    // The name holds a 0xFF byte, which is not valid UTF-8. The drag data must carry the file by
    // its native bytes.
    dir.makeNativeFile("top/bad\xff" "name");
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListingModel *model = w->ListBox1()->listModel();
    QVERIFY(model->flags(model->indexOfFlat(0)) & Qt::ItemIsDragEnabled);

    QModelIndexList indexes;
    // Two rows of four cells each make 8 indexes. The data must still carry one item per row, in
    // row order.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            indexes << model->indexOfFlat(row, column);
    }
    std::unique_ptr<QMimeData> data(model->mimeData(indexes));
    QVERIFY(data);
    const QList<FileItem> items = DropItems::fileItems(data.get());
    QCOMPARE(items, (QList<FileItem>{rowItem(*w, 0), rowItem(*w, 1)}));
    QVERIFY(items.contains(FileItem(dir.nativePath("top/bad\xff" "name"))));

    // Dropped back on the window, a folder row is listed like any drop.
    const int inner = rowNamed(*w, QStringLiteral("inner"));
    // A drag of a single folder row, when dropped on the window, is listed like any other drop.
    data.reset(model->mimeData({model->indexOfFlat(inner)}));
    w->Event_DropObject(DropItems::fileItems(data.get()));
    QCOMPARE(rowNames(*w), QStringList{QStringLiteral("deep")});
}

void TestListing::sortsInFinderOrder()
{
    TestDir dir;
    for (const char *name : {"file10", "Report", "file2", "apple", "report", "Zebra", "file1"})
        dir.makeFile(QStringLiteral("top/") + QLatin1String(name));
    w->openPath(dir.filePath(QStringLiteral("top")));
    const QStringList names = rowNames(*w);
    // Digit runs compare as numbers (file1, file2, file10), and letter case is ignored, so "Zebra"
    // comes last.
    QCOMPARE(names.mid(0, 4),
             (QStringList{QStringLiteral("apple"), QStringLiteral("file1"), QStringLiteral("file2"),
                          QStringLiteral("file10")}));
    // "Report" and "report" sort next to each other.
    QCOMPARE(qAbs(names.indexOf(QStringLiteral("Report")) - names.indexOf(QStringLiteral("report"))), 1);
    QCOMPARE(names.last(), QStringLiteral("Zebra"));
    // Equal names under letter case are still in a fixed order.
    QVERIFY(names.indexOf(QStringLiteral("report")) < names.indexOf(QStringLiteral("Report")));
}

void TestListing::sortsBySizeAndKeepsChildrenUnderParents()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/b-1499"), 1499);
    dir.makeFileOfSize(QStringLiteral("top/a-1450"), 1450);
    dir.makeFileOfSize(QStringLiteral("top/c-0"), 0);
    dir.makeFileOfSize(QStringLiteral("top/d-big"), 100000);
    // sub's two files are made in reverse name order, so an order by size differs from an order by
    // name.
    dir.makeFileOfSize(QStringLiteral("top/sub/y-300"), 300);
    dir.makeFileOfSize(QStringLiteral("top/sub/x-200"), 200);
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    list->setRowExpanded(rowNamed(*w, QStringLiteral("sub")), true);
    // 1499 and 1450 bytes show the same size text. The size sort must therefore use the byte
    // lengths, not the text.
    QCOMPARE(list->cellText(rowNamed(*w, QStringLiteral("b-1499")), 2),
             list->cellText(rowNamed(*w, QStringLiteral("a-1450")), 2));

    // Keeps only names without leading spaces, which are the depth-1 rows.
    auto topLevelOrder = [&] {
        QStringList names;
        for (const QString &n : rowNames(*w)) {
            if (!n.startsWith(QLatin1Char(' ')))
                names << n;
        }
        return names;
    };
    // The two rows directly after "sub", which are its children when it is open.
    auto childrenOfSub = [&] {
        const QStringList names = rowNames(*w);
        const int sub = names.indexOf(QStringLiteral("sub"));
        return names.mid(sub + 1, 2);
    };

    // Clicks 5 pixels inside the size header section. The first click sorts ascending, and the
    // second click on the same section turns it descending.
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(list->sortColumn(), 2);
    QStringList ascending = topLevelOrder();
    ascending.removeOne(QStringLiteral("sub")); // a folder sorts by its own reported length
    QCOMPARE(ascending, (QStringList{QStringLiteral("c-0"), QStringLiteral("a-1450"), QStringLiteral("b-1499"),
                                     QStringLiteral("d-big")}));
    // Children are sorted among themselves and stay directly under their parent.
    QCOMPARE(childrenOfSub(), (QStringList{QStringLiteral("  x-200"), QStringLiteral("  y-300")}));

    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(list->columnSortDirection(2), ListBox::SortDirection::Descending);
    QStringList descending = topLevelOrder();
    descending.removeOne(QStringLiteral("sub"));
    QCOMPARE(descending.first(), QStringLiteral("d-big"));
    QCOMPARE(descending.last(), QStringLiteral("c-0"));
    QCOMPARE(childrenOfSub(), (QStringList{QStringLiteral("  y-300"), QStringLiteral("  x-200")}));
}

void TestListing::equalKeysFollowTheNames_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("same minute") << 1;
    QTest::newRow("same size") << 2;
    QTest::newRow("same kind") << 3;
}

void TestListing::equalKeysFollowTheNames()
{
    QFETCH(int, column);
    // The two spellings of café are different names to the file system.
    const QStringList byName{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c9"), QStringLiteral("c10"),
                             QStringLiteral("cafe\u0301"), QStringLiteral("caf\u00e9")};
    TestDir dir;
    // One length, one minute and one kind for all; the seconds run against
    // the names, so an order by the full time would show.
    const QDateTime minute(QDate(2024, 3, 5), QTime(9, 7));
    for (qsizetype i = 0; i < byName.size(); ++i) {
        const QString name = QStringLiteral("top/") + byName.at(i);
        dir.makeFile(name, QByteArray(100, 'x'));
        // The seconds run 59, 49, 39, 29, 19, 9 across the names. The dates all show the same
        // minute, while the full times run against the name order.
        dir.setModified(name, minute.addSecs(59 - 10 * i));
    }
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    const int last = list->rowCount() - 1;
    // The first and last rows show the same text in the tested column, so every row ties on it.
    QCOMPARE(list->cellText(0, column), list->cellText(last, column));

    for (const auto direction : {ListBox::SortDirection::Ascending, ListBox::SortDirection::Descending}) {
        QStringList expected = byName;
        if (direction == ListBox::SortDirection::Descending)
            std::reverse(expected.begin(), expected.end());
        // Whatever order the rows stood in before.
        for (const auto before : {ListBox::SortDirection::Ascending, ListBox::SortDirection::Descending}) {
            list->setSortColumn(0);
            list->setColumnSortDirection(0, before);
            list->sort();
            list->setSortColumn(column);
            list->setColumnSortDirection(column, direction);
            // Ties follow the names in the sort's own direction, so a descending sort reverses the
            // name order.
            list->sort();
            QCOMPARE(rowNames(*w), expected);
        }
    }
}

void TestListing::newDropResetsSortToNameAscending()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/a"), 100000);
    dir.makeFileOfSize(QStringLiteral("top/b"), 50000);
    dir.makeFileOfSize(QStringLiteral("top/sub/z"), 1);
    dir.makeFileOfSize(QStringLiteral("top/sub/y"), 2);
    w->openPath(dir.filePath(QStringLiteral("top")));
    ListBox *list = w->ListBox1();
    list->setSortColumn(2);
    list->setColumnSortDirection(2, ListBox::SortDirection::Descending);
    // Size descending puts a (100000 bytes) ahead of b (50000 bytes).
    list->sort();
    QCOMPARE(rowNames(*w).first(), QStringLiteral("a"));

    // An opening keeps the current order for the new rows.
    list->setRowExpanded(rowNamed(*w, QStringLiteral("sub")), true);
    const QStringList names = rowNames(*w);
    // The new rows follow the current sort: y (2 bytes) comes before z (1 byte).
    QVERIFY(names.indexOf(QStringLiteral("  y")) < names.indexOf(QStringLiteral("  z")));

    // A new drop of the same folder resets the sort to the name column, ascending, and lists sub
    // closed.
    w->openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(list->sortColumn(), 0);
    QCOMPARE(list->columnSortDirection(0), ListBox::SortDirection::Ascending);
    QCOMPARE(rowNames(*w), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("sub")}));
}

void TestListing::columnFitting()
{
    ListBox *list = w->ListBox1();
    // An empty list keeps widths set by hand.
    list->setColumnWidths(QStringLiteral("*,200,80,300,0,0"));
    // With no rows, fitting keeps the widths that were set.
    w->_ViewAdjustColumn_Action();
    QCOMPARE(list->columnWidths(), QStringLiteral("*,200,80,300,0,0"));

    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"), "text");
    w->openPath(dir.filePath(QStringLiteral("top")));
    const QString widths = list->columnWidths();
    // After a drop, the date and size widths are fixed at 134 and 70. The kind width is fitted to
    // the text, and the last two stay 0.
    QVERIFY2(widths.startsWith(QStringLiteral("*,134,70,")) && widths.endsWith(QStringLiteral(",0,0")),
             qPrintable(widths));
    const int kind = widths.section(QLatin1Char(','), 3, 3).toInt();
    const double text = QFontMetricsF(list->font()).horizontalAdvance(list->cellText(0, 3));
    // The one kind text here is the widest, and fitting it against a minimum of 150 gives the kind
    // width.
    QCOMPARE(kind, int(ColumnFit::kindWidth(text, 150)));

    // The button puts dragged columns back.
    list->setColumnWidths(QStringLiteral("*,200,70,210,0,0"));
    // The button refits columns that were changed by hand back to the fitted widths.
    w->ButtonAdjustColumn()->click();
    QCOMPARE(list->columnWidths(), widths);
    QCOMPARE(list->columnWidth(1), 134);
}

void TestListing::kindWidth_data()
{
    QTest::addColumn<double>("widest");
    QTest::addColumn<qint64>("expected");

    // These rows make the width max(150, the widest text rounded to nearest with halves up, plus
    // 40). For example, 109.5 gives 110 + 40 = 150, 110.5 gives 151, and 200.4 gives 240.
    QTest::newRow("all kinds empty") << 0.0 << qint64(150);
    QTest::newRow("109.5 rounds up to the minimum") << 109.5 << qint64(150);
    QTest::newRow("110.5 rounds up past it") << 110.5 << qint64(151);
    QTest::newRow("200.4") << 200.4 << qint64(240);
    QTest::newRow("no upper bound") << 900.0 << qint64(940);
}

void TestListing::kindWidth()
{
    QFETCH(double, widest);
    QFETCH(qint64, expected);
    QCOMPARE(ColumnFit::kindWidth(widest, 150), expected);
    // The widths text puts the kind width into the fixed pattern with 134 and 70.
    QCOMPARE(ColumnFit::widthsText(expected), QStringLiteral("*,134,70,%1,0,0").arg(expected));
}

void TestListing::showInFinder()
{
    // Records the paths it is asked to show, so no real file viewer is used.
    RecordingFileViewer viewer;
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    dir.makeFile(QStringLiteral("top/b"));
    w->openPath(dir.filePath(QStringLiteral("top")));

    QVERIFY(!w->_FileShowinFinder_Action()); // nothing selected
    w->ListBox1()->setSelectedRowIndex(0);
    QVERIFY(w->_FileShowinFinder_Action());
    QCOMPARE(viewer.shown, QByteArrayList{dir.nativePath("top/a")});

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("top/b"))));
    w->ListBox1()->setSelectedRowIndex(1);
    // Once the file is deleted, the action fails for its row and records nothing more.
    QVERIFY(!w->_FileShowinFinder_Action());
    QCOMPARE(viewer.shown.size(), 1);
}

void TestListing::rowValues()
{
    Preferences::SetDefault();
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/doc.txt"), 1250);
    dir.setModified(QStringLiteral("top/doc.txt"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));
    dir.makeFile(QStringLiteral("top/Tool.app/Contents/x"));

    // A listing built on its own with the window's listing options, compared against a separate
    // window with the same drop.
    ListingTree tree;
    tree.setOptions(Window1::listingOptions());
    ListedTree::listed(tree, dir.item(QStringLiteral("top")));
    Window1 window;
    window.Event_DropObject({dir.item(QStringLiteral("top"))});
    QCOMPARE(window.ListBox1()->rowCount(), 2);

    // The same texts as the window's rows.
    int row = 0;
    // Walks the listing's rows in order, and each must carry the same texts and length as the
    // window row at the same position.
    tree.forEachRow([&](const ListingNode &node) {
        QCOMPARE(node.depth, 1);
        QCOMPARE(node.name, window.ListBox1()->cellText(row, ListingModel::NameColumn));
        QCOMPARE(node.dateText, window.ListBox1()->cellText(row, ListingModel::DateColumn));
        QCOMPARE(node.sizeText, window.ListBox1()->cellText(row, ListingModel::SizeColumn));
        QCOMPARE(node.kindText, window.ListBox1()->cellText(row, ListingModel::KindColumn));
        QCOMPARE(node.length, ListingHelpers::rowLength(window, row));
        ++row;
    });
    tree.forEachRow([](const ListingNode &node) {
        if (node.name == QLatin1String("doc.txt")) {
            QCOMPARE(node.dateText, QStringLiteral("2024/03/05 09:07"));
            // 1250 bytes round up to "1.3 KB".
            QCOMPARE(node.sizeText, QStringLiteral("1.3 KB"));
            QCOMPARE(node.length, quint64(1250));
        } else {
            QCOMPARE(node.sizeText, QStringLiteral("--"));
            // The package is a folder on disk (isFolder) but not a folder row that can be opened
            // (isFolderRow).
            QVERIFY(node.isFolder && !node.isFolderRow);
        }
    });
}

void TestListing::ceilingAsTheWindow_data()
{
    QTest::addColumn<QList<int>>("folderSizes");

    // In "well below", each folder holds its files plus deeper/inner. Opening all gives 3 + (3+2)
    // + (0+2) + (5+2) = 17 rows.
    QTest::newRow("well below") << QList<int>{3, 0, 5};
    QTest::newRow("a fill stops at 502 rows") << QList<int>{100, 480};
    QTest::newRow("a later opening is refused") << QList<int>{200, 200, 200, 10};
}

void TestListing::ceilingAsTheWindow()
{
    QFETCH(QList<int>, folderSizes);
    TestDir dir;
    for (int f = 0; f < folderSizes.size(); ++f) {
        dir.makeFolder(QStringLiteral("top/folder%1").arg(f));
        for (int i = 0; i < folderSizes[f]; ++i)
            dir.makeFile(QStringLiteral("top/folder%1/file%2").arg(f).arg(i));
        // Each folder gets a nested folder with one file, so opening everything goes two levels
        // deep.
        dir.makeFile(QStringLiteral("top/folder%1/deeper/inner").arg(f));
    }

    Window1 window;
    window.Event_DropObject({dir.item(QStringLiteral("top"))});
    window._ViewExpandAll_Action();

    ListingTree tree;
    ListedTree::listed(tree, dir.item(QStringLiteral("top")));
    // The listing opens everything within the same ceiling constant. The row names and count must
    // then match the window after its expand-all action.
    tree.expandAllWithin(ListingTree::kRowCeiling);
    QCOMPARE(ListedTree::rowNames(tree), ListingHelpers::rowNames(window));
    QCOMPARE(tree.rowCount(), qint64(window.ListBox1()->rowCount()));
}

void TestListing::consistentThroughEveryAction()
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
    // The tester watches every signal the model sends during the actions below, and reports any
    // inconsistency as a QTest failure.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    window.openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(window.ListBox1()->rowCount(), 5);
    window._ViewExpandAll_Action();
    // Each of the 4 folders holds 30 files plus deeper, and deeper's inner file shows once it is
    // opened: 32 rows each, for 5 + 128 = 133.
    QCOMPARE(window.ListBox1()->rowCount(), 5 + 4 * 32);
    QCOMPARE(model->tree().rowCount(), qint64(window.ListBox1()->rowCount()));

    window.ListBox1()->setSortColumn(ListingModel::SizeColumn);
    window.ListBox1()->setColumnSortDirection(ListingModel::SizeColumn, ListBox::SortDirection::Descending);
    window.ListBox1()->sort();
    const int folder0 = rowNamed(window, QStringLiteral("folder0"));
    // file29 holds 29000 bytes, the largest in folder0, so a descending size sort puts it directly
    // under its parent.
    QCOMPARE(window.ListBox1()->cellText(folder0 + 1, 0), QStringLiteral("file29")); // largest first

    window._ViewCollapseAll_Action();
    QCOMPARE(window.ListBox1()->rowCount(), 5);
    QCOMPARE(model->tree().rowCount(), 5);
    // Dropping folder1 directly lists its 30 files and deeper, for 31 rows.
    window.openPath(dir.filePath(QStringLiteral("top/folder1")));
    QCOMPARE(window.ListBox1()->rowCount(), 31);
}

void TestListing::rowsAreTheListingsRows()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/a.txt"), 1500);
    dir.makeFile(QStringLiteral("top/sub/inner"));
    Window1 window;
    window.openPath(dir.filePath(QStringLiteral("top")));
    auto *model = qobject_cast<ListingModel *>(window.ListBox1()->listModel());
    QVERIFY(model);
    // The listing's root is the dropped folder itself, which is not shown as a row.
    QCOMPARE(model->tree().root()->item, FileItem(dir.nativePath("top")));

    for (int row = 0; row < window.ListBox1()->rowCount(); ++row) {
        const ListingNode *node = model->nodeAt(row);
        QVERIFY(node);
        // Each list row reads its item, texts, length, folder flag and depth from the listing node
        // at the same flat position.
        QCOMPARE(rowItem(window, row), node->item);
        QCOMPARE(window.ListBox1()->cellText(row, ListingModel::NameColumn), node->name);
        QCOMPARE(window.ListBox1()->cellText(row, ListingModel::SizeColumn), node->sizeText);
        QCOMPARE(rowLength(window, row), node->length);
        QCOMPARE(rowIsFolder(window, row), node->isFolderRow);
        QCOMPARE(rowDepth(window, row), qint64(node->depth));
    }
    // A change made through the list is a change of the listing's row.
    const int sub = rowNamed(window, QStringLiteral("sub"));
    window.ListBox1()->setRowExpanded(sub, true);
    QVERIFY(model->nodeAt(sub)->expanded);
    // Opening through the list expands the node and fills its children with sub's one item.
    QCOMPARE(model->nodeAt(sub)->children.size(), size_t(1));
    // A text set through the list model is stored in the node itself, so the listing sees the
    // change.
    window.ListBox1()->listModel()->setText(sub, ListingModel::KindColumn, QStringLiteral("changed"));
    QCOMPARE(model->nodeAt(sub)->kindText, QStringLiteral("changed"));
    QVERIFY(!window.ListBox1()->listModel()->icon(rowNamed(window, QStringLiteral("a.txt"))).isNull());
}

// Creates the application object that the windows need and runs every test slot, with init and
// cleanup around each one.
QTEST_MAIN(TestListing)
#include "tst_listing.moc"
