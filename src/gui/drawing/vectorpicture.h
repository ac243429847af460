// A picture drawn from vector artwork (SVG) at its natural size. On paper it
// stays a set of paths instead of becoming pixels. Copies share one parsed
// document, so a picture is read once however often it is drawn.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

class VectorPicture
{
public:
    VectorPicture() = default;
    // `name` tells the picture apart in records of what was drawn. A file
    // that cannot be read gives a null picture.
    static VectorPicture load(const QString &path, const QString &name);

    bool isNull() const { return !m_renderer; }
    const QString &name() const { return m_name; }
    // The artwork's own width and height, in points.
    QSizeF size() const { return m_size; }

    void paint(QPainter &painter, const QPointF &topLeft) const;

private:
    std::shared_ptr<QSvgRenderer> m_renderer;
    QString m_name;
    QSizeF m_size;
};
