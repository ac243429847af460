// Opening a folder without dragging it: File > Open Folder, and what the
// window shows of the folder it lists (or of none) in its title and its empty
// list.
#include "text/localized.h"
#include "widgets/dialogs.h"
#include "widgets/listbox.h"
#include "window/window1.h"

#include <QDir>

namespace {

// The title a window that lists nothing has; a listed folder's name takes its
// place, and the platform adds the application's name where it shows one.
const QString kEmptyTitle = QStringLiteral("Quorlex");

// Qt reads "[*]" in a title as the place of the modified mark; doubled it
// stands for itself, so a folder named with it keeps its name.
QString titleOf(const FileItem &folder)
{
    if (folder.isNull())
        return kEmptyTitle;
    QString name = folder.name();
    if (name.isEmpty())
        name = folder.fullPath(); // the root folder has no name of its own
    return name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// A menu item's text as a dialog's caption: without the dots that say the
// command asks something first.
QString captionOf(QString menuText)
{
    while (menuText.endsWith(QLatin1Char('.')) || menuText.endsWith(QChar(0x2026)))
        menuText.chop(1);
    return menuText;
}

} // namespace

bool Window1::_FileOpenFolder_Action()
{
    QString start = QDir::homePath();
    if (!m_droppedItem.isNull())
        start = m_droppedItem.fullPath();
    const QString chosen = Dialogs::current().chooseFolder(captionOf(LocalizedMenu::kOpenFolder()), start);
    if (chosen.isEmpty())
        return false;
    openPath(chosen);
    return true;
}

void Window1::showListedFolder(const FileItem &folder)
{
    setWindowTitle(titleOf(folder));
    // The hint names the menu's own texts, so it says what the menu shows in
    // either language.
    const QString hint = Localized::kEmptyWindowHint().arg(LocalizedMenu::kFile(), LocalizedMenu::kOpenFolder());
    m_listBox->setEmptyHint(folder.isNull() ? hint : QString());
    if (folder.isNull())
        rebuildRecentMenu();
    else
        rememberRecentFolder(folder);
}
