// The room a printed name has before the date, down to none: on a sheet so
// narrow that the date column comes close to the name, the name is shortened
// to what fits, and once nothing fits it is left out rather than printed over
// the date. Written to a PDF and read back with poppler.
#include "drawing/pagesurface.h"
#include "drawing/pointfont.h"
#include "pdftext.h"
#include "printedpages.h"
#include "testdir.h"

#include <QPageSize>
#include <QTest>

#include <cmath>

namespace {

constexpr double kNameX = 41; // a row at depth 1
constexpr double kGap = 5;    // the least room between a name and its date
constexpr QChar kEllipsis(0x2026);
const QString kName = QStringLiteral("mmmmmmmmmmmmmmmmmmmm.txt");

// The width of a sheet on which a name at depth 1 has `room` points before
// the date's gap: the date column stands at trunc(W - 250).
double sheetWidthFor(double room)
{
    return std::ceil(kNameX + kGap + room) + 250;
}

PdfText printed(TestDir &dir, double width)
{
    return printedPages(dir.item(QStringLiteral("Job")), QPageSize(QSizeF(width, 842), QPageSize::Point),
                        dir.filePath(QStringLiteral("pages.pdf")));
}

} // namespace

class TestNarrowPages : public QObject
{
    Q_OBJECT

private slots:
    void nameRoomDownToNone_data();
    void nameRoomDownToNone();
};

void TestNarrowPages::nameRoomDownToNone_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("shown"); // "whole", "shortened" or "none"
    QTest::addColumn<QString>("noticed");

    const PointFont font(PageSurface::kSystemFont, 9);
    const double ellipsis = font.width(QString(kEllipsis));
    const double oneMore = font.width(QStringLiteral("m"));
    QTest::newRow("A4") << 595.0 << "whole" << "a name cut that had room";
    QTest::newRow("room for the whole name") << sheetWidthFor(font.width(kName)) << "whole"
                                             << "a name cut that had room";
    QTest::newRow("one point short of the whole name") << sheetWidthFor(font.width(kName)) - 1 << "shortened"
                                                       << "a name run into the date";
    QTest::newRow("room for the ellipsis and one character")
        << sheetWidthFor(ellipsis + oneMore) << "shortened" << "a name run into the date, or nothing of it left";
    QTest::newRow("room for the ellipsis only") << sheetWidthFor(ellipsis) << "shortened"
                                                << "a name run into the date";
    QTest::newRow("less room than the ellipsis") << sheetWidthFor(ellipsis) - 2 << "none" << "a name over the date";
    QTest::newRow("room of one point") << sheetWidthFor(1) << "none" << "a name over the date";
    QTest::newRow("no room") << sheetWidthFor(0) << "none" << "a name over the date";
    QTest::newRow("the date left of the name") << sheetWidthFor(-10) << "none" << "a name over the date";
}

void TestNarrowPages::nameRoomDownToNone()
{
    QFETCH(double, width);
    QFETCH(QString, shown);
    QFETCH(QString, noticed);

    TestDir dir;
    dir.makeFile(QStringLiteral("Job/") + kName, "x");
    const PdfText pdf = printed(dir, width);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    const double dateX = double(qint64(width - 250));

    // The date stands where it always does, whole, with nothing run into it.
    QList<PdfWord> dates;
    QList<PdfWord> names;
    for (const PdfWord &w : pdf.words()) {
        if (w.yMin < 60) // the header: title and headings
            continue;
        if (w.text.contains(QLatin1Char('/')) && w.yMax < 800)
            dates << w;
        else if (w.text.startsWith(QLatin1Char('m')) || w.text.contains(kEllipsis))
            names << w;
    }
    QVERIFY2(dates.size() == 1, qPrintable(noticed));
    QVERIFY2(qAbs(dates.first().xMin - dateX) < 0.05,
             qPrintable(noticed + QStringLiteral(": the date at %1, not %2 (%3)")
                                      .arg(dates.first().xMin)
                                      .arg(dateX)
                                      .arg(dates.first().text)));
    QVERIFY2(!dates.first().text.contains(kEllipsis) && !dates.first().text.contains(QLatin1Char('m')),
             qPrintable(noticed + QStringLiteral(": ") + dates.first().text));

    if (shown == QLatin1String("none")) {
        QVERIFY2(names.isEmpty(), qPrintable(noticed + QStringLiteral(": ") + names.value(0).text));
        return;
    }
    QVERIFY2(names.size() == 1, qPrintable(noticed));
    const PdfWord &name = names.first();
    QVERIFY2(qAbs(name.xMin - kNameX) < 0.05, qPrintable(QString::number(name.xMin)));
    QVERIFY2(name.xMax <= dateX - kGap + 0.05,
             qPrintable(noticed + QStringLiteral(": %1 ends at %2").arg(name.text).arg(name.xMax)));
    if (shown == QLatin1String("whole"))
        QCOMPARE(name.text, kName);
    else
        QVERIFY2(name.text.contains(kEllipsis) && name.text.size() < kName.size(), qPrintable(name.text));
}

QTEST_MAIN(TestNarrowPages)
#include "tst_narrowpages.moc"
