/*
 * Records each control's design rectangle and anchored edges, then recomputes every control's
 * geometry from how far the container's size differs from the design size. This happens on each
 * place() call and, through the event filter, on each resize of the container. The object is a
 * child of the container, so it is destroyed with it.
 */
#include "widgets/anchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

Anchors::Anchors(QWidget *container, QSize designSize)
    : QObject(container)
    , m_container(container)
    , m_design(designSize)
{
    container->installEventFilter(this);
}

void Anchors::place(QWidget *control, QRect rect, Edges edges)
{
    // A linear search that keeps one entry per control.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [control](const Entry &e) { return e.control == control; });
    if (it != m_entries.end())
        *it = {control, rect, edges};
    else
        m_entries.append({control, rect, edges});
    apply();
}

QRect Anchors::designRect(const QWidget *control) const
{
    for (const Entry &e : m_entries) {
        if (e.control == control)
            return e.rect;
    }
    return {};
}

Anchors::Edges Anchors::edges(const QWidget *control) const
{
    for (const Entry &e : m_entries) {
        if (e.control == control)
            return e.edges;
    }
    return {};
}

void Anchors::apply()
{
    // With a design of 400×300 and a container of 500×300, dw is 100: a control at x 10 and width
    // 80 anchored Left|Right gets width 180, while one anchored Right only moves to x 110.
    const int dw = m_container->width() - m_design.width();
    const int dh = m_container->height() - m_design.height();
    for (const Entry &e : std::as_const(m_entries)) {
        QRect r = e.rect;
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
        // A container smaller than its design can drive a stretched size below zero, so width and
        // height stop at 0.
        r.setWidth(qMax(0, r.width()));
        r.setHeight(qMax(0, r.height()));
        e.control->setGeometry(r);
    }
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        apply();
    // The event is never consumed; the container still gets its resize.
    return QObject::eventFilter(watched, event);
}
