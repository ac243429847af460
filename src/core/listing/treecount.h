// The count of the listable items in a dropped folder's whole tree, which
// decides whether Expand All is offered.
//
// Links are followed, so one folder can be reached along many paths; a web of
// links that each lead to the next level would otherwise be walked once per
// path, which doubles with every level. Each folder (by device and inode) is
// therefore entered at most once in a count and, when it is visible, counted
// once, however many links lead to it. (A link counts as what it leads to, so
// a folder is visible or not along every path alike.) The walk also stops as
// soon as the count passes the ceiling.
#pragma once

#include "files/fileitem.h"
#include "listing/listingoptions.h"

#include <QPair>
#include <QSet>

class TreeCount
{
public:
    // Counts what a listing made with `options` would show.
    explicit TreeCount(qint64 ceiling, const ListingOptions &options = {})
        : m_ceiling(ceiling), m_showHidden(options.showHidden)
    {
    }

    // Adds the items of `folder`'s tree to `count`. The folder itself is not
    // one of them, and as it is reached first, neither is a link back to it.
    void countFolder(const FileItem &folder, qint64 &count);

    // How many folders the walk has read so far.
    qint64 foldersEntered() const { return m_foldersEntered; }

private:
    using Key = QPair<quint64, quint64>;
    // Counts and walks a folder reached in the walk, unless it was reached
    // before.
    void reachFolder(const FileItem &folder, const FileItem::Stat &st, bool visible, qint64 &count);
    void walk(const FileItem &folder, qint64 &count);
    bool full(qint64 count) const { return count > m_ceiling; }

    qint64 m_ceiling;
    bool m_showHidden;
    qint64 m_foldersEntered = 0;
    // Every folder reached so far, by device and inode.
    QSet<Key> m_reached;
};
