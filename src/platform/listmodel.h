// The rows of a hierarchical list kept as a tree of records of their own:
// the list control's rows until it is given others.
#pragma once

#include "platform/listrows.h"

#include <QIcon>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ListModel : public ListRows
{
    Q_OBJECT
public:
    explicit ListModel(QObject *parent = nullptr);
    ~ListModel() override;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Flat access
    int flatCount() const override { return int(m_flat.size()); }
    QModelIndex indexOfFlat(int flat, int column = 0) const override;
    int flatOf(const QModelIndex &index) const override;

    // Adds a row as the last child of `parentFlat` (-1: at the top level) and
    // returns its flat index.
    int addRow(int parentFlat, const QString &text, bool expandable) override;
    void removeChildren(int flat) override;
    void removeAll() override;

    bool isExpandable(int flat) const override;
    QString text(int flat, int column) const override;
    void setText(int flat, int column, const QString &text) override;
    QVariant tag(int flat, int column) const override;
    void setTag(int flat, int column, const QVariant &tag) override;
    void setAlignmentOffset(int flat, int column, int offset) override;
    void setIcon(int flat, const QIcon &icon) override;
    QIcon icon(int flat) const override;
    int depthOf(int flat) const override; // 1 for top-level rows

    // Orders each set of siblings by `compare`, children staying under their
    // parent; `descending` reverses the order of every set.
    void sortRows(const RowCompare &compare, bool descending) override;

private:
    struct Row;
    Row *rowAt(int flat) const;
    QModelIndex indexOfRow(Row *row, int column) const;
    void rebuildFlat();

    std::unique_ptr<Row> m_root;
    std::vector<Row *> m_flat;
};
