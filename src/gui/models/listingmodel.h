// The window's list as a view over its listing: each row of the list is a
// row of a ListingTree, and the list control's cells and tags read and write
// that row's fields. Icons are looked up when a row is first shown.
//
// Rows are addressed both as a tree, for the view, and by the flat index, the
// position a row has in the list as shown. Every row in the model is visible,
// because closing a row removes its descendants.
//
// A row whose kind means opening its document shows the system's kind until
// a worker has read it (see KindReader); rows that go take their reading
// with them. An answer finds its row by a persistent index, which dies with
// the row, so it can never land on another row that took the place or the
// memory of the one it was asked for.
#pragma once

#include "listing/kindreader.h"
#include "listing/listingtree.h"

#include <QAbstractItemModel>
#include <QByteArrayList>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ListingModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // The list's columns; the last two hold only the depth and expanded tags.
    enum Column { NameColumn = 0, DateColumn, SizeColumn, KindColumn, DepthColumn, ExpandedColumn };
    static constexpr int kColumns = 6;
    // The horizontal offset of a cell's text from its alignment position.
    static constexpr int AlignmentOffsetRole = Qt::UserRole + 1;

    // Returns <0, 0 or >0 for two flat row indices under the same parent.
    using RowCompare = std::function<qint64(int, int)>;

    // Kinds are read on `lanes` (the application's when none is given).
    explicit ListingModel(QObject *parent = nullptr, KindLanes *lanes = nullptr);
    ~ListingModel() override;

    // Replaces how a kind is read, and on which lanes when `lanes` is given;
    // work under way is dropped.
    void setKindReading(KindReader::Read read, KindLanes *lanes = nullptr);
    // Rows whose kind is still being read.
    int kindsLeft() const { return int(m_kindRequests.size()); }
    // Reads every row's kind afresh as `options` say (the version switches
    // changed); rows whose item has gone keep the text they were listed with.
    void rereadKinds(const ListingOptions &options);

    ListingTree &tree() { return m_tree; }
    const ListingTree &tree() const { return m_tree; }
    ListingNode *nodeAt(int flat) const;

    // Starts the listing of `folder` with no rows.
    void reset(const FileItem &folder);
    // Reads the listable items of `folder` as children of the row
    // `parentFlat` (-1: at the top), in the file system's order and unsorted,
    // and returns the rows added. Rows at the top start a listing of
    // `folder` when there is none.
    // `error` (if given) is set to 0, or to errno when the folder could not
    // be read, with no rows.
    QList<int> fill(int parentFlat, const FileItem &folder, qint64 depth, const ListingTree::StopBefore &stopBefore,
                    int *error = nullptr);
    // The folders whose rows the list shows: the listed folder first, then
    // every row that is open and has been read, in list order.
    QList<ListingNode *> shownFolders() const;

    // What reading a shown folder again did.
    struct Refresh {
        QList<int> added;       // the rows added, as they stand right after
        bool changed = false;   // rows were added, removed or updated
        QByteArrayList leftOut; // the new items left out at the ceiling
    };
    // Brings the rows of `folder`, the listed folder or an open folder row,
    // and a folder row's own values, to what the folder holds now. Rows
    // whose items are gone go with their own rows; rows whose items changed
    // (contents or attributes included) are updated in place and keep
    // theirs, except that an open folder made anew in place of the one
    // listed has its rows brought to the new folder's too. New items are
    // added at the end, unsorted, as opening a row adds them: none while the
    // list holds more than `ceiling` rows, otherwise until the last row's
    // index passes it, and then those that come first in `order`. A folder
    // row that is no longer a folder goes; the listed folder is left as it
    // is then.
    Refresh refresh(ListingNode *folder, qint64 ceiling, const ListingTree::SortOrder &order = {});

    // Runs `change` on the tree, which may add rows anywhere but remove none
    // (what is kept per row is kept by node), and then announces the rows
    // afresh.
    void changeTree(const std::function<void(ListingTree &)> &change);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A dragged row carries the file of its first cell's tag, if it has one.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    int flatCount() const { return int(m_flat.size()); }
    QModelIndex indexOfFlat(int flat, int column = 0) const;
    // -1 for an index that is not one of this model's rows.
    int flatOf(const QModelIndex &index) const;

    // Adds a row as the last child of `parentFlat` (-1: at the top level) and
    // returns its flat index.
    int addRow(int parentFlat, const QString &text, bool expandable);
    void removeChildren(int flat);
    void removeAll();

    bool isExpandable(int flat) const;
    QString text(int flat, int column) const;
    void setText(int flat, int column, const QString &text);
    QVariant tag(int flat, int column) const;
    void setTag(int flat, int column, const QVariant &tag);
    int alignmentOffset(int flat, int column) const;
    void setAlignmentOffset(int flat, int column, int offset);
    void setIcon(int flat, const QIcon &icon);
    QIcon icon(int flat) const;
    int depthOf(int flat) const; // 1 for top-level rows

    // Orders each set of siblings by `compare`, children staying under their
    // parent; `descending` reverses the order of every set.
    void sortRows(const RowCompare &compare, bool descending);

    void setHeadings(const QStringList &headings);
    QStringList headings() const { return m_headings; }
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

signals:
    // A kind read apart has arrived, or the rows waiting for one changed.
    void kindsLeftChanged(int left);

private:
    // Where a row stands: its flat index (-1: not a row of the list) and its
    // row among its siblings.
    struct Place {
        int flat = -1;
        int row = 0;
    };
    // What the list shows beside the row's own fields.
    struct Extras {
        QIcon icon;
        bool iconKnown = false;
        std::array<int, kColumns> offset{};
    };

    Place placeOf(const ListingNode *node) const;
    QModelIndex indexOfNode(const ListingNode *node, int column) const;
    ListingNode *parentNode(int parentFlat) const;
    Extras &extrasOf(const ListingNode *node) const;
    void forgetNode(const ListingNode *node);
    void forgetDescendants(const ListingNode *node);
    // Asks for the kinds still unread of the rows that have no request yet,
    // and tells the count left when it `changed` or the asking changed it.
    void requestKinds(bool changed = false);
    void cancelKinds();
    // Drops the node's request for its kind; false when it had none.
    bool cancelKind(const ListingNode *node);
    // Drops the requests whose rows have gone; true when there were any.
    bool dropGoneRequests();
    void takeKind(KindReader::Ticket ticket, const QString &kind);
    void removeNode(ListingNode *node);
    // Announces `rows` and takes them in as the last children of `parent`;
    // returns their flat indices.
    QList<int> adoptRows(ListingNode *parent, ListingTree::Rows rows);
    void updateNode(ListingNode *node, std::unique_ptr<ListingNode> now);
    void refreshRows(ListingNode *folder, qint64 ceiling, const ListingTree::SortOrder &order, Refresh &result,
                     std::vector<const ListingNode *> &added);
    void rebuildFlat();

    ListingTree m_tree;
    std::vector<ListingNode *> m_flat;
    std::unordered_map<const ListingNode *, Place> m_places;
    mutable std::unordered_map<const ListingNode *, Extras> m_extras;
    QStringList m_headings;
    std::array<Qt::Alignment, kColumns> m_alignment;
    KindLanes *m_lanes;
    std::unique_ptr<KindReader> m_kindReader;
    // The row each request for a kind is for.
    std::unordered_map<KindReader::Ticket, QPersistentModelIndex> m_kindRequests;
};
