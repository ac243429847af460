/*
 * Adds the open windows to the Window menu, one checkable action for each window that has a title,
 * rebuilt every time the menu is about to show. Each action added here carries a dynamic property,
 * so the next rebuild removes exactly those and leaves the menu's own items in place. The same
 * property set on the menu marks it as already hooked, so a second AddWindowsMenu() call connects
 * nothing.
 */
#include "shell/windowex.h"

#include "widgets/openwindows.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

constexpr const char *kEntryProperty = "quorlexWindowEntry";

// The title as the window shows it, Qt's "[*]" mark resolved, and with any
// "&" kept from marking a mnemonic in the menu.
QString entryTextOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    QString title = handle ? handle->title() : window->windowTitle();
    return title.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void rebuild(QMenu *menu)
{
    for (QAction *a : menu->actions()) {
        if (a->property(kEntryProperty).toBool()) {
            menu->removeAction(a);
            // Deletion waits for the event loop, after the action has been taken out of the menu.
            a->deleteLater();
        }
    }
    QList<QWidget *> windows = openWindows();
    // Windows with no title get no entry; when none remain, no separator is added either.
    windows.removeIf([](const QWidget *w) { return w->windowTitle().isEmpty(); });
    if (windows.isEmpty())
        return;
    QAction *separator = menu->addSeparator();
    separator->setProperty(kEntryProperty, true);
    for (QWidget *w : windows) {
        QAction *entry = menu->addAction(entryTextOf(w));
        entry->setProperty(kEntryProperty, true);
        entry->setCheckable(true);
        entry->setChecked(w == QApplication::activeWindow());
        // Guarded, so choosing an entry whose window has closed in the meantime does nothing.
        QPointer<QWidget> target(w);
        QObject::connect(entry, &QAction::triggered, entry, [target] {
            if (!target)
                return;
            // raise() does not restore a minimized window, so it is shown normally first.
            if (target->isMinimized())
                target->showNormal();
            target->raise();
            target->activateWindow();
        });
    }
}

} // namespace

namespace WindowEx {

void AddWindowsMenu(MenuItem *windowMenu)
{
    QMenu *menu = windowMenu ? windowMenu->menu() : nullptr;
    // A null item, an item with no menu, or a menu already hooked is left alone.
    if (!menu || menu->property(kEntryProperty).toBool())
        return;
    menu->setProperty(kEntryProperty, true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { rebuild(menu); });
}

} // namespace WindowEx
