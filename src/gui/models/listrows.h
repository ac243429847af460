// The rows of a hierarchical list as the list control reads and changes
// them: a tree for the view, and also addressed by the flat index, the
// position a row has in the list as shown. Every row in the model is visible,
// because closing a row removes its descendants.
//
// ListModel keeps rows of its own; the window shows the rows of its listing
// through another implementation. What does not depend on how the rows are
// kept is here, once: the cells as the view reads them, the flags, the way
// from a flat index to a model index and back, and keeping the view's
// persistent indices on their rows through a sort. An implementation keeps a
// record per row, and the model indices it makes carry a pointer to it.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class ListRows : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    // The horizontal offset of a cell's text from its alignment position.
    static constexpr int AlignmentOffsetRole = Qt::UserRole + 1;

    // Returns <0, 0 or >0 for two flat row indices under the same parent.
    using RowCompare = std::function<qint64(int, int)>;

    explicit ListRows(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A dragged row carries the file of its first cell's tag, if it has one.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    virtual int flatCount() const = 0;
    QModelIndex indexOfFlat(int flat, int column = 0) const;
    // -1 for an index that is not one of this model's rows.
    int flatOf(const QModelIndex &index) const;

    // Adds a row as the last child of `parentFlat` (-1: at the top level) and
    // returns its flat index.
    virtual int addRow(int parentFlat, const QString &text, bool expandable) = 0;
    virtual void removeChildren(int flat) = 0;
    virtual void removeAll() = 0;

    virtual bool isExpandable(int flat) const = 0;
    virtual QString text(int flat, int column) const = 0;
    virtual void setText(int flat, int column, const QString &text) = 0;
    virtual QVariant tag(int flat, int column) const = 0;
    virtual void setTag(int flat, int column, const QVariant &tag) = 0;
    virtual int alignmentOffset(int flat, int column) const = 0;
    virtual void setAlignmentOffset(int flat, int column, int offset) = 0;
    virtual void setIcon(int flat, const QIcon &icon) = 0;
    virtual QIcon icon(int flat) const = 0;
    virtual int depthOf(int flat) const = 0; // 1 for top-level rows

    // Orders each set of siblings by `compare`, children staying under their
    // parent; `descending` reverses the order of every set.
    void sortRows(const RowCompare &compare, bool descending);

    void setHeadings(const QStringList &headings);
    QStringList headings() const { return m_headings; }
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

protected:
    // Where a row stands: its flat index (-1: not a row of the list) and its
    // row among its siblings.
    struct Place {
        int flat = -1;
        int row = 0;
    };
    // Whether `a` goes before `b`, two flat indices of siblings.
    using RowBefore = std::function<bool(int, int)>;

    // The record of the row at `flat`; nullptr when there is none.
    virtual const void *recordAt(int flat) const = 0;
    virtual Place placeOf(const void *record) const = 0;
    // An expandable row shows its triangle before it has been filled.
    virtual bool mayHaveChildren(const void *record) const = 0;
    // Puts each set of siblings in the order of `before` and renumbers the
    // rows. The flat indices stay those from before the sort until the rows
    // are renumbered, so `before` can read rows by index.
    virtual void orderRows(const RowBefore &before) = 0;

    QModelIndex indexOfRecord(const void *record, int column) const;

private:
    QStringList m_headings;
    std::array<Qt::Alignment, kColumns> m_alignment;
};
