// The main window as a whole: its controls and their anchoring, the menu bar
// and the rules that enable its items, and what opening and closing do with
// the settings variables.
#include "listinghelpers.h"
#include "listing/listingtree.h"
#include "window/mypopover.h"
#include "widgets/elidedlabel.h"
#include "widgets/iconwell.h"
#include "widgets/listbox.h"
#include "widgets/menuitem.h"
#include "environment/screens.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "shell/general.h"
#include "shell/mainmenubar.h"
#include "text/localized.h"
#include "text/texts.h"
#include "window/window1.h"
#include "testdir.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>


// Checks the main window as built: control texts, sizes and anchoring, the menu bar's items,
// shortcuts and enabling rules, and the settings read when a window opens and written when it
// closes.
class TestWindow1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAtCreation();
    void wideningMovesAndStretchesControls();
    void menuBarHasEveryItemByName();
    void shortcuts_data();
    void shortcuts();
    void handlersRegisteredInOrder();
    void menuRules_data();
    void menuRules();
    void pageSetupShortcut();
    void adjustColumnShortcutNeedsRows();
    void copyReachesTheFocusedList();
    void openingRestoresBounds_data();
    void openingRestoresBounds();
    void openingRestoresSwitches_data();
    void openingRestoresSwitches();
    void closingWritesBoundsAndColumns();
    void restoringFromMinimizedBringsWindowIntoView();
    void separatorsShowNoText();
    void controlsShowTheirWholeText_data();
    void controlsShowTheirWholeText();
    void longFolderNameIsShortenedNotCut();
    void startWithItemThatCannotBeListed_data();
    void startWithItemThatCannotBeListed();

private:
    // Records page setups, print dialogs and beeps instead of showing them; tests read its
    // counters.
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<BigScreen> screen;
};

// Every test starts from the initial settings; tests that change the language restore it with
// their own scope guard, so cleanup only releases the screen and dialogs.
void TestWindow1::init()
{
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
    screen = std::make_unique<BigScreen>();
}

void TestWindow1::cleanup()
{
    screen.reset();
    dialogs.reset();
}

void TestWindow1::controlsAtCreation()
{
    Window1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Quorlex"));
    // The content area below the menu bar has the design size and minimum.
    QCOMPARE(w.centralWidget()->size(), QSize(650, 400));
    // The minimum is 600 wide and 250 plus the menu bar's height tall, so the content area's
    // minimum is 600 by 250 whatever the bar's height.
    QCOMPARE(w.minimumSize(), QSize(600, 250 + w.menuBarHeight()));
    QVERIFY(w.acceptDrops());
    // Print stays disabled until something is listed; Adjust Column is enabled from the start.
    QVERIFY(!w.ButtonPrint()->isEnabled());
    QVERIFY(w.ButtonAdjustColumn()->isEnabled());
    QCOMPARE(w.ButtonPrint()->text(), QStringLiteral("Print"));
    QCOMPARE(w.ButtonAdjustColumn()->text(), QStringLiteral("Adjust Column"));
    QCOMPARE(w.Label1()->text(), QStringLiteral("Detect Created Version"));
    QCOMPARE(w.CheckBoxId()->text(), QStringLiteral("InDesign"));
    QCOMPARE(w.CheckBoxAi()->text(), QStringLiteral("Illustrator"));
    // Four time-limit entries; the last, index 3, reads Time Limit 3 sec.
    QCOMPARE(w.PopupMenuLimitAi()->count(), 4);
    QCOMPARE(w.PopupMenuLimitAi()->itemText(3), QStringLiteral("Time Limit 3 sec."));
    // The opening step has already selected the initial time limit.
    QCOMPARE(w.PopupMenuLimitAi()->currentIndex(), 1);

    ListBox *list = w.ListBox1();
    QCOMPARE(list->listModel()->headings().mid(0, 4),
             (QStringList{QStringLiteral("Name"), QStringLiteral("Date Modified"), QStringLiteral("Size"),
                          QStringLiteral("Kind")}));
    // No column is sorted in a new window.
    QCOMPARE(list->sortColumn(), -1);
    QCOMPARE(list->columnMinWidth(1), 134);
    QCOMPARE(list->columnMinWidth(2), 70);
    QCOMPARE(list->columnMinWidth(3), 150);
    QVERIFY(list->columnAlignment(2) & Qt::AlignRight);
    // One width per column, six in all, the first given as *; Kind starts at 210, above its 150
    // minimum.
    QCOMPARE(list->columnWidths(), QStringLiteral("*,134,70,210,0,0"));
    QCOMPARE(list->font().pixelSize(), 11);
    QCOMPARE(w.DropedItemName()->font().pixelSize(), 14);
    QVERIFY(w.Label1()->font().bold());
    QCOMPARE(w.SystemVerInt(), General::GetSystemVersionInt());
    // No printer setup exists until Page Setup is used, as pageSetupShortcut shows.
    QVERIFY(!w.ThePrinterSetup());
}

void TestWindow1::wideningMovesAndStretchesControls()
{
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The six controls at the top right, whose geometry must follow the right edge.
    const QList<QWidget *> moving = {w.ButtonPrint(), w.ButtonAdjustColumn(), w.Label1(), w.CheckBoxId(),
                                     w.CheckBoxAi(), w.PopupMenuLimitAi()};
    QList<QRect> before;
    for (QWidget *c : moving)
        before << c->geometry();
    const QRect list = w.ListBox1()->geometry();
    const QRect name = w.DropedItemName()->geometry();
    const QRect canvas = w.Canvas1()->geometry();
    // The icon canvas sits at 16,12, 46 pixels square, and must not move.
    QCOMPARE(canvas, QRect(16, 12, 46, 46));
    QCOMPARE(w.ButtonPrint()->geometry(), QRect(521, 12, 115, 20));

    // Widening by 100: each of the six controls moves right by 100, the name label grows 100 on
    // its right, the list grows 100 with its top-left kept, and the canvas stays.
    w.resize(w.width() + 100, w.height());
    // QTRY waits for the resize to reach the layout before any geometry is compared.
    QTRY_COMPARE(w.ListBox1()->width(), list.width() + 100);
    for (int i = 0; i < moving.size(); ++i)
        QCOMPARE(moving[i]->geometry(), before[i].translated(100, 0));
    QCOMPARE(w.DropedItemName()->geometry(), name.adjusted(0, 0, 100, 0));
    QCOMPARE(w.Canvas1()->geometry(), canvas);
    QCOMPARE(w.ListBox1()->geometry().topLeft(), list.topLeft());
}

void TestWindow1::menuBarHasEveryItemByName()
{
    Window1 w;
    // Names in the order allItems returns them, each menu before its items; twelve are separator
    // names, the count separatorsShowNoText expects.
    const QStringList names = {
        "FileMenu", "FileOpenFolder", "FileOpenRecent", "FileOpenRecentSeparator", "FileOpenRecentClear",
        "FileSeparatorOpen", "FileClose", "UntitledSeparator", "FilePageSetup", "FilePrint", "FilePrintPreview", "FilePrintJobSheet",
        "UntitledSeparator1",
        "FileShowinFinder", "UntitledSeparator2", "AppAbout", "FileSeparator1", "FileQuit", "EditMenu", "EditUndo",
        "EditRedo", "EditSeparator1", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "ViewMenu",
        "ViewAdjustColumn", "UntitledSeparator3", "ViewExpandAll", "ViewCollapseAll", "ViewReload",
        "ViewSeparatorHidden", "ViewShowHiddenFiles", "UntitledSeparator4", "ViewShowCreators", "WindowMenu",
        "WindowMinimize", "WindowZoom", "WindowSeparator1", "WindowAdjustPosition", "UntitledSeparator0",
        "WindowBringAlltoFront",
        "HelpMenu", "HelpChangeLog"};
    QStringList actual;
    for (MenuItem *item : w.mainMenuBar()->allItems())
        actual << item->objectName();
    QCOMPARE(actual, names);

    // The accessors find the same items.
    QCOMPARE(w.FileMenu(), w.menuItem(QStringLiteral("FileMenu")));
    QCOMPARE(w.HelpChangeLog()->text(), QStringLiteral("Change Log"));
    // The View menu's text is View followed by U+200B, a zero-width space.
    QCOMPARE(w.ViewMenu()->text(), QStringLiteral("View") + QChar(0x200B));
    QCOMPARE(w.EditUndo()->text(), QStringLiteral("&Undo"));
    // About belongs to the application menu with the About role; Quit has the Quit role and Page
    // Setup no role.
    QCOMPARE(w.AppAbout()->kind(), MenuItem::Kind::ApplicationMenu);
    QCOMPARE(w.AppAbout()->menuRole(), QAction::AboutRole);
    QCOMPARE(w.FileQuit()->menuRole(), QAction::QuitRole);
    QCOMPARE(w.FilePageSetup()->menuRole(), QAction::NoRole);
    QVERIFY(w.UntitledSeparator3()->isSeparator());
    // Close and Bring All to Front are of native kinds, not ordinary items.
    QCOMPARE(w.FileClose()->kind(), MenuItem::Kind::NativeClose);
    QCOMPARE(w.WindowBringAlltoFront()->kind(), MenuItem::Kind::NativeBringAllToFront);
}

void TestWindow1::shortcuts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");

    QTest::newRow("open folder") << "FileOpenFolder" << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("close") << "FileClose" << QKeySequence(QStringLiteral("Ctrl+W"));
    QTest::newRow("page setup") << "FilePageSetup" << QKeySequence(QStringLiteral("Ctrl+Shift+Alt+P"));
    QTest::newRow("print") << "FilePrint" << QKeySequence(QStringLiteral("Ctrl+P"));
    QTest::newRow("show") << "FileShowinFinder" << QKeySequence(QStringLiteral("Ctrl+R"));
    QTest::newRow("quit") << "FileQuit" << QKeySequence(QStringLiteral("Ctrl+Q"));
    QTest::newRow("redo") << "EditRedo" << QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
    QTest::newRow("adjust column") << "ViewAdjustColumn" << QKeySequence(QStringLiteral("Ctrl+J"));
    QTest::newRow("minimize") << "WindowMinimize" << QKeySequence(QStringLiteral("Ctrl+M"));
    QTest::newRow("reload") << "ViewReload" << QKeySequence(Qt::Key_F5);
    QTest::newRow("show hidden files") << "ViewShowHiddenFiles" << QKeySequence(QStringLiteral("Ctrl+H"));
    // Expand All has no shortcut: an empty key sequence.
    QTest::newRow("none") << "ViewExpandAll" << QKeySequence();
}

void TestWindow1::shortcuts()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    Window1 w;
    QCOMPARE(w.menuItem(item)->shortcut(), keys);
}

void TestWindow1::handlersRegisteredInOrder()
{
    Window1 w;
    // Handlers must be registered in exactly this order, which differs from the menu order.
    QCOMPARE(w.mainMenuBar()->handlerNames(),
             (QStringList{QStringLiteral("FilePrint"), QStringLiteral("FilePageSetup"), QStringLiteral("ViewExpandAll"),
                          QStringLiteral("ViewCollapseAll"), QStringLiteral("WindowAdjustPosition"),
                          QStringLiteral("FileShowinFinder"), QStringLiteral("ViewAdjustColumn"),
                          QStringLiteral("FilePrintPreview"), QStringLiteral("FilePrintJobSheet"),
                          QStringLiteral("ViewReload"),
                          QStringLiteral("FileOpenFolder"), QStringLiteral("FileOpenRecentClear"),
                          QStringLiteral("ViewShowHiddenFiles"), QStringLiteral("ViewShowCreators")}));
}

// listed says whether a folder is opened, allItemsCount the count the window must report, selected
// whether a row is then selected, and expandAll the state Expand All must have: offered at 500,
// not at 0 or 501.
void TestWindow1::menuRules_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<qint64>("allItemsCount");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("expandAll");

    QTest::newRow("empty list") << false << qint64(0) << false << false;
    QTest::newRow("count 0") << true << qint64(0) << false << false;
    QTest::newRow("count 500") << true << qint64(500) << false << true;
    QTest::newRow("count 501") << true << qint64(501) << true << false;
}

void TestWindow1::menuRules()
{
    QFETCH(bool, listed);
    QFETCH(qint64, allItemsCount);
    QFETCH(bool, selected);
    QFETCH(bool, expandAll);

    // A folder of one subfolder holds the count less one items in it.
    TestDir dir;
    dir.makeFile(QStringLiteral("top/sub/a"));
    // For 500 the loop makes f1 to f498, so sub holds a plus 498 files, 499 items, and sub itself
    // makes 500; for 501 sub holds 500 and the total is 501. For 0 the loop never runs and sub
    // holds only a.
    for (qint64 i = 1; i < allItemsCount - 1; ++i)
        dir.makeFile(QStringLiteral("top/sub/f%1").arg(i));
    Window1 w;
    // Listed without the drop, the tree is not counted.
    if (listed && allItemsCount == 0)
        w.Execute(dir.item(QStringLiteral("top")));
    else if (listed)
        w.openPath(dir.filePath(QStringLiteral("top")));
    // The Execute path lists without counting, so the count 0 row is listed yet reports 0.
    QCOMPARE(w.AllItemsCount(), allItemsCount);
    if (selected)
        w.ListBox1()->setSelectedRowIndex(0);

    // What opening a menu does.
    emit w.FileMenu()->menu()->aboutToShow();

    // The print items and the view items follow whether anything is listed; Show in Finder follows
    // the selection.
    QCOMPARE(w.FilePrint()->isEnabled(), listed);
    QCOMPARE(w.FilePrintPreview()->isEnabled(), listed);
    QCOMPARE(w.FilePrintJobSheet()->isEnabled(), listed);
    QCOMPARE(w.FileShowinFinder()->isEnabled(), selected);
    QCOMPARE(w.ViewAdjustColumn()->isEnabled(), listed);
    QCOMPARE(w.ViewCollapseAll()->isEnabled(), listed);
    QCOMPARE(w.ViewReload()->isEnabled(), listed);
    QCOMPARE(w.ViewExpandAll()->isEnabled(), expandAll);
    // These items are enabled whatever the list holds, including Cut, as nothing here has focus.
    for (MenuItem *always : {w.FileOpenFolder(), w.FileOpenRecent(), w.FilePageSetup(), w.WindowAdjustPosition(),
                             w.AppAbout(), w.HelpChangeLog(), w.FileQuit(), w.EditCut()})
        QVERIFY2(always->isEnabled(), qPrintable(always->objectName()));
}

void TestWindow1::pageSetupShortcut()
{
    Window1 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+P alone opens neither dialog.
    QCOMPARE(dialogs->pageSetups, 0);
    QCOMPARE(dialogs->printDialogs, 0);

    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(dialogs->pageSetups, 1);
    // After the page setup dialog the window holds a printer setup.
    QVERIFY(w.ThePrinterSetup());

    // Print follows the print button: nothing while it is disabled.
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(dialogs->printDialogs, 0);
}

void TestWindow1::adjustColumnShortcutNeedsRows()
{
    Window1 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ListBox1()->setColumnWidths(QStringLiteral("*,200,70,210,0,0"));
    QTest::keyClick(&w, Qt::Key_J, Qt::ControlModifier);
    // With no rows, Ctrl+J leaves the widths as they were set.
    QCOMPARE(w.ListBox1()->columnWidths(), QStringLiteral("*,200,70,210,0,0"));

    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    w.openPath(dir.filePath(QStringLiteral("top")));
    w.ListBox1()->setColumnWidths(QStringLiteral("*,200,70,210,0,0"));
    QTest::keyClick(&w, Qt::Key_J, Qt::ControlModifier);
    // With a row listed, Ctrl+J sets column 1 back to 134, its minimum, and column 2 to 70; the
    // later widths depend on the content and are not checked.
    QVERIFY(w.ListBox1()->columnWidths().startsWith(QStringLiteral("*,134,70,")));
}

void TestWindow1::copyReachesTheFocusedList()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/copied name"));
    // The second name holds #, % and &, so the file URL must encode them and toLocalFile must turn
    // them back.
    dir.makeFile(QStringLiteral("top/second #%&"));
    Window1 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openPath(dir.filePath(QStringLiteral("top")));
    w.ListBox1()->setFocus();
    w.ListBox1()->setSelectedRowIndex(0);
    const QString first = dir.filePath(QStringLiteral("top/copied name"));
    const QString second = dir.filePath(QStringLiteral("top/second #%&"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();

    // The menu's Copy takes the shortcut; the list copies what the row stands
    // for, its item's full path, as text and as a file URL.
    QTest::keyClick(w.ListBox1(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), first);
    QCOMPARE(clipboard->mimeData()->urls().value(0).toLocalFile(), first);
    clipboard->clear();
    w.EditCopy()->trigger();
    QCOMPARE(clipboard->text(), first);

    // Several rows: one path a line, in list order.
    clipboard->clear();
    QItemSelectionModel *selection = w.ListBox1()->selectionModel();
    const ListingModel *rows = w.ListBox1()->listModel();
    // Row 1 is selected before row 0, yet the expected text puts row 0 first: the order follows
    // the list, not the order of selecting.
    selection->select(rows->indexOfFlat(1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(rows->indexOfFlat(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.EditCopy()->trigger();
    QCOMPARE(clipboard->text(), first + QLatin1Char('\n') + second);
    const QList<QUrl> urls = clipboard->mimeData()->urls();
    QCOMPARE(urls.size(), 2);
    QCOMPARE(urls.at(0).toLocalFile(), first);
    QCOMPARE(urls.at(1).toLocalFile(), second);

    // With nothing selected the clipboard keeps what it had.
    clipboard->setText(QStringLiteral("kept"));
    selection->clearSelection();
    w.EditCopy()->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
}

void TestWindow1::openingRestoresBounds_data()
{
    QTest::addColumn<QList<qint64>>("saved");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("contentSize");
    QTest::addColumn<QSize>("windowSize");

    // The saved bounds are those of the content area, below the menu bar;
    // an invalid size is not checked.
    QTest::newRow("four entries") << QList<qint64>{100, 120, 800, 500} << QPoint(100, 120) << QSize(800, 500)
                                  << QSize();
    // Two entries restore only the place, the size staying 650 by 400; five entries also restore
    // only the place; a size below the minimum, 300 by 100, is raised to 600 by 250. windowSize is
    // invalid in every row, so the window's own size is never compared.
    QTest::newRow("two entries") << QList<qint64>{100, 120} << QPoint(100, 120) << QSize(650, 400) << QSize();
    QTest::newRow("five entries") << QList<qint64>{100, 120, 800, 500, 1} << QPoint(100, 120) << QSize(650, 400)
                                  << QSize();
    QTest::newRow("below minimum") << QList<qint64>{100, 120, 300, 100} << QPoint(100, 120) << QSize(600, 250)
                                   << QSize();
}

void TestWindow1::openingRestoresBounds()
{
    QFETCH(QList<qint64>, saved);
    QFETCH(QPoint, place);
    QFETCH(QSize, contentSize);
    QFETCH(QSize, windowSize);

    Preferences::pWindowLTWH = saved;
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // contentBounds gives the content area below the menu bar, which is what pWindowLTWH holds.
    QCOMPARE(contentBounds(w).topLeft(), place);
    if (contentSize.isValid())
        QCOMPARE(contentBounds(w).size(), contentSize);
    if (windowSize.isValid())
        QCOMPARE(w.size(), windowSize);
    // The menu bar sits above the content, inside the window.
    QCOMPARE(w.geometry().bottom(), contentBounds(w).bottom());
    QCOMPARE(w.geometry().top() + w.menuBar()->height(), contentBounds(w).top());
}

// limit is the stored seconds and row the pop-up index expected for it: 2 gives 2, 1 gives 1, 7
// past the last index gives 3, and -1 gives 0.
void TestWindow1::openingRestoresSwitches_data()
{
    QTest::addColumn<bool>("id");
    QTest::addColumn<bool>("ai");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("row");

    QTest::newRow("both on, 2 sec.") << true << true << qint64(2) << 2;
    QTest::newRow("ai off") << true << false << qint64(1) << 1;
    QTest::newRow("index past the menu") << false << true << qint64(7) << 3;
    QTest::newRow("negative index") << false << true << qint64(-1) << 0;
}

void TestWindow1::openingRestoresSwitches()
{
    QFETCH(bool, id);
    QFETCH(bool, ai);
    QFETCH(qint64, limit);
    QFETCH(int, row);

    // A single entry restores neither place nor size, as the size check at the end shows.
    Preferences::pWindowLTWH = {5};
    Preferences::pIsDisplayVerId = id;
    Preferences::pIsDisplayVerAi = ai;
    Preferences::pTimeOutSecAi = limit;
    // The stored widths must come back exactly as stored.
    Preferences::pColumnWidths = QStringLiteral("*,150,80,300,0,0");
    Window1 w;
    QCOMPARE(w.CheckBoxId()->isChecked(), id);
    QCOMPARE(w.CheckBoxAi()->isChecked(), ai);
    QCOMPARE(w.PopupMenuLimitAi()->currentIndex(), row);
    // The time-limit pop-up is enabled only when the Illustrator switch is on.
    QCOMPARE(w.PopupMenuLimitAi()->isEnabled(), ai);
    QCOMPARE(w.ListBox1()->columnWidths(), QStringLiteral("*,150,80,300,0,0"));
    QCOMPARE(w.size() - QSize(0, w.menuBarHeight()), QSize(650, 400)); // one entry restores nothing
}

void TestWindow1::closingWritesBoundsAndColumns()
{
    // Two entries restore a place only, leaving the size at its default.
    Preferences::pWindowLTWH = {1, 2};
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.move(140, 160);
    w.resize(700, 450);
    w.ListBox1()->setColumnWidths(QStringLiteral("*,134,70,300,0,0"));
    // Waits until the resize reaches the central widget, so the bounds read next are the final
    // ones.
    QTRY_COMPARE(w.centralWidget()->width(), 700);
    const QRect content = contentBounds(w);
    // The content's height is the window's 450 less the menu bar.
    QCOMPARE(content.height(), 450 - w.menuBar()->height());
    w.close();
    // Closing stores content x, y, width and height, the height without the menu bar, the same
    // form openingRestoresBounds reads back.
    QCOMPARE(Preferences::pWindowLTWH, (QList<qint64>{content.x(), content.y(), 700, content.height()}));
    QCOMPARE(Preferences::pColumnWidths, QStringLiteral("*,134,70,300,0,0"));
}

void TestWindow1::restoringFromMinimizedBringsWindowIntoView()
{
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The screen it stood on has gone while it was minimized.
    w.move(5000, 3000);
    w.showMinimized();
    w.showNormal();
    // After restoring, the whole frame must lie inside this rectangle; on failure the message
    // gives the window's position.
    QTRY_VERIFY2(QRect(0, 25, 2560, 1415).contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2")
                                                                                      .arg(w.x())
                                                                                      .arg(w.y())));
}

void TestWindow1::separatorsShowNoText()
{
    Window1 w;
    int separators = 0;
    // Only items of Separator kind are checked; each must also report isSeparator and carry no
    // text.
    for (MenuItem *item : w.mainMenuBar()->allItems()) {
        if (item->kind() != MenuItem::Kind::Separator)
            continue;
        ++separators;
        QVERIFY(item->isSeparator());
        QVERIFY2(item->text().isEmpty(), qPrintable(item->objectName()));
    }
    QCOMPARE(separators, 12);
}

void TestWindow1::controlsShowTheirWholeText_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "en";
    QTest::newRow("japanese") << "ja";
}

void TestWindow1::controlsShowTheirWholeText()
{
    QFETCH(QString, language);
    Texts::setInterfaceLanguage(language);
    auto restore = qScopeGuard([] { Texts::setInterfaceLanguage(QString()); });

    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The Print button's text is the localized one for the language in use.
    QCOMPARE(w.ButtonPrint()->text(), Localized::kPrint(language));
    // The menu bar's height differs by language; the content below it does not.
    QVERIFY(w.menuBarHeight() > 0);
    QCOMPARE(w.centralWidget()->geometry(), QRect(0, w.menuBarHeight(), 650, 400));
    // The list spans the full width from y 74; 74 + 306 = 380, which leaves 20 of the content's
    // 400 pixels below it.
    QCOMPARE(w.ListBox1()->geometry(), QRect(0, 74, 650, 306));

    const QList<QWidget *> controls = {w.ButtonPrint(), w.ButtonAdjustColumn(), w.Label1(), w.CheckBoxId(),
                                       w.CheckBoxAi(), w.PopupMenuLimitAi()};
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *c = controls.at(i);
        // Each control must be at least as wide as its size hint, so its text is not clipped.
        QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(QStringLiteral("%1: %2 wide, needs %3")
                                                                     .arg(c->objectName())
                                                                     .arg(c->width())
                                                                     .arg(c->sizeHint().width())));
        // Nothing overlaps, and the strip stays right of the icon.
        QVERIFY(c->geometry().left() > w.Canvas1()->geometry().right());
        // j starts past i, so each pair of controls is checked once.
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!c->geometry().intersects(controls.at(j)->geometry()),
                     qPrintable(c->objectName() + QLatin1Char('/') + controls.at(j)->objectName()));
    }
    // The pop-up menu fits its longest entry in the font it is drawn in.
    QComboBox *popup = w.PopupMenuLimitAi();
    // The widest entry is measured in the pop-up's own font.
    int longest = 0;
    for (int i = 0; i < popup->count(); ++i)
        longest = qMax(longest, popup->fontMetrics().horizontalAdvance(popup->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(popup);
    // The style's edit-field rectangle is used rather than the widget's width, since the frame and
    // arrow take part of it.
    const QRect textRoom = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    QVERIFY2(textRoom.width() >= longest, qPrintable(QStringLiteral("%1 < %2").arg(textRoom.width()).arg(longest)));
}

void TestWindow1::longFolderNameIsShortenedNotCut()
{
    TestDir dir;
    const QString name = QStringLiteral("A folder with a name far too long for the window's name label, ending here");
    dir.makeFile(name + QStringLiteral("/a"));
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.openPath(dir.filePath(name));

    // DropedItemName must be an ElidedLabel: text keeps the whole name while shownText is what is
    // drawn.
    auto *label = qobject_cast<ElidedLabel *>(w.DropedItemName());
    QVERIFY(label);
    QCOMPARE(label->text(), name);
    const QString shown = label->shownText();
    // The shown text holds U+2026, an ellipsis, and keeps both the start and the end, so the
    // middle is what is left out; it must also fit the label's contents width.
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(shown.startsWith(QStringLiteral("A folder")));
    QVERIFY(shown.endsWith(QStringLiteral("here")));
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());

    // Wide enough, the whole name shows.
    w.resize(w.width() + 600, w.height());
    // Widened by 600 pixels, the label shows the whole name again.
    QTRY_COMPARE(label->shownText(), name);
}

void TestWindow1::startWithItemThatCannotBeListed_data()
{
    // For gone/deeper the notice names only the last part of the path; the too-many row expects
    // the same notice a drop would give.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notice");

    QTest::newRow("missing folder") << "gone" << "en" << QStringLiteral("\u201Cgone\u201D is not found.");
    QTest::newRow("missing, in a missing folder") << "gone/deeper" << "en"
                                                  << QStringLiteral("\u201Cdeeper\u201D is not found.");
    QTest::newRow("missing, in Japanese") << "gone" << "ja" << QStringLiteral("\u201Cgone\u201Dが見つかりません。");
    QTest::newRow("too many items") << "big" << "en" << ListingTree::tooManyItemsNotice();
}

// A folder named at start that cannot be listed is refused as a drop is:
// an empty window that says why, with a beep.
void TestWindow1::startWithItemThatCannotBeListed()
{
    QFETCH(QString, item);
    QFETCH(QString, language);
    QFETCH(QString, notice);
    Texts::setInterfaceLanguage(language);
    const auto restore = qScopeGuard([] { Texts::setInterfaceLanguage({}); });
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    // big gets 501 files, one past the 500 ceiling.
    for (int i = 0; i < 501; ++i)
        dir.makeFile(QStringLiteral("big/f%1").arg(i));

    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // top is listed first, so the refusal must also empty a list that already has a row.
    w.openItem(dir.item(QStringLiteral("top")));
    QCOMPARE(w.ListBox1()->rowCount(), 1);
    // Only top and big exist on disk; the missing names are never created.
    w.openItem(FileItem(dir.nativePath(item.toUtf8())));

    QCOMPARE(w.ListBox1()->rowCount(), 0);
    QVERIFY(w.DropedItem().isNull());
    QVERIFY(!w.ButtonPrint()->isEnabled());
    // The refusal beeps exactly once.
    QCOMPARE(dialogs->beeps, 1);
    QVERIFY(w.MyPopover1()->isShown());
    QCOMPARE(w.MyPopover1()->label()->text(), notice);
}

QTEST_MAIN(TestWindow1)
#include "tst_window1.moc"
