// The rows of a listing as a plain tree, without widgets: one node per row
// with its item, depth, display texts, raw values and sort keys, and whether
// it is open. The window's list shows a tree like this one; the command line
// and export read it directly.
//
// A folder's children are read from the file system when it is opened and
// sorted once, by keys made when the row was read, so opening F folders costs
// F small sorts and never a sort of the whole list.
#pragma once

#include "listing/finderorder.h"
#include "listing/listingoptions.h"
#include "files/fileitem.h"
#include "versions/creators.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FolderReader;

struct ListingNode {
    FileItem item;
    int depth = 0; // 0 for the listed folder, 1 for its rows, and so on
    QString name;  // display name
    QString dateText;
    QString sizeText;
    QString kindText;
    quint64 length = 0; // as the file system reports it, folders included
    qint64 mtimeSecs = 0;
    bool isFolder = false;    // a folder, packages included
    bool isFolderRow = false; // a folder that can be opened: not a package
    bool expanded = false;    // its rows have been read
    bool open = false;        // shown open; open but not expanded when its item had gone
    bool unreadable = false;  // a folder whose entries could not be read
    bool kindUnread = false;  // kindText is the system's guess until the document is read
    quint64 device = 0;
    quint64 inode = 0;
    qint64 changeNsecs = 0; // as FileItem::Stat has it
    // What the creator of another document was read as, for export; null
    // for every other row, so that it costs them one pointer.
    std::unique_ptr<const Creators::Creator> creator;

    // Made once when the row is read.
    std::optional<QCollatorSortKey> nameKey;
    qint64 minuteKey = 0; // the local date and time to the minute, as the date text orders

    ListingNode *parent = nullptr;
    std::vector<std::unique_ptr<ListingNode>> children;
};

class ListingTree
{
public:
    // The columns a listing can be sorted by, as the window's headings.
    // The window lists at most about this many rows, and refuses a dropped
    // folder of more items.
    static constexpr qint64 kRowCeiling = 500;
    // The notice for such a folder; the same text in every interface language.
    static QString tooManyItemsNotice();

    enum SortColumn { ByName = 0, ByDate, BySize, ByKind };
    struct SortOrder {
        int column = ByName;
        bool descending = false;
    };

    // Told of a folder whose entries could not be read, with errno.
    using UnreadableHandler = std::function<void(const ListingNode &folder, int error)>;
    // Told after each folder has been read, with the number of rows listed
    // so far (those a walk has already let go of included).
    using ProgressHandler = std::function<void(qint64 rows)>;

    explicit ListingTree(const QLocale &locale = QLocale());
    ~ListingTree();
    ListingTree(const ListingTree &) = delete;
    ListingTree &operator=(const ListingTree &) = delete;

    // Starts over with `folder` as the listed folder; no rows yet.
    void reset(const FileItem &folder);
    void clear();
    ListingNode *root() const { return m_root.get(); }
    qint64 rowCount() const { return m_rows; }

    using Rows = std::vector<std::unique_ptr<ListingNode>>;
    // Asked before each entry of a folder (skipped ones included) with the
    // number of rows the listing holds with those read so far: true stops.
    using StopBefore = std::function<bool(qint64 rows)>;
    // Stops once the last row's index is past `ceiling`, as the window fills
    // a folder within its row ceiling.
    static StopBefore stopPast(qint64 ceiling);

    // Why a dropped item would not be listed, in the order the window asks:
    // not a folder that opens (a package counts as a file), a folder whose
    // entries cannot be read (it would look empty), or one of more than
    // `ceiling` items (none when `ceiling` is negative).
    enum class DropRefusal { None, NotAFolder, Unreadable, TooManyItems };
    static DropRefusal refusalOf(const FileItem &item, qint64 ceiling);

    // Reads the folder's listable items as children of `node`, in the file
    // system's order. Children are not sorted here. Returns false when the
    // folder could not be read; one whose reading fails part-way gets no
    // rows, as one that cannot be opened.
    bool fill(ListingNode *node, const StopBefore &stopBefore = {});
    // The same in two steps, for a model that announces rows before they
    // join the tree: the rows of `folder` at `depth` + 1 (0 when it was read,
    // errno otherwise, with no rows), then those rows taken in as children
    // of `parent`.
    int read(const FileItem &folder, int depth, Rows &rows, const StopBefore &stopBefore = {}) const;
    void adopt(ListingNode *parent, Rows rows);
    // Drops the node's descendants; the row itself stays.
    void removeChildren(ListingNode *node);
    // Drops the row and its descendants.
    void remove(ListingNode *node);

    // A listable entry of a folder as it stands now: what reading the folder
    // would make a row of, before the row's texts are made.
    struct Entry {
        FileItem item;
        FileItem::Stat stat;
    };
    // The folder's listable entries in the file system's order: 0, or errno
    // with no entries, as read() does.
    int entries(const FileItem &folder, std::vector<Entry> &out) const;
    // The row that reading the entry's folder makes for it at `depth`.
    std::unique_ptr<ListingNode> makeRow(const Entry &entry, int depth) const
    {
        return makeNode(entry.item, entry.stat, depth);
    }

    // Opens a folder row the way the window does with its row ceiling: refused
    // (false) when more than `ceiling` rows are listed; otherwise marked
    // expanded, filled until the last row's index exceeds `ceiling`, and its
    // children sorted. A row whose item has gone stays open and unfilled.
    bool openWithin(ListingNode *node, qint64 ceiling);
    // How opening every folder row within the ceiling ended: every row
    // opened; the ceiling passed by the last row of a level, so that no
    // level was left half open; or refused, or stopped part-way through a
    // level with folder rows of it still closed (the window tells of that).
    enum class Expansion { Complete, PassedAtLevelEnd, Stopped };
    // Opens every folder row level by level, each level from the bottom up,
    // as the window's Expand All does. With a `depthLimit` above 0, rows of
    // that depth or deeper stay closed: 1 opens none, 2 the listed folder's.
    Expansion expandWithin(qint64 ceiling, int depthLimit = 0);
    // The same; false unless every folder row within the depth was opened.
    bool expandAllWithin(qint64 ceiling, int depthLimit = 0)
    {
        return expandWithin(ceiling, depthLimit) == Expansion::Complete;
    }
    // Whether a row lies within `depthLimit` (0 for none), so that opening
    // all of the rows opens it.
    static bool opensWithin(const ListingNode &row, int depthLimit)
    {
        return depthLimit <= 0 || row.depth < depthLimit;
    }

    // What the rows read from now on are made with; rows already read keep
    // their kinds.
    void setOptions(const ListingOptions &options) { m_options = options; }
    const ListingOptions &options() const { return m_options; }

    void setSortOrder(SortOrder order) { m_order = order; }
    SortOrder sortOrder() const { return m_order; }
    void sortChildren(ListingNode *node) const;
    void sortAll() const;
    // <0, 0 or >0 for two rows on the column; ties are ordered by name.
    int compare(const ListingNode &a, const ListingNode &b, int column) const;
    const FinderOrder &finderOrder() const { return m_finderOrder; }

    // What a walk tells of a row: a row whose rows are not listed, a folder
    // whose rows follow (those it has, maybe none), or the end of them. The
    // visitor returns false to end the walk there.
    enum class Step { Row, Open, Close };
    using Walk = std::function<bool(const ListingNode &, Step)>;
    // Every row below the listed folder in list order, as the tree stands: a
    // row that was opened and read comes as Open, its rows, then Close.
    void walk(const Walk &visit) const;
    // Lists the whole tree, without a ceiling, and walks it as walk() does,
    // without keeping it: a folder is read and its rows sorted once when the
    // walk reaches it (the name keys are dropped after that), and they are
    // let go after its Close. Only the rows of the folders on the way down to
    // the current row are held, however large the tree. A folder that is
    // also one of its own ancestors (a bind mount) comes as a Row and is not
    // entered. Each folder is opened in its parent's descriptor, so a tree
    // is read to any depth its file system holds, with one descriptor held.
    // Folders that do not open within `depthLimit` (see opensWithin) come as
    // a Row.
    void walkAll(const Walk &visit, int depthLimit = 0);

    // Every row below the listed folder in list order: each row before its
    // children.
    void forEachRow(const std::function<void(const ListingNode &)> &visit) const;
    // The same, for rows that can be changed in place.
    void forEachRow(const std::function<void(ListingNode &)> &visit);

    void setUnreadableHandler(UnreadableHandler handler) { m_onUnreadable = std::move(handler); }
    void setProgressHandler(ProgressHandler handler) { m_onProgress = std::move(handler); }

private:
    class WayDown;

    std::unique_ptr<ListingNode> makeNode(const FileItem &item, const FileItem::Stat &st, int depth) const;
    bool fillFrom(ListingNode *node, FolderReader &reader, const StopBefore &stopBefore);
    int readFrom(FolderReader &reader, const FileItem &folder, int depth, Rows &rows,
                 const StopBefore &stopBefore) const;
    // Opens and fills a folder row of a whole-tree listing, read in
    // depth-first order, and sorts its rows once.
    void fillOnTheWay(ListingNode *node, WayDown &way);
    void countRemoved(const ListingNode &node);
    // Sorts the rows just read into a folder, then drops their name keys:
    // rows sorted once for all need them no more, and a whole tree is
    // smaller without them.
    void sortOnce(ListingNode *node) const;
    // Whether the folder is also one of its own ancestors (a bind mount).
    static bool isOwnAncestor(const ListingNode &node);

    std::unique_ptr<ListingNode> m_root;
    qint64 m_rows = 0;
    qint64 m_listed = 0; // rows ever taken in since reset, for progress
    SortOrder m_order;
    ListingOptions m_options;
    FinderOrder m_finderOrder;
    // Orders names as the Finder order's first rule does; its keys are made
    // once per row. Unset where the collator ignores numeric mode.
    std::optional<QCollator> m_keyCollator;
    UnreadableHandler m_onUnreadable;
    ProgressHandler m_onProgress;
};
