// The strip below the list, as a file manager's status bar: the rows listed
// and the folders open, the selection and its size, and why a dropped folder
// was not listed, in the user's language. And the Edit menu, which offers in
// the list only what the list does.
#include "listinghelpers.h"
#include "listing/listingsummary.h"
#include "listing/listingtree.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "text/texts.h"
#include "testdir.h"
#include "widgets/listbox.h"
#include "widgets/menuitem.h"
#include "widgets/statusstrip.h"
#include "window/mypopover.h"
#include "window/window1.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace ListingHelpers;

namespace {

// Returns the popover's label text only while the popover is shown and has a label; otherwise it
// returns an empty string, so a test comparing it against a notice fails instead of reading
// through a null label.
QString noticeShown(const Window1 &w)
{
    const QLabel *label = w.MyPopover1()->label();
    return w.MyPopover1()->isShown() && label ? label->text() : QString();
}

void selectRows(Window1 &w, const QStringList &names)
{
    // Replaces the whole selection with the named rows: each name is looked up with rowNamed,
    // turned into a flat model index and selected as a full row; an empty list of names leaves
    // nothing selected.
    QItemSelectionModel *selection = w.ListBox1()->selectionModel();
    selection->clearSelection();
    for (const QString &name : names)
        selection->select(w.ListBox1()->listModel()->indexOfFlat(rowNamed(w, name)),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// What opening the Edit menu does.
void openEditMenu(Window1 &w)
{
    emit w.EditMenu()->menu()->aboutToShow();
}

} // namespace

// Checks the strip's summary, its message and its kinds sign, and the Edit menu's enabled items,
// against what the list holds, in English and Japanese where the data rows give both.
class TestStatusStrip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countsAndSelection_data();
    void countsAndSelection();
    void singleItemAndEmptyFolder_data();
    void singleItemAndEmptyFolder();
    void refusedDropTellsWhyAndHow_data();
    void refusedDropTellsWhyAndHow();
    void messagesCountsAndKindsSignShareTheStrip();
    void editMenuInTheList();
    void editMenuInATextField();

private:
    // Made afresh in init for each test, so counts recorded by one test never reach the next.
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<BigScreen> screen;
};

// Every test starts from the initial settings, with dialogs recorded instead of shown and a
// BigScreen in place.
void TestStatusStrip::init()
{
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
    screen = std::make_unique<BigScreen>();
}

// Releases in the reverse order of init, then calls setInterfaceLanguage with an empty string,
// since these tests set the language from their data rows without a scope guard of their own.
void TestStatusStrip::cleanup()
{
    screen.reset();
    dialogs.reset();
    Texts::setInterfaceLanguage(QString());
}

// Each expected list holds the summary after each step of countsAndSelection, in order: no folder,
// opened, two expansions, three selections, then the collapse.
void TestStatusStrip::countsAndSelection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("english") << "en"
                             << QStringList{"",
                                            "4 items",
                                            "6 items, 1 folder open",
                                            "7 items, 2 folders open",
                                            "7 items, 2 folders open, \u201Ca 100%.txt\u201D selected, 1.5 KB",
                                            "7 items, 2 folders open, \u201Csub\u201D selected, --",
                                            "7 items, 2 folders open, 3 items selected, 3.5 KB",
                                            "5 items, 1 folder open, \u201Ca 100%.txt\u201D selected, 1.5 KB"};
    QTest::newRow("japanese") << "ja"
                              << QStringList{"",
                                             "4 項目",
                                             "6 項目、1 フォルダを展開中",
                                             "7 項目、2 フォルダを展開中",
                                             "7 項目、2 フォルダを展開中、「a 100%.txt」を選択中、1.5 KB",
                                             "7 項目、2 フォルダを展開中、「sub」を選択中、--",
                                             "7 項目、2 フォルダを展開中、3 項目を選択中、3.5 KB",
                                             "5 項目、1 フォルダを展開中、「a 100%.txt」を選択中、1.5 KB"};
}

// Worked case: top holds two files of 1500 and 2000 bytes and the folders sub (two files) and
// other (one file). Expanding sub adds 2 rows (4 to 6), other adds 1 (to 7), and collapsing sub
// takes its 2 away (to 5). Selecting both files and other sums 1500 + 2000 = 3500 bytes, shown as
// 3.5 KB, so a KB here is 1000 bytes and the folder adds nothing.
void TestStatusStrip::countsAndSelection()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    Texts::setInterfaceLanguage(language);

    TestDir dir;
    // The name holds a space and a percent sign, and the summary must quote it unchanged in both
    // languages.
    dir.makeFileOfSize(QStringLiteral("top/a 100%.txt"), 1500);
    dir.makeFileOfSize(QStringLiteral("top/b.txt"), 2000);
    dir.makeFile(QStringLiteral("top/sub/one"));
    dir.makeFile(QStringLiteral("top/sub/two"));
    dir.makeFile(QStringLiteral("top/other/three"));
    Window1 w;
    const StatusStrip *strip = w.statusStrip();
    // A window with nothing opened shows an empty summary, not a count of zero.
    QCOMPARE(strip->summary(), expected.at(0));

    w.openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(strip->summary(), expected.at(1));
    ListBox *list = w.ListBox1();
    list->setRowExpanded(rowNamed(w, QStringLiteral("sub")), true);
    QCOMPARE(strip->summary(), expected.at(2));
    list->setRowExpanded(rowNamed(w, QStringLiteral("other")), true);
    QCOMPARE(strip->summary(), expected.at(3));

    selectRows(w, {QStringLiteral("a 100%.txt")});
    QCOMPARE(strip->summary(), expected.at(4));
    // A folder's size is not told, as in the Size column.
    selectRows(w, {QStringLiteral("sub")});
    QCOMPARE(strip->summary(), expected.at(5));
    // Several rows: the size of the files among them.
    selectRows(w, {QStringLiteral("a 100%.txt"), QStringLiteral("b.txt"), QStringLiteral("other")});
    QCOMPARE(strip->summary(), expected.at(6));

    // Closing a folder row takes its rows and its count with it; the
    // selection stays.
    selectRows(w, {QStringLiteral("a 100%.txt")});
    // sub is collapsed while a 100%.txt is the only selected row, so the count drops but the
    // selection part of the summary must stay as before.
    list->setRowExpanded(rowNamed(w, QStringLiteral("sub")), false);
    QCOMPARE(strip->summary(), expected.at(7));
    // None of these steps sets a message; the counts live in the summary alone.
    QVERIFY(strip->message().isEmpty());

    // A drop of a file empties the window, and the strip with it.
    w.Event_DropObject({dir.item(QStringLiteral("top/b.txt"))});
    QCOMPARE(strip->summary(), QString());
}

// The rows check singular against plural: English says 1 item but 0 items and 2 items, while the
// Japanese text uses the same word for every count.
void TestStatusStrip::singleItemAndEmptyFolder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en: empty folder") << "en" << 0 << "0 items";
    QTest::newRow("en: one item") << "en" << 1 << "1 item";
    QTest::newRow("en: two items") << "en" << 2 << "2 items";
    QTest::newRow("ja: empty folder") << "ja" << 0 << "0 項目";
    QTest::newRow("ja: one item") << "ja" << 1 << "1 項目";
}

void TestStatusStrip::singleItemAndEmptyFolder()
{
    QFETCH(QString, language);
    QFETCH(int, files);
    QFETCH(QString, expected);
    Texts::setInterfaceLanguage(language);

    // makeFolder creates top even when files is 0, so the empty-folder row opens an existing empty
    // folder, not a missing path.
    TestDir dir;
    dir.makeFolder(QStringLiteral("top"));
    for (int i = 0; i < files; ++i)
        dir.makeFile(QStringLiteral("top/f%1").arg(i));
    Window1 w;
    w.openPath(dir.filePath(QStringLiteral("top")));
    QCOMPARE(w.statusStrip()->summary(), expected);
}

// why is the expected message with %1 standing for the shell-quoted path, filled in by the test;
// an empty why marks a row whose folder must be listed.
void TestStatusStrip::refusedDropTellsWhyAndHow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("why");

    // At the ceiling the folder is listed; one past it, it is not.
    QTest::newRow("en: 500 items") << "en" << "big folder" << 500 << "";
    QTest::newRow("en: 501 items") << "en" << "big folder" << 501
                                   << "\u201Cbig folder\u201D was not listed: it holds more than 500 items. "
                                      "To list it anyway, run: quorlex --list --all %1";
    // The name holds an apostrophe and a dollar sign, both of which a shell reads specially unless
    // the path is quoted.
    QTest::newRow("en: a quote in the name") << "en" << "it's $HOME" << 501
                                             << "\u201Cit's $HOME\u201D was not listed: it holds more than 500 "
                                                "items. To list it anyway, run: quorlex --list --all %1";
    QTest::newRow("ja: 500 items") << "ja" << "大きなフォルダ" << 500 << "";
    QTest::newRow("ja: 501 items") << "ja" << "大きなフォルダ" << 501
                                   << "「大きなフォルダ」は 500 個を超えるアイテムを含むため、一覧にしていません。"
                                      "それでも一覧にするには、次を実行してください：quorlex --list --all %1";
}

void TestStatusStrip::refusedDropTellsWhyAndHow()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(int, items);
    QFETCH(QString, why);
    Texts::setInterfaceLanguage(language);

    TestDir dir;
    for (int i = 0; i < items; ++i)
        dir.makeFile(name + QStringLiteral("/f%1").arg(i));
    const QString path = dir.filePath(name);
    Window1 w;
    // The window is shown and exposed before the folder is opened, since the notice is read only
    // while the popover reports itself shown.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.openPath(path);

    if (why.isEmpty()) {
        // At exactly 500 items every file becomes a row and no message is set.
        QCOMPARE(w.ListBox1()->rowCount(), items);
        QVERIFY(w.statusStrip()->message().isEmpty());
        return;
    }
    // The notice itself is the same in every language.
    QCOMPARE(noticeShown(w), ListingTree::tooManyItemsNotice());
    QCOMPARE(w.ListBox1()->rowCount(), 0);
    // The same shellQuoted text fills the expected message and is handed to sh below, so both
    // checks concern one string.
    const QString quoted = ListingSummary::shellQuoted(path);
    QCOMPARE(w.statusStrip()->message(), why.arg(quoted));
    // The strip's shown text must contain the message's first ten characters, so the message is
    // part of what the strip displays and not only stored.
    QVERIFY(w.statusStrip()->shownText().contains(w.statusStrip()->message().left(10)));

    // The command as written is read by a shell back to the folder's path.
    QProcess shell;
    // sh -c runs printf %s with the quoted text as its argument; printf writes it without a
    // newline, so the output equals the path only if the quoting makes one word with nothing
    // expanded.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + quoted});
    QVERIFY(shell.waitForFinished());
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), path);

    // The next drop starts afresh.
    dir.makeFile(QStringLiteral("small/a"));
    // Opening a small folder after a refusal clears the message, and the summary counts its single
    // item in the active language.
    w.openPath(dir.filePath(QStringLiteral("small")));
    QVERIFY(w.statusStrip()->message().isEmpty());
    QCOMPARE(w.statusStrip()->summary(), language == QLatin1String("ja") ? QStringLiteral("1 項目")
                                                                         : QStringLiteral("1 item"));
}

void TestStatusStrip::messagesCountsAndKindsSignShareTheStrip()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    dir.makeFile(QStringLiteral("top/b"));
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.openPath(dir.filePath(QStringLiteral("top")));
    StatusStrip *strip = w.statusStrip();
    // With no message and no kinds sign, the shown text is the summary alone.
    QCOMPARE(strip->shownText(), QStringLiteral("2 items"));

    const QString message = QStringLiteral("The list no longer follows the folder.");
    strip->showMessage(message);
    // With a message set and kinds being read, the shown text joins summary, message and sign text
    // in that order, each separated by a vertical bar with spaces.
    strip->setReadingKinds(true);
    QVERIFY(strip->kindsSign()->isVisible());
    QCOMPARE(strip->shownText(), QStringLiteral("2 items | ") + message + QStringLiteral(" | ")
                                     + strip->kindsSign()->text());

    // The counts follow the list while the message stays.
    selectRows(w, {QStringLiteral("a")});
    // startsWith, because the selected item's size follows the name in the summary.
    QVERIFY(strip->summary().startsWith(QStringLiteral("2 items, \u201Ca\u201D selected")));
    QCOMPARE(strip->message(), message);
    strip->setReadingKinds(false);
    QVERIFY(!strip->kindsSign()->isVisible());
    strip->clearMessage();
    // With the message cleared and the sign hidden, the shown text is the summary with no
    // separators left over.
    QCOMPARE(strip->shownText(), strip->summary());

    // All of it stays below the list, within the window.
    QVERIFY(strip->geometry().top() > w.ListBox1()->geometry().bottom());
    QVERIFY(w.centralWidget()->rect().contains(strip->geometry()));
}

// The window must be active and the list must hold focus, since the Edit menu's items are judged
// by the widget that has focus when the menu opens.
void TestStatusStrip::editMenuInTheList()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    Window1 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openPath(dir.filePath(QStringLiteral("top")));
    w.ListBox1()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.ListBox1());
    // One row is selected so that Copy has something to copy.
    w.ListBox1()->setSelectedRowIndex(0);

    openEditMenu(w);
    QVERIFY(!w.EditCut()->isEnabled());
    QVERIFY(!w.EditPaste()->isEnabled());
    QVERIFY(!w.EditClear()->isEnabled());
    // The list lets one row be chosen at a time: nothing to select all of.
    QVERIFY(!w.EditSelectAll()->isEnabled());
    QVERIFY(w.EditCopy()->isEnabled());
    // Copy still copies the row's path; Cut's shortcut leaves the row alone.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.ListBox1(), Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C puts the selected row's full path on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), dir.filePath(QStringLiteral("top/a")));
    QTest::keyClick(w.ListBox1(), Qt::Key_X, Qt::ControlModifier);
    // After Ctrl+X the row is still listed: the count stays at one.
    QCOMPARE(w.ListBox1()->rowCount(), 1);
}

void TestStatusStrip::editMenuInATextField()
{
    Window1 w;
    // A text field in the window, as the user would type in one.
    auto *field = new QLineEdit(QStringLiteral("some text"), w.centralWidget());
    field->show();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // deselect leaves no text selected, so the selection seen after Select All comes from that
    // trigger alone; Cut and Copy must still be enabled in the field.
    field->deselect();

    openEditMenu(w);
    QVERIFY(w.EditCut()->isEnabled());
    QVERIFY(w.EditCopy()->isEnabled());
    QVERIFY(w.EditPaste()->isEnabled());
    QVERIFY(w.EditClear()->isEnabled());
    QVERIFY(w.EditSelectAll()->isEnabled());
    w.EditSelectAll()->trigger();
    // Select All acts on the focused field and selects its whole text.
    QCOMPARE(field->selectedText(), QStringLiteral("some text"));

    // Back in the list, the same menu offers less.
    w.ListBox1()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.ListBox1());
    // The menu is refreshed again after focus moves, as its items follow whichever widget has
    // focus at the time it opens.
    openEditMenu(w);
    QVERIFY(!w.EditCut()->isEnabled());
    QVERIFY(!w.EditSelectAll()->isEnabled());
    QVERIFY(w.EditCopy()->isEnabled());
}

QTEST_MAIN(TestStatusStrip)
#include "tst_statusstrip.moc"
