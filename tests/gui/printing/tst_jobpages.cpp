// The pages of a job sheet and the kinds on every printed page, written to a
// PDF and read back with poppler: each creator label whole and inside the
// Kind column on every paper, dates clear of the sizes, and the job sheet's
// first sheet, running header and "page n of N" footers. CTest runs this
// program twice, the second time with the Japanese face first (FC_LANG=ja),
// whose figures and letters are wider.
#include "drawing/pagesurface.h"
#include "drawing/printerpagesurface.h"
#include "listing/listingtree.h"
#include "pdftext.h"
#include "printing/jobsheetcomposer.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "recordingpagesurface.h"
#include "testdir.h"
#include "text/localized.h"
#include "text/texts.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRawFont>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr QChar kEllipsis(0x2026);

// A listing whose rows carry the kinds given instead of those read.
class LabelledListing : public TreeListing
{
public:
    LabelledListing(const ListingTree &tree, const QStringList &kinds)
        : TreeListing(tree)
        , m_kinds(kinds)
    {
    }
    PrintedRow row(int index) const override
    {
        PrintedRow row = TreeListing::row(index);
        if (index < m_kinds.size())
            row.kind = m_kinds[index];
        return row;
    }

private:
    QStringList m_kinds;
};

// Where the columns stand on a sheet `width` points wide, all of it
// printable, as --pdf lays it out.
struct Columns {
    explicit Columns(double width)
        : date(qint64(width - 250))
        , size(qint64(width - 175))
        , kind(qint64(width - 118))
        , rightEdge(qint64(width - 15))
    {
    }
    double date;
    double size;
    double kind;
    double rightEdge;
};

// The baseline of row `index` on its page, and the band of the sheet that
// row owns: the 14 points of its line.
double baseline(int index)
{
    return 73 + 14 * index;
}

QString squeezed(QString text)
{
    return text.remove(QLatin1Char(' '));
}

PdfText writePdf(const QString &path, QPageSize::PageSizeId paper, bool landscape,
                 const std::function<void(PageSurface &)> &compose)
{
    {
        QPdfWriter writer(path);
        writer.setPageLayout(QPageLayout(QPageSize(paper), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF()));
        PrinterPageSurface surface(writer, 1, PageSurface::kNoLastPage);
        compose(surface);
        if (!surface.finish())
            return {};
    }
    return PdfText::read(path);
}

// `rows` files in "Job", listed as a drop lists them.
std::unique_ptr<ListingTree> job(TestDir &dir, int rows)
{
    for (int i = 0; i < rows; ++i)
        dir.makeFile(QStringLiteral("Job/f%1.txt").arg(i, 3, 10, QLatin1Char('0')), "x");
    return TreeListing::listDropped(dir.item(QStringLiteral("Job")), false, {});
}

void addPapers()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("language");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ja")}) {
        for (const auto &[name, paper] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}}) {
            for (const bool landscape : {false, true}) {
                QTest::addRow("%s %s %s", name, landscape ? "landscape" : "portrait", qPrintable(language))
                    << int(paper) << landscape << language;
            }
        }
    }
}

// The words of a page's footer, from below its rule.
QString footer(const PdfText &pdf, int page)
{
    const QSizeF sheet = pdf.pages().value(page - 1);
    return pdf.textIn(page, 0, sheet.width(), sheet.height() - 14, sheet.height());
}

JobSheetComposer::Facts facts(const QString &path, const QList<ListingExport::VersionCount> &versions)
{
    JobSheetComposer::Facts f;
    f.path = path;
    f.printedAt = QStringLiteral("2026/12/14 10:53");
    f.userName = QStringLiteral("Test User (tester)");
    f.totals.files = 4321;
    f.totals.folders = 56;
    f.totals.bytes = 1234567;
    f.totals.rowsLeftOut = 7;
    f.totals.versions = versions;
    return f;
}

} // namespace

class TestJobPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { Texts::setInterfaceLanguage({}); }

    void kindsWholeInTheirColumn_data() { addPapers(); }
    void kindsWholeInTheirColumn();
    void datesKeepClearOfSizes_data() { addPapers(); }
    void datesKeepClearOfSizes();
    void jobSheetReadsBack_data() { addPapers(); }
    void jobSheetReadsBack();
    void versionTableGoesOnOverSheets();
    void jobSheetKeepsToTheRange_data();
    void jobSheetKeepsToTheRange();
};

void TestJobPages::initTestCase()
{
    // The run with the Japanese face is one only if the system font is then
    // a Japanese one.
    if (qgetenv("FC_LANG") == "ja") {
        const QRawFont font = QRawFont::fromFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        QVERIFY2(font.supportsCharacter(QChar(0x65E5)), qPrintable(font.familyName()));
    }
}

void TestJobPages::kindsWholeInTheirColumn()
{
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(QString, language);
    Texts::setInterfaceLanguage(language);

    // The longest labels of each kind of document, as the Kind column writes
    // them in the interface's language.
    const auto from = [](const char *type, const char *creator) {
        return Localized::kCreatedWith().arg(QLatin1String(type), QLatin1String(creator));
    };
    const QStringList whole = {
        from("PSD", "Photoshop 2024 (25.0)"),        from("PDF", "InDesign 2024 (19.0)"),
        from("TIFF", "Photoshop CC 2019 (20.0)"),    from("EPS", "Illustrator 2024 (28.0)"),
        from("IDML", "InDesign CC 2019 (14.0)"),     from("JPEG", "Photoshop CC 2015.5 (17.0)"),
        from("PNG", "Illustrator CC 2019 (23.0)"),   QStringLiteral("InDesign CC 2019 (14.0)"),
        QStringLiteral("Illustrator CC 2019 (23.0)"), QStringLiteral("Illustrator 10/CS/CS2 (12.0)"),
        QStringLiteral("Plain text document"),
    };
    // A creator text of 48 characters, the most a reader keeps: whole where
    // two lines hold it, otherwise shortened in the middle.
    const QString longest = from("PDF", "Microsoft Word for Microsoft 365 (16.0.17328.20)");
    QCOMPARE(longest.size() - from("PDF", "").size(), 48);

    TestDir dir;
    const std::unique_ptr<ListingTree> tree = job(dir, int(whole.size()) + 1);
    QVERIFY(tree);
    const LabelledListing listing(*tree, whole + QStringList{longest});
    const PdfText pdf = writePdf(dir.filePath(QStringLiteral("kinds.pdf")), QPageSize::PageSizeId(paper), landscape,
                                 [&](PageSurface &s) { PageComposer(s, listing).run(); });
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    const Columns at(pdf.pages().first().width());
    const double sheetWidth = pdf.pages().first().width();

    for (int i = 0; i <= whole.size(); ++i) {
        const double y = baseline(i);
        const QString inColumn = pdf.textIn(1, at.kind, at.rightEdge, y - 10.5, y + 3.5);
        // Nothing of it beyond the column, on the page or off it.
        QCOMPARE(pdf.textIn(1, at.kind, sheetWidth + 100, y - 10.5, y + 3.5), inColumn);
        if (i < whole.size()) {
            QCOMPARE(squeezed(inColumn), squeezed(whole[i]));
        } else if (inColumn.contains(kEllipsis)) {
            // Its start and its end stay.
            QVERIFY2(inColumn.startsWith(longest.left(8)) && inColumn.endsWith(longest.right(3)), qPrintable(inColumn));
        } else {
            QCOMPARE(squeezed(inColumn), squeezed(longest));
        }
    }
}

void TestJobPages::datesKeepClearOfSizes()
{
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(QString, language);
    Texts::setInterfaceLanguage(language);

    TestDir dir;
    // The widest sizes: three figures, a point, one more and the unit.
    for (const auto &[name, bytes] : {std::pair{"a", 999900}, std::pair{"b", 460300}, std::pair{"c", 1200000}})
        dir.makeFileOfSize(QStringLiteral("Job/%1.txt").arg(QLatin1String(name)), bytes);
    dir.makeFile(QStringLiteral("Job/d/x.txt"), "x");
    for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("d")})
        dir.setModified(QStringLiteral("Job/") + name, QDateTime(QDate(2024, 12, 28), QTime(20, 58)));
    const std::unique_ptr<ListingTree> tree = TreeListing::listDropped(dir.item(QStringLiteral("Job")), false, {});
    QVERIFY(tree);
    const TreeListing listing(*tree);
    const PdfText pdf = writePdf(dir.filePath(QStringLiteral("dates.pdf")), QPageSize::PageSizeId(paper), landscape,
                                 [&](PageSurface &s) { PageComposer(s, listing).run(); });
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    const Columns at(pdf.pages().first().width());

    double dateWidth = 0;
    for (int i = 0; i < 4; ++i) {
        const double y = baseline(i);
        const QList<PdfWord> words = pdf.wordsIn(1, at.date, at.size + 52, y - 10.5, y + 3.5);
        QVERIFY(words.size() >= 2);
        // Every date at the same size, whatever its size's width.
        if (i == 0)
            dateWidth = words[1].xMax - words[0].xMin;
        QVERIFY2(qAbs(words[1].xMax - words[0].xMin - dateWidth) < 0.05, qPrintable(QString::number(dateWidth)));
        QStringList texts;
        for (const PdfWord &w : words)
            texts << w.text;
        // Date and time, then the size and its unit: the time never runs
        // into the size.
        QCOMPARE(texts.size(), i == 3 ? 3 : 4);
        QCOMPARE(texts.mid(0, 2), (QStringList{QStringLiteral("2024/12/28"), QStringLiteral("20:58")}));
        QVERIFY2(qAbs(words[0].xMin - at.date) < 0.01, qPrintable(QString::number(words[0].xMin)));
        QVERIFY2(words[2].xMin - words[1].xMax >= 3, qPrintable(texts.join(u'|') + QStringLiteral(" gap ")
                                                                  + QString::number(words[2].xMin - words[1].xMax)));
    }
}

void TestJobPages::jobSheetReadsBack()
{
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(QString, language);
    Texts::setInterfaceLanguage(language);

    TestDir dir;
    const std::unique_ptr<ListingTree> tree = job(dir, 120);
    QVERIFY(tree);
    const TreeListing listing(*tree);
    const QList<ListingExport::VersionCount> versions = {
        {QStringLiteral("Illustrator 2024 (28.0)"), QStringLiteral("Illustrator"), QStringLiteral("28.0"), 3},
        {QStringLiteral("InDesign 2024 (19.0)"), QStringLiteral("InDesign"), QStringLiteral("19.0"), 12},
        {Localized::kCreatedWith().arg(QStringLiteral("PDF"), QStringLiteral("InDesign 2024 (19.0)")),
         QStringLiteral("PDF"), QStringLiteral("InDesign 2024 (19.0)"), 1234},
    };
    const JobSheetComposer::Facts sheet = facts(dir.filePath(QStringLiteral("Job")), versions);
    PageComposer::Result result;
    const PdfText pdf = writePdf(dir.filePath(QStringLiteral("sheet.pdf")), QPageSize::PageSizeId(paper), landscape,
                                 [&](PageSurface &s) { result = JobSheetComposer(s, listing, sheet).run(); });
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    const QSizeF page = pdf.pages().first();
    const Columns at(page.width());
    const int listingPages = PageComposer::pageCount(page.height(), 120);
    QVERIFY(listingPages >= 2);
    QCOMPARE(pdf.pages().size(), 1 + listingPages);
    QCOMPARE(result.pages, 1 + listingPages);

    // The first sheet: path, date, user and totals, each on its line.
    const QString first = squeezed(pdf.textIn(1, 0, page.width(), 0, page.height()));
    for (const QString &text : {Localized::kJobSheet(), Localized::kSheetFolder() + sheet.path,
                                Localized::kSheetPrinted() + sheet.printedAt,
                                Localized::kSheetPrintedBy() + sheet.userName, Localized::kSheetFiles() + "4,321",
                                Localized::kSheetFolders() + "56",
                                Localized::kSheetTotalSize() + Localized::kSheetBytes().arg("1,234,567", "1.2 MB"),
                                Localized::kSheetRowsLeftOut() + "7"})
        QVERIFY2(first.contains(squeezed(text)), qPrintable(text + QStringLiteral(" in ") + first));
    // The table: one line per version, its count ending at the right edge
    // as the heading's does.
    const QList<PdfWord> heading = pdf.find(Localized::kSheetCount(), 1);
    QCOMPARE(heading.size(), 1);
    QVERIFY2(qAbs(heading.first().xMax - at.rightEdge) < 0.05, qPrintable(QString::number(heading.first().xMax)));
    double lastLine = heading.first().yMax;
    for (const ListingExport::VersionCount &v : versions) {
        const QString count = QLocale(QLocale::English).toString(v.count);
        const QList<PdfWord> found = pdf.find(count, 1);
        QCOMPARE(found.size(), 1);
        const PdfWord &w = found.first();
        QVERIFY2(qAbs(w.xMax - at.rightEdge) < 0.05, qPrintable(count + QStringLiteral(" ends at ")
                                                                  + QString::number(w.xMax)));
        QCOMPARE(squeezed(pdf.textIn(1, 0, page.width(), w.yMin, w.yMax)), squeezed(v.application + v.kind + count));
        // In the order given, which is the summary's.
        QVERIFY(w.yMax > lastLine);
        lastLine = w.yMax;
    }

    // The listing: every page under the folder's path, numbered n of N.
    for (int n = 1; n <= listingPages; ++n) {
        const int sheetPage = n + 1;
        QCOMPARE(pdf.textIn(sheetPage, 47, page.width(), 34, 44), sheet.path);
        QCOMPARE(squeezed(footer(pdf, sheetPage)), squeezed(Localized::kPageOfPages().arg(n).arg(listingPages)));
    }
    QCOMPARE(pdf.find(QStringLiteral("f000.txt"), 2).size(), 1);
    QCOMPARE(pdf.find(QStringLiteral("f119.txt"), 1 + listingPages).size(), 1);
}

void TestJobPages::versionTableGoesOnOverSheets()
{
    TestDir dir;
    const std::unique_ptr<ListingTree> tree = job(dir, 3);
    QVERIFY(tree);
    const TreeListing listing(*tree);
    QList<ListingExport::VersionCount> versions;
    for (int i = 0; i < 90; ++i)
        versions.append({QStringLiteral("PDF from Producer %1").arg(i), QStringLiteral("PDF"), QString(), 1000 + i});
    const JobSheetComposer::Facts sheet = facts(dir.filePath(QStringLiteral("Job")), versions);
    RecordingPageSurface probe(841.89, 595.28);
    const int firstSheets = JobSheetComposer(probe, listing, sheet).firstSheets();
    QVERIFY2(firstSheets > 1, qPrintable(QString::number(firstSheets)));

    const PdfText pdf = writePdf(dir.filePath(QStringLiteral("long.pdf")), QPageSize::A4, true,
                                 [&](PageSurface &s) { JobSheetComposer(s, listing, sheet).run(); });
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pages().size(), firstSheets + 1);
    // Every version once, above the footer of its sheet.
    for (const ListingExport::VersionCount &v : versions) {
        const QList<PdfWord> found = pdf.find(QLocale(QLocale::English).toString(v.count));
        QCOMPARE(found.size(), 1);
        QVERIFY(found.first().page <= firstSheets);
        QVERIFY(found.first().yMax < 595.28 - 15);
    }
    QCOMPARE(squeezed(footer(pdf, firstSheets + 1)), squeezed(Localized::kPageOfPages().arg(1).arg(1)));
}

void TestJobPages::jobSheetKeepsToTheRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("footers"); // per sheet printed; "" for the first sheet

    QTest::newRow("the first sheet alone") << 1 << 1 << QStringList{""};
    QTest::newRow("the listing's first page") << 2 << 2 << QStringList{"page 1 of 3"};
    QTest::newRow("from the listing's second page") << 3 << PageSurface::kNoLastPage
                                                    << QStringList{"page 2 of 3", "page 3 of 3"};
    QTest::newRow("all") << 1 << PageSurface::kNoLastPage << QStringList{"", "page 1 of 3", "page 2 of 3", "page 3 of 3"};
}

void TestJobPages::jobSheetKeepsToTheRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, footers);

    TestDir dir;
    // Three pages of 51 lines on Letter.
    const std::unique_ptr<ListingTree> tree = job(dir, 120);
    QVERIFY(tree);
    const TreeListing listing(*tree);
    RecordingPageSurface surface(612, 792, first, last);
    JobSheetComposer(surface, listing, facts(dir.filePath(QStringLiteral("Job")), {})).run();
    const QList<QList<RecordingPageSurface::Op>> sheets = surface.sheets();
    QCOMPARE(sheets.size(), footers.size());
    for (int i = 0; i < sheets.size(); ++i) {
        QString footerText;
        bool jobSheet = false;
        for (const RecordingPageSurface::Op &op : RecordingPageSurface::ofKind(sheets[i], RecordingPageSurface::Op::Text)) {
            if (op.y > 780)
                footerText = op.text;
            jobSheet = jobSheet || op.text == Localized::kJobSheet();
        }
        QCOMPARE(footerText, footers[i]);
        QCOMPARE(jobSheet, footers[i].isEmpty());
    }
}

QTEST_MAIN(TestJobPages)
#include "tst_jobpages.moc"
