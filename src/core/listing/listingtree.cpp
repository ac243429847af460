/*
 * Builds and keeps the rows of a listing as a tree of ListingNode, read from the file system one
 * folder at a time. scanFolder walks a folder's entries, makeNode turns each into a row with its
 * texts and sort keys, and adopt takes the rows in. adopt raises m_rows (rows held now) and
 * m_listed (rows ever taken in), and removals lower only m_rows. Opening within a row ceiling
 * (openWithin, expandWithin) and the unbounded walkAll share this path; walkAll reaches each
 * folder through WayDown's held descriptor and lets rows go after each Close.
 */
#include "listing/listingtree.h"

#include "listing/itemattributes.h"
#include "files/filedescriptor.h"
#include "files/folderclimb.h"
#include "files/folderreader.h"
#include "files/listedentries.h"
#include "files/mountpoints.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace {

// Folds a sort key's comparison to -1, 0 or 1, the same range compareValues gives.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

template<typename T>
int compareValues(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

ListingTree::ListingTree(const QLocale &locale)
    : m_finderOrder(locale)
{
    // The collator takes over the Finder order's first rule only if numeric mode works here, so
    // that "file2" sorts before "file10". Otherwise no name keys are made and names go to
    // m_finderOrder alone.
    QCollator collator(FinderOrder::collationLocale(locale));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (collator.compare(QStringLiteral("file2"), QStringLiteral("file10")) < 0)
        m_keyCollator = collator;
}

ListingTree::~ListingTree() = default;

QString ListingTree::tooManyItemsNotice()
{
    return QStringLiteral("直下のアイテム数が500個を超えています。");
}

// The root gets no name key or minute key, since it is never sorted among siblings. A folder with
// no stat keeps every value at its default.
void ListingTree::reset(const FileItem &folder)
{
    m_root = std::make_unique<ListingNode>();
    m_rows = 0;
    m_listed = 0;
    m_order = SortOrder();
    ListingNode &root = *m_root;
    root.item = folder;
    root.name = folder.name();
    if (const std::optional<FileItem::Stat> st = folder.stat()) {
        root.isFolder = st->isFolder;
        root.isFolderRow = st->isFolder && !FileItem::isPackageName(folder.nativeName());
        root.length = st->length;
        root.mtimeSecs = st->mtimeSecs;
        root.device = st->device;
        root.inode = st->inode;
        root.dateText = ItemAttributes::dateText(st->mtimeSecs);
        root.sizeText = QStringLiteral("--");
        root.kindText = ItemAttributes::kindText(folder, *st, m_options);
    }
}

ListingTree::StopBefore ListingTree::stopPast(qint64 ceiling)
{
    // With ceiling 500, reading goes on while the listing holds up to 501 rows. Once an entry
    // makes it 502, the last index, 501, exceeds 500 and reading stops before the next entry.
    return [ceiling](qint64 rows) { return rows - 1 > ceiling; };
}

ListingTree::DropRefusal ListingTree::refusalOf(const FileItem &item, qint64 ceiling)
{
    if (item.isNull() || !item.isFolder() || item.isPackage())
        return DropRefusal::NotAFolder;
    if (!item.isReadableFolder())
        return DropRefusal::Unreadable;
    // Counting stops past the ceiling, so a folder of a million entries is
    // refused without reading them all.
    int error = 0;
    if (ceiling >= 0 && item.itemCountUpTo(ceiling, &error) > ceiling)
        return DropRefusal::TooManyItems;
    // An error met while counting makes the folder Unreadable, even when its count stayed within
    // the ceiling.
    return error != 0 ? DropRefusal::Unreadable : DropRefusal::None;
}

void ListingTree::clear()
{
    m_root.reset();
    m_rows = 0;
    m_listed = 0;
}

// The kind is either the system's guess, marked to be read later, or read now, in which case any
// creator found is kept. The name key is made here, once per row.
std::unique_ptr<ListingNode> ListingTree::makeNode(const FileItem &item, const FileItem::Stat &st, int depth) const
{
    auto node = std::make_unique<ListingNode>();
    node->item = item;
    node->depth = depth;
    node->name = item.displayName();
    node->isFolder = st.isFolder;
    node->isFolderRow = st.isFolder && !FileItem::isPackageName(item.nativeName());
    node->length = st.length;
    node->mtimeSecs = st.mtimeSecs;
    node->device = st.device;
    node->inode = st.inode;
    node->changeNsecs = st.changeNsecs;
    ItemAttributes::LocalDate date = ItemAttributes::localDate(st.mtimeSecs);
    node->dateText = std::move(date.text);
    node->minuteKey = date.minute;
    node->sizeText = st.isFolder ? QStringLiteral("--") : ItemAttributes::sizeString(double(st.length), 1);
    if (m_options.readKindsApart) {
        ItemAttributes::KindGuess guess = ItemAttributes::kindGuess(item, st, m_options);
        node->kindText = std::move(guess.text);
        node->kindUnread = guess.readLater;
    } else {
        std::optional<Creators::Creator> creator;
        node->kindText = ItemAttributes::kindText(item, st, m_options, &creator);
        if (creator)
            node->creator = std::make_unique<const Creators::Creator>(std::move(*creator));
    }
    if (m_keyCollator)
        node->nameKey = m_keyCollator->sortKey(node->name);
    return node;
}

// The descriptor of the folder that a whole-tree listing read last, so that
// the next folder is opened by its name in its parent's descriptor: no path
// grows with the depth, and one descriptor is held however deep the tree.
// Folders are read in depth-first order, so the parent of the next one is
// the one read last or one of its ancestors, reached again through "..";
// its device and inode tell that it is still the folder listed there.
class ListingTree::WayDown
{
public:
    // When the parent can be reached from the held descriptor, the folder is opened by name there;
    // otherwise it is opened by full path. On success a close-on-exec duplicate is kept, so the
    // folder stays held after the reader goes and is the base for the next one down.
    std::unique_ptr<FolderReader> open(const ListingNode &node)
    {
        std::unique_ptr<FolderReader> reader;
        if (node.parent && climbTo(*node.parent))
            reader = std::make_unique<FolderReader>(m_held.get(), node.item.nativeName().constData());
        else
            reader = std::make_unique<FolderReader>(node.item.nativePath());
        if (reader->isOpen()) {
            m_held.reset(::fcntl(reader->descriptor(), F_DUPFD_CLOEXEC, 0));
            m_depth = node.depth;
        }
        return reader;
    }

private:
    // Whether the folder held is now `folder`, gone up to from a deeper one.
    bool climbTo(const ListingNode &folder)
    {
        if (!m_held.isOpen() || m_depth < folder.depth)
            return false;
        // Example: the held folder is at depth 3 and the next row's parent is at depth 1, so the
        // climb goes two levels up. A parent at depth 3 is the held folder itself, and the climb
        // is zero levels.
        const int levels = m_depth - folder.depth;
        m_depth = folder.depth;
        return FolderClimb::up(m_held, levels, folder.device, folder.inode) == 0;
    }

    FileDescriptor m_held;
    int m_depth = 0;
};

bool ListingTree::fill(ListingNode *node, const StopBefore &stopBefore)
{
    if (!node)
        return false;
    FolderReader reader(node->item.nativePath());
    return fillFrom(node, reader, stopBefore);
}

void ListingTree::fillOnTheWay(ListingNode *node, WayDown &way)
{
    // The row is marked before reading, so a folder that fails to read is still entered by
    // walkAll, with no rows and flagged unreadable.
    node->open = true;
    node->expanded = true;
    const std::unique_ptr<FolderReader> reader = way.open(*node);
    fillFrom(node, *reader, {});
    sortOnce(node);
}

bool ListingTree::fillFrom(ListingNode *node, FolderReader &reader, const StopBefore &stopBefore)
{
    Rows rows;
    const int error = readFrom(reader, node->item, node->depth, rows, stopBefore);
    // Rows are adopted even on error; they are then empty, so the node stays a folder with no
    // rows.
    adopt(node, std::move(rows));
    if (error != 0) {
        node->unreadable = true;
        if (m_onUnreadable)
            m_onUnreadable(*node, error);
    }
    // Progress is told after every folder, including failed ones, with m_listed, which removals
    // never lower.
    if (m_onProgress)
        m_onProgress(m_listed);
    return error == 0;
}

int ListingTree::read(const FileItem &folder, int depth, Rows &rows, const StopBefore &stopBefore) const
{
    FolderReader reader(folder.nativePath());
    return readFrom(reader, folder, depth, rows, stopBefore);
}

namespace {

// Walks the folder's listable entries in the file system's order: `stop` is
// asked before each entry (skipped ones included), `take` given each listable
// one. Returns 0, also when stopped, or errno.
template<typename Stop, typename Take>
int scanFolder(FolderReader &reader, const FileItem &folder, bool showHidden, Stop stop, Take take)
{
    if (!reader.isOpen())
        return reader.error();
    // The folder's .hidden list is read once for all of its items.
    const int fd = reader.descriptor();
    const ListedEntries listed = ListedEntries::ofFolderAt(fd, showHidden);
    while (const char *n = reader.next()) {
        if (stop())
            return 0;
        const QByteArray name(n);
        if (!listed.isListed(name))
            continue;
        // With AT_SYMLINK_NOFOLLOW, a symbolic link gives its own type and size, not its target's.
        struct stat raw;
        if (::fstatat(fd, n, &raw, AT_SYMLINK_NOFOLLOW) != 0) // vanished since the folder was read
            continue;
        FileItem item = folder.child(name);
        // The system's mount points have names of three or four letters;
        // the full test is not worth making for every other entry.
        const qsizetype length = name.size();
        if ((length == 3 || length == 4) && MountPoints::isSystemMountPoint(item.nativePath()))
            continue;
        take(ListingTree::Entry{std::move(item), FileItem::Stat::from(raw)});
    }
    // A read error from the folder itself is returned after the loop, so a folder read only in
    // part is told apart from a complete one.
    return reader.error();
}

} // namespace

int ListingTree::readFrom(FolderReader &reader, const FileItem &folder, int depth, Rows &rows,
                          const StopBefore &stopBefore) const
{
    // The stop sees the whole tree's rows plus this folder's so far, so the ceiling limits the
    // listing rather than one folder. The new rows are one level below the folder.
    const int error = scanFolder(
        reader, folder, m_options.showHidden, [&] { return stopBefore && stopBefore(m_rows + qint64(rows.size())); },
        [&](const Entry &entry) { rows.push_back(makeNode(entry.item, entry.stat, depth + 1)); });
    // Rows read before an error are not the folder's: it is listed as one
    // that could not be read at all.
    if (error)
        rows.clear();
    return error;
}

int ListingTree::entries(const FileItem &folder, std::vector<Entry> &out) const
{
    FolderReader reader(folder.nativePath());
    const int error = scanFolder(reader, folder, m_options.showHidden, [] { return false; }, [&](Entry entry) { out.push_back(std::move(entry)); });
    if (error)
        out.clear();
    return error;
}

// With a null parent, the rows are destroyed uncounted when `rows` goes out of scope.
void ListingTree::adopt(ListingNode *parent, Rows rows)
{
    if (!parent)
        return;
    for (auto &row : rows) {
        row->parent = parent;
        parent->children.push_back(std::move(row));
        ++m_rows;
        ++m_listed;
    }
}

void ListingTree::countRemoved(const ListingNode &node)
{
    for (const auto &child : node.children) {
        --m_rows;
        countRemoved(*child);
    }
}

void ListingTree::removeChildren(ListingNode *node)
{
    if (!node)
        return;
    countRemoved(*node);
    node->children.clear();
}

// The root has no parent and cannot be removed. The extra decrement is for the row itself; the
// node must be among its parent's children.
void ListingTree::remove(ListingNode *node)
{
    if (!node || !node->parent)
        return;
    countRemoved(*node);
    --m_rows;
    auto &siblings = node->parent->children;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [node](const auto &c) { return c.get() == node; }));
}

bool ListingTree::openWithin(ListingNode *node, qint64 ceiling)
{
    if (!node || !node->isFolderRow)
        return false;
    if (m_rows > ceiling) {
        node->open = false;
        return false;
    }
    node->open = true;
    // A row whose item has gone counts as opened, but it is left unexpanded and no rows are read.
    if (!node->item.exists())
        return true;
    node->expanded = true;
    // The fill result is not passed on; an unreadable folder still counts as opened, and fillFrom
    // flags it.
    fill(node, stopPast(ceiling));
    sortChildren(node);
    return true;
}

ListingTree::Expansion ListingTree::expandWithin(qint64 ceiling, int depthLimit)
{
    if (!m_root || m_rows > ceiling)
        return Expansion::Stopped;
    // Each pass opens every folder row not yet expanded. The rows those openings read are gathered
    // by the next pass, so the tree opens one level per pass.
    while (m_rows <= ceiling) {
        const qint64 before = m_rows;
        std::vector<ListingNode *> closed;
        forEachRow([&](ListingNode &row) {
            // A folder that is also its own ancestor (a bind mount) would
            // repeat itself until the ceiling, or for ever without one.
            if (row.isFolderRow && !row.expanded && opensWithin(row, depthLimit) && !isOwnAncestor(row))
                closed.push_back(&row);
        });
        if (closed.empty())
            break;
        // From the bottom up, as the window opens them.
        for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
            // Passing the ceiling part-way through a level gives Stopped, and the rest of that
            // level stays closed.
            if (m_rows > ceiling)
                return Expansion::Stopped;
            if (!(*it)->open)
                openWithin(*it, ceiling);
        }
        // Rows left open but unfilled are found again by every pass.
        if (m_rows == before)
            break;
    }
    // Leaving by the loop condition means a pass's last opening went past the ceiling. Example:
    // 480 rows and a last folder of 30 entries stop reading at 502 rows, which gives
    // PassedAtLevelEnd. Leaving by a break within the ceiling gives Complete.
    return m_rows <= ceiling ? Expansion::Complete : Expansion::PassedAtLevelEnd;
}

void ListingTree::sortOnce(ListingNode *node) const
{
    // The keys are dropped only after the sort that needs them; later sorts of these rows fall
    // back on the Finder order for names.
    sortChildren(node);
    for (const auto &child : node->children)
        child->nameKey.reset();
}

bool ListingTree::isOwnAncestor(const ListingNode &node)
{
    for (const ListingNode *p = node.parent; p; p = p->parent) {
        if (p->device == node.device && p->inode == node.inode)
            return true;
    }
    return false;
}

void ListingTree::walk(const Walk &visit) const
{
    if (!m_root)
        return;
    // Without recursion, so that a deep tree cannot exhaust the stack.
    std::vector<std::pair<const ListingNode *, size_t>> stack{{m_root.get(), 0}};
    while (!stack.empty()) {
        // The reference to the top entry is used only before any push, and the index is advanced
        // before the push that may reallocate the stack.
        auto &[folder, next] = stack.back();
        if (next == folder->children.size()) {
            const ListingNode *done = folder;
            stack.pop_back();
            // The root's own Close is not told; the walk covers only the rows below it.
            if (!stack.empty() && !visit(*done, Step::Close))
                return;
            continue;
        }
        const ListingNode *row = folder->children[next++].get();
        if (!visit(*row, row->expanded ? Step::Open : Step::Row))
            return;
        if (row->expanded)
            stack.emplace_back(row, 0);
    }
}

void ListingTree::walkAll(const Walk &visit, int depthLimit)
{
    if (!m_root)
        return;
    // Only the root's rows already read are walked. They are sorted now with their keys dropped,
    // as every folder below is when read.
    sortOnce(m_root.get());
    WayDown way;
    std::vector<std::pair<ListingNode *, size_t>> stack{{m_root.get(), 0}};
    while (!stack.empty()) {
        auto &[folder, next] = stack.back();
        if (next == folder->children.size()) {
            ListingNode *done = folder;
            stack.pop_back();
            if (!stack.empty()) {
                if (!visit(*done, Step::Close))
                    return;
                // This also empties folders expanded before the walk began, though they stay
                // marked expanded.
                removeChildren(done);
            }
            continue;
        }
        ListingNode *row = folder->children[next++].get();
        // Rows taken as they stand: files, packages, folders already read (entered with their
        // rows), rows past the depth limit, and a folder that is its own ancestor.
        if (!row->isFolderRow || row->expanded || !opensWithin(*row, depthLimit) || isOwnAncestor(*row)) {
            if (!visit(*row, row->expanded ? Step::Open : Step::Row))
                return;
            if (row->expanded)
                stack.emplace_back(row, 0);
            continue;
        }
        fillOnTheWay(row, way);
        if (!visit(*row, Step::Open))
            return;
        stack.emplace_back(row, 0);
    }
}

int ListingTree::compare(const ListingNode &a, const ListingNode &b, int column) const
{
    // Without both keys (the collator failed its check, or sortOnce dropped them), names go to the
    // Finder order alone. Equal keys go there too, where finer rules may still tell them apart.
    auto byName = [this](const ListingNode &x, const ListingNode &y) {
        if (x.nameKey && y.nameKey) {
            const int c = sign(x.nameKey->compare(*y.nameKey));
            if (c != 0)
                return c;
            // Alike by the first rule: the finer rules decide.
            return m_finderOrder.compare(x.name, y.name);
        }
        return m_finderOrder.compare(x.name, y.name);
    };
    int c = 0;
    switch (column) {
    case BySize: c = compareValues(a.length, b.length); break;
    // Files changed within the same minute tie here and are ordered by name.
    case ByDate: c = compareValues(a.minuteKey, b.minuteKey); break;
    case ByKind: c = m_finderOrder.compare(a.kindText, b.kindText); break;
    default: return byName(a, b);
    }
    return c != 0 ? c : byName(a, b);
}

void ListingTree::sortChildren(ListingNode *node) const
{
    if (!node)
        return;
    const int column = m_order.column;
    const bool descending = m_order.descending;
    // stable_sort keeps the file system's order among equal rows. Descending swaps the arguments,
    // so the name tie-break reverses too: two files of the same size come Z before A.
    std::stable_sort(node->children.begin(), node->children.end(), [&](const auto &a, const auto &b) {
        return descending ? compare(*b, *a, column) < 0 : compare(*a, *b, column) < 0;
    });
}

void ListingTree::sortAll() const
{
    if (!m_root)
        return;
    std::vector<ListingNode *> pending{m_root.get()};
    while (!pending.empty()) {
        ListingNode *node = pending.back();
        pending.pop_back();
        sortChildren(node);
        for (const auto &child : node->children) {
            if (!child->children.empty())
                pending.push_back(child.get());
        }
    }
}

void ListingTree::forEachRow(const std::function<void(ListingNode &)> &visit)
{
    if (!m_root)
        return;
    // Children are pushed in reverse so the first is popped first: each row comes before its
    // children, and siblings keep their order.
    std::vector<ListingNode *> pending;
    for (auto it = m_root->children.rbegin(); it != m_root->children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        ListingNode *node = pending.back();
        pending.pop_back();
        visit(*node);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
}

void ListingTree::forEachRow(const std::function<void(const ListingNode &)> &visit) const
{
    const_cast<ListingTree *>(this)->forEachRow([&visit](ListingNode &node) { visit(node); });
}
