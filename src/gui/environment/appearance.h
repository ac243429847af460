// The two things painting asks of the desktop's look: whether the application
// is drawn dark, and colours written as 0xRRGGBB with a transparency.
#pragma once

#include <QColor>

namespace Appearance {

// Qt 6.4 has no colour-scheme query; a dark window background is the
// desktop's own answer. Asked afresh each time, so a theme switch shows at the
// next repaint.
bool isDarkMode();

// `transparency` runs from 0 (opaque) to 255 (fully transparent), the reverse
// of Qt's alpha; values outside that range are clamped.
QColor colour(quint32 rrggbb, int transparency = 0);

} // namespace Appearance
