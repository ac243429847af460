/*
 * Builds a reader for the PDFs the program writes. `read` runs `pdftotext -bbox` and walks its XML
 * output, keeping each page's size and each word with its box and page number. The query methods
 * (`find`, `wordsOnPage`, `wordsIn`, `textIn`) then search that word list. The static helpers work
 * on the file directly: a byte count of image objects, one page rendered by `pdftoppm`, and the
 * raw text in drawing order. Every path that runs a tool waits up to 60 seconds and treats a
 * timeout, a crash or a nonzero exit as failure.
 */
#include "pdftext.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>

PdfText PdfText::read(const QString &pdfPath)
{
    PdfText result;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // When this fails the result has its error set and no pages or words.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        result.m_error = QStringLiteral("pdftotext (poppler-utils) failed on %1: %2 %3")
                             .arg(pdfPath, p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()));
        return result;
    }
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            result.m_pages << QSizeF(a.value(QLatin1String("width")).toDouble(),
                                     a.value(QLatin1String("height")).toDouble());
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            // A page element comes before its words, so the number of pages seen so far is this
            // word's page, counted from 1; the second page's words get 2.
            w.page = int(result.m_pages.size());
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            // This reads through the word's end element, so the loop carries on after it.
            w.text = xml.readElementText();
            result.m_words << w;
        }
    }
    // After a parse error, whatever was read before it is kept.
    if (xml.hasError())
        result.m_error = xml.errorString();
    return result;
}

QList<PdfWord> PdfText::find(const QString &text, int page) const
{
    QList<PdfWord> found;
    for (const PdfWord &w : m_words) {
        // A `page` of 0 or below matches words on any page.
        if (w.text == text && (page <= 0 || w.page == page))
            found << w;
    }
    return found;
}

QStringList PdfText::wordsOnPage(int page) const
{
    QStringList texts;
    for (const PdfWord &w : m_words) {
        if (w.page == page)
            texts << w.text;
    }
    return texts;
}

QList<PdfWord> PdfText::wordsIn(int page, double left, double right, double top, double bottom) const
{
    QList<PdfWord> found;
    for (const PdfWord &w : m_words) {
        const double middle = (w.yMin + w.yMax) / 2;
        // The hundredth of a point lets a word whose edge lies right on `left` or `right` pass
        // despite rounding. Testing the vertical middle against the half-open range [top, bottom)
        // puts a word in only one of two bands that share an edge.
        if (w.page == page && w.xMin >= left - 0.01 && w.xMax <= right + 0.01 && middle >= top && middle < bottom)
            found << w;
    }
    std::sort(found.begin(), found.end(), [](const PdfWord &a, const PdfWord &b) {
        // Words whose bottoms differ by at most one point count as one line. For example, yMax
        // 100.4 and 100.9 are one line and are ordered by xMin.
        if (qAbs(a.yMax - b.yMax) > 1)
            return a.yMax < b.yMax;
        return a.xMin < b.xMin;
    });
    return found;
}

QString PdfText::textIn(int page, double left, double right, double top, double bottom) const
{
    QStringList texts;
    for (const PdfWord &w : wordsIn(page, left, right, top, bottom))
        texts << w.text;
    return texts.join(QLatin1Char(' '));
}

int PdfText::imageObjects(const QString &pdfPath)
{
    QFile f(pdfPath);
    // -1 marks an unreadable file, since 0 is a real count.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Object dictionaries stay uncompressed; only their streams are packed.
    return int(f.readAll().count("/Subtype /Image"));
}

QImage PdfText::render(const QString &pdfPath, int page, int dpi)
{
    QProcess p;
    const QString number = QString::number(page);
    // Giving the same number to -f and -l renders only that page. With no output root, the PNG
    // comes out on standard output.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"),
                                         QString::number(dpi), QStringLiteral("-png"), pdfPath});
    // Returns a null image on failure.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

QString PdfText::textInDrawingOrder(const QString &pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // The output is decoded as UTF-8.
    return QString::fromUtf8(p.readAllStandardOutput());
}
