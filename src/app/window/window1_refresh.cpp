// Keeping the list as the folders now stand: Reload reads every folder the
// list shows again, and the folder watch has the listed folder and the open
// folder rows read again once they have changed. Either way the rows are
// brought up to date where they stand, so the open rows, the selection and
// the scroll position stay, and new rows come under the row ceiling as
// opening a row adds them.
#include "files/folderwatch.h"
#include "listing/listingtree.h"
#include "models/listingmodel.h"
#include "shell/mainmenubar.h"
#include "shell/preferences.h"
#include "widgets/dialogs.h"
#include "widgets/listbox.h"
#include "window/window1.h"

#include <QFile>
#include <QPushButton>

namespace {

QString pathOf(const ListingNode &folder)
{
    return QFile::decodeName(folder.item.nativePath());
}

} // namespace

void Window1::startFolderWatch()
{
    m_folderWatch = new FolderWatch(this);
    connect(m_folderWatch, &FolderWatch::foldersChanged, this, &Window1::refreshFolders);
    // The folders shown change as rows come and go and as rows open and
    // close; the list's own handlers of the latter run first.
    connect(m_listing, &QAbstractItemModel::modelReset, this, &Window1::watchShownFolders);
    connect(m_listing, &QAbstractItemModel::rowsInserted, this, &Window1::watchShownFolders);
    connect(m_listing, &QAbstractItemModel::rowsRemoved, this, &Window1::watchShownFolders);
    connect(m_listBox, &ListBox::rowExpanded, this, &Window1::watchShownFolders);
    connect(m_listBox, &ListBox::rowCollapsed, this, &Window1::watchShownFolders);
}

void Window1::watchShownFolders()
{
    QStringList paths;
    for (const ListingNode *folder : m_listing->shownFolders()) {
        if (!folder->item.isNull())
            paths << pathOf(*folder);
    }
    m_folderWatch->setFolders(paths);
}

bool Window1::_ViewReload_Action()
{
    if (m_droppedItem.isNull())
        return false;
    if (!m_listing->tree().root()) {
        // Emptied when the folder had gone: listed afresh if it is back.
        if (m_droppedItem.isFolder())
            Event_DropObject({m_droppedItem});
        return true;
    }
    QStringList paths;
    for (const ListingNode *folder : m_listing->shownFolders())
        paths << pathOf(*folder);
    refreshFolders(paths);
    return true;
}

bool Window1::_ViewShowHiddenFiles_Action()
{
    Preferences::pShowHiddenFiles = !Preferences::pShowHiddenFiles;
    ViewShowHiddenFiles()->setChecked(Preferences::pShowHiddenFiles);
    if (m_droppedItem.isNull())
        return true;
    // What Expand All may open has changed with what is listed.
    m_allItemsCount = CountAllItems(m_droppedItem);
    _ViewReload_Action();
    return true;
}

void Window1::refreshFolders(const QStringList &paths)
{
    m_listing->tree().setOptions(listingOptions());
    bool changed = false;
    bool refused = false;
    for (const QString &path : paths) {
        // Looked up afresh each time: reading a folder may have taken the
        // rows of another with it.
        ListingNode *folder = nullptr;
        for (ListingNode *shown : m_listing->shownFolders()) {
            if (pathOf(*shown) == path) {
                folder = shown;
                break;
            }
        }
        if (!folder)
            continue; // closed since, or gone with a folder above it
        if (folder == m_listing->tree().root() && !folder->item.isFolder()) {
            showListedFolderGone();
            return;
        }
        const ListingModel::Refresh done = m_listing->refresh(folder, ListingTree::kRowCeiling);
        for (const int row : done.added)
            m_listBox->setCellAlignmentOffset(row, ListingModel::KindColumn, kKindOffset);
        changed = changed || done.changed;
        refused = refused || done.refused;
    }
    if (changed) {
        m_listBox->sort();
        AdjustColumnWidth();
    }
    if (refused) {
        showCeilingNotice();
        Dialogs::current().beep();
    }
    // A folder removed and made again in the meantime is watched anew.
    watchShownFolders();
}

void Window1::showListedFolderGone()
{
    // The folder's icon and name stay, to tell which folder it was.
    m_buttonPrint->setEnabled(false);
    m_listBox->removeAllRows();
}
