// The page surface over a printer, a print preview or a PDF writer.
//
// Whatever the device's resolution, its painter is mapped so that one unit is
// one point. Each sheet is composed into a buffer of drawing steps and reaches
// the device only when the next page starts or the job is finished, so an
// erased sheet leaves nothing in the output and a job that never draws
// anything never starts: no empty print job, no empty PDF.
//
// Texts drawn one after another in the same font and colour go out as one
// run of glyphs where the fonts draw them from their glyph tables: a PDF
// writes a good deal for every text drawn, and a row is several texts. The
// order of everything on the sheet stays as drawn, which is also the order
// a PDF viewer reads and selects the text in.
#pragma once

#include "drawing/pagesurface.h"
#include "drawing/pointfont.h"

#include <QColor>
#include <QPainter>
#include <QTransform>

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

class PrinterPageSurface : public PageSurface
{
public:
    // The range is the one the print dialog left on the printer; all pages
    // when it left none.
    explicit PrinterPageSurface(QPrinter &printer);
    PrinterPageSurface(QPagedPaintDevice &device, int firstPage, int lastPage);
    // Without finish() the sheet being composed is thrown away; sheets handed
    // over before stay in the job.
    ~PrinterPageSurface() override;

    // Hands the last sheet to the device and ends the job. False when the
    // device could not take it.
    bool finish();
    int pagesPrinted() const { return m_pagesPrinted; }

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    int firstPage() const override { return m_firstPage; }
    int lastPage() const override { return m_lastPage; }

    void setFontName(const QString &name) override;
    void setFontSize(float points) override;
    void setPenWidth(double points) override { m_penWidth = points; }
    void setColor(const QColor &color) override { m_color = color; }

    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPicture(const Picture &picture, double x, double y) override;
    void drawPicture(const VectorPicture &picture, double x, double y) override;
    void drawText(const QString &text, double x, double y, double fitWidth = 0,
                  Qt::TextElideMode elide = Qt::ElideRight) override;
    double textWidth(const QString &text) const override;

    void erasePage() override;
    void nextPage() override { flushPage(); }

private:
    void flushPage();
    // Adds a drawing step; a text drawn after it starts a run of its own.
    void addStep(std::function<void(QPainter &, const QTransform &)> step);
    void useFont();

    QPagedPaintDevice &m_device;
    QPrinter *m_printer = nullptr;
    QPainter m_painter;
    double m_width = 0;
    double m_height = 0;
    int m_firstPage = 1;
    int m_lastPage = kNoLastPage;

    QString m_fontName = kSystemFont;
    float m_fontSize = 12;
    // Every font asked for, made once; entries stay where they are, so the
    // current one and the drawing steps point into the map.
    std::map<std::pair<QString, float>, PointFont> m_fonts;
    const PointFont *m_font = nullptr;
    double m_penWidth = 1;
    QColor m_color = Qt::black;

    // Each step draws onto a painter, given the mapping from points to the
    // device's units.
    std::vector<std::function<void(QPainter &, const QTransform &)>> m_steps;
    struct TextRun {
        const PointFont *font;
        QColor color;
        PointFont::Run glyphs;
    };
    // The sheet's runs, where their steps find them; texts join the last
    // one while nothing else has been drawn after it.
    std::deque<TextRun> m_runs;
    TextRun *m_openRun = nullptr;
    int m_pagesPrinted = 0;
    bool m_finished = false;
    bool m_failed = false;
};
