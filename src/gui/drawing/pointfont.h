// A font sized in points for paper, where one unit is one point.
//
// Font engines round sizes to whole pixels, so a font of 8.25 units would
// come out at 8. The font is therefore made at a hundred times its size and
// drawn scaled down by as much, which keeps every size of two decimals
// exact and measures to a hundredth of a point.
//
// A printed listing is thousands of short texts in a handful of fonts. Texts
// in scripts that need no shaping (Latin, Greek, Cyrillic, kana and CJK
// ideographs, with no combining marks), all of whose characters the font
// itself has, are measured and drawn from a table of glyphs kept per font,
// without the text layout engine. Every other text goes through it. Kerning
// is off on both ways, so a text measures the same whichever way it goes.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QPainter;
class QTransform;

class PointFont
{
public:
    // "System" is the platform's own interface font.
    PointFont(const QString &name, double points);
    ~PointFont();
    PointFont(const PointFont &);
    PointFont &operator=(const PointFont &);

    const QString &name() const { return m_name; }
    double points() const { return m_points; }

    double width(const QString &text) const;
    // `text` shortened with an ellipsis to fit `width`, when wider: at its
    // end (Qt::ElideRight) or in its middle (Qt::ElideMiddle).
    QString elided(const QString &text, double width, Qt::TextElideMode mode = Qt::ElideRight) const;
    // Draws `text` with its baseline at `at`; `points` maps points to the
    // painter's device. The painter's transformation is left changed.
    void draw(QPainter &painter, const QTransform &points, const QPointF &at, const QString &text) const;

    // The glyphs of many texts in this font, each at its own place, drawn in
    // one go: a PDF writes out a good deal for every text drawn, and a page
    // of a listing has hundreds.
    class Run
    {
    public:
        bool isEmpty() const { return m_indexes.isEmpty(); }

    private:
        friend class PointFont;
        QList<quint32> m_indexes;
        QList<QPointF> m_positions;
    };
    // Adds `text`, with its baseline at `at`, to `run`; false, with nothing
    // added, when the text needs the layout engine and is to be drawn alone.
    bool addTo(Run &run, const QPointF &at, const QString &text) const;
    // As draw() for one text.
    void draw(QPainter &painter, const QTransform &points, const Run &run) const;

private:
    class Glyphs;

    QString m_name;
    double m_points;
    QFont m_font;
    QFontMetricsF m_metrics;
    // Shared by copies: the surfaces copy a font into every drawing step.
    std::shared_ptr<Glyphs> m_glyphs;
};
