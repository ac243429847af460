// Keeping the list as the folders now stand: Reload reads every folder the
// list shows again, and the folder watch has the listed folder and the open
// folder rows read again once they have changed. A listed folder that has
// gone is awaited, and one made anew in its place is listed as a drop of it. Either way the rows are
// brought up to date where they stand, so the open rows, the selection and
// the scroll position stay, and new rows come under the row ceiling as
// opening a row adds them.
#include "files/folderwatch.h"
#include "listing/listingtree.h"
#include "models/listingmodel.h"
#include "shell/mainmenubar.h"
#include "shell/preferences.h"
#include "text/localized.h"
#include "widgets/dialogs.h"
#include "widgets/listbox.h"
#include "widgets/statusstrip.h"
#include "window/mypopover.h"
#include "window/window1.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

QString pathOf(const FileItem &item)
{
    return QFile::decodeName(item.nativePath());
}

QString pathOf(const ListingNode &folder)
{
    return pathOf(folder.item);
}

} // namespace

void Window1::startFolderWatch()
{
    m_folderWatch = new FolderWatch(this);
    connect(m_folderWatch, &FolderWatch::foldersChanged, this, &Window1::refreshFolders);
    // Said once, in the strip: the list stays as it is until Reload.
    connect(m_folderWatch, &FolderWatch::watchFailed, m_statusStrip->watchSign(), &QWidget::show);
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
    if (!m_folderWatch)
        return;
    QStringList paths;
    if (!m_listing->tree().root()) {
        // Emptied when the listed folder had gone: awaited, and listed
        // afresh once it is back.
        if (!m_droppedItem.isNull())
            paths << pathOf(m_droppedItem);
    }
    for (const ListingNode *folder : m_listing->shownFolders()) {
        if (!folder->item.isNull())
            paths << pathOf(*folder);
    }
    m_folderWatch->setFolders(paths);
}

void Window1::listDroppedFolderAfresh()
{
    // As a drop of it: another folder than the one listed, maybe, whose
    // rows have nothing to do with those shown.
    const FileItem folder = m_droppedItem;
    if (folder.isFolder())
        Event_DropObject({folder});
}

bool Window1::_ViewReload_Action()
{
    if (m_droppedItem.isNull())
        return false;
    if (!m_listing->tree().root()) {
        listDroppedFolderAfresh();
        return true;
    }
    // Items left out at the ceiling are told of again.
    m_leftOutTold.clear();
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
    if (m_droppedItem.isNull())
        return;
    ListingNode *root = m_listing->tree().root();
    if (!root) {
        if (paths.contains(pathOf(m_droppedItem)))
            listDroppedFolderAfresh();
        return;
    }
    if (paths.contains(pathOf(*root))) {
        const std::optional<FileItem::Stat> now = root->item.stat();
        if (!now || !now->isFolder) {
            showListedFolderGone();
            return;
        }
        if (now->device != root->device || now->inode != root->inode) {
            listDroppedFolderAfresh();
            return;
        }
    }
    m_listing->tree().setOptions(listingOptions());
    const int column = m_listBox->sortColumn() < 0 ? int(ListingModel::NameColumn) : m_listBox->sortColumn();
    const ListingTree::SortOrder order{column, m_listBox->columnSortDirection(column) == ListBox::SortDirection::Descending};
    bool changed = false;
    QByteArrayList leftOut;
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
        const ListingModel::Refresh done = m_listing->refresh(folder, ListingTree::kRowCeiling, order);
        for (const int row : done.added)
            m_listBox->setCellAlignmentOffset(row, ListingModel::KindColumn, kKindOffset);
        changed = changed || done.changed;
        leftOut += done.leftOut;
    }
    if (changed) {
        m_listBox->sort();
        AdjustColumnWidth();
    }
    // Told once for each item left out, however often its folder changes.
    bool untold = false;
    for (const QByteArray &item : std::as_const(leftOut)) {
        if (!m_leftOutTold.contains(item)) {
            m_leftOutTold.insert(item);
            untold = true;
        }
    }
    if (untold) {
        m_popover->Show(Localized::kNewItemsLeftOut(), m_listBox, true, 16);
        Dialogs::current().beep();
    }
}

void Window1::showListedFolderGone()
{
    // The folder's icon and name stay, to tell which folder it was.
    m_buttonPrint->setEnabled(false);
    m_listBox->removeAllRows();
}
