/*
 * Keeps the list's rows as a tree of Row records under a root that has no index, each row owned by
 * its parent's children vector, and mirrors them in m_flat, a preorder vector in which each row's
 * flat field is its own position. addRow, removeChildren and orderRows each finish by calling
 * rebuildFlat so that flat and rowInParent stay true, while removeAll empties both at once. Model
 * indices carry the Row pointer, and ListRows turns it back into an index through placeOf.
 * Accessors address rows by flat index and ignore an index or column out of range.
 */
#include "models/listmodel.h"

#include <algorithm>

struct ListModel::Row {
    std::array<QString, kColumns> text;
    std::array<QVariant, kColumns> tag;
    std::array<int, kColumns> offset{};
    QIcon icon;
    bool expandable = false;
    Row *parent = nullptr;
    // Must match the row's position in parent->children, because it becomes the row of the row's
    // model index.
    int rowInParent = 0;
    int flat = -1; // stays -1 for the root, which has no index
    std::vector<std::unique_ptr<Row>> children;
};

ListModel::ListModel(QObject *parent)
    : ListRows(parent)
    , m_root(std::make_unique<Row>())
{
}

ListModel::~ListModel() = default;

// Any index outside the list gives null, which every accessor below treats as no row.
ListModel::Row *ListModel::rowAt(int flat) const
{
    if (flat < 0 || flat >= int(m_flat.size()))
        return nullptr;
    return m_flat[size_t(flat)];
}

const void *ListModel::recordAt(int flat) const
{
    return rowAt(flat);
}

// The root keeps flat -1, so indexOfRecord gives an invalid index for it, which is what parent()
// must return for top-level rows.
ListRows::Place ListModel::placeOf(const void *record) const
{
    const Row *r = static_cast<const Row *>(record);
    return {r->flat, r->rowInParent};
}

// An expandable row counts as having children even before any are added, so the view can offer to
// open it.
bool ListModel::mayHaveChildren(const void *record) const
{
    const Row *r = static_cast<const Row *>(record);
    return r->expandable || !r->children.empty();
}

QModelIndex ListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= kColumns || row < 0)
        return {};
    const Row *p = parent.isValid() ? static_cast<Row *>(parent.internalPointer()) : m_root.get();
    // Only the first column carries children, so a parent in any other column has none.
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
    // For a top-level row the parent is the root, whose flat -1 yields the invalid index Qt
    // expects.
    return indexOfRecord(r->parent, 0);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_root->children.size());
    if (parent.column() != 0)
        return 0;
    return int(static_cast<Row *>(parent.internalPointer())->children.size());
}

// Walks the whole tree in preorder with a stack, pushing children in reverse so the first child is
// popped first; root children A (with child A1) and B become A=0, A1=1, B=2.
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
    Row *p = parentFlat < 0 ? m_root.get() : rowAt(parentFlat);
    // A parent index that names no row falls back to the top level.
    if (!p)
        p = m_root.get();
    const int position = int(p->children.size());
    beginInsertRows(indexOfRecord(p, 0), position, position);
    auto row = std::make_unique<Row>();
    row->text[0] = text;
    row->expandable = expandable;
    row->parent = p;
    row->rowInParent = position;
    Row *added = row.get();
    p->children.push_back(std::move(row));
    // Inserting renumbers every later row: adding under A in the example above moves B from 2 to
    // 3, and only the rebuild gives the new row its flat.
    rebuildFlat();
    endInsertRows();
    return added->flat;
}

void ListModel::removeChildren(int flat)
{
    Row *r = rowAt(flat);
    if (!r || r->children.empty())
        return;
    // All children go in one range; clearing the vector frees their whole subtrees, and the
    // rebuild drops them from m_flat.
    beginRemoveRows(indexOfRecord(r, 0), 0, int(r->children.size()) - 1);
    r->children.clear();
    rebuildFlat();
    endRemoveRows();
}

void ListModel::removeAll()
{
    beginResetModel();
    m_root->children.clear();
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
    const QModelIndex i = indexOfRecord(r, column);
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

int ListModel::alignmentOffset(int flat, int column) const
{
    const Row *r = rowAt(flat);
    if (!r || column < 0 || column >= kColumns)
        return 0;
    return r->offset[size_t(column)];
}

void ListModel::setAlignmentOffset(int flat, int column, int offset)
{
    Row *r = rowAt(flat);
    if (!r || column < 0 || column >= kColumns)
        return;
    r->offset[size_t(column)] = offset;
    const QModelIndex i = indexOfRecord(r, column);
    emit dataChanged(i, i, {AlignmentOffsetRole});
}

void ListModel::setIcon(int flat, const QIcon &icon)
{
    Row *r = rowAt(flat);
    if (!r)
        return;
    r->icon = icon;
    const QModelIndex i = indexOfRecord(r, 0);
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
    // Counts steps up to the root, so a top-level row gives 1 and an unknown flat index gives 0.
    for (const Row *r = rowAt(flat); r && r != m_root.get(); r = r->parent)
        ++depth;
    return depth;
}

// `before` compares flat indices, which keep their pre-sort values throughout the recursion
// because rebuildFlat runs only at the end; the stable sort keeps tied siblings in their order,
// and rowInParent is renumbered to match.
void ListModel::orderRows(const RowBefore &before)
{
    auto sortSiblings = [&](auto &self, Row *parent) -> void {
        auto &kids = parent->children;
        std::stable_sort(kids.begin(), kids.end(),
                         [&](const auto &a, const auto &b) { return before(a->flat, b->flat); });
        for (size_t i = 0; i < kids.size(); ++i) {
            kids[i]->rowInParent = int(i);
            self(self, kids[i].get());
        }
    };
    sortSiblings(sortSiblings, m_root.get());
    rebuildFlat();
}
