// One area of the screen that a paint handler draws on: a header cell, a list
// cell or the whole window. Coordinates are points from the area's top-left
// corner; lines and rectangles land on whole pixels, without smoothing, so a
// one-point line is exactly one pixel wide.
#pragma once

#include <QColor>
#include <QFont>

class QPainter;

class DrawingSurface
{
public:
    DrawingSurface(QPainter *painter, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    QColor drawingColor() const { return m_color; }
    void setDrawingColor(const QColor &color) { m_color = color; }

    // The size the surface's text is drawn at, in points.
    qreal fontSize() const;
    void setFontSize(qreal points);
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    void fillRectangle(int x, int y, int width, int height);
    // Both end points are drawn.
    void drawLine(int x1, int y1, int x2, int y2);

private:
    QPainter *m_painter;
    int m_width;
    int m_height;
    QColor m_color = Qt::black;
    QFont m_font;
};
