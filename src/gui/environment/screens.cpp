/*
 * Gives the seam one QtScreens, made on first use. It copies each QScreen's whole and available
 * geometry into a ScreenArea, in the order Qt lists the screens.
 */
#include "environment/screens.h"

#include <QGuiApplication>
#include <QScreen>

template<>
Screens &Seam<Screens>::real()
{
    static QtScreens real;
    return real;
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
