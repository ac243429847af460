// Reads back a PDF the program wrote: page sizes and the words on each page
// with their boxes in points (y downwards), through poppler's
// `pdftotext -bbox`, a count of the images the file embeds, and a page as
// `pdftoppm` paints it.
#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

struct PdfWord {
    int page = 0; // from 1
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

class PdfText
{
public:
    // Empty, with error() set, when the file cannot be read.
    static PdfText read(const QString &pdfPath);

    const QString &error() const { return m_error; }
    const QList<QSizeF> &pages() const { return m_pages; }
    const QList<PdfWord> &words() const { return m_words; }
    // The words equal to `text`, on `page` when it is above 0.
    QList<PdfWord> find(const QString &text, int page = 0) const;
    QStringList wordsOnPage(int page) const;
    // The words on `page` that begin at or right of `left`, end at or left
    // of `right` plus a hundredth, and whose middle lies between `top` and
    // `bottom`, line by line from the top, each line from the left.
    QList<PdfWord> wordsIn(int page, double left, double right, double top, double bottom) const;
    // Their texts joined by spaces.
    QString textIn(int page, double left, double right, double top, double bottom) const;

    // Image objects in the file (an icon with transparency counts twice:
    // the picture and its mask).
    static int imageObjects(const QString &pdfPath);
    // The text of the file in the order it is drawn, as a viewer selects
    // and copies it (`pdftotext -raw`); empty when it cannot be read.
    static QString textInDrawingOrder(const QString &pdfPath);
    // `page` (from 1) as poppler paints it at `dpi`; null when it cannot.
    static QImage render(const QString &pdfPath, int page, int dpi);

private:
    QString m_error;
    QList<QSizeF> m_pages;
    QList<PdfWord> m_words;
};
