/*
 * Measures and draws text in points by working with a font 100 times larger in pixels and scaling
 * the results back. This way metrics keep fractional precision, whatever the device's resolution.
 */
#include "platform/pointfont.h"

#include "platform/pagesurface.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTransform>

namespace {

constexpr double kMagnification = 100;

QFont magnified(const QString &name, double points)
{
    QFont f = name == PageSurface::kSystemFont ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(name);
    // A pixel size does not depend on any device's resolution.
    f.setPixelSize(qMax(1, qRound(points * kMagnification)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

PointFont::PointFont(const QString &name, double points)
    : m_name(name)
    , m_points(points)
    , m_font(magnified(name, points))
    , m_metrics(m_font)
{
}

double PointFont::width(const QString &text) const
{
    // For example, an advance of 3450 pixels reads as 34.5 points.
    return m_metrics.horizontalAdvance(text) / kMagnification;
}

QString PointFont::elided(const QString &text, double width) const
{
    // The width limit is scaled up in the same way.
    return m_metrics.elidedText(text, Qt::ElideRight, width * kMagnification);
}

void PointFont::draw(QPainter &painter, const QTransform &points, const QPointF &at, const QString &text) const
{
    // Set outright rather than saved and restored: a page draws thousands
    // of texts.
    painter.setWorldTransform(QTransform(1 / kMagnification, 0, 0, 1 / kMagnification, at.x(), at.y()) * points);
    painter.setFont(m_font);
    painter.drawText(QPointF(0, 0), text);
}
