// The rows of a hierarchical list, kept as a tree of records and also
// addressed by their flat index: the position a row has in the list as shown,
// where every row in the model is visible because closing a row removes its
// descendants.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    // The horizontal offset of a cell's text from its alignment position.
    static constexpr int AlignmentOffsetRole = Qt::UserRole + 1;

    // Returns <0, 0 or >0 for two flat row indices under the same parent.
    using RowCompare = std::function<qint64(int, int)>;

    explicit ListModel(QObject *parent = nullptr);
    ~ListModel() override;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A dragged row carries the file of its first cell's tag, if it has one.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    // Flat access
    int flatCount() const { return int(m_flat.size()); }
    QModelIndex indexOfFlat(int flat, int column = 0) const;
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
    void setAlignmentOffset(int flat, int column, int offset);
    void setIcon(int flat, const QIcon &icon);
    QIcon icon(int flat) const;
    int depthOf(int flat) const; // 1 for top-level rows

    void setHeadings(const QStringList &headings);
    QStringList headings() const { return m_headings; }
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

    // Orders each set of siblings by `compare`, children staying under their
    // parent; `descending` reverses the order of every set.
    void sortRows(const RowCompare &compare, bool descending);

private:
    struct Row;
    Row *rowAt(int flat) const;
    QModelIndex indexOfRow(Row *row, int column) const;
    void rebuildFlat();

    std::unique_ptr<Row> m_root;
    std::vector<Row *> m_flat;
    QStringList m_headings;
    std::array<Qt::Alignment, kColumns> m_alignment;
};
