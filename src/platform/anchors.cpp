/*
 * Keeps controls placed relative to a container's edges as it is resized. Each control is stored
 * with its rectangle at the design size and the edges it follows. On every resize, the difference
 * from the design size is applied afresh to those stored rectangles, so no drift builds up.
 */
#include "platform/anchors.h"

#include <QEvent>
#include <QWidget>

Anchors::Anchors(QWidget *container, QSize designSize)
    : QObject(container)
    , m_container(container)
    , m_design(designSize)
{
    container->installEventFilter(this);
}

void Anchors::place(QWidget *control, QRect rect, Edges edges)
{
    m_entries.append({control, rect, edges});
    apply();
}

void Anchors::apply()
{
    // dw and dh are negative when the container is smaller than its design size.
    const int dw = m_container->width() - m_design.width();
    const int dh = m_container->height() - m_design.height();
    for (const Entry &e : std::as_const(m_entries)) {
        QRect r = e.rect;
        // Right alone moves the control; Left with Right stretches it. With a design width of 400
        // and a container of 500, a 100-wide control anchored on both sides becomes 200 wide.
        if (e.edges & Right) {
            if (e.edges & Left)
                r.setWidth(r.width() + dw);
            else
                r.moveLeft(r.left() + dw);
        }
        if (e.edges & Bottom) {
            if (e.edges & Top)
                r.setHeight(r.height() + dh);
            else
                r.moveTop(r.top() + dh);
        }
        // Clamped so that shrinking far below the design size leaves a zero extent, not a negative
        // one.
        r.setWidth(qMax(0, r.width()));
        r.setHeight(qMax(0, r.height()));
        e.control->setGeometry(r);
    }
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
