/*
 * Presents a ListingTree of ListingNode rows to Qt views as a tree model whose indices carry the
 * node pointer. It also keeps a flat, display-order list of those nodes so callers can name a row
 * by one integer. Every structural change goes through the tree, then rebuildFlat() renumbers each
 * node's flat index and sibling row between the begin/end signals Qt requires. Kinds that need a
 * file's content come from a KindReader: each unread row gets a ticket holding it as a persistent
 * index, and takeKind() writes the answer back. Icons and alignment offsets sit in a side map
 * keyed by node address and are erased with their rows.
 */
#include "models/listingmodel.h"

#include "listing/itemattributes.h"
#include "files/dropitems.h"
#include "files/linktarget.h"
#include "icons/fileicons.h"
#include "text/textescape.h"

#include "listing/kindlanes.h"

#include <QHash>

#include <algorithm>
#include <unordered_set>
#include <utility>

// With no lanes given, the reader uses the shared KindLanes.
ListingModel::ListingModel(QObject *parent, KindLanes *lanes)
    : QAbstractItemModel(parent)
    , m_lanes(lanes ? lanes : KindLanes::shared())
{
    m_alignment.fill(Qt::AlignLeft | Qt::AlignVCenter);
    // Makes the reader and connects takeKind; m_flat is still empty here, so no request is filed
    // until rows arrive.
    setKindReading(KindReader::readKind);
    rebuildFlat();
    // Whichever way rows go, their requests go with them.
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this] {
        // By the time rowsRemoved fires, a removed row's persistent index is already invalid, so
        // its ticket is cancelled here, and the count is signalled only when something went.
        if (dropGoneRequests())
            emit kindsLeftChanged(kindsLeft());
    });
}

ListingModel::~ListingModel() = default;

void ListingModel::setKindReading(KindReader::Read read, KindLanes *lanes)
{
    // Old tickets are cancelled and forgotten before the reader is replaced, so a ticket number
    // from the new reader can never meet a stale map entry.
    cancelKinds();
    if (lanes)
        m_lanes = lanes;
    // The reader is recreated even when lanes is null, keeping the current lanes; requestKinds
    // then asks again for every unread row.
    m_kindReader = std::make_unique<KindReader>(m_lanes, std::move(read));
    connect(m_kindReader.get(), &KindReader::kindRead, this, &ListingModel::takeKind);
    requestKinds();
}

void ListingModel::requestKinds(bool changed)
{
    // Written with the call first so the drop always runs; with `changed ||` first it would be
    // skipped whenever the caller already passed true.
    changed = dropGoneRequests() || changed;
    // Only rows that are still there are compared, so an address that a
    // gone row had and a new one took never counts as asked.
    std::unordered_set<const void *> asked;
    for (const auto &[ticket, row] : m_kindRequests)
        asked.insert(row.internalPointer());
    for (ListingNode *node : m_flat) {
        if (!node->kindUnread || asked.count(node))
            continue;
        const KindReader::Ticket ticket = m_kindReader->request(node->item, m_tree.options());
        // A persistent index at the name column follows the row through inserts, removals and
        // sorts, and turns invalid when the row goes.
        m_kindRequests.emplace(ticket, QPersistentModelIndex(indexOfNode(node, NameColumn)));
        changed = true;
    }
    // One signal for the whole pass, however many rows were asked or dropped.
    if (changed)
        emit kindsLeftChanged(kindsLeft());
}

void ListingModel::cancelKinds()
{
    if (m_kindReader)
        m_kindReader->cancelAll();
    // The zero count is signalled only when requests were pending, so repeated cancels stay quiet.
    const bool had = !m_kindRequests.empty();
    m_kindRequests.clear();
    if (had)
        emit kindsLeftChanged(0);
}

// Expects m_kindReader to exist, which the constructor ensures. Erasing through the returned
// iterator keeps the walk valid.
bool ListingModel::dropGoneRequests()
{
    bool dropped = false;
    for (auto it = m_kindRequests.begin(); it != m_kindRequests.end();) {
        if (it->second.isValid()) {
            ++it;
            continue;
        }
        m_kindReader->cancel(it->first);
        it = m_kindRequests.erase(it);
        dropped = true;
    }
    return dropped;
}

void ListingModel::takeKind(KindReader::Ticket ticket, const QString &kind)
{
    const auto it = m_kindRequests.find(ticket);
    // A ticket not in the map was cancelled or belonged to a cleared set of requests; its answer
    // is ignored.
    if (it == m_kindRequests.end())
        return;
    // Copied before the erase, which destroys the map's own index.
    const QPersistentModelIndex row = it->second;
    m_kindRequests.erase(it);
    if (row.isValid()) {
        auto *node = static_cast<ListingNode *>(row.internalPointer());
        node->kindText = kind;
        node->kindUnread = false;
        // The icon may have waited for the content too.
        const auto extras = m_extras.find(node);
        // With kindUnread now false, the next icon() looks up the icon again with the content
        // reading.
        if (extras != m_extras.end())
            extras->second.iconKnown = false;
        emit dataChanged(indexOfNode(node, NameColumn), indexOfNode(node, KindColumn),
                         {Qt::DisplayRole, Qt::DecorationRole});
    }
    // Signalled even when the row has gone, since one request fewer is pending.
    emit kindsLeftChanged(kindsLeft());
}

void ListingModel::rereadKinds(const ListingOptions &options)
{
    // The options are stored first so that the requests filed at the end read with them.
    m_tree.setOptions(options);
    cancelKinds();
    for (ListingNode *node : m_flat) {
        // Rows without a file item, or whose stat fails, keep their kind text and unread flag.
        const std::optional<FileItem::Stat> st = node->item.isNull() ? std::nullopt : node->item.stat();
        if (!st)
            continue;
        ItemAttributes::KindGuess guess = ItemAttributes::kindGuess(node->item, *st, options);
        // Set even when the text does not change, so a row that must now be read is asked for by
        // requestKinds below.
        node->kindUnread = guess.readLater;
        if (guess.text == node->kindText)
            continue;
        node->kindText = std::move(guess.text);
        const QModelIndex i = indexOfNode(node, KindColumn);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
    requestKinds();
}

ListingNode *ListingModel::nodeAt(int flat) const
{
    // Any index outside the flat list, including -1, gives null.
    if (flat < 0 || flat >= int(m_flat.size()))
        return nullptr;
    return m_flat[size_t(flat)];
}

ListingModel::Place ListingModel::placeOf(const ListingNode *node) const
{
    const auto it = m_places.find(node);
    // A node that was never placed gives a default-constructed Place.
    return it == m_places.end() ? Place() : it->second;
}

// Invalid for null, for a column outside 0 to kColumns - 1, or for a node without a non-negative
// flat index; otherwise row is the node's position among its siblings.
QModelIndex ListingModel::indexOfNode(const ListingNode *node, int column) const
{
    if (!node || column < 0 || column >= kColumns)
        return {};
    const Place place = placeOf(node);
    if (place.flat < 0)
        return {};
    return createIndex(place.row, column, node);
}

QModelIndex ListingModel::indexOfFlat(int flat, int column) const
{
    return indexOfNode(nodeAt(flat), column);
}

int ListingModel::flatOf(const QModelIndex &index) const
{
    // An index from another model carries a pointer that is not a ListingNode, so it is turned
    // away before the cast.
    if (!index.isValid() || index.model() != this)
        return -1;
    return placeOf(static_cast<const ListingNode *>(index.internalPointer())).flat;
}

ListingModel::Extras &ListingModel::extrasOf(const ListingNode *node) const
{
    // operator[] adds a default entry on first use, so calling this from a const reader still
    // grows the map; alignmentOffset uses find instead to avoid that.
    return m_extras[node];
}

ListingNode *ListingModel::parentNode(int parentFlat) const
{
    ListingNode *parent = nodeAt(parentFlat);
    // A parentFlat that names no row, for example -1, means the top level.
    return parent ? parent : m_tree.root();
}

// Visits the rows in tree order. A row whose predecessor has the same parent gets that row + 1;
// any other row is found by searching its parent's children. For top-level A (holding a1) then B:
// A gets 0, a1 gets 0, and B, following a1 whose parent differs, is found at 1 among root's
// children.
void ListingModel::rebuildFlat()
{
    m_flat.clear();
    m_places.clear();
    if (!m_tree.root())
        return;
    m_tree.forEachRow([this](ListingNode &node) {
        const ListingNode *parent = node.parent;
        int row = 0;
        if (!m_flat.empty() && m_flat.back()->parent == parent)
            row = m_places[m_flat.back()].row + 1;
        else if (parent)
            row = int(std::find_if(parent->children.begin(), parent->children.end(),
                                   [&node](const auto &c) { return c.get() == &node; })
                      - parent->children.begin());
        m_places[&node] = Place{int(m_flat.size()), row};
        m_flat.push_back(&node);
    });
}

void ListingModel::reset(const FileItem &folder)
{
    // All indices die in the reset, so pending tickets are cancelled first.
    cancelKinds();
    beginResetModel();
    m_tree.reset(folder);
    // Extras are keyed by node address, and the old nodes are freed, so a new node at a reused
    // address must not inherit an icon.
    m_extras.clear();
    rebuildFlat();
    endResetModel();
}

QList<int> ListingModel::fill(int parentFlat, const FileItem &folder, qint64 depth,
                              const ListingTree::StopBefore &stopBefore, int *error)
{
    // The first fill creates the tree from this folder.
    if (!m_tree.root())
        reset(folder);
    ListingNode *parent = parentNode(parentFlat);
    ListingTree::Rows rows;
    const int readError = m_tree.read(folder, int(depth), rows, stopBefore);
    if (error)
        *error = readError;
    return adoptRows(parent, std::move(rows));
}

QList<int> ListingModel::adoptRows(ListingNode *parent, ListingTree::Rows rows)
{
    if (rows.empty())
        return {};
    // Rows always go after the parent's existing children: with 3 there and 2 added, rows 3 to 4
    // are announced.
    const int first = int(parent->children.size());
    const int added = int(rows.size());
    beginInsertRows(parent == m_tree.root() ? QModelIndex() : indexOfNode(parent, 0), first, first + added - 1);
    m_tree.adopt(parent, std::move(rows));
    // Renumbered between the two signals, so views see the new places once endInsertRows runs.
    rebuildFlat();
    endInsertRows();
    requestKinds();
    // Flat indices are read after the rebuild, because the insert shifts every flat index below
    // the new rows.
    QList<int> flats;
    for (int i = first; i < first + added; ++i)
        flats << placeOf(parent->children[size_t(i)].get()).flat;
    return flats;
}

QModelIndex ListingModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= kColumns || row < 0 || !m_tree.root())
        return {};
    if (parent.isValid() && parent.column() != 0)
        return {};
    const ListingNode *p = parent.isValid() ? static_cast<ListingNode *>(parent.internalPointer()) : m_tree.root();
    if (row >= int(p->children.size()))
        return {};
    // The internal pointer is the child node, which is what parent(), flatOf and data() read back.
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex ListingModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const ListingNode *node = static_cast<ListingNode *>(child.internalPointer());
    // Top-level rows report an invalid parent, as Qt expects.
    if (!node->parent || node->parent == m_tree.root())
        return {};
    return indexOfNode(node->parent, 0);
}

int ListingModel::rowCount(const QModelIndex &parent) const
{
    if (!m_tree.root())
        return 0;
    if (!parent.isValid())
        return int(m_tree.root()->children.size());
    // Only column 0 has rows beneath it.
    if (parent.column() != 0)
        return 0;
    return int(static_cast<ListingNode *>(parent.internalPointer())->children.size());
}

int ListingModel::addRow(int parentFlat, const QString &text, bool expandable)
{
    // A row added to an empty model gets a root made from a null FileItem.
    if (!m_tree.root())
        m_tree.reset(FileItem());
    ListingNode *parent = parentNode(parentFlat);
    auto node = std::make_unique<ListingNode>();
    node->name = text;
    node->isFolderRow = expandable;
    // An expandable row counts as a folder for both flags, so hasChildren shows its triangle
    // before it has any children.
    node->isFolder = expandable;
    node->depth = parent->depth + 1;
    ListingNode *added = node.get();
    ListingTree::Rows rows;
    rows.push_back(std::move(node));
    const int position = int(parent->children.size());
    beginInsertRows(parent == m_tree.root() ? QModelIndex() : indexOfNode(parent, 0), position, position);
    m_tree.adopt(parent, std::move(rows));
    rebuildFlat();
    endInsertRows();
    // The flat index is read after the rebuild, which places the new row.
    return placeOf(added).flat;
}

bool ListingModel::cancelKind(const ListingNode *node)
{
    // A linear search over the tickets; entries whose row has gone are passed over.
    const auto it = std::find_if(m_kindRequests.begin(), m_kindRequests.end(), [node](const auto &request) {
        return request.second.isValid() && request.second.internalPointer() == node;
    });
    if (it == m_kindRequests.end())
        return false;
    m_kindReader->cancel(it->first);
    m_kindRequests.erase(it);
    // True tells updateNode that the count changed even if no new request follows.
    return true;
}

void ListingModel::forgetNode(const ListingNode *node)
{
    m_extras.erase(node);
}

// Erases the extras of every row below node, but not of node itself.
void ListingModel::forgetDescendants(const ListingNode *node)
{
    for (const auto &child : node->children) {
        forgetNode(child.get());
        forgetDescendants(child.get());
    }
}

void ListingModel::removeChildren(int flat)
{
    ListingNode *node = nodeAt(flat);
    if (!node || node->children.empty())
        return;
    beginRemoveRows(indexOfNode(node, 0), 0, int(node->children.size()) - 1);
    // Extras are forgotten while the nodes still exist; the kind tickets of these rows are dropped
    // by the rowsRemoved handler.
    forgetDescendants(node);
    m_tree.removeChildren(node);
    rebuildFlat();
    endRemoveRows();
}

void ListingModel::removeNode(ListingNode *node)
{
    ListingNode *parent = node->parent;
    const int row = placeOf(node).row;
    // Top-level rows are removed under the invalid index, others under their parent's column-0
    // index.
    beginRemoveRows(parent == m_tree.root() ? QModelIndex() : indexOfNode(parent, 0), row, row);
    forgetDescendants(node);
    forgetNode(node);
    m_tree.remove(node);
    rebuildFlat();
    endRemoveRows();
}

void ListingModel::updateNode(ListingNode *node, std::unique_ptr<ListingNode> now)
{
    // The row keeps its place, its own rows and whether it is open; what it
    // was waiting for is read again from the file as it is now.
    const bool dropped = cancelKind(node);
    // Copies every field read from the file; the children, parent, depth, open and expanded state
    // of the existing node stay as they were.
    node->kindUnread = now->kindUnread;
    node->item = now->item;
    node->name = std::move(now->name);
    node->dateText = std::move(now->dateText);
    node->sizeText = std::move(now->sizeText);
    node->kindText = std::move(now->kindText);
    node->length = now->length;
    node->mtimeSecs = now->mtimeSecs;
    node->isFolder = now->isFolder;
    node->isFolderRow = now->isFolderRow;
    node->device = now->device;
    node->inode = now->inode;
    node->changeNsecs = now->changeNsecs;
    node->nameKey = std::move(now->nameKey);
    node->minuteKey = now->minuteKey;
    // The icon follows the kind, which may have changed with the contents.
    const auto extras = m_extras.find(node);
    if (extras != m_extras.end())
        extras->second.iconKnown = false;
    emit dataChanged(indexOfNode(node, NameColumn), indexOfNode(node, KindColumn),
                     {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole});
    // dropped makes the count signal go out even when the new row needs no read.
    requestKinds(dropped);
}

QList<ListingNode *> ListingModel::shownFolders() const
{
    QList<ListingNode *> folders;
    if (!m_tree.root())
        return folders;
    // The root comes first, then each open and expanded row in flat order: the folders whose
    // entries are shown.
    folders << m_tree.root();
    for (ListingNode *node : m_flat) {
        if (node->open && node->expanded)
            folders << node;
    }
    return folders;
}

namespace {

bool differs(const ListingNode &row, const FileItem::Stat &st)
{
    // Any change to the modification time, length, change time, inode or device counts as a
    // difference.
    return st.mtimeSecs != row.mtimeSecs || st.length != row.length || st.changeNsecs != row.changeNsecs
        || st.inode != row.inode || st.device != row.device;
}

} // namespace

ListingModel::Refresh ListingModel::refresh(ListingNode *folder, qint64 ceiling, const ListingTree::SortOrder &order)
{
    Refresh result;
    std::vector<const ListingNode *> added;
    // New rows are collected as node pointers, because their flat indices are still moving.
    refreshRows(folder, ceiling, order, result, added);
    // Placed once all is done: a later removal moves the rows added before.
    for (const ListingNode *node : added)
        result.added << placeOf(node).flat;
    return result;
}

void ListingModel::refreshRows(ListingNode *folder, qint64 ceiling, const ListingTree::SortOrder &order,
                               Refresh &result, std::vector<const ListingNode *> &added)
{
    if (!folder)
        return;
    if (folder == m_tree.root()) {
        if (!folder->item.isFolder())
            return;
    } else {
        // The folder's own row: its date follows its entries.
        const std::optional<FileItem::Stat> st = folder->item.stat();
        // A folder row whose path is gone or no longer a folder is removed with everything beneath
        // it.
        if (!st || !st->isFolder) {
            removeNode(folder);
            result.changed = true;
            return;
        }
        if (differs(*folder, *st)) {
            // A fresh row made from the new stat replaces the row's fields, keeping its place and
            // children.
            updateNode(folder, m_tree.makeRow({folder->item, *st}, folder->depth));
            result.changed = true;
        }
    }
    // A folder that cannot be read now lists nothing, as when it is opened.
    std::vector<ListingTree::Entry> now;
    m_tree.entries(folder->item, now);
    // Maps each entry's native name to its position in now, so each row finds its entry in one
    // lookup.
    QHash<QByteArray, size_t> byName;
    byName.reserve(qsizetype(now.size()));
    for (size_t i = 0; i < now.size(); ++i)
        byName.insert(now[i].item.nativeName(), i);

    std::vector<bool> listed(now.size(), false);
    // From the last row, so that a removal leaves the rows still to be
    // compared where they are.
    for (int row = int(folder->children.size()) - 1; row >= 0; --row) {
        ListingNode *child = folder->children[size_t(row)].get();
        const auto it = byName.constFind(child->item.nativeName());
        // A row whose name is gone, or that changed between file and folder, is removed; a
        // same-named entry of the other kind stays unmatched and is added below as new.
        if (it == byName.cend() || now[*it].stat.isFolder != child->isFolder) {
            removeNode(child);
            result.changed = true;
            continue;
        }
        listed[*it] = true;
        const FileItem::Stat &st = now[*it].stat;
        if (!differs(*child, st))
            continue;
        // A different inode or device means another file now has this name, not the same file
        // changed.
        const bool madeAnew = st.inode != child->inode || st.device != child->device;
        updateNode(child, m_tree.makeRow(now[*it], child->depth));
        result.changed = true;
        // Its rows are those of the folder that was there before.
        if (madeAnew && child->expanded)
            refreshRows(child, ceiling, order, result, added);
    }

    // Entries matched by no row are the new ones.
    std::vector<size_t> fresh;
    for (size_t i = 0; i < now.size(); ++i) {
        if (!listed[i])
            fresh.push_back(i);
    }
    const qint64 before = m_tree.rowCount();
    const ListingTree::StopBefore stop = ListingTree::stopPast(ceiling);
    size_t fit = 0;
    // fit grows while the stop test for before + fit says not yet; a tree already above the
    // ceiling takes none.
    if (before <= ceiling) {
        while (fit < fresh.size() && !stop(before + qint64(fit)))
            ++fit;
    }
    ListingTree::Rows rows;
    // Only a partial fit needs sorting. With fit 0, everything goes to leftOut, and with fit equal
    // to the count, everything is added, so the else branch keeps the folder's order.
    if (fit < fresh.size() && fit > 0) {
        // Those that come first as the list is sorted, not the first the
        // folder happens to give.
        for (const size_t i : fresh)
            rows.push_back(m_tree.makeRow(now[i], folder->depth + 1));
        std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
            // Descending swaps the operands rather than negating the result, so equal rows keep
            // their folder order.
            return order.descending ? m_tree.compare(*b, *a, order.column) < 0
                                    : m_tree.compare(*a, *b, order.column) < 0;
        });
        for (size_t i = fit; i < rows.size(); ++i)
            result.leftOut << rows[i]->item.nativePath();
        // The rows beyond fit were recorded by path above and are freed here.
        rows.resize(fit);
    } else {
        for (size_t n = 0; n < fresh.size(); ++n) {
            if (n < fit)
                rows.push_back(m_tree.makeRow(now[fresh[n]], folder->depth + 1));
            else
                result.leftOut << now[fresh[n]].item.nativePath();
        }
    }
    for (const auto &row : rows)
        added.push_back(row.get());
    if (!rows.empty()) {
        adoptRows(folder, std::move(rows));
        result.changed = true;
    }
}

void ListingModel::removeAll()
{
    // Like reset(), but leaves no folder and no root.
    cancelKinds();
    beginResetModel();
    m_tree.clear();
    m_extras.clear();
    rebuildFlat();
    endResetModel();
}

bool ListingModel::isExpandable(int flat) const
{
    const ListingNode *node = nodeAt(flat);
    return node && node->isFolderRow;
}

QString ListingModel::text(int flat, int column) const
{
    const ListingNode *node = nodeAt(flat);
    if (!node)
        return {};
    // Columns other than the four text columns give an empty string.
    switch (column) {
    case NameColumn: return node->name;
    case DateColumn: return node->dateText;
    case SizeColumn: return node->sizeText;
    case KindColumn: return node->kindText;
    default: return {};
    }
}

void ListingModel::setText(int flat, int column, const QString &text)
{
    ListingNode *node = nodeAt(flat);
    if (!node)
        return;
    switch (column) {
    case NameColumn: node->name = text; break;
    case DateColumn: node->dateText = text; break;
    case SizeColumn: node->sizeText = text; break;
    case KindColumn: node->kindText = text; break;
    default: return; // the two tag columns never show text
    }
    const QModelIndex i = indexOfNode(node, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

QVariant ListingModel::tag(int flat, int column) const
{
    const ListingNode *node = nodeAt(flat);
    if (!node)
        return {};
    switch (column) {
    // A row without a file item gives an invalid variant, which mimeData then skips.
    case NameColumn: return node->item.isNull() ? QVariant() : QVariant::fromValue(node->item);
    case SizeColumn: return QVariant::fromValue<quint64>(node->length);
    // In the kind column the tag is the folder-row flag, not the kind text.
    case KindColumn: return node->isFolderRow;
    case DepthColumn: return qint64(node->depth);
    case ExpandedColumn: return node->expanded;
    default: return {};
    }
}

void ListingModel::setTag(int flat, int column, const QVariant &tag)
{
    ListingNode *node = nodeAt(flat);
    if (!node)
        return;
    switch (column) {
    // Each column takes the same meaning as in tag(); a value that does not convert takes the
    // type's default.
    case NameColumn: node->item = tag.value<FileItem>(); break;
    case SizeColumn: node->length = tag.toULongLong(); break;
    case KindColumn: node->isFolderRow = tag.toBool(); break;
    case DepthColumn: node->depth = tag.toInt(); break;
    case ExpandedColumn: node->expanded = tag.toBool(); break;
    default: break;
    }
}

int ListingModel::alignmentOffset(int flat, int column) const
{
    const ListingNode *node = nodeAt(flat);
    if (!node || column < 0 || column >= kColumns)
        return 0;
    const auto it = m_extras.find(node);
    // Read with find, so asking never creates an entry; rows without extras are offset 0.
    return it == m_extras.end() ? 0 : it->second.offset[size_t(column)];
}

void ListingModel::setAlignmentOffset(int flat, int column, int offset)
{
    const ListingNode *node = nodeAt(flat);
    if (!node || column < 0 || column >= kColumns)
        return;
    extrasOf(node).offset[size_t(column)] = offset;
    const QModelIndex i = indexOfNode(node, column);
    emit dataChanged(i, i, {AlignmentOffsetRole});
}

void ListingModel::setIcon(int flat, const QIcon &icon)
{
    const ListingNode *node = nodeAt(flat);
    if (!node)
        return;
    Extras &extras = extrasOf(node);
    extras.icon = icon;
    // Marked known, so icon() will not replace it with a theme lookup.
    extras.iconKnown = true;
    const QModelIndex i = indexOfNode(node, 0);
    emit dataChanged(i, i, {Qt::DecorationRole});
}

QIcon ListingModel::icon(int flat) const
{
    const ListingNode *node = nodeAt(flat);
    if (!node)
        return {};
    Extras &extras = extrasOf(node);
    if (!extras.iconKnown) {
        // Looked up once, when the row is first painted, and again when a
        // type that only the content tells has been read.
        const auto reading = node->kindUnread ? FileKinds::Reading::NameOnly : FileKinds::Reading::Content;
        // 16 points, made from the item's icon picture.
        extras.icon = GetIconImage::GetIcon(node->item, 16, reading).toIcon();
        extras.iconKnown = true;
    }
    return extras.icon;
}

int ListingModel::depthOf(int flat) const
{
    const ListingNode *node = nodeAt(flat);
    return node ? node->depth : 0;
}

void ListingModel::changeTree(const std::function<void(ListingTree &)> &change)
{
    // The reset ends every persistent index; the rows asked about stay, as
    // no row goes here, and their requests are found again afterwards.
    std::vector<std::pair<KindReader::Ticket, const ListingNode *>> asked;
    for (const auto &[ticket, row] : m_kindRequests) {
        if (row.isValid())
            asked.emplace_back(ticket, static_cast<const ListingNode *>(row.internalPointer()));
    }
    beginResetModel();
    [[maybe_unused]] const qint64 before = m_tree.rowCount();
    change(m_tree);
    // The change may only add rows; persistent indices and tickets are rebuilt on that assumption.
    Q_ASSERT(m_tree.rowCount() >= before);
    rebuildFlat();
    endResetModel();
    for (const auto &[ticket, node] : asked)
        m_kindRequests[ticket] = QPersistentModelIndex(indexOfNode(node, NameColumn));
    // Files requests for any unread rows the change added.
    requestKinds();
}

void ListingModel::sortRows(const RowCompare &compare, bool descending)
{
    if (m_flat.empty())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The view's persistent indices follow their rows, found again by node.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<const ListingNode *, int>> persistent;
    persistent.reserve(size_t(before.size()));
    // Recorded as node and column, because the rows' positions are about to change.
    for (const QModelIndex &i : before)
        persistent.emplace_back(static_cast<const ListingNode *>(i.internalPointer()), i.column());

    // The flat indices stay those from before the sort until the rows are
    // renumbered, so `compare` reads rows by index.
    std::vector<ListingNode *> pending{m_tree.root()};
    while (!pending.empty()) {
        ListingNode *parent = pending.back();
        pending.pop_back();
        auto &kids = parent->children;
        std::stable_sort(kids.begin(), kids.end(), [&](const auto &a, const auto &b) {
            // m_places still holds the pre-sort numbers until rebuildFlat below, so the flat
            // indices passed to compare stay valid.
            const int x = m_places[a.get()].flat;
            const int y = m_places[b.get()].flat;
            // Descending swaps the operands, so ties keep their earlier order under stable_sort.
            return descending ? compare(y, x) < 0 : compare(x, y) < 0;
        });
        for (const auto &kid : kids) {
            if (!kid->children.empty())
                pending.push_back(kid.get());
        }
    }
    rebuildFlat();

    QModelIndexList after;
    after.reserve(before.size());
    for (const auto &[node, column] : persistent)
        after.append(indexOfNode(node, column));
    // Every captured index is moved to where its node now sits.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ListingModel::columnCount(const QModelIndex &) const
{
    return kColumns;
}

bool ListingModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return rowCount() > 0;
    // Only the first column carries the tree, and a folder row shows its
    // triangle before it has been filled.
    const auto *node = static_cast<const ListingNode *>(parent.internalPointer());
    // Rows in other columns never report children.
    return parent.column() == 0 && (node->isFolderRow || !node->children.empty());
}

QVariant ListingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int flat = flatOf(index);
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(flat, c);
    case Qt::ToolTipRole: {
        // A link's row tells the whole path it holds, which its Kind only
        // names the end of.
        const auto *node = static_cast<const ListingNode *>(index.internalPointer());
        // A row whose item is a link gets a tooltip of its name, an arrow and the target path, in
        // every column.
        if (const std::optional<QByteArray> target = node ? LinkTarget::of(node->item) : std::nullopt)
            return QVariant(text(flat, 0) + QStringLiteral(" \u2192 ") + TextEscape::fromUtf8(*target));
        // For other rows only column 0 has a tooltip, its text.
        return c == 0 ? QVariant(text(flat, c)) : QVariant();
    }
    case Qt::DecorationRole: {
        if (c != 0)
            return {};
        const QIcon rowIcon = icon(flat);
        // A null icon gives an invalid variant, not an empty QIcon.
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

Qt::ItemFlags ListingModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // The flag lets views skip asking for children of rows that cannot have any.
    if (!hasChildren(index.siblingAtColumn(0)))
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return section < m_headings.size() ? m_headings[section] : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QStringList ListingModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *ListingModel::mimeData(const QModelIndexList &indexes) const
{
    QList<FileItem> items;
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        const int row = flatOf(index);
        // A selection gives one index per column, so each row is taken once; rows without a file
        // item add nothing.
        if (row < 0 || rows.contains(row))
            continue;
        rows << row;
        const QVariant item = tag(row, 0);
        if (item.metaType() == QMetaType::fromType<FileItem>())
            items << item.value<FileItem>();
    }
    return DropItems::mimeDataOf(items);
}

void ListingModel::setHeadings(const QStringList &headings)
{
    m_headings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void ListingModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= kColumns)
        return;
    // Vertical centring is always added to whatever horizontal alignment is given.
    m_alignment[size_t(column)] = alignment | Qt::AlignVCenter;
    if (flatCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment ListingModel::columnAlignment(int column) const
{
    // Columns outside the model read as left-aligned.
    if (column < 0 || column >= kColumns)
        return Qt::AlignLeft;
    return m_alignment[size_t(column)];
}
