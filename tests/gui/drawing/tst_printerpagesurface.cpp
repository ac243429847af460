// The page surface over a PDF writer and a printer: points whatever the
// resolution, whole sheets only (erased and unfinished ones leave nothing),
// fractional font sizes, fitted texts, pictures as vectors and icons
// embedded once. What reaches the file is read back with poppler.
#include "pdftext.h"
#include "drawing/picture.h"
#include "drawing/pointfont.h"
#include "drawing/printerpagesurface.h"
#include "printing/printpictures.h"
#include "testdir.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QTest>

#include <functional>

namespace {

// Letter paper in points, portrait, 612 by 792; margins given in points shrink the drawing area,
// so 36 on every side leaves 540 by 720.
QPageLayout letter(const QMarginsF &margins = {})
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margins, QPageLayout::Point);
}

// Writes a PDF at `path` by running `draw` on a surface over it; false when
// the surface reported a failure.
bool writePdf(const QString &path, int resolution, const QPageLayout &layout,
              const std::function<void(PrinterPageSurface &)> &draw, bool finish = true)
{
    // The writer's resolution changes only device units; every surface measurement the tests check
    // is still in points.
    QPdfWriter writer(path);
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    // The surface starts at page 1 with no last page, the same range printerRangeAndArea reads
    // from a printer left to print everything.
    PrinterPageSurface surface(writer, 1, PageSurface::kNoLastPage);
    draw(surface);
    // With finish false, finish() is never called and the result is true, so the surface is
    // destroyed mid-page; the "never finished" row relies on this.
    return !finish || surface.finish();
}

// A 12-point picture whose 1x image is 12 by 12 pixels and whose 2x image is 24 by 24, filled
// half-transparent in two different colours.
Picture icon()
{
    Picture p;
    p.pointSize = 12;
    p.rep1x = QImage(12, 12, QImage::Format_ARGB32_Premultiplied);
    p.rep1x.fill(QColor(200, 40, 40, 128));
    p.rep2x = QImage(24, 24, QImage::Format_ARGB32_Premultiplied);
    p.rep2x.fill(QColor(40, 40, 200, 128));
    return p;
}

} // namespace

class TestPrinterPageSurface : public QObject
{
    Q_OBJECT

private slots:
    void pointsWhateverTheResolution_data();
    void pointsWhateverTheResolution();
    void onlyWholeSheetsComeOut_data();
    void onlyWholeSheetsComeOut();
    void nothingDrawnWritesNothing();
    void fittedTextEndsInEllipsis();
    void textsMeasureAsDrawn_data();
    void textsMeasureAsDrawn();
    void rightToLeftNameKeepsItsExtensionRight();
    void textsKeepTheirFontColourAndSheet();
    void picturesStayVectorsAndIconsAreEmbeddedOnce();
    void printerRangeAndArea();

private:
    TestDir dir;
};

void TestPrinterPageSurface::pointsWhateverTheResolution_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("margin");

    // Rows cover the lowest, a common and the highest resolution. The last row adds 36-point
    // margins, which must shift every position by 36 and shrink the area to 540 by 720.
    QTest::newRow("72 dpi, 8.25 points") << 72 << 8.25 << 0.0;
    QTest::newRow("300 dpi, 10.5 points") << 300 << 10.5 << 0.0;
    QTest::newRow("1200 dpi, 8.25 points") << 1200 << 8.25 << 0.0;
    QTest::newRow("1200 dpi, 9 points, margins") << 1200 << 9.0 << 36.0;
}

void TestPrinterPageSurface::pointsWhateverTheResolution()
{
    QFETCH(int, resolution);
    QFETCH(double, fontSize);
    QFETCH(double, margin);

    const QString path = dir.filePath(QStringLiteral("points.pdf"));
    const QString word = QStringLiteral("Measurements");
    double width = 0;
    double height = 0;
    // The margins are symmetric, so one value serves all four sides.
    QVERIFY(writePdf(path, resolution, letter(QMarginsF(margin, margin, margin, margin)), [&](PrinterPageSurface &s) {
        width = s.width();
        height = s.height();
        s.setFontName(PageSurface::kSystemFont);
        s.setFontSize(float(fontSize));
        s.drawText(word, 100, 200);
        // A word at x 0, just above the bottom edge, shows that the surface's origin sits at the
        // margin and not at the sheet's corner.
        s.drawText(QStringLiteral("Corner"), 0, height - 2);
    }));
    // Width and height come from the layout's margins alone. At margin 36 that is 612 - 72 = 540
    // and 792 - 72 = 720, whatever the resolution.
    QCOMPARE(width, 612 - 2 * margin);
    QCOMPARE(height, 792 - 2 * margin);

    const PdfText pdf = PdfText::read(path);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    // The sheet itself keeps the full Letter size; margins only move the drawing inside it.
    QCOMPARE(pdf.pages(), (QList<QSizeF>{QSizeF(612, 792)}));
    const QList<PdfWord> found = pdf.find(word);
    QCOMPARE(found.size(), 1);
    const PdfWord &w = found.first();
    // Surface x 100 lands at margin + 100 on the sheet to within 0.05 points. The baseline, at
    // margin + 200, must fall between the word's top and bottom.
    QVERIFY2(qAbs(w.xMin - (margin + 100)) < 0.05, qPrintable(QString::number(w.xMin)));
    QVERIFY(w.yMin < margin + 200 && w.yMax > margin + 200);
    // The word is exactly as wide as measured at that size: 8.25 is not 8.
    const double expected = PointFont(PageSurface::kSystemFont, fontSize).width(word);
    QVERIFY2(qAbs((w.xMax - w.xMin) - expected) < 0.1,
             qPrintable(QStringLiteral("%1 against %2").arg(w.xMax - w.xMin).arg(expected)));
    // Sizes a quarter point apart must differ by more than 0.3 in width. Otherwise the 0.1
    // tolerance above could not tell a size rounded to a whole point from the one asked for.
    QVERIFY(qAbs(PointFont(PageSurface::kSystemFont, fontSize - 0.25).width(word) - expected) > 0.3);

    const QList<PdfWord> corner = pdf.find(QStringLiteral("Corner"));
    QCOMPARE(corner.size(), 1);
    QVERIFY(qAbs(corner.first().xMin - margin) < 0.05);
}

void TestPrinterPageSurface::onlyWholeSheetsComeOut_data()
{
    // For example, "gone x kept | two" draws "gone", erases it, draws "kept", starts page 2 and
    // draws "two", so two sheets come out: "kept" and "two".
    QTest::addColumn<QString>("script"); // words to draw, "|" a new page, "x" erase, "." stop without finishing
    QTest::addColumn<QStringList>("pages"); // the words of each sheet that comes out

    QTest::newRow("one sheet") << "one" << QStringList{"one"};
    QTest::newRow("two sheets") << "one | two" << QStringList{"one", "two"};
    QTest::newRow("erased sheet") << "gone x kept | two" << QStringList{"kept", "two"};
    QTest::newRow("erased twice") << "a x b x c" << QStringList{"c"};
    QTest::newRow("last sheet erased") << "one | gone x" << QStringList{"one"};
    QTest::newRow("never finished") << "one | two ." << QStringList{"one"};
}

void TestPrinterPageSurface::onlyWholeSheetsComeOut()
{
    QFETCH(QString, script);
    QFETCH(QStringList, pages);

    const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    // A trailing "." is never drawn. It only makes writePdf skip finish().
    const bool finish = !script.endsWith(QLatin1Char('.'));
    QVERIFY(writePdf(
        path, 1200, letter(),
        [&](PrinterPageSurface &s) {
            // Each word goes 20 points lower than the last, starting at 120, so words on one sheet
            // do not overlap.
            double y = 100;
            for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (step == QLatin1String("|"))
                    s.nextPage();
                else if (step == QLatin1String("x"))
                    s.erasePage();
                else if (step != QLatin1String("."))
                    s.drawText(step, 50, y += 20);
            }
        },
        finish));

    const PdfText pdf = PdfText::read(path);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QStringList seen;
    // poppler numbers pages from 1. Each sheet's words are joined with spaces to match one entry
    // of the expected list.
    for (int page = 1; page <= pdf.pages().size(); ++page)
        seen << pdf.wordsOnPage(page).join(QLatin1Char(' '));
    QCOMPARE(seen, pages);
}

// Text is drawn, erased, and then the page is left, so no sheet has any content.
void TestPrinterPageSurface::nothingDrawnWritesNothing()
{
    const QString path = dir.filePath(QStringLiteral("nothing.pdf"));
    QVERIFY(writePdf(path, 1200, letter(), [](PrinterPageSurface &s) {
        s.setFontSize(9);
        s.drawText(QStringLiteral("gone"), 10, 10);
        s.erasePage();
        s.nextPage();
    }));
    // The job never started, so not even an empty document was written.
    QVERIFY(!QFile::exists(path));
}

void TestPrinterPageSurface::fittedTextEndsInEllipsis()
{
    const QString path = dir.filePath(QStringLiteral("fitted.pdf"));
    const QString longText = QStringLiteral("Extraordinarily long description of a kind");
    QVERIFY(writePdf(path, 1200, letter(), [&](PrinterPageSurface &s) {
        s.setFontSize(8.25f);
        // Checks that the text really is wider than the 103 points it must fit, so eliding is
        // required.
        QVERIFY(s.textWidth(longText) > 103);
        // The fourth argument is the width to fit into. "Short" already fits and must come out
        // whole.
        s.drawText(longText, 300, 100, 103);
        s.drawText(QStringLiteral("Short"), 300, 200, 103);
    }));
    const PdfText pdf = PdfText::read(path);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QList<PdfWord> line;
    for (const PdfWord &w : pdf.words()) {
        // Only words above 150 belong to the fitted line at baseline 100; "Short" sits at 200.
        if (w.yMax < 150)
            line << w;
    }
    QVERIFY(!line.isEmpty());
    // The last word read back must end in U+2026, the ellipsis, and the whole line must span no
    // more than 103 points plus 0.05 tolerance.
    QVERIFY2(line.last().text.endsWith(QChar(0x2026)), qPrintable(line.last().text));
    QVERIFY(line.last().xMax - line.first().xMin <= 103.05);
    QCOMPARE(pdf.find(QStringLiteral("Short")).size(), 1);
}

// Simple texts are drawn from the font's glyph table, the rest by Qt's text
// layout: either way a text must be as wide on paper as it measures, and
// read back as the same characters.
void TestPrinterPageSurface::textsMeasureAsDrawn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fitted");

    // Fitted rows are elided to 80 points. The others are drawn whole.
    QTest::newRow("latin") << "Measurements" << false;
    QTest::newRow("letters a font may join") << "Date Modified office" << false;
    QTest::newRow("accented, precomposed") << "Überblick – Ångström café" << false;
    QTest::newRow("combining accent") << "Cafe\u0301 re\u0301sume\u0301" << false;
    // Shown only where a line breaks, which a printed row never does.
    QTest::newRow("soft hyphen") << "Kata\u00ADlog" << false;
    QTest::newRow("japanese") << "報告書 2024年 カタログ" << false;
    QTest::newRow("hebrew") << "שלום עולם" << false;
    QTest::newRow("latin, fitted") << "Extraordinarily long description of a kind" << true;
    QTest::newRow("combining, fitted") << "Extrao\u0301rdinarily lo\u0301ng descri\u0301ption" << true;
    QTest::newRow("japanese, fitted") << "とてもながい説明のあるしょるいのしゅるい" << true;
}

void TestPrinterPageSurface::textsMeasureAsDrawn()
{
    QFETCH(QString, text);
    QFETCH(bool, fitted);
    const double x = 100;
    const double fit = 80;
    const PointFont font(PageSurface::kSystemFont, 8.25);
    // The string the surface should put on paper: the text elided to 80 points when fitted,
    // otherwise the text itself.
    const QString shown = fitted ? font.elided(text, fit) : text;
    if (fitted) {
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < text.size(), qPrintable(shown));
        QVERIFY2(font.width(shown) <= fit + 0.01, qPrintable(QString::number(font.width(shown))));
    } else {
        // Fitting an unfitted text to its own width plus 0.01 must leave it whole. This is what
        // lets the surface draw it unchanged when given no fit.
        QCOMPARE(font.elided(text, font.width(text) + 0.01), text);
    }

    const QString path = dir.filePath(QStringLiteral("measured.pdf"));
    QVERIFY(writePdf(path, 1200, letter(), [&](PrinterPageSurface &s) {
        s.setFontSize(8.25f);
        // The surface measures exactly as PointFont does at the same size, so layout decided from
        // either agrees.
        QCOMPARE(s.textWidth(shown), font.width(shown));
        // The whole text is passed with its fit width, so the surface does the eliding itself.
        s.drawText(text, x, 100, fitted ? fit : 0);
    }));
    const PdfText pdf = PdfText::read(path);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QVERIFY(!pdf.words().isEmpty());
    // The line's extent is the union of every word poppler finds, since scripts without spaces or
    // with combining marks may split into several pieces.
    double left = pdf.words().first().xMin;
    double right = pdf.words().first().xMax;
    QStringList words;
    for (const PdfWord &w : pdf.words()) {
        left = qMin(left, w.xMin);
        right = qMax(right, w.xMax);
        words << w.text;
    }
    // A right-to-left text is not required to start at x, only to have the measured width.
    QVERIFY2(qAbs(left - x) < 0.1 || text.isRightToLeft(), qPrintable(QString::number(left)));
    QVERIFY2(qAbs((right - left) - font.width(shown)) < 0.15,
             qPrintable(QStringLiteral("%1 against %2").arg(right - left).arg(font.width(shown))));
    if (!text.isRightToLeft())
        QCOMPARE(words.join(QLatin1Char(' ')).normalized(QString::NormalizationForm_C),
                 QString(shown).remove(QChar(0x00AD)).normalized(QString::NormalizationForm_C));
}

// The list shows a Hebrew name left to right with its extension at the end;
// the printed row must read the same, not as a right-to-left paragraph.
void TestPrinterPageSurface::rightToLeftNameKeepsItsExtensionRight()
{
    const QString path = dir.filePath(QStringLiteral("direction.pdf"));
    QVERIFY(writePdf(path, 1200, letter(), [](PrinterPageSurface &s) {
        s.setFontSize(9);
        s.drawText(QStringLiteral("שלום.txt"), 100, 100);
    }));
    const PdfText pdf = PdfText::read(path);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    double right = 0;
    double extensionRight = -1;
    for (const PdfWord &w : pdf.words()) {
        right = qMax(right, w.xMax);
        if (w.text.contains(QLatin1String("txt")))
            extensionRight = w.xMax;
    }
    // The word containing "txt" must reach the line's rightmost edge to within 0.05 points, so the
    // extension was drawn last, left to right.
    QVERIFY2(qAbs(extensionRight - right) < 0.05, qPrintable(QStringLiteral("%1 of %2").arg(extensionRight).arg(right)));
}

// Texts drawn one after another in one font and colour go out together;
// each must still come out on its own sheet, at its place, size and colour
// and in its order, beside a text the layout engine draws alone.
void TestPrinterPageSurface::textsKeepTheirFontColourAndSheet()
{
    const QColor grey(0x66, 0x66, 0x66);
    const QString path = dir.filePath(QStringLiteral("runs.pdf"));
    QVERIFY(writePdf(path, 1200, letter(), [&](PrinterPageSurface &s) {
        // Neighbours that differ in colour only, then in size only.
        s.setFontSize(8.25f);
        s.drawText(QStringLiteral("Alpha"), 50, 100);
        s.setColor(grey);
        s.drawText(QStringLiteral("Bravo"), 50, 150);
        s.setColor(Qt::black);
        s.setFontSize(12);
        s.drawText(QStringLiteral("Charlie"), 50, 200);
        s.setFontSize(8.25f);
        s.drawText(QStringLiteral("Delta"), 300, 100);
        // A line drawn between texts, so that texts in the same font and colour are not always
        // neighbours in drawing order.
        s.drawLine(40, 210, 300, 210);
        s.drawText(QStringLiteral("Cafe\u0301"), 50, 250);
        s.nextPage();
        s.drawText(QStringLiteral("Echo"), 50, 100);
    }));
    const PdfText pdf = PdfText::read(path);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    // Page 1 holds five words: Alpha, Bravo, Charlie, Delta and the combining-accent Café.
    QCOMPARE(pdf.wordsOnPage(1).size(), 5);
    QCOMPARE(pdf.wordsOnPage(2), QStringList{QStringLiteral("Echo")});

    const struct {
        const char *text;
        double size;
        double x;
        double baseline;
    } placed[] = {{"Alpha", 8.25, 50, 100}, {"Bravo", 8.25, 50, 150}, {"Charlie", 12, 50, 200},
                  {"Cafe\u0301", 8.25, 50, 250}, {"Delta", 8.25, 300, 100}};
    // Keyed by composed form, so the combining-accent text is found however poppler returns it.
    QHash<QString, PdfWord> found;
    for (const PdfWord &w : pdf.words())
        found.insert(w.text.normalized(QString::NormalizationForm_C), w);
    for (const auto &p : placed) {
        const QString text = QString::fromUtf8(p.text);
        QVERIFY2(found.contains(text.normalized(QString::NormalizationForm_C)), p.text);
        const PdfWord w = found.value(text.normalized(QString::NormalizationForm_C));
        QCOMPARE(w.page, 1);
        // Each word starts at its x to within 0.05 points, and its baseline lies between its top
        // and bottom.
        QVERIFY2(qAbs(w.xMin - p.x) < 0.05 && w.yMin < p.baseline && w.yMax > p.baseline, p.text);
        const double width = PointFont(PageSurface::kSystemFont, p.size).width(text);
        QVERIFY2(qAbs((w.xMax - w.xMin) - width) < 0.15, p.text);
    }

    // Texts are read, selected and copied in the order they were drawn: row
    // by row, not all the texts of one font first.
    const QString inOrder = PdfText::textInDrawingOrder(path).simplified();
    // Delta was drawn at x 300 yet must read fourth, right after Charlie.
    QVERIFY2(inOrder.startsWith(QStringLiteral("Alpha Bravo Charlie Delta Caf")) && inOrder.endsWith(QStringLiteral(" Echo")),
             qPrintable(inOrder));

    // The darkest dot of a word is its colour.
    const int dpi = 288;
    const QImage page = PdfText::render(path, 1, dpi);
    QVERIFY(!page.isNull());
    auto darkest = [&](const PdfWord &w) {
        int least = 255;
        // Scans the word's box in pixels, keeping the lowest grey value. Anti-aliased edges are
        // lighter, so the darkest pixel shows the fill colour.
        for (int y = int(w.yMin * dpi / 72); y < int(w.yMax * dpi / 72); ++y) {
            for (int x = int(w.xMin * dpi / 72); x < int(w.xMax * dpi / 72); ++x)
                least = qMin(least, qGray(page.pixel(x, y)));
        }
        return least;
    };
    const int alpha = darkest(found.value(QStringLiteral("Alpha")));
    const int bravo = darkest(found.value(QStringLiteral("Bravo")));
    // Black text must reach below 0x20. The grey one must be within 0x10 of 0x66, the colour it
    // was given.
    QVERIFY2(alpha < 0x20 && darkest(found.value(QStringLiteral("Delta"))) < 0x20, qPrintable(QString::number(alpha)));
    QVERIFY2(qAbs(bravo - 0x66) < 0x10, qPrintable(QString::number(bravo)));
}

void TestPrinterPageSurface::picturesStayVectorsAndIconsAreEmbeddedOnce()
{
    const QString vectors = dir.filePath(QStringLiteral("vectors.pdf"));
    QVERIFY(writePdf(vectors, 1200, letter(), [](PrinterPageSurface &s) {
        for (const VectorPicture *p : {&PrintPictures::ArrowDown(), &PrintPictures::ArrowLeft(),
                                       &PrintPictures::SortDown(), &PrintPictures::SortUp()}) {
            QVERIFY(!p->isNull());
            s.drawPicture(*p, 20, 20);
        }
    }));
    QVERIFY(QFileInfo(vectors).size() > 0);
    // No image objects at all means the four vector pictures were written as paths, not
    // rasterised.
    QCOMPARE(PdfText::imageObjects(vectors), 0);

    const Picture picture = icon();
    const QString once = dir.filePath(QStringLiteral("once.pdf"));
    QVERIFY(writePdf(once, 1200, letter(), [&](PrinterPageSurface &s) { s.drawPicture(picture, 20, 20); }));
    const QString many = dir.filePath(QStringLiteral("many.pdf"));
    QVERIFY(writePdf(many, 1200, letter(), [&](PrinterPageSurface &s) {
        // The icon is drawn 150 times over three pages. On each page its 50 copies step 14 points,
        // from 20 to 20 + 14 * 49 = 706, inside the 792-point height.
        for (int page = 0; page < 3; ++page) {
            for (int i = 0; i < 50; ++i)
                s.drawPicture(picture, 20, 20 + 14 * i);
            s.nextPage();
        }
    }));
    const int single = PdfText::imageObjects(once);
    QVERIFY(single >= 1);
    // However often the icon is drawn, the file holds exactly as many image objects as a single
    // drawing made.
    QCOMPARE(PdfText::imageObjects(many), single);
}

void TestPrinterPageSurface::printerRangeAndArea()
{
    // The printer writes a PDF file, so no real device is needed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
    // A4 landscape with margins of 20 points left and right and 30 top and bottom.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 30, 20, 30),
                                      QPageLayout::Point));
    {
        PrinterPageSurface all(printer);
        QCOMPARE(all.firstPage(), 1);
        QCOMPARE(all.lastPage(), PageSurface::kNoLastPage);
        const QSizeF sheet = QPageSize(QPageSize::A4).size(QPageSize::Point);
        // In landscape the width comes from the sheet's longer side: about 841.89 - 40. The height
        // comes from its shorter side: about 595.28 - 60.
        QVERIFY(qAbs(all.width() - (sheet.height() - 40)) < 0.01);
        QVERIFY(qAbs(all.height() - (sheet.width() - 60)) < 0.01);
    }
    printer.setPrintRange(QPrinter::PageRange);
    // A page range from 2 to 3 set on the printer becomes the surface's first and last page.
    printer.setFromTo(2, 3);
    PrinterPageSurface range(printer);
    QCOMPARE(range.firstPage(), 2);
    QCOMPARE(range.lastPage(), 3);
}

// QTEST_MAIN creates a GUI application object, which fonts and the printer need.
QTEST_MAIN(TestPrinterPageSurface)
#include "tst_printerpagesurface.moc"
