// The attached screens, as the window placement code sees them. Placement
// asks Screens::current(); tests install a stand-in because a real set-up of
// several screens cannot be made on a headless machine.
#pragma once

#include "support/seam.h"

#include <QList>
#include <QRect>

struct ScreenArea {
    QRect geometry;  // the whole screen
    QRect available; // without the panels, docks and menu bars
};

class Screens : public Seam<Screens>
{
public:
    virtual ~Screens() = default;

    // Main screen first, then the others in the system's order.
    virtual QList<ScreenArea> screens() const = 0;
};

template<>
Screens &Seam<Screens>::real();

class QtScreens : public Screens
{
public:
    QList<ScreenArea> screens() const override;
};
