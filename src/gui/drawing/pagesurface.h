// What page composition draws on: a stack of sheets measured in points, with
// y growing downwards from the top-left corner of the printable area.
//
// The surface keeps a current font, pen width and colour that the drawing
// operations use. A text's y is its baseline; a picture's y is its top edge.
#pragma once

#include <QColor>
#include <QString>

#include <limits>

struct Picture;
class VectorPicture;

class PageSurface
{
public:
    // lastPage() when the user chose no end to the range.
    static constexpr int kNoLastPage = std::numeric_limits<int>::max();
    // The name that stands for the platform's own user-interface font.
    static inline const QString kSystemFont = QStringLiteral("System");

    virtual ~PageSurface() = default;

    // The printable area, in points.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // The range of pages to print, counted from 1.
    virtual int firstPage() const = 0;
    virtual int lastPage() const = 0;

    virtual void setFontName(const QString &name) = 0;
    virtual void setFontSize(float points) = 0;
    virtual void setPenWidth(double points) = 0;
    virtual void setColor(const QColor &color) = 0;

    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // Both kinds of picture are drawn at their natural size.
    virtual void drawPicture(const Picture &picture, double x, double y) = 0;
    virtual void drawPicture(const VectorPicture &picture, double x, double y) = 0;
    // With a `fitWidth` above 0, a wider text is shortened with an ellipsis
    // to fit that width: at its end, or in its middle (`elide`).
    virtual void drawText(const QString &text, double x, double y, double fitWidth = 0,
                          Qt::TextElideMode elide = Qt::ElideRight) = 0;
    // The width of `text` in the current font, in points.
    virtual double textWidth(const QString &text) const = 0;

    // Throws away everything drawn on the current sheet, which is then used
    // again as if new.
    virtual void erasePage() = 0;
    virtual void nextPage() = 0;
};
