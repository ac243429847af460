/*
 * Counts the items of a folder tree until full() says the count is reached. m_reached keeps each
 * folder's device and inode, so a folder reached again through a link or bind mount is neither
 * counted nor entered twice. Symbolic links count as what they lead to, and packages count as one
 * item without being entered.
 */
#include "listing/treecount.h"

#include "files/listedentries.h"

// The starting folder itself is not counted, only what it holds; a file, package or missing item
// adds nothing.
void TreeCount::countFolder(const FileItem &folder, qint64 &count)
{
    if (full(count))
        return;
    const std::optional<FileItem::Stat> st = folder.stat();
    if (!st || !st->isFolder || FileItem::isPackageName(folder.nativeName()))
        return;
    const Key key(st->device, st->inode);
    if (m_reached.contains(key))
        return;
    m_reached.insert(key);
    walk(folder, count);
}

void TreeCount::reachFolder(const FileItem &folder, const FileItem::Stat &st, bool visible, qint64 &count)
{
    const Key key(st.device, st.inode);
    if (m_reached.contains(key))
        return;
    m_reached.insert(key);
    if (visible)
        ++count;
    if (!FileItem::isPackageName(folder.nativeName()) && !full(count))
        walk(folder, count);
}

void TreeCount::walk(const FileItem &folder, qint64 &count)
{
    ++m_foldersEntered;
    const ListedEntries listed = ListedEntries::ofFolder(folder.nativePath(), m_showHidden);
    for (const FileItem &entry : folder.items()) {
        if (full(count))
            return;
        const std::optional<FileItem::Stat> entryStat = entry.stat();
        if (!entryStat)
            continue;
        if (entryStat->isLink) {
            // A link counts as what it leads to.
            const FileItem target = entry.resolved();
            // A link target's visibility is judged by the target itself, not by this folder's
            // listed entries.
            const bool visible = m_showHidden || target.isVisible();
            const std::optional<FileItem::Stat> targetStat = target.stat();
            if (targetStat && targetStat->isFolder)
                reachFolder(target, *targetStat, visible, count);
            else if (visible)
                ++count;
            continue;
        }
        const bool visible = listed.isListed(entry.nativeName());
        if (entryStat->isFolder)
            reachFolder(entry, *entryStat, visible, count);
        else if (visible)
            ++count;
    }
}
