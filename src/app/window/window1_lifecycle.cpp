// Opening, closing and restoring Window1: its place, size, column widths and
// switches come from the settings variables and go back to them.
//
// The saved place and size are those of the content area, the part of the
// window below its menu bar, as on macOS where the menu bar is not part of the
// window. On Linux the bar sits inside the window, so its height is added on
// opening and taken off on closing: a restored window shows a list exactly as
// tall as the one that was saved.
#include "widgets/listbox.h"
#include "widgets/menuitem.h"
#include "shell/preferences.h"
#include "window/window1.h"
#include "shell/windowex.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLayout>

#include <algorithm>

namespace {

// Hand-edited settings may hold any number; these bounds keep the arithmetic
// of placing the window within int, and the placement rules then bring it
// onto a screen.
int coordinate(qint64 value)
{
    return int(std::clamp<qint64>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

int length(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, QWIDGETSIZE_MAX));
}

// How far the content area lies inside the window's client area. The layout
// is brought up to date first, since before the window is shown nothing has
// placed the menu bar yet. The top is the menu bar's height as the window
// sizes itself by it, so a saved window comes back exactly as it fitted.
QMargins contentMargins(const Window1 *window)
{
    QLayout *layout = window->layout();
    const QWidget *content = window->centralWidget();
    if (!layout || !content)
        return {};
    layout->activate();
    // The layout's own rectangle already leaves out the menu bar; the window
    // it was laid out in spans from the origin to its far corner. Its size
    // is taken from the layout rather than the window, which may have been
    // resized since without being laid out again.
    const QRect outer(QPoint(0, 0), layout->geometry().bottomRight());
    const QRect inner = content->geometry();
    if (!outer.isValid() || !inner.isValid())
        return {};
    return QMargins(inner.left() - outer.left(), window->menuBarHeight(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

void Window1::Event_Opening()
{
    setAcceptDrops(true);

    const QList<qint64> &ltwh = Preferences::pWindowLTWH;
    const QMargins chrome = contentMargins(this);
    QRect client = geometry();
    if (ltwh.size() - 1 > 0)
        client.moveTopLeft(QPoint(coordinate(ltwh[0]) - chrome.left(), coordinate(ltwh[1]) - chrome.top()));
    const bool resizable = minimumSize() != maximumSize();
    if (resizable && ltwh.size() - 1 == 3)
        client.setSize(QSize(length(ltwh[2]), length(ltwh[3])).grownBy(chrome));
    if (client != geometry())
        setGeometry(client);

    m_listBox->setColumnWidths(Preferences::pColumnWidths);

    m_checkBoxId->setChecked(Preferences::pIsDisplayVerId);
    m_checkBoxAi->setChecked(Preferences::pIsDisplayVerAi);
    // A hand-edited settings file may hold an index the menu does not have;
    // the nearest row stands in for it.
    const int rows = m_popupMenuLimitAi->count();
    m_popupMenuLimitAi->setCurrentIndex(int(std::clamp<qint64>(Preferences::pTimeOutSecAi, 0, rows - 1)));
    Preferences::pTimeOutSecAi = m_popupMenuLimitAi->currentIndex();
    m_popupMenuLimitAi->setEnabled(Preferences::pIsDisplayVerAi);
    if (MenuItem *creators = ViewShowCreators())
        creators->setChecked(Preferences::pIsDisplayCreators);

    WindowEx::AdjustWindow(this);
}

void Window1::Event_Closing()
{
    QList<qint64> &ltwh = Preferences::pWindowLTWH;
    while (ltwh.size() < 4)
        ltwh.append(0);
    while (ltwh.size() > 4)
        ltwh.removeLast();
    // A maximized window is saved with the bounds it returns to.
    QRect client = normalGeometry();
    if (!client.isValid())
        client = geometry();
    const QRect content = client.marginsRemoved(contentMargins(this));
    ltwh[0] = content.x();
    ltwh[1] = content.y();
    if (minimumSize() != maximumSize()) {
        ltwh[2] = content.width();
        ltwh[3] = content.height();
    }
    // The widths the columns take when the window has room for them: a
    // column that gave way to the names in a narrow window keeps its width
    // for the next start.
    Preferences::pColumnWidths = QStringLiteral("*,%1,%2,%3,0,0")
                                     .arg(m_listBox->columnWidthAsSet(1))
                                     .arg(m_listBox->columnWidthAsSet(2))
                                     .arg(m_listBox->columnWidthAsSet(3));
}

void Window1::Event_Restored()
{
    WindowEx::AdjustWindow(this);
}

void Window1::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    QMainWindow::closeEvent(event);
}

void Window1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            Event_Restored();
    }
    QMainWindow::changeEvent(event);
}
