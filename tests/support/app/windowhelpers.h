// Placing windows in tests: one big screen, and the content area of a window
// in screen coordinates.
#pragma once

#include "environment/screens.h"

#include <QMainWindow>

// One screen large enough for every saved place the tests use, installed for
// the lifetime of the object.
class BigScreen : public Screens
{
public:
    static constexpr QRect kAvailable{0, 25, 2560, 1415};

    BigScreen() { Screens::setCurrent(this); }
    ~BigScreen() override { Screens::setCurrent(nullptr); }
    QList<ScreenArea> screens() const override { return {{QRect(0, 0, 2560, 1440), kAvailable}}; }
};

// The part of a main window below its menu bar, in screen coordinates: what
// the window saves as its bounds.
inline QRect contentBounds(const QMainWindow &window)
{
    const QWidget *content = window.centralWidget();
    return QRect(content->mapToGlobal(QPoint(0, 0)), content->size());
}
