// The listing of Window1: the drop, the rows of a folder, opening and closing
// folder rows under the row ceiling, and the links to the file manager.
#include "icons/fileicons.h"
#include "models/listingmodel.h"
#include "listing/listingsummary.h"
#include "listing/listingtree.h"
#include "window/mypopover.h"
#include "widgets/dialogs.h"
#include "widgets/iconwell.h"
#include "widgets/listbox.h"
#include "widgets/statusstrip.h"
#include "shell/general.h"
#include "text/localized.h"
#include "window/window1.h"

#include <QLabel>
#include <QPushButton>

FileItem Window1::rowItem(int row) const
{
    return m_listBox->cellTag(row, ListingModel::NameColumn).value<FileItem>();
}

bool Window1::rowIsFolder(int row) const
{
    return m_listBox->cellTag(row, ListingModel::KindColumn).toBool();
}

qint64 Window1::rowDepth(int row) const
{
    return m_listBox->cellTag(row, ListingModel::DepthColumn).toLongLong();
}

bool Window1::rowIsExpanded(int row) const
{
    return m_listBox->cellTag(row, ListingModel::ExpandedColumn).toBool();
}

void Window1::setRowOpen(int row, bool open)
{
    if (ListingNode *node = m_listing->nodeAt(row))
        node->open = open;
}

void Window1::emptyWindow()
{
    m_canvas->clearBackdrop();
    m_droppedItemName->setText(QString());
    m_buttonPrint->setEnabled(false);
    m_listBox->removeAllRows();
    m_droppedItem = FileItem();
    m_allItemsCount = 0;
    m_statusStrip->clearMessage();
    m_leftOutTold.clear();
    m_statusStrip->watchSign()->hide();
    showListedFolder(m_droppedItem);
    watchShownFolders();
}

void Window1::Event_DropObject(const QList<FileItem> &dragItems)
{
    emptyWindow();
    if (dragItems.isEmpty())
        return;
    const FileItem folder = dragItems.first();
    switch (ListingTree::refusalOf(folder, ListingTree::kRowCeiling)) {
    case ListingTree::DropRefusal::NotAFolder:
        return;
    case ListingTree::DropRefusal::Unreadable:
        Dialogs::current().beep();
        m_popover->Show(Localized::kFolderUnreadable(), m_listBox, true, 16);
        return;
    case ListingTree::DropRefusal::TooManyItems:
        Dialogs::current().beep();
        m_popover->Show(ListingTree::tooManyItemsNotice(), m_listBox, true, 16);
        // The notice is the same in every language; the strip tells why in
        // the user's, and how to list the folder all the same.
        m_statusStrip->showMessage(ListingSummary::tooManyItemsText(folder.name(), folder.fullPath()));
        return;
    case ListingTree::DropRefusal::None:
        break;
    }

    m_allItemsCount = CountAllItems(folder);
    Execute(folder);
}

void Window1::openItem(const FileItem &item)
{
    if (!item.isNull() && !item.exists()) {
        // A drop always brings an item that is there; a name typed at start
        // may not be, and an empty window alone would not say why.
        emptyWindow();
        Dialogs::current().beep();
        m_popover->Show(Localized::notFound(item.name()), m_listBox, true, 16);
        return;
    }
    if (item.isNull() || (item.isFolder() && !item.isPackage())) {
        Event_DropObject({item});
        return;
    }
    Event_DropObject({item.parent()});
    for (int row = 0; row < m_listBox->rowCount(); ++row) {
        if (rowItem(row) == item) {
            // Making it the current row also scrolls it into view.
            m_listBox->setSelectedRowIndex(row);
            return;
        }
    }
}

void Window1::Execute(const FileItem &folder)
{
    m_canvas->setBackdrop(GetIconImage::GetIcon(folder, m_canvas->width()));
    m_droppedItemName->setText(folder.name());
    m_buttonPrint->setEnabled(true);
    m_droppedItem = folder;

    if (!RunExpand(folder, 0)) {
        // It could be read when it was dropped; refused now as it would
        // have been then, rather than shown as an empty folder.
        emptyWindow();
        Dialogs::current().beep();
        m_popover->Show(Localized::kFolderUnreadable(), m_listBox, true, 16);
        return;
    }

    m_listBox->setSortColumn(ListingModel::NameColumn);
    m_listBox->setColumnSortDirection(ListingModel::NameColumn, ListBox::SortDirection::Ascending);
    m_listBox->sort();
    AdjustColumnWidth();
    showListedFolder(folder);
}

bool Window1::RunExpand(const FileItem &folder, qint64 depth)
{
    // The rows are read, with their texts and sort keys, by the listing
    // core; they become children of the row being opened, if any.
    m_listing->tree().setOptions(listingOptions());
    int error = 0;
    const QList<int> rows = m_listing->fill(m_listBox->openingRow(), folder, depth,
                                            ListingTree::stopPast(ListingTree::kRowCeiling), &error);
    for (const int row : rows)
        m_listBox->setCellAlignmentOffset(row, ListingModel::KindColumn, kKindOffset);
    return error == 0;
}

void Window1::ListBox1_RowExpanded(int row)
{
    if (m_listBox->rowCount() <= ListingTree::kRowCeiling) {
        setRowOpen(row, true);
        const FileItem item = rowItem(row);
        if (item.isNull() || !item.exists()) {
            // Open but unfilled: the item is gone, so there is nothing to show.
            AdjustColumnWidth();
            return;
        }
        m_listBox->setCellTag(row, ListingModel::ExpandedColumn, true);
        RunExpand(item, rowDepth(row));
        m_listBox->sort();
        AdjustColumnWidth();
        return;
    }

    m_listBox->setRowExpanded(row, false);
    showCeilingNotice();
    Dialogs::current().beep();
}

void Window1::ListBox1_RowCollapsed(int row)
{
    setRowOpen(row, false);
    m_listBox->setCellTag(row, ListingModel::ExpandedColumn, false);
    AdjustColumnWidth();
}

void Window1::showCeilingNotice()
{
    m_popover->Show(Localized::Labe_Display_stopped(), m_listBox, true, 16);
}

void Window1::ListBox1_DoublePressed()
{
    const int row = m_listBox->selectedRowIndex();
    if (row < 0 || !rowIsFolder(row))
        return;
    m_listBox->setRowExpanded(row, !m_listBox->isRowExpanded(row));
}

bool Window1::_FileShowinFinder_Action()
{
    const int row = m_listBox->selectedRowIndex();
    if (row < 0)
        return false;
    const FileItem item = rowItem(row);
    if (item.isNull() || !item.exists())
        return false;
    General::ShowInFinder(item);
    return true;
}

void Window1::ListBox1_Opening()
{
    m_systemVerInt = General::GetSystemVersionInt();
    m_listBox->setColumnAlignment(ListingModel::SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_listBox->setColumnMinWidth(ListingModel::DateColumn, 134);
    m_listBox->setColumnMinWidth(ListingModel::SizeColumn, 70);
    m_listBox->setColumnMinWidth(ListingModel::KindColumn, 150);
    // The names are what a person looks for: however long a kind, Name keeps
    // a third of the list, and a kind wider than the room left is shortened
    // in its middle, which keeps both its type and its version in view.
    m_listBox->setStarShare(1.0 / 3, kNameMinimumWidth);
    m_listBox->setColumnElideMode(ListingModel::KindColumn, Qt::ElideMiddle);
}

bool Window1::ListBox1_RowComparison(int row1, int row2, int column, qint64 &result)
{
    // The keys were made once when the rows were read; equal values are
    // ordered by name.
    const ListingNode *a = m_listing->nodeAt(row1);
    const ListingNode *b = m_listing->nodeAt(row2);
    if (!a || !b)
        return false;
    result = m_listing->tree().compare(*a, *b, column);
    return true;
}
