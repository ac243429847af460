// The rows of a hierarchical list kept as a tree of records of their own:
// the list control's rows until it is given others.
#pragma once

#include "models/listrows.h"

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

    // Flat access
    int flatCount() const override { return int(m_flat.size()); }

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
    int alignmentOffset(int flat, int column) const override;
    void setAlignmentOffset(int flat, int column, int offset) override;
    void setIcon(int flat, const QIcon &icon) override;
    QIcon icon(int flat) const override;
    int depthOf(int flat) const override; // 1 for top-level rows

protected:
    const void *recordAt(int flat) const override;
    Place placeOf(const void *record) const override;
    bool mayHaveChildren(const void *record) const override;
    void orderRows(const RowBefore &before) override;

private:
    struct Row;
    Row *rowAt(int flat) const;
    void rebuildFlat();

    std::unique_ptr<Row> m_root;
    std::vector<Row *> m_flat;
};
