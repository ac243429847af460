// Expand All and Collapse All, and the count of the dropped tree that decides
// whether Expand All is offered.
#include "platform/dialogs.h"
#include "platform/hiddenlist.h"
#include "platform/listbox.h"
#include "shell/window1.h"

#include <QSet>

qint64 Window1::CountAllItems(const FileItem &item)
{
    if (item.isNull() || !item.isFolder())
        return 0;
    qint64 count = 0;
    CountVisibleItemsInFolder(item, count);
    return count;
}

void Window1::CountVisibleItemsInFolder(const FileItem &folder, qint64 &count)
{
    QList<QPair<quint64, quint64>> walk;
    countVisibleItems(folder, count, walk);
}

void Window1::countVisibleItems(const FileItem &folder, qint64 &count, QList<QPair<quint64, quint64>> &walk)
{
    if (count > kRowCeiling)
        return;
    const std::optional<FileItem::Stat> st = folder.stat();
    if (!st || !st->isFolder || FileItem::isPackageName(folder.nativeName()))
        return;
    // A link that leads back into a folder on the walk's path is not
    // followed again: through uncounted items the loop would never end.
    const QPair<quint64, quint64> key(st->device, st->inode);
    if (walk.contains(key))
        return;
    walk.append(key);

    const QSet<QByteArray> hiddenNames = HiddenList::forFolder(folder.nativePath());
    for (const FileItem &entry : folder.items()) {
        const std::optional<FileItem::Stat> entryStat = entry.stat();
        if (!entryStat)
            continue;
        if (entryStat->isLink) {
            // Links are counted as what they point to.
            const FileItem target = entry.resolved();
            if (target.isVisible() && !target.nativeName().startsWith('.'))
                ++count;
            if (target.isFolder())
                countVisibleItems(target, count, walk);
            continue;
        }
        const QByteArray name = entry.nativeName();
        if (!name.startsWith('.') && !hiddenNames.contains(name))
            ++count;
        if (entryStat->isFolder)
            countVisibleItems(entry, count, walk);
    }
    walk.removeLast();
}

bool Window1::_ViewExpandAll_Action()
{
    if (m_listBox->rowCount() > kRowCeiling) {
        showCeilingNotice();
        Dialogs::current().beep();
        return false;
    }
    while (m_listBox->rowCount() <= kRowCeiling) {
        const int before = m_listBox->rowCount();
        if (!DoExpand())
            break;
        // Rows that stay open but unfilled (their items vanished) are found
        // again by every pass; a pass that adds nothing ends the command.
        if (m_listBox->rowCount() == before)
            break;
    }
    return true;
}

bool Window1::DoExpand()
{
    if (m_listBox->rowCount() == 0)
        return false;
    QList<QPersistentModelIndex> closed;
    for (int row = 0; row < m_listBox->rowCount(); ++row) {
        if (rowIsFolder(row) && !rowIsExpanded(row))
            closed.append(m_listBox->rowHandle(row));
    }
    if (closed.isEmpty())
        return false;
    // From the bottom up, and by handle rather than by index: each opening
    // sorts the list, which moves rows whose texts changed since the last
    // sort (a version switch rewrites the Kind column without sorting).
    for (auto it = closed.crbegin(); it != closed.crend(); ++it) {
        if (m_listBox->rowCount() > kRowCeiling) {
            showCeilingNotice();
            Dialogs::current().beep();
            return true;
        }
        const int row = m_listBox->rowOf(*it);
        if (row >= 0)
            m_listBox->setRowExpanded(row, true);
    }
    return true;
}

void Window1::DoCollapse()
{
    for (int row = m_listBox->lastRowIndex(); row >= 0; --row) {
        if (rowIsFolder(row) && rowIsExpanded(row) && rowDepth(row) == 1)
            m_listBox->setRowExpanded(row, false);
    }
}

bool Window1::_ViewCollapseAll_Action()
{
    DoCollapse();
    return true;
}
