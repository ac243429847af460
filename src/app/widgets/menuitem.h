// A named menu item with the few things a menu bar built from a table needs:
// its kind, its shortcut as text, and whether it is enabled automatically.
#pragma once

#include <QAction>
#include <QKeySequence>

class MenuItem : public QAction
{
    Q_OBJECT
public:
    enum class Kind {
        Menu,             // a menu of the bar, or a submenu of one
        Plain,
        Separator,
        ApplicationMenu,  // shown in the application menu on macOS
        Quit,
        NativeClose,
        NativeUndo,
        NativeRedo,
        NativeSelectAll,
        NativeMinimize,
        NativeZoom,
        NativeBringAllToFront,
    };

    MenuItem(const QString &name, Kind kind, const QString &text, const QString &shortcut, bool autoEnabled,
             QObject *parent = nullptr);

    QString name() const { return objectName(); }
    Kind kind() const { return m_kind; }
    bool isAutoEnabled() const { return m_autoEnabled; }
    QString shortcutText() const { return m_shortcutText; }

    // "Cmd+Shift+Option+P" as a key sequence: Cmd is Ctrl and Option is Alt
    // here, and Qt maps Ctrl back to the Command key on macOS.
    static QKeySequence keySequenceOf(const QString &shortcut);

private:
    Kind m_kind;
    QString m_shortcutText;
    bool m_autoEnabled;
};
