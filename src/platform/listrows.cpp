/*
 * Supplies what every list row model shares: a fixed column count, headings, per-column alignment,
 * and drag data built from the rows' first-column tags. The rows themselves and their flat
 * numbering come from the subclass, through flatOf, tag and flatCount.
 */
#include "platform/listrows.h"

#include "platform/dropitems.h"

ListRows::ListRows(QObject *parent)
    : QAbstractItemModel(parent)
{
    // Every column starts left-aligned and vertically centred.
    m_alignment.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

int ListRows::columnCount(const QModelIndex &) const
{
    return kColumns;
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return section < m_headings.size() ? m_headings[section] : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QStringList ListRows::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *ListRows::mimeData(const QModelIndexList &indexes) const
{
    QList<FileItem> items;
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        const int row = flatOf(index);
        // A dragged row arrives once for each of its columns, and this check keeps each row's tag
        // to one entry. Rows whose column-0 tag is not a FileItem add nothing.
        if (row < 0 || rows.contains(row))
            continue;
        rows << row;
        const QVariant item = tag(row, 0);
        if (item.metaType() == QMetaType::fromType<FileItem>())
            items << item.value<FileItem>();
    }
    return DropItems::mimeDataOf(items);
}

void ListRows::setHeadings(const QStringList &headings)
{
    m_headings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void ListRows::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= kColumns)
        return;
    // Vertical centring is always added, whatever alignment is passed.
    m_alignment[size_t(column)] = alignment | Qt::AlignVCenter;
    if (flatCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment ListRows::columnAlignment(int column) const
{
    if (column < 0 || column >= kColumns)
        return Qt::AlignLeft;
    return m_alignment[size_t(column)];
}
