/*
 * Builds the application's menu bar in code and routes each item that is triggered. The
 * constructor fills five menus in order. Every item is recorded in m_items, so item() can find it
 * by object name, and every item below the top level reports its trigger to onTriggered. Triggers
 * go to Quit handling, to CocoaMenu for native kinds, to window handlers and then application
 * handlers by name, and otherwise, for the four clipboard items, to synthesized key presses.
 * Enabled states are recomputed in refreshEnabled each time a menu opens, and also, through an
 * application-wide event filter, before a shortcut is matched.
 */
#include "shell/mainmenubar.h"

#include "shell/cocoamenu.h"
#include "text/localized.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>

using Kind = MenuItem::Kind;

MainMenuBar::MainMenuBar(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenuBar"));
    // The call order sets the menus' order from left to right: file, edit, view, window, help.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    // A shortcut must see the same enabled states as an opened menu.
    qApp->installEventFilter(this);
}

QMenu *MainMenuBar::addMenuItem(const QString &name, const QString &text)
{
    // A top-level item only opens its popup, so it is not connected to triggered. Opening the
    // popup refreshes the enabled state of every item.
    auto *menu = new QMenu(text, this);
    menu->setObjectName(name + QStringLiteral("Popup"));
    auto *top = new MenuItem(name, Kind::Menu, text, {}, true, this);
    top->setMenu(menu);
    addAction(top);
    m_items << top;
    connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::refreshEnabled);
    return menu;
}

QMenu *MainMenuBar::addSubmenu(QMenu *parent, const QString &name, const QString &text)
{
    // The submenu is parented to its menu. Its item is an ordinary addItem entry of kind Menu, so
    // it is also found by item().
    auto *menu = new QMenu(text, parent);
    menu->setObjectName(name + QStringLiteral("Popup"));
    MenuItem *item = addItem(parent, name, Kind::Menu, text);
    item->setMenu(menu);
    return menu;
}

MenuItem *MainMenuBar::addItem(QMenu *menu, const QString &name, Kind kind, const QString &text,
                               const QString &shortcut, bool autoEnabled)
{
    auto *item = new MenuItem(name, kind, text, shortcut, autoEnabled, menu);
    menu->addAction(item);
    m_items << item;
    // Capturing the item pointer is enough: the item is the sender, so the connection ends when it
    // is destroyed.
    connect(item, &QAction::triggered, this, [this, item] { onTriggered(item); });
    return item;
}

void MainMenuBar::addSeparator(QMenu *menu, const QString &name)
{
    // No text: styles such as Fusion draw a separator's text beside its line.
    addItem(menu, name, Kind::Separator, QString());
}

void MainMenuBar::Untitled0()
{
    QMenu *m = addMenuItem(QStringLiteral("FileMenu"), LocalizedMenu::kFile());
    addItem(m, QStringLiteral("FileOpenFolder"), Kind::Plain, LocalizedMenu::kOpenFolder(), QStringLiteral("Cmd+O"));
    // The window puts its recent folders above the separator.
    QMenu *recent = addSubmenu(m, QStringLiteral("FileOpenRecent"), LocalizedMenu::kOpenRecent());
    addSeparator(recent, QStringLiteral("FileOpenRecentSeparator"));
    // With autoEnabled false, each refresh turns this item off, and it stays off unless a listener
    // of menuBarSelected turns it back on.
    addItem(recent, QStringLiteral("FileOpenRecentClear"), Kind::Plain, LocalizedMenu::kClearMenu(), {}, false);
    addSeparator(m, QStringLiteral("FileSeparatorOpen"));
    addItem(m, QStringLiteral("FileClose"), Kind::NativeClose, LocalizedMenu::kFileClose(), QStringLiteral("Cmd+W"), false);
    addSeparator(m, QStringLiteral("UntitledSeparator"));
    addItem(m, QStringLiteral("FilePageSetup"), Kind::Plain, LocalizedMenu::kMenuPageSetup(),
            QStringLiteral("Cmd+Shift+Option+P"), true);
    addItem(m, QStringLiteral("FilePrint"), Kind::Plain, LocalizedMenu::kMenuPrint(), QStringLiteral("Cmd+P"), false);
    addItem(m, QStringLiteral("FilePrintPreview"), Kind::Plain, LocalizedMenu::kMenuPrintPreview(), {}, false);
    addItem(m, QStringLiteral("FilePrintJobSheet"), Kind::Plain, LocalizedMenu::kMenuPrintJobSheet(), {}, false);
    addSeparator(m, QStringLiteral("UntitledSeparator1"));
#ifdef Q_OS_MACOS
    const QString showInFileManager = Localized::kShow_in_Finder();
#else
    const QString showInFileManager = Localized::kShow_in_File_Manager();
#endif
    addItem(m, QStringLiteral("FileShowinFinder"), Kind::Plain, showInFileManager, QStringLiteral("Cmd+R"), false);
    addSeparator(m, QStringLiteral("UntitledSeparator2"));
    // ApplicationMenu is routed like Plain. The fixed text "About" is replaced by
    // App::localizeAboutMenu.
    addItem(m, QStringLiteral("AppAbout"), Kind::ApplicationMenu, QStringLiteral("About"));
    addSeparator(m, QStringLiteral("FileSeparator1"));
    // Quit is handled in onTriggered itself and never reaches a handler.
    addItem(m, QStringLiteral("FileQuit"), Kind::Quit, LocalizedMenu::kQuit(), QStringLiteral("Cmd+Q"));
}

void MainMenuBar::Untitled1()
{
    QMenu *m = addMenuItem(QStringLiteral("EditMenu"), LocalizedMenu::kEdit());
    addItem(m, QStringLiteral("EditUndo"), Kind::NativeUndo, LocalizedMenu::kUndo(), QStringLiteral("Cmd+Z"));
    addItem(m, QStringLiteral("EditRedo"), Kind::NativeRedo, LocalizedMenu::kRedo(), QStringLiteral("Cmd+Shift+Z"));
    addSeparator(m, QStringLiteral("EditSeparator1"));
    addItem(m, QStringLiteral("EditCut"), Kind::Plain, LocalizedMenu::kCut(), QStringLiteral("Cmd+X"));
    addItem(m, QStringLiteral("EditCopy"), Kind::Plain, LocalizedMenu::kCopy(), QStringLiteral("Cmd+C"));
    addItem(m, QStringLiteral("EditPaste"), Kind::Plain, LocalizedMenu::kPaste(), QStringLiteral("Cmd+V"));
    addItem(m, QStringLiteral("EditClear"), Kind::Plain, LocalizedMenu::kDelete());
    addItem(m, QStringLiteral("EditSelectAll"), Kind::NativeSelectAll, LocalizedMenu::kSelectAll(),
            QStringLiteral("Cmd+A"));
}

void MainMenuBar::Untitled2()
{
    QMenu *m = addMenuItem(QStringLiteral("ViewMenu"), LocalizedMenu::kView());
    addItem(m, QStringLiteral("ViewAdjustColumn"), Kind::Plain, Localized::kAdjust_Column(), QStringLiteral("Cmd+J"),
            false);
    addSeparator(m, QStringLiteral("UntitledSeparator3"));
    addItem(m, QStringLiteral("ViewExpandAll"), Kind::Plain, LocalizedMenu::kExpandAll(), {}, false);
    addItem(m, QStringLiteral("ViewCollapseAll"), Kind::Plain, LocalizedMenu::kCollapseAll(), {}, false);
    addItem(m, QStringLiteral("ViewReload"), Kind::Plain, LocalizedMenu::kReload(), QStringLiteral("F5"), false);
    addSeparator(m, QStringLiteral("ViewSeparatorHidden"));
    // A switch that holds its setting: the window ticks it from the settings.
    addItem(m, QStringLiteral("ViewShowHiddenFiles"), Kind::Plain, LocalizedMenu::kShowHiddenFiles(),
            QStringLiteral("Cmd+H"))
        ->setCheckable(true);
    addSeparator(m, QStringLiteral("UntitledSeparator4"));
    addItem(m, QStringLiteral("ViewShowCreators"), Kind::Plain, LocalizedMenu::kShowCreators())->setCheckable(true);
}

void MainMenuBar::Untitled3()
{
    QMenu *m = addMenuItem(QStringLiteral("WindowMenu"), LocalizedMenu::kWindow());
    addItem(m, QStringLiteral("WindowMinimize"), Kind::NativeMinimize, LocalizedMenu::kMinimize(),
            QStringLiteral("Cmd+M"), false);
    addItem(m, QStringLiteral("WindowZoom"), Kind::NativeZoom, LocalizedMenu::kZoom(), {}, false);
    addSeparator(m, QStringLiteral("WindowSeparator1"));
    addItem(m, QStringLiteral("WindowAdjustPosition"), Kind::Plain, LocalizedMenu::kAdjustPosition());
    addSeparator(m, QStringLiteral("UntitledSeparator0"));
    addItem(m, QStringLiteral("WindowBringAlltoFront"), Kind::NativeBringAllToFront,
            LocalizedMenu::kBringAllToFront(), {}, false);
}

void MainMenuBar::Untitled4()
{
    QMenu *m = addMenuItem(QStringLiteral("HelpMenu"), LocalizedMenu::kHelp());
    addItem(m, QStringLiteral("HelpChangeLog"), Kind::Plain, Localized::kChangeLog());
}

MenuItem *MainMenuBar::item(const QString &name) const
{
    // A linear search by object name: the first match in build order wins, and the result is
    // nullptr when no item has the name.
    for (MenuItem *i : m_items) {
        if (i->objectName() == name)
            return i;
    }
    return nullptr;
}

void MainMenuBar::addHandler(const QString &name, Handler handler, QObject *owner)
{
    // A second handler for a name is still appended, but runCommand only ever finds the first.
    m_handlers.append({name, std::move(handler), owner});
    // When the owner is destroyed, all of its entries go at once, whatever their names, so a
    // closed window's commands stop running.
    connect(owner, &QObject::destroyed, this, [this, owner] {
        m_handlers.removeIf([owner](const Entry &e) { return e.owner == owner; });
    });
}

void MainMenuBar::addApplicationHandler(const QString &name, Handler handler)
{
    // Application handlers have no owner and are never removed. They answer only names that no
    // window handler has taken.
    m_applicationHandlers.append({name, std::move(handler), nullptr});
}

namespace {

template<typename Entries>
QStringList namesOf(const Entries &entries)
{
    QStringList names;
    for (const auto &e : entries)
        names << e.name;
    return names;
}

template<typename Entries>
const typename Entries::value_type *entryNamed(const Entries &entries, const QString &name)
{
    for (const auto &e : entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

} // namespace

QStringList MainMenuBar::handlerNames() const
{
    return namesOf(m_handlers);
}

QStringList MainMenuBar::applicationHandlerNames() const
{
    return namesOf(m_applicationHandlers);
}

bool MainMenuBar::runCommand(const QString &name)
{
    // Window handlers are tried before application handlers, so a window can take over a name. The
    // handler's own result is returned, and the result is false when no handler has the name.
    if (const Entry *e = entryNamed(m_handlers, name))
        return e->handler();
    if (const Entry *e = entryNamed(m_applicationHandlers, name))
        return e->handler();
    return false;
}

void MainMenuBar::onTriggered(MenuItem *item)
{
    switch (item->kind()) {
    case Kind::Quit:
        // Windows close first, so that they store their state before the
        // application saves it.
        QApplication::closeAllWindows();
        QCoreApplication::quit();
        return;
    case Kind::Plain:
    case Kind::ApplicationMenu:
        break;
    default:
        // Kinds that are neither native nor handled above, such as Menu or Separator, do nothing.
        if (CocoaMenu::isNative(item->kind()))
            CocoaMenu::perform(item->kind());
        return;
    }

    // A handler that returns false falls through to the key forwarding below.
    if (runCommand(item->objectName()))
        return;
    // Cut, Copy, Paste and Delete have no handler: the focused widget gets
    // the standard keys and does with them what it always does.
    static const QHash<QString, QKeySequence::StandardKey> editKeys = {
        {QStringLiteral("EditCut"), QKeySequence::Cut},
        {QStringLiteral("EditCopy"), QKeySequence::Copy},
        {QStringLiteral("EditPaste"), QKeySequence::Paste},
        {QStringLiteral("EditClear"), QKeySequence::Delete},
    };
    QWidget *focus = QApplication::focusWidget();
    const auto key = editKeys.constFind(item->objectName());
    if (!focus || key == editKeys.constEnd())
        return;
    // A standard key that has no binding on this platform does nothing.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(*key);
    if (bindings.isEmpty())
        return;
    // Only the first combination of the first binding is sent, as one press and one release.
    const QKeyCombination combination = bindings.first()[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    // While the keys travel, this item must not take them as its shortcut
    // again, and no enabling pass may switch it back on.
    m_forwardingKeys = true;
    item->setEnabled(false);
    // sendEvent delivers at once, so the item can be switched back on right after the two events.
    QCoreApplication::sendEvent(focus, &press);
    QCoreApplication::sendEvent(focus, &release);
    item->setEnabled(true);
    m_forwardingKeys = false;
}

void MainMenuBar::refreshEnabled()
{
    // Native items follow CocoaMenu's live check. Every other item falls back to its autoEnabled
    // flag.
    for (MenuItem *i : m_items) {
        if (CocoaMenu::isNative(i->kind()))
            i->setEnabled(CocoaMenu::canPerform(i->kind()));
        else
            i->setEnabled(i->isAutoEnabled());
    }
    // Emitted after the defaults are set, so a connected window can turn on its own items on top
    // of them.
    emit menuBarSelected();
}

bool MainMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    // This runs on each ShortcutOverride anywhere in the application, but only while this bar's
    // window is active. It is skipped during key forwarding, so the forwarding item stays
    // disabled.
    if (event->type() == QEvent::ShortcutOverride && !m_forwardingKeys && window() && window()->isActiveWindow())
        refreshEnabled();
    // The event is never consumed here; it always goes on to its target.
    return QMenuBar::eventFilter(watched, event);
}
