// File > Open Recent: the folders the window listed last, newest first, kept
// in the settings so that they outlast the run.
#include "settings/settingsvalues.h"
#include "shell/preferences.h"
#include "text/localized.h"
#include "widgets/dialogs.h"
#include "window/window1.h"

#include <QDir>
#include <QMenu>

namespace {

constexpr const char *kRecentEntry = "quorlexRecentFolder";

// A path as a menu shows it: "&" would mark a mnemonic and a tab would start
// the shortcut column.
QString menuTextOf(QString path)
{
    return path.replace(QLatin1Char('&'), QLatin1String("&&")).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace

void Window1::rememberRecentFolder(const FileItem &folder)
{
    QStringList &recent = Preferences::pRecentFolders;
    const QString path = QDir::cleanPath(folder.fullPath());
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > SettingsValues::kRecentFoldersLimit)
        recent.removeLast();
    rebuildRecentMenu();
}

void Window1::rebuildRecentMenu()
{
    MenuItem *recentItem = FileOpenRecent();
    QMenu *menu = recentItem ? recentItem->menu() : nullptr;
    if (!menu)
        return;
    for (QAction *entry : menu->actions()) {
        if (entry->property(kRecentEntry).isValid()) {
            menu->removeAction(entry);
            // It may be the entry whose choice is being handled.
            entry->deleteLater();
        }
    }
    QAction *separator = FileOpenRecentSeparator();
    for (const QString &path : std::as_const(Preferences::pRecentFolders)) {
        auto *entry = new QAction(menuTextOf(path), menu);
        entry->setProperty(kRecentEntry, path);
        connect(entry, &QAction::triggered, this, [this, path] { openRecentFolder(path); });
        menu->insertAction(separator, entry);
    }
    separator->setVisible(!Preferences::pRecentFolders.isEmpty());
}

void Window1::openRecentFolder(const QString &path)
{
    const FileItem folder = FileItem::fromPath(path);
    if (!folder.isFolder()) {
        Preferences::pRecentFolders.removeAll(path);
        rebuildRecentMenu();
        Dialogs::current().message(Localized::kRecentFolderGone().arg(path));
        return;
    }
    openPath(path);
}

bool Window1::_FileOpenRecentClear_Action()
{
    Preferences::pRecentFolders.clear();
    rebuildRecentMenu();
    return true;
}
