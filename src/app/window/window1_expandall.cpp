// Expand All and Collapse All, and the count of the dropped tree that decides
// whether Expand All is offered.
#include "listing/treecount.h"
#include "widgets/dialogs.h"
#include "widgets/listbox.h"
#include "window/window1.h"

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
    TreeCount(kRowCeiling).countFolder(folder, count);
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
