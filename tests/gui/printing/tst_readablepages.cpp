// The printed pages as a reader meets them, written to a PDF and read back
// with poppler: names and the title stay within their room, shortened in the
// middle; every size ends at the same place; and every character reads back,
// searches and copies as the one drawn, ideographs included.
#include "drawing/pagesurface.h"
#include "drawing/pointfont.h"
#include "drawing/printerpagesurface.h"
#include "listing/listingtree.h"
#include "pdftext.h"
#include "printedpages.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "testdir.h"
#include "text/texts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A4 (595.28 points wide), the whole sheet printable, as --pdf writes it.
constexpr double kDateX = 345;     // trunc(W - 250)
constexpr double kSizeX = 420;     // trunc(W - 175)
constexpr double kKindX = 477;     // trunc(W - 118)
constexpr double kRightRule = 580; // trunc(W - 15)
constexpr double kNameX = 41;      // a row at depth 1
constexpr double kTitleX = 47.5;
constexpr QChar kEllipsis(0x2026);

// The pages of `folder` as the window lists it, in a PDF in `dir`.
PdfText printed(TestDir &dir, const QString &folder)
{
    return printedPages(dir.item(folder), QPageSize(QPageSize::A4), dir.filePath(QStringLiteral("pages.pdf")));
}

// The longest name of `c` repeated, with ".txt", that fits the room a name
// at depth 1 has before the date; one more character is too long.
QString longestFittingName(QChar c)
{
    const PointFont font(PageSurface::kSystemFont, 9);
    const double room = kDateX - 5 - kNameX;
    QString name = QStringLiteral(".txt");
    while (font.width(c + name) <= room)
        name.prepend(c);
    return name;
}

// The words that begin with `start`, on page 1.
QList<PdfWord> wordsStarting(const PdfText &pdf, const QString &start)
{
    QList<PdfWord> found;
    for (const PdfWord &w : pdf.words()) {
        if (w.page == 1 && w.text.startsWith(start))
            found << w;
    }
    return found;
}

} // namespace

class TestReadablePages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Texts::setInterfaceLanguage({}); }

    void nameFitsBeforeTheDate_data();
    void nameFitsBeforeTheDate();
    void titleFitsWithinTheRule();
    void sizesEndTogether();
    void charactersReadBackAsDrawn_data();
    void charactersReadBackAsDrawn();
};

void TestReadablePages::nameFitsBeforeTheDate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");

    const QString fitting = longestFittingName(QLatin1Char('m'));
    QTest::newRow("just fits") << fitting << false;
    QTest::newRow("one character more") << QLatin1Char('m') + fitting << true;
    QTest::newRow("200 characters") << QString(196, QLatin1Char('n')) + QStringLiteral(".txt") << true;
}

void TestReadablePages::nameFitsBeforeTheDate()
{
    QFETCH(QString, name);
    QFETCH(bool, shortened);

    TestDir dir;
    dir.makeFile(QStringLiteral("Job/") + name, "x");
    const PdfText pdf = printed(dir, QStringLiteral("Job"));
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));

    const QList<PdfWord> words = wordsStarting(pdf, name.left(3));
    QCOMPARE(words.size(), 1);
    const PdfWord &word = words.first();
    QVERIFY2(qAbs(word.xMin - kNameX) < 0.01, qPrintable(QString::number(word.xMin)));
    QVERIFY2(word.xMax <= kDateX - 5 + 0.01, qPrintable(QString::number(word.xMax)));
    if (shortened) {
        // Its start and its extension both stay, as in the list.
        QCOMPARE(word.text.count(kEllipsis), 1);
        QVERIFY(word.text.endsWith(QStringLiteral(".txt")));
        QVERIFY(word.text.size() < name.size());
    } else {
        QCOMPARE(word.text, name);
    }
    // The date is where it always is, and nothing else is drawn over it.
    const auto date = std::find_if(pdf.words().begin(), pdf.words().end(), [&](const PdfWord &w) {
        return w.page == 1 && qAbs(w.yMax - word.yMax) < 2 && w.xMin >= word.xMax && w.xMin < kDateX + 1;
    });
    QVERIFY(date != pdf.words().end());
    QVERIFY2(qAbs(date->xMin - kDateX) < 0.01, qPrintable(QString::number(date->xMin)));
}

void TestReadablePages::titleFitsWithinTheRule()
{
    TestDir dir;
    const QString title = QStringLiteral("Quarterly") + QString(140, QLatin1Char('q')) + QStringLiteral("Report");
    dir.makeFile(title + QStringLiteral("/a.txt"), "a");
    const PdfText pdf = printed(dir, title);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));

    const QList<PdfWord> words = wordsStarting(pdf, QStringLiteral("Quarterly"));
    QCOMPARE(words.size(), 1);
    QVERIFY2(qAbs(words.first().xMin - kTitleX) < 0.01, qPrintable(QString::number(words.first().xMin)));
    QVERIFY2(words.first().xMax <= kRightRule + 0.01, qPrintable(QString::number(words.first().xMax)));
    QVERIFY(words.first().text.contains(kEllipsis));
    QVERIFY(words.first().text.endsWith(QStringLiteral("Report")));

    // A title that fits is left whole.
    TestDir other;
    other.makeFile(QStringLiteral("Short Title/a.txt"), "a");
    const PdfText whole = printed(other, QStringLiteral("Short Title"));
    QCOMPARE(whole.find(QStringLiteral("Title"), 1).size(), 1);
    QVERIFY(!PdfText::textInDrawingOrder(other.filePath(QStringLiteral("pages.pdf"))).contains(kEllipsis));
}

void TestReadablePages::sizesEndTogether()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("Job/a-empty"), 0);
    dir.makeFileOfSize(QStringLiteral("Job/b-small"), 4100);
    dir.makeFileOfSize(QStringLiteral("Job/c-large"), 1200000);
    dir.makeFile(QStringLiteral("Job/d-folder/x"), "x");
    const PdfText pdf = printed(dir, QStringLiteral("Job"));
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));

    // The size column's words, by the row they stand on.
    auto sizeWords = [&](const QString &name) {
        const PdfWord row = pdf.find(name, 1).value(0);
        QStringList texts;
        double right = 0;
        for (const PdfWord &w : pdf.words()) {
            if (w.page == 1 && qAbs(w.yMax - row.yMax) < 2 && w.xMin > kSizeX && w.xMin < kKindX - 0.5) {
                texts << w.text;
                right = qMax(right, w.xMax);
            }
        }
        return std::make_pair(texts.join(QLatin1Char(' ')), right);
    };
    const auto empty = sizeWords(QStringLiteral("a-empty"));
    const auto small = sizeWords(QStringLiteral("b-small"));
    const auto large = sizeWords(QStringLiteral("c-large"));
    const auto folder = sizeWords(QStringLiteral("d-folder"));
    QCOMPARE(empty.first, QStringLiteral("0 KB"));
    QCOMPARE(small.first, QStringLiteral("4.1 KB"));
    QCOMPARE(large.first, QStringLiteral("1.2 MB"));
    QCOMPARE(folder.first, QStringLiteral("--"));
    const QString rights = QStringLiteral("%1 %2 %3 %4").arg(empty.second).arg(small.second).arg(large.second).arg(folder.second);
    QVERIFY2(qAbs(empty.second - small.second) <= 0.2, qPrintable(rights));
    QVERIFY2(qAbs(small.second - large.second) <= 0.2, qPrintable(rights));
    // A folder's "--" keeps its 5 points to the left.
    QVERIFY2(qAbs(large.second - 5 - folder.second) <= 0.2, qPrintable(rights));
}

void TestReadablePages::charactersReadBackAsDrawn_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("words"); // as pdftotext reads them back

    // Each of these ideographs has a Kangxi radical that looks the same.
    QTest::newRow("Japanese") << "ja" << QStringList{QStringLiteral("日本語のファイル名.txt")}
                              << QStringList{QStringLiteral("日本語のファイル名.txt"), QStringLiteral("変更日"),
                                             QStringLiteral("名前")};
    QTest::newRow("ideographs shared with Chinese")
        << "en" << QStringList{QStringLiteral("日 月 水 金"), QStringLiteral("人口")}
        << QStringList{QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("水"), QStringLiteral("金"),
                       QStringLiteral("人口")};
    QTest::newRow("Latin") << "en" << QStringList{QStringLiteral("Résumé Überblick.txt")}
                           << QStringList{QStringLiteral("Résumé"), QStringLiteral("Überblick.txt"),
                                          QStringLiteral("Modified")};
}

void TestReadablePages::charactersReadBackAsDrawn()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QFETCH(QStringList, words);

    Texts::setInterfaceLanguage(language);
    TestDir dir;
    for (const QString &name : names)
        dir.makeFile(QStringLiteral("Job/") + name, "x");
    const PdfText pdf = printed(dir, QStringLiteral("Job"));
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    for (const QString &word : words)
        QVERIFY2(pdf.find(word, 1).size() == 1, qPrintable(word + QStringLiteral(" in ") + pdf.wordsOnPage(1).join(u' ')));
    const QString text = PdfText::textInDrawingOrder(dir.filePath(QStringLiteral("pages.pdf")));
    const bool radicals = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF; });
    QVERIFY2(!radicals, qPrintable(text));
}

QTEST_MAIN(TestReadablePages)
#include "tst_readablepages.moc"
