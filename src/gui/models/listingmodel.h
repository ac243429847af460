// The window's list as a view over its listing: each row of the list is a
// row of a ListingTree, and the list control's cells and tags read and write
// that row's fields. Icons are looked up when a row is first shown.
#pragma once

#include "listing/listingtree.h"
#include "models/listrows.h"

#include <unordered_map>
#include <vector>

class ListingModel : public ListRows
{
    Q_OBJECT
public:
    // The cell tags the list's columns carry, as the window's rows use them.
    enum Column { NameColumn = 0, DateColumn, SizeColumn, KindColumn, DepthColumn, ExpandedColumn };

    explicit ListingModel(QObject *parent = nullptr);
    ~ListingModel() override;

    ListingTree &tree() { return m_tree; }
    const ListingTree &tree() const { return m_tree; }
    ListingNode *nodeAt(int flat) const;

    // Starts the listing of `folder` with no rows.
    void reset(const FileItem &folder);
    // Reads the listable items of `folder` as children of the row
    // `parentFlat` (-1: at the top), in the file system's order and unsorted,
    // and returns the rows added. Rows at the top start a listing of
    // `folder` when there is none.
    QList<int> fill(int parentFlat, const FileItem &folder, qint64 depth, const ListingTree::StopBefore &stopBefore);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;

    // ListRows
    int flatCount() const override { return int(m_flat.size()); }
    int addRow(int parentFlat, const QString &text, bool expandable) override;
    void removeChildren(int flat) override;
    void removeAll() override;
    bool isExpandable(int flat) const override;
    QString text(int flat, int column) const override;
    void setText(int flat, int column, const QString &text) override;
    QVariant tag(int flat, int column) const override;
    void setTag(int flat, int column, const QVariant &tag) override;
    int alignmentOffset(int flat, int column) const override;
    void setAlignmentOffset(int flat, int column, int offset) override;
    void setIcon(int flat, const QIcon &icon) override;
    QIcon icon(int flat) const override;
    int depthOf(int flat) const override;

protected:
    const void *recordAt(int flat) const override;
    Place placeOf(const void *record) const override;
    bool mayHaveChildren(const void *record) const override;
    void orderRows(const RowBefore &before) override;

private:
    // What the list shows beside the row's own fields.
    struct Extras {
        QIcon icon;
        bool iconKnown = false;
        std::array<int, kColumns> offset{};
    };

    ListingNode *parentNode(int parentFlat) const;
    Extras &extrasOf(const ListingNode *node) const;
    void forgetDescendants(const ListingNode *node);
    void rebuildFlat();

    ListingTree m_tree;
    std::vector<ListingNode *> m_flat;
    std::unordered_map<const ListingNode *, Place> m_places;
    mutable std::unordered_map<const ListingNode *, Extras> m_extras;
};
