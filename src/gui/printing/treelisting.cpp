/*
 * Adapts a ListingTree to the PrintedListing interface that the page composer reads. The
 * constructor copies the tree's rows as node pointers, in list order, so each later row(index)
 * call is a plain vector lookup. listDropped builds and fills a tree the way a drop does, ready to
 * be wrapped. The pointer list is never refreshed, so rows the tree gains or loses after
 * construction are not seen.
 */
#include "printing/treelisting.h"

#include "listing/listingtree.h"

TreeListing::TreeListing(const ListingTree &tree)
    : m_tree(tree)
{
    // Pages ask for rows by index, so the order is walked once.
    m_rows.reserve(size_t(tree.rowCount()));
    tree.forEachRow([this](const ListingNode &node) { m_rows.push_back(&node); });
}

std::unique_ptr<ListingTree> TreeListing::listDropped(const FileItem &folder, bool expandAll,
                                                      const ListingOptions &options, qint64 ceiling)
{
    auto tree = std::make_unique<ListingTree>();
    tree->setOptions(options);
    tree->reset(folder);
    tree->setSortOrder({ListingTree::ByName, false});
    // A folder whose read fails gives null rather than an empty tree, so callers can tell an
    // unreadable folder from an empty one.
    const bool read = tree->fill(tree->root(), ListingTree::stopPast(ceiling));
    if (!read)
        return nullptr;
    tree->sortChildren(tree->root());
    if (expandAll)
        tree->expandAllWithin(ceiling);
    return tree;
}

FileItem TreeListing::droppedItem() const
{
    const ListingNode *root = m_tree.root();
    // A tree without a root gives a null item.
    return root ? root->item : FileItem();
}

QString TreeListing::title() const
{
    return droppedItem().name();
}

int TreeListing::rowCount() const
{
    return int(m_rows.size());
}

PrintedRow TreeListing::row(int index) const
{
    // at() throws for an index outside 0 to rowCount() - 1 rather than reading past the end.
    const ListingNode &node = *m_rows.at(size_t(index));
    PrintedRow row;
    row.item = node.item;
    row.name = node.name;
    row.date = node.dateText;
    row.size = node.sizeText;
    row.kind = node.kindText;
    row.isFolder = node.isFolderRow;
    row.depth = node.depth;
    row.isExpanded = node.expanded;
    return row;
}

int TreeListing::sortColumn() const
{
    return m_tree.sortOrder().column;
}

int TreeListing::sortDirection() const
{
    // The tree keeps only a descending flag, so this never returns 0: a tree listing is always
    // reported as sorted.
    return m_tree.sortOrder().descending ? -1 : 1;
}
