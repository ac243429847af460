/*
 * Answers the QAbstractItemModel calls for a hierarchical list whose rows a subclass stores. The
 * subclass hands out opaque records through recordAt, placeOf, mayHaveChildren and orderRows, plus
 * per-row accessors by flat index; indices carry the record pointer, and indexOfRecord and flatOf
 * convert between record, index and flat index through placeOf. Roles, flags, headers, alignment
 * and drag data are built here from those accessors, and sortRows wraps the subclass's reordering
 * in a layout change that carries the persistent indices along.
 */
#include "models/listrows.h"

#include "files/dropitems.h"

#include <utility>
#include <vector>

ListRows::ListRows(QObject *parent)
    : QAbstractItemModel(parent)
{
    // Every column stays left-aligned and vertically centred until setColumnAlignment changes it.
    m_alignment.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

int ListRows::columnCount(const QModelIndex &) const
{
    return kColumns;
}

bool ListRows::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return rowCount() > 0;
    // Only the first column carries the tree.
    return parent.column() == 0 && mayHaveChildren(parent.internalPointer());
}

QVariant ListRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // An index of another model gives -1, which the accessors answer as an empty cell.
    const int flat = flatOf(index);
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(flat, c);
    case Qt::ToolTipRole:
        return c == 0 ? QVariant(text(flat, c)) : QVariant();
    case Qt::DecorationRole: {
        if (c != 0)
            return {};
        const QIcon rowIcon = icon(flat);
        // A null icon yields no decoration at all.
        return rowIcon.isNull() ? QVariant() : QVariant(rowIcon);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(c));
    case AlignmentOffsetRole:
        return alignmentOffset(flat, c);
    default:
        return {};
    }
}

Qt::ItemFlags ListRows::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Lets the view skip asking for the children of rows that are neither expandable nor holding
    // any.
    if (!mayHaveChildren(index.internalPointer()))
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QModelIndex ListRows::indexOfFlat(int flat, int column) const
{
    return indexOfRecord(recordAt(flat), column);
}

int ListRows::flatOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return placeOf(index.internalPointer()).flat;
}

QModelIndex ListRows::indexOfRecord(const void *record, int column) const
{
    // A null record, a column out of range, or a record with flat -1 such as a root gives no
    // index.
    if (!record || column < 0 || column >= kColumns)
        return {};
    const Place place = placeOf(record);
    if (place.flat < 0)
        return {};
    return createIndex(place.row, column, record);
}

void ListRows::sortRows(const RowCompare &compare, bool descending)
{
    if (flatCount() == 0)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The view's persistent indices follow their rows, found again by record.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<const void *, int>> persistent;
    persistent.reserve(size_t(before.size()));
    for (const QModelIndex &i : before)
        persistent.emplace_back(i.internalPointer(), i.column());

    // Descending swaps the arguments rather than negating, so with compare(a, b) = -1 ascending
    // puts a first, descending sees compare(b, a) = 1 and does not, and ties stay ties.
    orderRows([&](int a, int b) { return descending ? compare(b, a) < 0 : compare(a, b) < 0; });

    QModelIndexList after;
    after.reserve(before.size());
    // placeOf now reports each record's new row, so rebuilding from record and column moves each
    // index to where its row went.
    for (const auto &[record, column] : persistent)
        after.append(indexOfRecord(record, column));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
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
        // A selected row arrives once per column, so each flat row is taken once; a row whose
        // first tag is not a FileItem adds nothing.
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
    // Vertical centring is always added, whatever alignment is given.
    m_alignment[size_t(column)] = alignment | Qt::AlignVCenter;
    // With no rows nothing is signalled, since index(0, column) would be invalid.
    if (flatCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment ListRows::columnAlignment(int column) const
{
    // A column out of range reads as left-aligned.
    if (column < 0 || column >= kColumns)
        return Qt::AlignLeft;
    return m_alignment[size_t(column)];
}
