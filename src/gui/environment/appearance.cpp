/*
 * A window colour with lightness below 128 counts as dark. Colours take the low 24 bits of rrggbb,
 * and alpha is 255 minus the clamped transparency, so 64 gives 191.
 */
#include "environment/appearance.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace Appearance {

bool isDarkMode()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QColor colour(quint32 rrggbb, int transparency)
{
    QColor c = QColor::fromRgb(QRgb(rrggbb & 0xFFFFFFu));
    c.setAlpha(255 - std::clamp(transparency, 0, 255));
    return c;
}

} // namespace Appearance
