// The application object: its opening and closing steps with the settings
// they read and save, the About item and box, its own menu handlers, and the
// Window menu's list of open windows.
#include "configfolder.h"
#include "widgets/listbox.h"
#include "widgets/menuitem.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "shell/app.h"
#include "shell/mainmenubar.h"
#include "window/window1.h"
#include "shell/windowex.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTimer>

// Every slot runs against the single App built in main, so the settings and menu bar that one slot
// leaves are what the next slot sees. That is why the slots that quit and restart reset the
// settings and run the opening step again before they begin.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aboutText_data();
    void aboutText();
    void openingStep();
    void aboutRunsFromAnyWindow();
    void menuBarOutlivesTheWindow();
    void windowMenuListsOpenWindows();
    void settingsLastFromOneStartToTheNext();
    void unsavedSettingsEndWithAFailureStatus_data();
    void unsavedSettingsEndWithAFailureStatus();

private:
    // qApp cast to App. It is null if the running application object is not an App, which
    // initTestCase checks before anything else.
    App *app() const { return qobject_cast<App *>(qApp); }
    // These fixtures are members, so they exist from the moment main builds the test object,
    // before initTestCase runs the opening step that reads settings. config.file() is the settings
    // file the slots look for.
    ConfigFolder config;
    // The slots check its abouts and alerts lists. clear() empties them before a slot counts what
    // its own steps added.
    RecordingDialogs dialogs;
    BigScreen screen;
};

// Resets to the first-start values so that openingStep can see the defaults. The opening step runs
// here once for the slots that do not run it themselves.
void TestApp::initTestCase()
{
    QVERIFY(app());
    Preferences::ResetToInitial();
    app()->Event_Opening();
}

void TestApp::aboutText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("english") << "en" << "About Quorlex";
    QTest::newRow("japanese") << "ja" << "Quorlex について";
    // A language without its own text gets the English one.
    QTest::newRow("unknown language") << "fr" << "About Quorlex";
}

void TestApp::aboutText()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QCOMPARE(App::aboutText(QStringLiteral("Quorlex"), language), text);
}

void TestApp::openingStep()
{
    QVERIFY(app()->quitOnLastWindowClosed());
    QCOMPARE(app()->applicationVersion(), QStringLiteral("2.8.0"));
    QVERIFY(QFile::exists(QStringLiteral(":/resources/icons/quorlex.svg")));
    QVERIFY(!app()->windowIcon().pixmap(32, 32).isNull());
    // With the language used here, the application's About item carries the English title from
    // aboutText.
    QCOMPARE(app()->AppAbout()->text(), QStringLiteral("About Quorlex"));
    // No settings file yet: the defaults of a first start are in place, and
    // nothing is written before quitting.
    QCOMPARE(Preferences::pWindowLTWH, (QList<qint64>{10, 60, 600, 400}));
    QVERIFY(Preferences::pIsDisplayVerId);
    QVERIFY(Preferences::pIsDisplayVerAi);
    QVERIFY(Preferences::Prefs);
    QVERIFY(!QFileInfo::exists(config.file()));
    // With no window open, only the application's own handlers are registered on the bar, and in
    // this order.
    QCOMPARE(app()->menuBar()->applicationHandlerNames(),
             (QStringList{QStringLiteral("AppAbout"), QStringLiteral("HelpChangeLog")}));
}

void TestApp::aboutRunsFromAnyWindow()
{
    // The window is given the application's menu bar and uses it, rather than a bar of its own.
    Window1 w(app()->menuBar());
    QCOMPARE(w.mainMenuBar(), app()->menuBar());
    dialogs.clear();
    // The window's About item reaches the application's handler. One about box is recorded, and it
    // names both the program and its version.
    w.AppAbout()->trigger();
    QCOMPARE(dialogs.abouts.size(), 1);
    QVERIFY(dialogs.abouts.first().contains(QStringLiteral("2.8.0")));
    QVERIFY(dialogs.abouts.first().contains(QStringLiteral("Quorlex")));
}

void TestApp::menuBarOutlivesTheWindow()
{
    {
        Window1 w(app()->menuBar());
        // An open window adds its 14 handlers to the shared bar. Leaving this scope destroys the
        // window.
        QCOMPARE(w.mainMenuBar()->handlerNames().size(), 14);
    }
    // The bar stays the application's, without the closed window's handlers.
    QVERIFY(app()->menuBar());
    QVERIFY(app()->AppAbout());
    QVERIFY(app()->menuBar()->handlerNames().isEmpty());
    // runCommand gives false for a command that no remaining handler takes.
    QVERIFY(!app()->menuBar()->runCommand(QStringLiteral("ViewAdjustColumn")));
}

void TestApp::windowMenuListsOpenWindows()
{
    Window1 w;
    // After this, the Window menu's list of windows is built when the menu emits aboutToShow.
    WindowEx::AddWindowsMenu(w.WindowMenu());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget other;
    other.setWindowTitle(QStringLiteral("Other"));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Activated again after the other window was shown, so the checked entry is the main window,
    // whose title is "Quorlex".
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QMenu *menu = w.WindowMenu()->menu();
    // Emitting the signal directly builds the list without popping the menu up.
    emit menu->aboutToShow();
    QStringList entries;
    QAction *otherEntry = nullptr;
    for (QAction *a : menu->actions()) {
        // Window entries are the checkable actions. The fixed items are not checkable, so they are
        // skipped here.
        if (a->isCheckable()) {
            entries << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
            if (a->text() == QLatin1String("Other"))
                otherEntry = a;
        }
    }
    QVERIFY(entries.contains(QStringLiteral("Quorlex *")));
    QVERIFY(entries.contains(QStringLiteral("Other")));
    // The fixed items stay first.
    QCOMPARE(menu->actions().first()->objectName(), QStringLiteral("WindowMinimize"));

    // Opening the menu again does not add the windows twice.
    emit menu->aboutToShow();
    int count = 0;
    for (QAction *a : menu->actions())
        count += a->isCheckable() ? 1 : 0;
    // The count matches the first build, so a second aboutToShow replaced the entries instead of
    // appending a second set.
    QCOMPARE(count, entries.size());

    otherEntry = nullptr;
    // The actions were rebuilt, so the entry for the other window is looked up again rather than
    // reusing the one found before.
    for (QAction *a : menu->actions()) {
        if (a->isCheckable() && a->text() == QLatin1String("Other"))
            otherEntry = a;
    }
    QVERIFY(otherEntry);
    otherEntry->trigger();
    // Activation arrives asynchronously from the window system, so QTRY_VERIFY polls until it
    // happens.
    QTRY_VERIFY(other.isActiveWindow());
}

void TestApp::settingsLastFromOneStartToTheNext()
{
    // With no settings file, this opening is a first start.
    QFile::remove(config.file());
    Preferences::ResetToInitial();
    app()->Event_Opening();

    QRect content;
    int listHeight = 0;
    {
        // Made on the heap with WA_DeleteOnClose, so closing it deletes it. Being the last window,
        // closing it also ends the event loop entered below.
        auto *w = new Window1(app()->menuBar());
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->move(300, 200);
        w->resize(900, 600);
        // Waits for the layout to reach the new size before the bounds and list height are
        // captured.
        QTRY_COMPARE(w->centralWidget()->width(), 900);
        w->ListBox1()->setColumnWidths(QStringLiteral("*,150,80,300,0,0"));
        w->CheckBoxId()->setChecked(false);
        w->PopupMenuLimitAi()->setCurrentIndex(2);
        content = contentBounds(*w);
        listHeight = w->ListBox1()->height();

        // Closing the last window quits, and quitting saves.
        QTimer::singleShot(0, w, &QWidget::close);
        // If the quit never comes, exit(1) after 60 seconds makes the comparison fail instead of
        // hanging the run.
        QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }
    // Eight keys, as saveWritesEveryKey lists them.
    QCOMPARE(config.object().keys().size(), 8);
    QVERIFY(dialogs.alerts.isEmpty());

    // A second start: the saved file is read again, and a new window must come back as the first
    // one was left.
    Preferences::ResetToInitial();
    app()->Event_Opening();
    Window1 again(app()->menuBar());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(contentBounds(again), content);
    QCOMPARE(again.ListBox1()->height(), listHeight);
    QCOMPARE(again.ListBox1()->columnWidth(3), 300);
    QCOMPARE(again.ListBox1()->columnWidth(1), 150);
    QVERIFY(!again.CheckBoxId()->isChecked());
    // CheckBoxAi was never changed, so it keeps its checked state.
    QVERIFY(again.CheckBoxAi()->isChecked());
    QCOMPARE(again.PopupMenuLimitAi()->currentIndex(), 2);
}

void TestApp::unsavedSettingsEndWithAFailureStatus_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::newRow("saved") << false;
    QTest::newRow("not saved") << true;
}

void TestApp::unsavedSettingsEndWithAFailureStatus()
{
    QFETCH(bool, blocked);

    Preferences::ResetToInitial();
    app()->Event_Opening();
    dialogs.clear();
    // Tests run as root, so a file where the folder should be is what stops
    // the save.
    QDir(config.folder()).removeRecursively();
    if (blocked)
        config.home.makeFile(QStringLiteral("Quorlex"), "in the way");

    auto *w = new Window1(app()->menuBar());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Closing the last window quits; the settings are saved after the loop
    // has its status.
    QTimer::singleShot(0, w, &QWidget::close);
    // Exit status 3 on timeout differs from both statuses expected below.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(3); });
    // run() gives the status after saving. It becomes 1 when the save fails, even though the loop
    // itself ended normally.
    const int status = app()->run();
    // Takes away the file that was put in the way.
    QFile::remove(config.folder());

    QCOMPARE(status, blocked ? 1 : 0);
    QCOMPARE(dialogs.alerts, blocked ? QStringList{QStringLiteral("Could not save settings.")} : QStringList());
}

int main(int argc, char *argv[])
{
    // The App is built before the test object and lives for the whole run, so qApp is an App in
    // every slot.
    App app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
