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

#include <unordered_set>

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
    TreeCount(ListingTree::kRowCeiling).countFolder(folder, count);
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

std::unordered_set<const ListingNode *> readRows(ListingTree &tree)
{
    std::unordered_set<const ListingNode *> read;
    tree.forEachRow([&read](const ListingNode &row) {
        if (row.expanded)
            read.insert(&row);
    });
    return read;
}

// Whether a folder row above `last`, the row whose opening took the listing
// past the ceiling, was left unopened. Rows are opened from the bottom up, and
// a row's new rows follow it, so the rows above it were all there when its
// round of openings began: an unopened folder row among them is one that round
// still had to open, and the list tells that the ceiling stopped it. When
// `last` was the round's topmost row, the round was complete and nothing
// is told, as opening them one by one in the list told nothing.
bool leftFolderRowsAbove(ListingTree &tree, const ListingNode *last)
{
    bool above = true;
    bool left = false;
    tree.forEachRow([&](const ListingNode &row) {
        if (&row == last)
            above = false;
        if (above && row.isFolderRow && !row.expanded)
            left = true;
    });
    return left;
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
    bool stopped = false;
    OpenRows before;
    OpenRows after;
    m_listBox->changeTree([&](ListingTree &tree) {
        // Each folder's rows are sorted as the list shows them.
        tree.setOptions(listingOptions());
        tree.setSortOrder({column, descending});
        before = openRows(tree);
        // The row whose opening passes the ceiling is the last one opened;
        // it is found as the one read since the last folder before it.
        std::unordered_set<const ListingNode *> read = readRows(tree);
        const ListingNode *last = nullptr;
        tree.setProgressHandler([&](qint64) {
            if (last)
                return;
            std::unordered_set<const ListingNode *> now = readRows(tree);
            if (tree.rowCount() > ceiling) {
                for (const ListingNode *row : now) {
                    if (!read.count(row))
                        last = row;
                }
            }
            read = std::move(now);
        });
        const bool within = tree.expandAllWithin(ceiling);
        tree.setProgressHandler({});
        stopped = !within && last && leftFolderRowsAbove(tree, last);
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
    if (stopped) {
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
