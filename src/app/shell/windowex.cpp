// Window placement on the attached screens.
#include "shell/windowex.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace WindowEx {

namespace {

int toInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QRect toRect(qint64 left, qint64 top, qint64 width, qint64 height)
{
    return QRect(toInt(left), toInt(top), toInt(width), toInt(height));
}

// A resizeable window smaller than its minimum grows; the title bar and the
// borders keep their size, so the frame grows by what the client area gains.
QSize grownFrameSize(const WindowMetrics &window)
{
    QSize size = window.frame.size();
    if (window.resizeable) {
        size.rwidth() += std::max(0, window.minimum.width() - window.content.width());
        size.rheight() += std::max(0, window.minimum.height() - window.content.height());
    }
    return size;
}

} // namespace

int screenIndexFor(const QRect &frame, const QList<ScreenArea> &screens)
{
    if (screens.isEmpty())
        return -1;
    int best = 0;
    qint64 bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect common = frame.intersected(screens.at(i).geometry);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

namespace {

// The rules along one axis, for a window spanning `length` from `start` and
// an area spanning `areaLength` from `areaStart`.

// A window that begins before the area begins with it; if it also ran past
// the far end, it takes the area's length.
void pullToAreaStart(qint64 &start, qint64 &length, qint64 areaStart, qint64 areaLength)
{
    if (start >= areaStart)
        return;
    if (start + length > areaStart + areaLength)
        length = areaLength;
    start = areaStart;
}

// A window that runs past the far end slides back by its overhang; one
// longer than the area is cut to it.
void pullToAreaEnd(qint64 &start, qint64 &length, qint64 areaStart, qint64 areaLength)
{
    const qint64 end = areaStart + areaLength;
    if (start + length <= end)
        return;
    const qint64 slid = end - length;
    if (slid >= areaStart) {
        start = slid;
    } else {
        start = areaStart;
        length = areaLength;
    }
}

} // namespace

QRect adjustedFrame(const WindowMetrics &window, const QRect &usable)
{
    const QSize size = grownFrameSize(window);
    qint64 l = window.frame.x();
    qint64 t = window.frame.y();
    qint64 w = size.width();
    qint64 h = size.height();

    // Top and left come first: the title bar and the window's controls sit
    // there, and the right and bottom rules then work on the frame they left.
    pullToAreaStart(t, h, usable.y(), usable.height());
    pullToAreaStart(l, w, usable.x(), usable.width());
    pullToAreaEnd(l, w, usable.x(), usable.width());
    pullToAreaEnd(t, h, usable.y(), usable.height());
    return toRect(l, t, w, h);
}

QRect cornerTopLeftFrame(const WindowMetrics &window, const QRect &usable, qint64 inset)
{
    const QSize size = grownFrameSize(window);
    const qint64 aL = usable.x();
    const qint64 aT = usable.y();
    const qint64 aW = usable.width();
    const qint64 aH = usable.height();

    // The overhang is judged where the window stood before the move; a window
    // that hung over an edge then spans the area to that edge.
    qint64 w = size.width();
    qint64 h = size.height();
    if (qint64(window.frame.y()) + h > aT + aH)
        h = aH - inset;
    if (qint64(window.frame.x()) + w > aL + aW)
        w = aW - inset;
    return toRect(aL + inset, aT + inset, w, h);
}

WindowMetrics metricsOf(const QWidget *window)
{
    WindowMetrics metrics;
    if (!window)
        return metrics;
    metrics.frame = window->frameGeometry();
    metrics.content = window->size();
    metrics.minimum = window->minimumSize();
    metrics.resizeable = window->minimumSize() != window->maximumSize();
    return metrics;
}

std::optional<ScreenArea> GetWindowScreen(const QRect &frame)
{
    const QList<ScreenArea> screens = Screens::current().screens();
    const int index = screenIndexFor(frame, screens);
    if (index < 0)
        return std::nullopt;
    return screens.at(index);
}

std::optional<ScreenArea> GetWindowScreen(const QWidget *window)
{
    if (!window)
        return std::nullopt;
    return GetWindowScreen(window->frameGeometry());
}

namespace {

// Applies a placement rule to a window on its screen's usable area.
template<typename Rule>
void place(QWidget *window, Rule rule)
{
    // A full-screen window belongs to the window system; cutting it to the
    // usable area would only knock it out of full screen.
    if (!window || window->isFullScreen())
        return;
    const std::optional<ScreenArea> screen = GetWindowScreen(window);
    if (!screen)
        return;
    const WindowMetrics metrics = metricsOf(window);
    const QRect target = rule(metrics, screen->available);
    if (target != metrics.frame)
        SetWindowBounds(window, target.x(), target.y(), target.width(), target.height());
}

} // namespace

void AdjustWindow(QWidget *window)
{
    place(window, adjustedFrame);
}

void SetCornerTopLeft(QWidget *window, qint64 inset)
{
    place(window, [inset](const WindowMetrics &metrics, const QRect &usable) {
        return cornerTopLeftFrame(metrics, usable, inset);
    });
}

void SetWindowBounds(QWidget *window, qint64 left, qint64 top, qint64 width, qint64 height)
{
    if (!window)
        return;
    // Qt sizes the client area and places the frame, so the frame's borders
    // and title bar come off the size first. Before the window is shown the
    // two rectangles are the same and the size is taken as it stands.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const qint64 clientWidth = width - (frame.width() - client.width());
    const qint64 clientHeight = height - (frame.height() - client.height());
    window->resize(toInt(std::max<qint64>(0, clientWidth)), toInt(std::max<qint64>(0, clientHeight)));
    window->move(toInt(left), toInt(top));
}

void DisableAutoTabbing()
{
    // Automatic window tabs exist only on macOS, where switching them off
    // takes an AppKit call outside this toolkit-only build; elsewhere there is
    // nothing to switch off.
}

} // namespace WindowEx
