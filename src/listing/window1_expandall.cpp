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
    m_countWalk.clear();
    CountVisibleItemsInFolder(item, count);
    m_countWalk.clear();
    return count;
}

void Window1::CountVisibleItemsInFolder(const FileItem &folder, qint64 &count)
{
    if (count > kRowCeiling)
        return;
    const std::optional<FileItem::Stat> st = folder.stat();
    if (!st || !st->isFolder || FileItem::isPackageName(folder.nativeName()))
        return;
    const QPair<quint64, quint64> key(st->device, st->inode);
    if (m_countWalk.contains(key))
        return;
    m_countWalk.append(key);

    const QSet<QByteArray> hiddenNames = HiddenList::forFolder(folder.nativePath());
    for (const FileItem &entry : folder.items()) {
        const std::optional<FileItem::Stat> entryStat = entry.stat();
        if (!entryStat)
            continue;
        // Links are counted as what they point to.
        const FileItem item = entryStat->isLink ? entry.resolved() : entry;
        const bool visible = entryStat->isLink
            ? item.isVisible()
            : !entry.nativeName().startsWith('.') && !hiddenNames.contains(entry.nativeName());
        if (visible && !item.nativeName().startsWith('.'))
            ++count;
        if (entryStat->isLink ? item.isFolder() : entryStat->isFolder)
            CountVisibleItemsInFolder(item, count);
    }
    m_countWalk.removeLast();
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
    QList<int> closed;
    for (int row = 0; row < m_listBox->rowCount(); ++row) {
        if (rowIsFolder(row) && !rowIsExpanded(row))
            closed.append(row);
    }
    if (closed.isEmpty())
        return false;
    // From the bottom up: opening a row inserts rows below it only, so the
    // indices still to be opened stay valid.
    for (auto it = closed.crbegin(); it != closed.crend(); ++it) {
        if (m_listBox->rowCount() > kRowCeiling) {
            showCeilingNotice();
            Dialogs::current().beep();
            return true;
        }
        m_listBox->setRowExpanded(*it, true);
    }
    return true;
}

void Window1::DoCollapse()
{
    for (int row = m_listBox->lastRowIndex(); row >= 0; --row) {
        if (row > m_listBox->lastRowIndex())
            continue;
        if (rowIsFolder(row) && rowIsExpanded(row) && rowDepth(row) == 1)
            m_listBox->setRowExpanded(row, false);
    }
}

bool Window1::_ViewCollapseAll_Action()
{
    DoCollapse();
    return true;
}
