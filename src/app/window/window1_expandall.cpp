// Expand All and Collapse All, and the count of the dropped tree that decides
// whether Expand All is offered.
//
// Expand All opens the folder rows in the listing itself, as the command line
// does, and the list then shows them open: the same rows, in the same order,
// as opening them one by one in the list gives.
#include "listing/listingtree.h"
#include "listing/treecount.h"
#include "models/listingmodel.h"
#include "widgets/dialogs.h"
#include "widgets/listbox.h"
#include "window/window1.h"

qint64 Window1::CountAllItems(const FileItem &item)
{
    if (item.isNull() || !item.isFolder())
        return 0;
    qint64 count = 0;
    CountVisibleItemsInFolder(item, count);
    return count;
}

void Window1::CountVisibleItemsInFolder(const FileItem &folder, qint64 &count)
{
    TreeCount(ListingTree::kRowCeiling, listingOptions()).countFolder(folder, count);
}

namespace {

// The folder rows read, and those shown open (read or not: an item that has
// gone stays open and unfilled).
struct OpenRows {
    qint64 read = 0;
    qint64 open = 0;
};

OpenRows openRows(ListingTree &tree)
{
    OpenRows rows;
    tree.forEachRow([&rows](const ListingNode &row) {
        rows.read += row.expanded ? 1 : 0;
        rows.open += row.open ? 1 : 0;
    });
    return rows;
}

} // namespace

bool Window1::_ViewExpandAll_Action()
{
    constexpr qint64 ceiling = ListingTree::kRowCeiling;
    if (m_listBox->rowCount() > ceiling) {
        showCeilingNotice();
        Dialogs::current().beep();
        return false;
    }
    if (m_listBox->rowCount() == 0)
        return true;

    const int column = m_listBox->sortColumn();
    const bool descending = m_listBox->columnSortDirection(column) == ListBox::SortDirection::Descending;
    ListingTree::Expansion end = ListingTree::Expansion::Complete;
    OpenRows before;
    OpenRows after;
    m_listBox->changeTree([&](ListingTree &tree) {
        // Each folder's rows are sorted as the list shows them.
        tree.setOptions(listingOptions());
        tree.setSortOrder({column, descending});
        before = openRows(tree);
        end = tree.expandWithin(ceiling);
        after = openRows(tree);
    });
    for (int row = 0; row < m_listBox->rowCount(); ++row)
        m_listBox->setCellAlignmentOffset(row, ListingModel::KindColumn, kKindOffset);
    // As each opening of a row in the list does: a version switch rewrites
    // the Kind column without sorting, so the list is put in order again.
    if (after.read > before.read)
        m_listBox->sort();
    if (after.open > before.open)
        AdjustColumnWidth();
    // Opening them one by one in the list told of the ceiling only when it
    // kept rows of a level closed.
    if (end == ListingTree::Expansion::Stopped) {
        showCeilingNotice();
        Dialogs::current().beep();
    }
    return true;
}

void Window1::DoCollapse()
{
    for (int row = m_listBox->lastRowIndex(); row >= 0; --row) {
        if (rowIsFolder(row) && rowIsExpanded(row) && rowDepth(row) == 1)
            m_listBox->setRowExpanded(row, false);
    }
}

bool Window1::_ViewCollapseAll_Action()
{
    DoCollapse();
    return true;
}
