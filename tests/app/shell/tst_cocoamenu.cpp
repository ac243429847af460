// The standard commands of the native menu items, aimed at the active window
// or the focused widget, and enabled exactly when that target would take them.
#include "widgets/menuitem.h"
#include "shell/cocoamenu.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using Kind = MenuItem::Kind;

// Both the commands and their enabled state depend on the focused widget or active window. So each
// slot shows and activates a real window before it asks anything.
class TestCocoaMenu : public QObject
{
    Q_OBJECT

private slots:
    void nativeTitle_data();
    void nativeTitle();
    void editingCommandsFollowTheFocus();
    void closeTargetsTheActiveWindow();
};

void TestCocoaMenu::nativeTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // A single ampersand marks a mnemonic and is dropped. A doubled one stands for a literal
    // ampersand.
    QTest::newRow("mnemonic") << "&Undo" << "Undo";
    QTest::newRow("two ampersands") << "A&&B" << "A&B";
    QTest::newRow("none") << "Zoom" << "Zoom";
}

void TestCocoaMenu::nativeTitle()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QCOMPARE(CocoaMenu::nativeTitle(text), title);
}

void TestCocoaMenu::editingCommandsFollowTheFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *list = new QListWidget(&window);
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    layout->addWidget(edit);
    layout->addWidget(list);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    edit->setFocus();
    // Nothing has been typed yet, so the line edit has nothing to undo or redo.
    QVERIFY(!CocoaMenu::canPerform(Kind::NativeUndo));
    QVERIFY(!CocoaMenu::canPerform(Kind::NativeRedo));
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QVERIFY(CocoaMenu::canPerform(Kind::NativeUndo));
    // perform gives true when the command was carried out. Undoing removes the typed text, which
    // then makes Redo available.
    QVERIFY(CocoaMenu::perform(Kind::NativeUndo));
    QVERIFY(edit->text().isEmpty());
    QVERIFY(CocoaMenu::canPerform(Kind::NativeRedo));
    QVERIFY(CocoaMenu::perform(Kind::NativeSelectAll));

    // A list that allows one selected row has nothing to select all of.
    list->setFocus();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // With only one row selectable there is nothing to select all of. A list also offers no Undo.
    QVERIFY(!CocoaMenu::canPerform(Kind::NativeSelectAll));
    QVERIFY(!CocoaMenu::canPerform(Kind::NativeUndo));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With extended selection, Select All selects both rows.
    QVERIFY(CocoaMenu::perform(Kind::NativeSelectAll));
    QCOMPARE(list->selectedItems().size(), 2);
}

void TestCocoaMenu::closeTargetsTheActiveWindow()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("front"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(CocoaMenu::canPerform(Kind::NativeClose));
    QVERIFY(CocoaMenu::canPerform(Kind::NativeBringAllToFront));
    // Closing the active window hides it.
    QVERIFY(CocoaMenu::perform(Kind::NativeClose));
    QVERIFY(!window.isVisible());
    // A plain item has no native command, so it is never enabled.
    QVERIFY(!CocoaMenu::canPerform(Kind::Plain));
}

QTEST_MAIN(TestCocoaMenu)
#include "tst_cocoamenu.moc"
