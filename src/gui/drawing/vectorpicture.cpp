/*
 * Loads an SVG into a renderer that all copies share, keeping the name and default size. It paints
 * the artwork at that size from the given top-left corner.
 */
#include "drawing/vectorpicture.h"

#include <QPainter>
#include <QSvgRenderer>

VectorPicture VectorPicture::load(const QString &path, const QString &name)
{
    auto renderer = std::make_shared<QSvgRenderer>(path);
    VectorPicture picture;
    if (!renderer->isValid())
        return picture;
    picture.m_renderer = std::move(renderer);
    picture.m_name = name;
    picture.m_size = QSizeF(picture.m_renderer->defaultSize());
    return picture;
}

void VectorPicture::paint(QPainter &painter, const QPointF &topLeft) const
{
    if (m_renderer)
        m_renderer->render(&painter, QRectF(topLeft, m_size));
}
