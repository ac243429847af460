// Opening, closing and restoring Window1: its place, size, column widths and
// switches come from the settings variables and go back to them.
#include "platform/listbox.h"
#include "settings/preferences.h"
#include "shell/window1.h"
#include "shell/windowex.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>

#include <algorithm>

void Window1::Event_Opening()
{
    setAcceptDrops(true);

    // Position needs at least two entries and size exactly four, so a shorter list restores what
    // it can. Example: [100, 80] moves the window and keeps its default size.
    const QList<qint64> &ltwh = Preferences::pWindowLTWH;
    if (ltwh.size() - 1 > 0)
        move(int(ltwh[0]), int(ltwh[1]));
    // A window fixed at one size, with minimum equal to maximum, keeps that size and ignores the
    // stored width and height.
    const bool resizable = minimumSize() != maximumSize();
    if (resizable && ltwh.size() - 1 == 3)
        resize(int(ltwh[2]), int(ltwh[3]));

    m_listBox->setColumnWidths(Preferences::pColumnWidths);

    m_checkBoxId->setChecked(Preferences::pIsDisplayVerId);
    m_checkBoxAi->setChecked(Preferences::pIsDisplayVerAi);
    // A hand-edited settings file may hold an index the menu does not have;
    // the nearest row stands in for it.
    const int rows = m_popupMenuLimitAi->count();
    // Example: with four rows, a stored 7 selects row 3 and a stored -2 row 0. The next line
    // writes the chosen row back, so the variable and the menu agree.
    m_popupMenuLimitAi->setCurrentIndex(int(std::clamp<qint64>(Preferences::pTimeOutSecAi, 0, rows - 1)));
    Preferences::pTimeOutSecAi = m_popupMenuLimitAi->currentIndex();
    // The time-limit menu is usable exactly when m_checkBoxAi starts checked.
    m_popupMenuLimitAi->setEnabled(Preferences::pIsDisplayVerAi);

    // Called last, after position and size come from the settings.
    WindowEx::AdjustWindow(this);
}

void Window1::Event_Closing()
{
    QList<qint64> &ltwh = Preferences::pWindowLTWH;
    // The list is padded or cut to four entries, so the next Event_Opening finds a size it will
    // apply. Example: [10, 20] on a fixed-size window becomes [x, y, 0, 0].
    while (ltwh.size() < 4)
        ltwh.append(0);
    while (ltwh.size() > 4)
        ltwh.removeLast();
    ltwh[0] = x();
    ltwh[1] = y();
    // A fixed-size window leaves entries 2 and 3 as they were.
    if (minimumSize() != maximumSize()) {
        ltwh[2] = width();
        ltwh[3] = height();
    }
    // Columns 1 to 3 keep their current widths. The first field and the last two are always
    // written as *, 0 and 0.
    Preferences::pColumnWidths = QStringLiteral("*,%1,%2,%3,0,0")
                                     .arg(m_listBox->columnWidth(1))
                                     .arg(m_listBox->columnWidth(2))
                                     .arg(m_listBox->columnWidth(3));
}

void Window1::Event_Restored()
{
    WindowEx::AdjustWindow(this);
}

void Window1::closeEvent(QCloseEvent *event)
{
    // Settings are taken before the base class handles the close.
    Event_Closing();
    QMainWindow::closeEvent(event);
}

void Window1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        // Only the step out of the minimized state counts; other state changes, such as
        // maximizing, do not call Event_Restored.
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            Event_Restored();
    }
    QMainWindow::changeEvent(event);
}
