/*
 * Builds a QAction from one row of a menu table. The name becomes the object name, the Separator
 * kind makes the action a separator, and any shortcut text is turned into a key sequence by
 * keySequenceOf. Each kind other than ApplicationMenu and Quit gets NoRole.
 */
#include "widgets/menuitem.h"

MenuItem::MenuItem(const QString &name, Kind kind, const QString &text, const QString &shortcut, bool autoEnabled,
                   QObject *parent)
    : QAction(text, parent)
    , m_kind(kind)
    , m_shortcutText(shortcut)
    , m_autoEnabled(autoEnabled)
{
    setObjectName(name);
    setSeparator(kind == Kind::Separator);
    if (!shortcut.isEmpty())
        setShortcut(keySequenceOf(shortcut));
    // Only these two belong in the macOS application menu; without an
    // explicit role Qt would move items there by guessing from their text.
    switch (kind) {
    case Kind::ApplicationMenu: setMenuRole(QAction::AboutRole); break;
    case Kind::Quit: setMenuRole(QAction::QuitRole); break;
    default: setMenuRole(QAction::NoRole); break;
    }
}

QKeySequence MenuItem::keySequenceOf(const QString &shortcut)
{
    QStringList keys;
    // Empty parts are skipped and each part is trimmed, so "cmd + Option+P" becomes Ctrl, Alt and
    // P, which yields "Ctrl+Alt+P".
    for (const QString &part : shortcut.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (p.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0)
            keys << QStringLiteral("Ctrl");
        else if (p.compare(QLatin1String("Option"), Qt::CaseInsensitive) == 0)
            keys << QStringLiteral("Alt");
        else
            keys << p;
    }
    return QKeySequence(keys.join(QLatin1Char('+')));
}
