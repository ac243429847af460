/*
 * Wraps a QPainter for one screen area, keeping the colour and font its calls use; with a null
 * painter every drawing call does nothing.
 */
#include "drawing/drawingsurface.h"

#include <QPainter>

DrawingSurface::DrawingSurface(QPainter *painter, int width, int height)
    : m_painter(painter)
    , m_width(width)
    , m_height(height)
{
    if (m_painter)
        m_font = m_painter->font();
}

qreal DrawingSurface::fontSize() const
{
    return m_font.pixelSize() > 0 ? qreal(m_font.pixelSize()) : m_font.pointSizeF();
}

// Rounds to a whole pixel of at least 1: 12.6 becomes 13, and 0.3 becomes 1.
void DrawingSurface::setFontSize(qreal points)
{
    // On screen one point is one device-independent pixel.
    m_font.setPixelSize(qMax(1, qRound(points)));
}

void DrawingSurface::fillRectangle(int x, int y, int width, int height)
{
    if (!m_painter || width <= 0 || height <= 0)
        return;
    m_painter->fillRect(QRect(x, y, width, height), m_color);
}

void DrawingSurface::drawLine(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return;
    // Saved and restored so the unsmoothed width-0 pen, one device pixel wide, does not stay on
    // the caller's painter.
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(QPen(m_color, 0));
    m_painter->drawLine(QPoint(x1, y1), QPoint(x2, y2));
    m_painter->restore();
}
