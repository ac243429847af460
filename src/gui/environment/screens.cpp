#include "environment/screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
Screens *installed = nullptr;
}

Screens &Screens::current()
{
    static QtScreens real;
    return installed ? *installed : real;
}

void Screens::setCurrent(Screens *screens)
{
    installed = screens;
}

QList<ScreenArea> QtScreens::screens() const
{
    // QGuiApplication already puts the primary screen first.
    QList<ScreenArea> result;
    const QList<QScreen *> all = QGuiApplication::screens();
    result.reserve(all.size());
    for (const QScreen *screen : all)
        result.append({screen->geometry(), screen->availableGeometry()});
    return result;
}
