// View › Show Hidden Files: a switch kept in the settings that lists
// dot-files and the names in `.hidden` too, and lists the folder again when
// it changes; the count that offers Expand All follows what is shown. Also
// the Edit menu's Undo and Redo, which read in the interface's language as
// the rest of the menus do.
#include "listinghelpers.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "testdir.h"
#include "text/texts.h"
#include "window/window1.h"

#include <QMenu>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace ListingHelpers;

namespace {

// As the user gives a command: the menu is refreshed, then the item chosen.
void choose(Window1 &w, MenuItem *item)
{
    emit w.ViewMenu()->menu()->aboutToShow();
    QVERIFY(item->isEnabled());
    item->trigger();
}

} // namespace

class TestShowHidden : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchListsAgain();
    void expandAllFollowsWhatIsShown();
    void menuTexts_data();
    void menuTexts();

private:
    std::unique_ptr<RecordingDialogs> dialogs;
};

void TestShowHidden::init()
{
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
}

void TestShowHidden::cleanup()
{
    dialogs.reset();
    Preferences::ResetToInitial();
}

void TestShowHidden::switchListsAgain()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/b"));
    dir.makeFile(QStringLiteral("top/.a"));
    dir.makeFile(QStringLiteral("top/secret"));
    dir.makeFile(QStringLiteral("top/.hidden"), "secret\n");
    Window1 w;
    QVERIFY(!Preferences::pShowHiddenFiles);
    w.openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(rowNames(w), (QStringList{"b"}));
    QVERIFY(w.ViewShowHiddenFiles()->isCheckable());
    QVERIFY(!w.ViewShowHiddenFiles()->isChecked());
    QCOMPARE(w.ViewShowHiddenFiles()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));

    choose(w, w.ViewShowHiddenFiles());
    QVERIFY(Preferences::pShowHiddenFiles);
    QVERIFY(w.ViewShowHiddenFiles()->isChecked());
    QCOMPARE(rowNames(w), (QStringList{".a", ".hidden", "b", "secret"}));

    choose(w, w.ViewShowHiddenFiles());
    QVERIFY(!Preferences::pShowHiddenFiles);
    QVERIFY(!w.ViewShowHiddenFiles()->isChecked());
    QCOMPARE(rowNames(w), (QStringList{"b"}));

    // A new window shows the switch as the settings hold it.
    Preferences::pShowHiddenFiles = true;
    Window1 again;
    emit again.ViewMenu()->menu()->aboutToShow();
    QVERIFY(again.ViewShowHiddenFiles()->isChecked());
    again.openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(rowNames(again).size(), 4);
}

// 500 items shown and one hidden: Expand All is offered at the ceiling and
// not one past it.
void TestShowHidden::expandAllFollowsWhatIsShown()
{
    TestDir dir;
    dir.makeFolder(QStringLiteral("top/sub"));
    for (int i = 0; i < 499; ++i)
        dir.makeFile(QStringLiteral("top/sub/f%1").arg(i));
    dir.makeFile(QStringLiteral("top/sub/.extra"));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    emit w.ViewMenu()->menu()->aboutToShow();
    QVERIFY(w.ViewExpandAll()->isEnabled());

    choose(w, w.ViewShowHiddenFiles());
    emit w.ViewMenu()->menu()->aboutToShow();
    QVERIFY(!w.ViewExpandAll()->isEnabled());
}

void TestShowHidden::menuTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("english") << "en" << QStringList{"Show Hidden Files", "&Undo", "Redo"};
    QTest::newRow("japanese") << "ja"
                              << QStringList{QStringLiteral("隠しファイルを表示"), QStringLiteral("取り消す(&U)"),
                                             QStringLiteral("やり直す")};
}

void TestShowHidden::menuTexts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    Texts::setInterfaceLanguage(language);
    const auto restore = qScopeGuard([] { Texts::setInterfaceLanguage({}); });
    Window1 w;
    QCOMPARE(w.ViewShowHiddenFiles()->text(), texts[0]);
    QCOMPARE(w.EditUndo()->text(), texts[1]);
    QCOMPARE(w.EditRedo()->text(), texts[2]);
}

QTEST_MAIN(TestShowHidden)
#include "tst_showhidden.moc"
