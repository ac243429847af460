// Opening a folder without dragging it, and what the window shows of the
// folder it lists: File > Open Folder through the folder chooser, File > Open
// Recent with its settings, the empty window's hint and the window's title.
#include "configfolder.h"
#include "listinghelpers.h"
#include "recordingdialogs.h"
#include "settings/prefsclass.h"
#include "shell/preferences.h"
#include "shell/windowex.h"
#include "testdir.h"
#include "text/localized.h"
#include "widgets/listbox.h"
#include "window/window1.h"
#include "windowhelpers.h"

#include <QDir>
#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

constexpr const char *kRecentEntry = "quorlexRecentFolder";

// The recent folders the menu offers, top to bottom, by the path each opens.
QStringList recentEntries(const Window1 &w)
{
    QStringList paths;
    for (QAction *a : w.FileOpenRecent()->menu()->actions()) {
        if (a->property(kRecentEntry).isValid())
            paths << a->property(kRecentEntry).toString();
    }
    return paths;
}

QAction *recentEntry(const Window1 &w, const QString &path)
{
    for (QAction *a : w.FileOpenRecent()->menu()->actions()) {
        if (a->property(kRecentEntry).toString() == path)
            return a;
    }
    return nullptr;
}

// Whether anything is drawn in the middle of the list, where the hint goes:
// a pixel there that differs from the list's empty corner.
bool middleIsDrawn(ListBox *list)
{
    const QImage image = list->viewport()->grab().toImage();
    const QRgb background = image.pixel(2, image.height() - 3);
    const QRect middle(image.width() / 4, image.height() / 2 - 15, image.width() / 2, 30);
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

class TestOpenFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openFolderListsTheChosenFolder();
    void cancelledChoiceChangesNothing();
    void recentFoldersNewestFirst_data();
    void recentFoldersNewestFirst();
    void recentFolderOpensAgain();
    void startWithItemIsRemembered();
    void goneRecentFolderLeavesTheMenu();
    void clearMenu();
    void recentFoldersSavedAndRestored();
    void handEditedRecentFolders();
    void emptyWindowHint();
    void titleNamesTheListedFolder_data();
    void titleNamesTheListedFolder();
    void showInFileManagerText();

private:
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<BigScreen> screen;
};

void TestOpenFolder::init()
{
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
    screen = std::make_unique<BigScreen>();
}

void TestOpenFolder::cleanup()
{
    screen.reset();
    dialogs.reset();
}

void TestOpenFolder::openFolderListsTheChosenFolder()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    dir.makeFile(QStringLiteral("top/sub/b"));
    dir.makeFile(QStringLiteral("other/c"));
    Window1 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Ctrl+O, with nothing listed: the chooser starts at home.
    dialogs->folderChoice = dir.filePath(QStringLiteral("top"));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs->folderChoosers, QStringList{QStringLiteral("Open Folder\n") + QDir::homePath()});
    QCOMPARE(ListingHelpers::rowNames(w), (QStringList{QStringLiteral("a"), QStringLiteral("sub")}));
    QCOMPARE(w.DropedItem(), dir.item(QStringLiteral("top")));
    // As after a drop: the tree is counted for Expand All, printing is on.
    QCOMPARE(w.AllItemsCount(), qint64(3));
    QVERIFY(w.ButtonPrint()->isEnabled());

    // The menu item; the chooser now starts at the listed folder.
    dialogs->folderChoice = dir.filePath(QStringLiteral("other"));
    w.FileOpenFolder()->trigger();
    QCOMPARE(dialogs->folderChoosers.last(), QStringLiteral("Open Folder\n") + dir.filePath(QStringLiteral("top")));
    QCOMPARE(ListingHelpers::rowNames(w), QStringList{QStringLiteral("c")});
}

void TestOpenFolder::cancelledChoiceChangesNothing()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    dir.makeFile(QStringLiteral("top/b"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    w.ListBox1()->setSelectedRowIndex(1);
    const QStringList recent = Preferences::pRecentFolders;

    dialogs->folderChoice.clear();
    QVERIFY(!w._FileOpenFolder_Action());
    QCOMPARE(dialogs->folderChoosers.size(), 1);
    QCOMPARE(w.DropedItem(), dir.item(QStringLiteral("top")));
    QCOMPARE(ListingHelpers::rowNames(w), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(w.ListBox1()->selectedRowIndex(), 1);
    QCOMPARE(Preferences::pRecentFolders, recent);
    QVERIFY(dialogs->beeps == 0 && dialogs->messages.isEmpty());
}

void TestOpenFolder::recentFoldersNewestFirst_data()
{
    QTest::addColumn<int>("listed");
    // The limit is 10: the tenth folder stays, an eleventh pushes the oldest out.
    QTest::newRow("9") << 9;
    QTest::newRow("10") << 10;
    QTest::newRow("11") << 11;
    QTest::newRow("12") << 12;
}

void TestOpenFolder::recentFoldersNewestFirst()
{
    QFETCH(int, listed);
    TestDir dir;
    Window1 w;
    for (int i = 0; i < listed; ++i) {
        dir.makeFile(QStringLiteral("f%1/x").arg(i));
        w.openPath(dir.filePath(QStringLiteral("f%1").arg(i)));
    }
    QStringList expected;
    for (int i = listed - 1; i >= 0 && expected.size() < 10; --i)
        expected << dir.filePath(QStringLiteral("f%1").arg(i));
    QCOMPARE(Preferences::pRecentFolders, expected);
    QCOMPARE(recentEntries(w), expected);

    // Listing one of them again moves it to the front; it is not listed twice.
    const QString again = expected.last();
    w.openPath(again);
    expected.removeLast();
    expected.prepend(again);
    QCOMPARE(recentEntries(w), expected);
    QCOMPARE(Preferences::pRecentFolders, expected);
}

void TestOpenFolder::recentFolderOpensAgain()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("R&D/plans"));
    dir.makeFile(QStringLiteral("tab\there/x"));
    dir.makeFile(QStringLiteral("other/y"));
    // A file and a refused drop are not listed, so they are not remembered.
    dir.makeFile(QStringLiteral("file.txt"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("R&D")));
    w.openPath(dir.filePath(QStringLiteral("tab\there")));
    w.openPath(dir.filePath(QStringLiteral("other")));
    w.openPath(dir.filePath(QStringLiteral("file.txt")));
    QCOMPARE(recentEntries(w).size(), 3);

    // The menu shows the path as it is: "&" is no mnemonic, a tab no
    // shortcut column.
    QAction *entry = recentEntry(w, dir.filePath(QStringLiteral("R&D")));
    QVERIFY(entry);
    QCOMPARE(entry->iconText(), dir.filePath(QStringLiteral("R&D")));
    QAction *tabbed = recentEntry(w, dir.filePath(QStringLiteral("tab\there")));
    QVERIFY(tabbed);
    QVERIFY(!tabbed->text().contains(QLatin1Char('\t')));

    entry->trigger();
    QCOMPARE(w.DropedItem(), dir.item(QStringLiteral("R&D")));
    QCOMPARE(ListingHelpers::rowNames(w), QStringList{QStringLiteral("plans")});
    QCOMPARE(Preferences::pRecentFolders.first(), dir.filePath(QStringLiteral("R&D")));
    QVERIFY(dialogs->messages.isEmpty());
}

void TestOpenFolder::startWithItemIsRemembered()
{
    // The program started with a folder, or with a file whose folder it lists.
    TestDir dir;
    dir.makeFile(QStringLiteral("started/x"));
    dir.makeFile(QStringLiteral("holder/file.txt"));
    Window1 w;
    w.openItem(dir.item(QStringLiteral("started")));
    w.openItem(dir.item(QStringLiteral("holder/file.txt")));
    QCOMPARE(recentEntries(w),
             (QStringList{dir.filePath(QStringLiteral("holder")), dir.filePath(QStringLiteral("started"))}));
    // One that is not there is not.
    w.openItem(dir.item(QStringLiteral("missing")));
    QCOMPARE(recentEntries(w).size(), 2);
}

void TestOpenFolder::goneRecentFolderLeavesTheMenu()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("gone/x"));
    dir.makeFile(QStringLiteral("kept/y"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("gone")));
    w.openPath(dir.filePath(QStringLiteral("kept")));
    const QString gone = dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir(gone).removeRecursively());

    QAction *entry = recentEntry(w, gone);
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(dialogs->messages, QStringList{Localized::kRecentFolderGone().arg(gone)});
    QVERIFY(dialogs->messages.first().contains(gone));
    QCOMPARE(recentEntries(w), QStringList{dir.filePath(QStringLiteral("kept"))});
    QCOMPARE(Preferences::pRecentFolders, QStringList{dir.filePath(QStringLiteral("kept"))});
    // The listed folder stays as it was.
    QCOMPARE(w.DropedItem(), dir.item(QStringLiteral("kept")));

    // A file where the folder was is no folder to list either.
    dir.makeFile(QStringLiteral("kept2/z"));
    w.openPath(dir.filePath(QStringLiteral("kept2")));
    QVERIFY(QDir(dir.filePath(QStringLiteral("kept2"))).removeRecursively());
    dir.makeFile(QStringLiteral("kept2"));
    recentEntry(w, dir.filePath(QStringLiteral("kept2")))->trigger();
    QCOMPARE(dialogs->messages.size(), 2);
    QCOMPARE(recentEntries(w), QStringList{dir.filePath(QStringLiteral("kept"))});
}

void TestOpenFolder::clearMenu()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("a/x"));
    dir.makeFile(QStringLiteral("b/y"));
    Window1 w;
    emit w.FileMenu()->menu()->aboutToShow();
    QVERIFY(!w.FileOpenRecentClear()->isEnabled());
    QVERIFY(!w.FileOpenRecentSeparator()->isVisible());

    w.openPath(dir.filePath(QStringLiteral("a")));
    w.openPath(dir.filePath(QStringLiteral("b")));
    emit w.FileMenu()->menu()->aboutToShow();
    QVERIFY(w.FileOpenRecentClear()->isEnabled());
    QVERIFY(w.FileOpenRecentSeparator()->isVisible());

    w.FileOpenRecentClear()->trigger();
    QVERIFY(recentEntries(w).isEmpty());
    QVERIFY(Preferences::pRecentFolders.isEmpty());
    emit w.FileMenu()->menu()->aboutToShow();
    QVERIFY(!w.FileOpenRecentClear()->isEnabled());
    QVERIFY(!w.FileOpenRecentSeparator()->isVisible());
    // The listing itself stays.
    QCOMPARE(w.DropedItem(), dir.item(QStringLiteral("b")));
}

void TestOpenFolder::recentFoldersSavedAndRestored()
{
    ConfigFolder config(QCoreApplication::applicationName());
    TestDir dir;
    dir.makeFile(QStringLiteral("a/x"));
    dir.makeFile(QStringLiteral("b/y"));
    Preferences::Read();
    {
        Window1 w;
        w.openPath(dir.filePath(QStringLiteral("a")));
        w.openPath(dir.filePath(QStringLiteral("b")));
        w.close();
    }
    QVERIFY(Preferences::Save());
    const QStringList expected{dir.filePath(QStringLiteral("b")), dir.filePath(QStringLiteral("a"))};
    QCOMPARE(config.object().value(QStringLiteral("RecentFolders")).toArray(), QJsonArray::fromStringList(expected));

    // The next run offers them again.
    Preferences::ResetToInitial();
    Preferences::Read();
    QCOMPARE(Preferences::pRecentFolders, expected);
    Window1 w;
    QCOMPARE(recentEntries(w), expected);
    QCOMPARE(w.DropedItem(), FileItem());
}

void TestOpenFolder::handEditedRecentFolders()
{
    ConfigFolder config(QCoreApplication::applicationName());
    // What is not a path is passed over, a path is taken once, ten at most.
    QByteArray paths;
    for (int i = 0; i < 12; ++i)
        paths += QStringLiteral(", \"/p%1\"").arg(i).toUtf8();
    config.write("{\"RecentFolders\": [\"/p0\", 7, \"\", null, \"/p0\"" + paths + "], \"Other\": 1}");
    Preferences::Read();
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("/p%1").arg(i);
    QCOMPARE(Preferences::pRecentFolders, expected);

    // Not an array: none.
    config.write("{\"RecentFolders\": \"/p0\"}");
    Preferences::ResetToInitial();
    Preferences::Read();
    QVERIFY(Preferences::pRecentFolders.isEmpty());

    // A key the program does not know survives the save.
    config.write("{\"RecentFolders\": [\"/p0\"], \"Other\": 1}");
    Preferences::ResetToInitial();
    Preferences::Read();
    QVERIFY(Preferences::Save());
    QCOMPARE(config.object().value(QStringLiteral("Other")).toInt(), 1);
    QCOMPARE(config.object().value(QStringLiteral("RecentFolders")).toArray(), QJsonArray{QStringLiteral("/p0")});
}

void TestOpenFolder::emptyWindowHint()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("one/x"));
    dir.makeFolder(QStringLiteral("empty"));
    dir.makeFile(QStringLiteral("file.txt"));
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ListBox *list = w.ListBox1();
    QCOMPARE(list->emptyHint(), QStringLiteral("Drop a folder here, or choose File \u203A Open Folder..."));
    QVERIFY(middleIsDrawn(list));

    // One row at the top leaves the middle blank.
    w.openPath(dir.filePath(QStringLiteral("one")));
    QVERIFY(list->emptyHint().isEmpty());
    QVERIFY(!middleIsDrawn(list));

    // A listed folder with nothing in it is not an empty window.
    w.openPath(dir.filePath(QStringLiteral("empty")));
    QCOMPARE(list->rowCount(), 0);
    QVERIFY(!middleIsDrawn(list));

    // A dropped file empties the window: the hint is back.
    w.openPath(dir.filePath(QStringLiteral("file.txt")));
    QVERIFY(middleIsDrawn(list));

    // In Japanese it names the menu as the Japanese menu does.
    QCOMPARE(Localized::kEmptyWindowHint(QStringLiteral("ja"))
                 .arg(LocalizedMenu::kFile(QStringLiteral("ja")), LocalizedMenu::kOpenFolder(QStringLiteral("ja"))),
             QStringLiteral("フォルダをここにドロップするか、ファイル \u203A フォルダを開く... を選んでください"));
}

void TestOpenFolder::titleNamesTheListedFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << "Photos 2024" << "Photos 2024";
    QTest::newRow("modified mark") << "draft[*]" << "draft[*]";
    QTest::newRow("two marks") << "a[*][*]b" << "a[*][*]b";
    QTest::newRow("ampersand") << "R&D" << "R&D";
    QTest::newRow("nothing listed") << "" << "Quorlex";
}

void TestOpenFolder::titleNamesTheListedFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, title);
    TestDir dir;
    Window1 w;
    WindowEx::AddWindowsMenu(w.WindowMenu());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!folder.isEmpty()) {
        dir.makeFile(folder + QStringLiteral("/x"));
        w.openPath(dir.filePath(folder));
        QCOMPARE(w.DropedItem(), dir.item(folder));
    }
    // What the title bar shows (the platform adds the application's name).
    QCOMPARE(w.windowHandle()->title(), title);

    // The Window menu names the window as its title does.
    QMenu *menu = w.WindowMenu()->menu();
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction *a : menu->actions()) {
        if (a->property("quorlexWindowEntry").toBool() && !a->isSeparator())
            entries << a->iconText();
    }
    QCOMPARE(entries, QStringList{title});

    // A dropped file empties the window, and the title with it.
    dir.makeFile(QStringLiteral("file.txt"));
    w.openPath(dir.filePath(QStringLiteral("file.txt")));
    QCOMPARE(w.windowHandle()->title(), QStringLiteral("Quorlex"));
}

void TestOpenFolder::showInFileManagerText()
{
    Window1 w;
    // The Finder is macOS's; elsewhere the item names what it asks.
    QCOMPARE(w.FileShowinFinder()->text(), QStringLiteral("Show in File Manager"));
    QCOMPARE(Localized::kShow_in_File_Manager(QStringLiteral("ja")), QStringLiteral("ファイルマネージャで表示"));
    QCOMPARE(w.FileOpenFolder()->text(), QStringLiteral("Open Folder..."));
    QCOMPARE(w.FileOpenRecent()->text(), QStringLiteral("Open Recent"));
    QCOMPARE(w.FileOpenRecentClear()->text(), QStringLiteral("Clear Menu"));
}

QTEST_MAIN(TestOpenFolder)
#include "tst_openfolder.moc"
