/*
 * Stores list rows as a tree of Row records owned through unique_ptr from a hidden root. It
 * exposes them both as a Qt item model, where each index's internal pointer is its Row, and as
 * flat numbers in depth-first order. The flat vector is rebuilt after every structural change, so
 * a row's flat number can shift when rows are added or removed before it. Rows are only appended
 * as last children, cleared per parent or all at once, and reordered by sortRows.
 */
#include "platform/listmodel.h"

#include <algorithm>

// One record per row: text, tag and offset for each column, an icon for column 0, a parent link
// with its position among siblings, and the flat number kept by rebuildFlat.
struct ListModel::Row {
    std::array<QString, kColumns> text;
    std::array<QVariant, kColumns> tag;
    std::array<int, kColumns> offset{};
    QIcon icon;
    bool expandable = false;
    Row *parent = nullptr;
    int rowInParent = 0;
    int flat = -1;
    std::vector<std::unique_ptr<Row>> children;
};

ListModel::ListModel(QObject *parent)
    : ListRows(parent)
    , m_root(std::make_unique<Row>())
{
}

ListModel::~ListModel() = default;

ListModel::Row *ListModel::rowAt(int flat) const
{
    if (flat < 0 || flat >= int(m_flat.size()))
        return nullptr;
    return m_flat[size_t(flat)];
}

QModelIndex ListModel::indexOfRow(Row *row, int column) const
{
    // The root has no index; it is the invisible parent of the top-level rows.
    if (!row || row == m_root.get())
        return {};
    return createIndex(row->rowInParent, column, row);
}

QModelIndex ListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= kColumns || row < 0)
        return {};
    const Row *p = parent.isValid() ? static_cast<Row *>(parent.internalPointer()) : m_root.get();
    // Only column-0 indexes have children, as in rowCount.
    if (parent.isValid() && parent.column() != 0)
        return {};
    if (row >= int(p->children.size()))
        return {};
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex ListModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const Row *r = static_cast<Row *>(child.internalPointer());
    return indexOfRow(r->parent, 0);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_root->children.size());
    if (parent.column() != 0)
        return 0;
    return int(static_cast<Row *>(parent.internalPointer())->children.size());
}

bool ListModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return !m_root->children.empty();
    if (parent.column() != 0)
        return false;
    const Row *r = static_cast<Row *>(parent.internalPointer());
    // An expandable row shows its triangle before it has been filled.
    return r->expandable || !r->children.empty();
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Row *r = static_cast<Row *>(index.internalPointer());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Tooltips show only the first column's text.
        if (role == Qt::ToolTipRole && c != 0)
            return {};
        return r->text[size_t(c)];
    case Qt::DecorationRole:
        if (c == 0 && !r->icon.isNull())
            return r->icon;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(c));
    case AlignmentOffsetRole:
        return r->offset[size_t(c)];
    default:
        return {};
    }
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    const Row *r = static_cast<Row *>(index.internalPointer());
    // Lets the view skip asking for the children of plain rows.
    if (!r->expandable && r->children.empty())
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QModelIndex ListModel::indexOfFlat(int flat, int column) const
{
    return indexOfRow(rowAt(flat), column);
}

int ListModel::flatOf(const QModelIndex &index) const
{
    // An index from another model, such as one just replaced, gives -1.
    if (!index.isValid() || index.model() != this)
        return -1;
    return static_cast<Row *>(index.internalPointer())->flat;
}

// A pre-order walk with an explicit stack; children are pushed in reverse so the first child comes
// out first. For example, A with children A1 and A2, followed by B, gives A=0, A1=1, A2=2, B=3.
void ListModel::rebuildFlat()
{
    m_flat.clear();
    std::vector<Row *> stack;
    for (auto it = m_root->children.rbegin(); it != m_root->children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        Row *r = stack.back();
        stack.pop_back();
        r->flat = int(m_flat.size());
        m_flat.push_back(r);
        for (auto it = r->children.rbegin(); it != r->children.rend(); ++it)
            stack.push_back(it->get());
    }
}

int ListModel::addRow(int parentFlat, const QString &text, bool expandable)
{
    // -1, or a number with no row, adds the row at the top level.
    Row *p = parentFlat < 0 ? m_root.get() : rowAt(parentFlat);
    if (!p)
        p = m_root.get();
    const int position = int(p->children.size());
    // Rows are only appended, so the new row's position is the old child count.
    beginInsertRows(indexOfRow(p, 0), position, position);
    auto row = std::make_unique<Row>();
    row->text[0] = text;
    row->expandable = expandable;
    row->parent = p;
    row->rowInParent = position;
    Row *added = row.get();
    p->children.push_back(std::move(row));
    // Rows after the new one in depth-first order each get a flat number one higher; the returned
    // number is read after the rebuild.
    rebuildFlat();
    endInsertRows();
    return added->flat;
}

void ListModel::removeChildren(int flat)
{
    Row *r = rowAt(flat);
    if (!r || r->children.empty())
        return;
    // All children go in one removal, and their whole subtrees with them.
    beginRemoveRows(indexOfRow(r, 0), 0, int(r->children.size()) - 1);
    r->children.clear();
    rebuildFlat();
    endRemoveRows();
}

void ListModel::removeAll()
{
    beginResetModel();
    m_root->children.clear();
    // A reset invalidates every index, so no persistent index needs remapping.
    m_flat.clear();
    endResetModel();
}

bool ListModel::isExpandable(int flat) const
{
    const Row *r = rowAt(flat);
    return r && r->expandable;
}

QString ListModel::text(int flat, int column) const
{
    const Row *r = rowAt(flat);
    if (!r || column < 0 || column >= kColumns)
        return {};
    return r->text[size_t(column)];
}

void ListModel::setText(int flat, int column, const QString &text)
{
    Row *r = rowAt(flat);
    if (!r || column < 0 || column >= kColumns)
        return;
    r->text[size_t(column)] = text;
    const QModelIndex i = indexOfRow(r, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

QVariant ListModel::tag(int flat, int column) const
{
    const Row *r = rowAt(flat);
    if (!r || column < 0 || column >= kColumns)
        return {};
    return r->tag[size_t(column)];
}

void ListModel::setTag(int flat, int column, const QVariant &tag)
{
    Row *r = rowAt(flat);
    if (!r || column < 0 || column >= kColumns)
        return;
    r->tag[size_t(column)] = tag;
}

void ListModel::setAlignmentOffset(int flat, int column, int offset)
{
    Row *r = rowAt(flat);
    if (!r || column < 0 || column >= kColumns)
        return;
    r->offset[size_t(column)] = offset;
    const QModelIndex i = indexOfRow(r, column);
    emit dataChanged(i, i, {AlignmentOffsetRole});
}

void ListModel::setIcon(int flat, const QIcon &icon)
{
    Row *r = rowAt(flat);
    if (!r)
        return;
    r->icon = icon;
    const QModelIndex i = indexOfRow(r, 0);
    emit dataChanged(i, i, {Qt::DecorationRole});
}

QIcon ListModel::icon(int flat) const
{
    const Row *r = rowAt(flat);
    return r ? r->icon : QIcon();
}

int ListModel::depthOf(int flat) const
{
    int depth = 0;
    // Counts steps up to the root: top-level rows give 1, and a number with no row gives 0.
    for (const Row *r = rowAt(flat); r && r != m_root.get(); r = r->parent)
        ++depth;
    return depth;
}

void ListModel::sortRows(const RowCompare &compare, bool descending)
{
    if (m_flat.empty())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes hold Row pointers, which survive reordering; only their row numbers
    // change, and those are remapped below.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<Row *, int>> persistent;
    persistent.reserve(size_t(before.size()));
    for (const QModelIndex &i : before)
        persistent.emplace_back(static_cast<Row *>(i.internalPointer()), i.column());

    // The flat indices stay those from before the sort while it runs, so the
    // comparison can read rows by index.
    auto sortSiblings = [&](auto &self, Row *parent) -> void {
        auto &kids = parent->children;
        std::stable_sort(kids.begin(), kids.end(), [&](const auto &a, const auto &b) {
            // Descending swaps the arguments rather than negating the result, so ties still keep
            // their former order under stable_sort.
            return descending ? compare(b->flat, a->flat) < 0 : compare(a->flat, b->flat) < 0;
        });
        for (size_t i = 0; i < kids.size(); ++i) {
            // Positions are refreshed before recursing. The comparison keeps reading flat numbers
            // from before the sort, since rebuildFlat runs only afterwards.
            kids[i]->rowInParent = int(i);
            self(self, kids[i].get());
        }
    };
    sortSiblings(sortSiblings, m_root.get());
    rebuildFlat();

    QModelIndexList after;
    after.reserve(before.size());
    for (const auto &[row, column] : persistent)
        after.append(createIndex(row->rowInParent, column, row));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
