// The rows of a listing core's tree as the printed pages read them, in list
// order, with the tree's sort state; no list control is needed, so pages can
// be composed where there are no widgets.
#pragma once

#include "listing/listingoptions.h"
#include "listing/listingtree.h"
#include "printing/printedlisting.h"

#include <memory>
#include <vector>

struct ListingNode;

class TreeListing : public PrintedListing
{
public:
    // The tree must outlive this listing and keep its rows while it is read.
    explicit TreeListing(const ListingTree &tree);

    // `folder` listed as a drop on the window lists it: its rows sorted by
    // name, ascending, and with `expandAll` every folder row opened as
    // Expand All opens them within the row ceiling (or `ceiling`, for a
    // listing that asked for more). The folder is taken to have passed the
    // drop's checks; null when it could not be read.
    static std::unique_ptr<ListingTree> listDropped(const FileItem &folder, bool expandAll,
                                                    const ListingOptions &options,
                                                    qint64 ceiling = ListingTree::kRowCeiling);

    FileItem droppedItem() const override;
    QString title() const override;
    int rowCount() const override;
    PrintedRow row(int index) const override;
    int sortColumn() const override;
    int sortDirection() const override;

private:
    const ListingTree &m_tree;
    std::vector<const ListingNode *> m_rows;
};
