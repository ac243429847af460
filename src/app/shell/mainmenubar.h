// The one menu bar: File, Edit, View, Window and Help, each item named so
// that handlers and accessors find it.
//
// Commands reach code in three ways: handlers that the window registers by
// item name, handlers of the application, and the native items, which send
// the standard command to the active window or the focused widget. Before a
// menu opens or a shortcut runs, every item is enabled afresh: auto-enabled
// items on, the others off, then the native items by their targets and
// finally the window's own rules (menuBarSelected).
#pragma once

#include "widgets/menuitem.h"

#include <QList>
#include <QMenuBar>
#include <QPair>

#include <functional>

class MainMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    explicit MainMenuBar(QWidget *parent = nullptr);

    // Searches the whole tree, the top-level menus included.
    MenuItem *item(const QString &name) const;
    QList<MenuItem *> allItems() const { return m_items; }

    // Window handlers, kept in the order they were added; each goes when
    // its owner is destroyed.
    void addHandler(const QString &name, Handler handler, QObject *owner);
    QStringList handlerNames() const;
    // The application's handlers, asked when no window handler answers.
    void addApplicationHandler(const QString &name, Handler handler);
    QStringList applicationHandlerNames() const;

    // Runs the command of the item: its window handler, else the
    // application's. Returns whether it was handled.
    bool runCommand(const QString &name);

    // The enabling pass that runs before a menu shows or a shortcut fires.
    void refreshEnabled();

signals:
    void menuBarSelected();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();

    QMenu *addMenuItem(const QString &name, const QString &text);
    QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &text);
    MenuItem *addItem(QMenu *menu, const QString &name, MenuItem::Kind kind, const QString &text,
                      const QString &shortcut = {}, bool autoEnabled = true);
    void addSeparator(QMenu *menu, const QString &name);
    void onTriggered(MenuItem *item);

    QList<MenuItem *> m_items;
    struct Entry {
        QString name;
        Handler handler;
        QObject *owner;
    };
    QList<Entry> m_handlers;
    QList<Entry> m_applicationHandlers;
    bool m_forwardingKeys = false;
};
