// A page surface that keeps every operation, for tests to read back: where
// each text, line and picture went, in which font size and colour, and where
// sheets were erased and begun.
#pragma once

#include "drawing/pagesurface.h"
#include "drawing/picture.h"
#include "drawing/pointfont.h"
#include "drawing/vectorpicture.h"

#include <QColor>
#include <QList>
#include <QString>

class RecordingPageSurface : public PageSurface
{
public:
    struct Op {
        enum Kind { FontName, FontSize, PenWidth, Color, Line, Icon, Vector, Text, Erase, NextPage };
        Op(Kind k = Text, const QString &t = {})
            : kind(k)
            , text(t)
        {
        }
        Kind kind;
        QString text;  // the text as given, the font name or the picture's name
        QString shown; // the text as fitted into fitWidth
        double x = 0;
        double y = 0;
        double x2 = 0;
        double y2 = 0;
        double fitWidth = 0;
        double size = 0; // the font size in force, or the width of a picture
        QColor color;    // the colour in force
    };

    RecordingPageSurface(double width, double height, int firstPage = 1, int lastPage = kNoLastPage)
        : m_width(width)
        , m_height(height)
        , m_firstPage(firstPage)
        , m_lastPage(lastPage)
    {
    }

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    int firstPage() const override { return m_firstPage; }
    int lastPage() const override { return m_lastPage; }

    void setFontName(const QString &name) override
    {
        m_fontName = name;
        add({Op::FontName, name});
    }
    void setFontSize(float points) override
    {
        m_fontSize = points;
        Op op{Op::FontSize};
        op.size = points;
        add(op);
    }
    void setPenWidth(double points) override
    {
        Op op{Op::PenWidth};
        op.size = points;
        add(op);
    }
    void setColor(const QColor &color) override
    {
        m_color = color;
        add({Op::Color});
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        Op op{Op::Line};
        op.x = x1;
        op.y = y1;
        op.x2 = x2;
        op.y2 = y2;
        add(op);
    }
    void drawPicture(const Picture &picture, double x, double y) override
    {
        Op op{Op::Icon};
        op.x = x;
        op.y = y;
        op.size = picture.pointSize;
        add(op);
    }
    void drawPicture(const VectorPicture &picture, double x, double y) override
    {
        Op op{Op::Vector, picture.name()};
        op.x = x;
        op.y = y;
        op.size = picture.size().width();
        add(op);
    }
    void drawText(const QString &text, double x, double y, double fitWidth = 0,
                  Qt::TextElideMode elide = Qt::ElideRight) override
    {
        Op op{Op::Text, text};
        op.shown = fitWidth > 0 ? font().elided(text, fitWidth, elide) : text;
        op.x = x;
        op.y = y;
        op.fitWidth = fitWidth;
        add(op);
    }
    double textWidth(const QString &text) const override { return font().width(text); }
    void erasePage() override { add({Op::Erase}); }
    void nextPage() override { add({Op::NextPage}); }

    QList<Op> ops;

    // What would come out on paper: one list per sheet, split where a new
    // page begins, with what an erase threw away left out.
    QList<QList<Op>> sheets() const
    {
        QList<QList<Op>> result{{}};
        for (const Op &op : ops) {
            if (op.kind == Op::NextPage)
                result.append(QList<Op>());
            else if (op.kind == Op::Erase)
                result.last().clear();
            else
                result.last().append(op);
        }
        if (result.last().isEmpty() || !hasDrawing(result.last()))
            result.removeLast();
        return result;
    }

    static QList<Op> ofKind(const QList<Op> &list, Op::Kind kind)
    {
        QList<Op> result;
        for (const Op &op : list) {
            if (op.kind == kind)
                result << op;
        }
        return result;
    }
    QList<Op> ofKind(Op::Kind kind) const { return ofKind(ops, kind); }

    // The first text op that draws `text`, or a null op (empty text).
    static Op textOp(const QList<Op> &list, const QString &text)
    {
        for (const Op &op : list) {
            if (op.kind == Op::Text && op.text == text)
                return op;
        }
        return {};
    }

private:
    static bool hasDrawing(const QList<Op> &list)
    {
        for (const Op &op : list) {
            if (op.kind == Op::Line || op.kind == Op::Icon || op.kind == Op::Vector || op.kind == Op::Text)
                return true;
        }
        return false;
    }
    PointFont font() const { return PointFont(m_fontName, m_fontSize); }
    void add(Op op)
    {
        if (op.kind == Op::Text)
            op.size = m_fontSize;
        op.color = m_color;
        ops << op;
    }

    double m_width;
    double m_height;
    int m_firstPage;
    int m_lastPage;
    QString m_fontName = kSystemFont;
    float m_fontSize = 12;
    QColor m_color = Qt::black;
};
