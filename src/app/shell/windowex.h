// Keeps windows usable on whatever screens are attached: pulls a window back
// into the usable area of its screen, or puts it in that area's top-left
// corner. The rules are plain functions on rectangles so they can be checked
// without a real screen set-up; the QWidget functions feed them a window's
// frame and the areas of Screens::current().
//
// All rectangles are in the toolkit's global coordinates: points, origin at
// the top-left of the main screen, y growing downwards. A frame is the outer
// rectangle of a window, title bar included; its right is left + width and
// its bottom top + height.
#pragma once

#include "widgets/menuitem.h"
#include "environment/screens.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace WindowEx {

// What the placement rules need to know about a window.
struct WindowMetrics {
    QRect frame;   // outer bounds, title bar included
    QSize content; // the client area inside the frame
    QSize minimum; // the smallest client area the window allows
    bool resizeable = false;
};

// The index in `screens` of the screen that holds most of `frame`; the main
// screen (0) when the frame touches none of them, -1 when there are none.
int screenIndexFor(const QRect &frame, const QList<ScreenArea> &screens);

// The frame after the window has been grown to its minimum size (when it is
// resizeable) and pulled back inside `usable`.
QRect adjustedFrame(const WindowMetrics &window, const QRect &usable);

// The frame with its top-left corner `inset` points inside the top-left
// corner of `usable`; a window that hung over the right or bottom edge takes
// the usable width or height less the inset.
QRect cornerTopLeftFrame(const WindowMetrics &window, const QRect &usable, qint64 inset);

// The metrics of a live window.
WindowMetrics metricsOf(const QWidget *window);

// The screen holding most of `frame`, else the main screen; none only when no
// screen is attached.
std::optional<ScreenArea> GetWindowScreen(const QRect &frame);
std::optional<ScreenArea> GetWindowScreen(const QWidget *window);

// Grows `window` to its minimum size and pulls it inside the usable area of
// its screen. A window that already fits is not moved.
void AdjustWindow(QWidget *window);

// Puts `window` `inset` points right of and below the top-left corner of its
// screen's usable area.
void SetCornerTopLeft(QWidget *window, qint64 inset);

// Sets the outer frame of `window`, title bar included.
void SetWindowBounds(QWidget *window, qint64 left, qint64 top, qint64 width, qint64 height);

// Keeps the system from merging the application's windows into tabs.
void DisableAutoTabbing();

} // namespace WindowEx

namespace WindowEx {
// Lists the open windows at the bottom of the Window menu, the active one
// checked; choosing one brings it to the front. Nothing on the desktops this
// runs on manages such a list by itself.
void AddWindowsMenu(MenuItem *windowMenu);
} // namespace WindowEx
