// Reading the listing core back in tests: a folder's own rows as the core
// lists them before any is opened, and the rows' names in list order.
#pragma once

#include "listing/listingtree.h"

#include <QStringList>

namespace ListedTree {

inline ListingTree &listed(ListingTree &tree, const FileItem &folder)
{
    tree.reset(folder);
    tree.fill(tree.root());
    tree.sortChildren(tree.root());
    return tree;
}

// Names in list order; each child is indented by two spaces per level, as
// ListingHelpers::rowNames gives a window's rows.
inline QStringList rowNames(const ListingTree &tree)
{
    QStringList names;
    tree.forEachRow([&names](const ListingNode &row) {
        names << QString((row.depth - 1) * 2, QLatin1Char(' ')) + row.name;
    });
    return names;
}

} // namespace ListedTree
