// quorlex --pdf: its options, the paper, the refusals that leave no file
// behind, and one run of the real executable read back with poppler.
#include "ceilingtrees.h"
// behind, one run of the real executable read back with poppler, and the
// outputs it must write whole or not at all: a full disk, FIFOs, devices,
// standard output and names that are not UTF-8.
#include "fiforeader.h"
#include "pdftext.h"
#include "files/fileitem.h"
#include "drawing/pointfont.h"
#include "drawing/pagesurface.h"
#include "printing/pagecomposer.h"
#include "recordingdialogs.h"
#include "outputtargets.h"
#include "shell/preferences.h"
#include "commandline/commandline.h"
#include "text/localized.h"
#include "text/texts.h"
#include "testdir.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

using CommandLine::Options;

namespace {

// Builds Options in Pdf mode without going through CommandLine::parse, so runPdf can be called
// directly. Both paths are turned into local 8-bit bytes with QFile::encodeName, and every other
// field keeps its default: no paper, portrait, no expandAll, no sheet, no --all.
Options pdfOptions(const QString &folder, const QString &out)
{
    Options options;
    options.mode = Options::Mode::Pdf;
    options.folder = QFile::encodeName(folder);
    options.pdfFile = QFile::encodeName(out);
    return options;
}

// The quorlex executable is looked for one folder above the folder that holds this test binary.
QString quorlex()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
}

// The outcome of one child run. exitCode stays -1 when the child times out or does not exit
// normally, so a comparison with 0, 1 or 2 fails.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts quorlex with the given arguments and waits up to 120 seconds. Standard output and
// standard error are read only after a normal exit; otherwise the default Run comes back with
// empty buffers.
Run runQuorlex(const QStringList &arguments)
{
    QProcess p;
    p.start(quorlex(), arguments);
    Run run;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

// `rows` files in the folder "Job" of `dir`.
void makeJob(TestDir &dir, int rows)
{
    // Names are padded to three digits (f000.txt, f001.txt, …), so alphabetical order is creation
    // order for up to 1000 rows. Each file holds the single byte "x".
    for (int i = 0; i < rows; ++i)
        dir.makeFile(QStringLiteral("Job/f%1.txt").arg(i, 3, 10, QLatin1Char('0')), "x");
}

// The number of pages of a PDF given as bytes; an error text when poppler
// cannot read it.
QString pdfPages(const QByteArray &bytes)
{
    // PdfText reads from a path, so the bytes are first written to a file in a fresh TestDir.
    // Returning poppler's error as the result means a comparison such as pdfPages(x) == "1" shows
    // that error in the failure message.
    TestDir dir;
    const QString path = dir.makeFile(QStringLiteral("read.pdf"), bytes);
    const PdfText pdf = PdfText::read(path);
    return pdf.error().isEmpty() ? QString::number(pdf.pages().size()) : pdf.error();
}

} // namespace

// Each slot gets fresh preferences before it runs, and the C locale back after it. paper() changes
// the default locale, and a later test would otherwise inherit it.
class TestPdfExport : public QObject
{
    Q_OBJECT

private slots:
    void init() { Preferences::ResetToInitial(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void parse_data();
    void parse();
    void paper_data();
    void paper();
    void refusals_data();
    void refusals();
    void executable();
    void ceiling_data();
    void ceiling();
    void versionOptions_data();
    void versionOptions();
    void versionOptionsReachThePages_data();
    void versionOptionsReachThePages();
    void fullDiskKeepsTheEarlierFile_data();
    void fullDiskKeepsTheEarlierFile();
    void nonRegularOutputsAreWrittenInto_data();
    void nonRegularOutputsAreWrittenInto();
    void outputNamesAreTheirBytes();
    void sheetParse_data();
    void sheetParse();
    void sheetExecutable_data();
    void sheetExecutable();

private:
    // Constructed with the test object and kept across every slot.
    RecordingDialogs dialogs;
};

// In rejected rows the last four columns are placeholders and are never compared. A relative pdf
// file name is expected to be joined with the working folder "/work/here" that parse() is given.
void TestPdfExport::parse_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("pdfFile");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("expandAll");

    // "out.pdf" is relative, so it comes back as "/work/here/out.pdf". The folder argument "/tmp"
    // is kept as given.
    QTest::newRow("plain") << QByteArrayList{"--pdf", "out.pdf", "/tmp"} << true << QByteArray("/work/here/out.pdf")
                           << "" << false << false;
    // Options before --pdf are accepted in any order. Here --paper takes its own value, "legal".
    QTest::newRow("everything") << QByteArrayList{"--landscape", "--paper", "legal", "--expand-all", "--pdf",
                                                  "/x/o.pdf", "/tmp"}
                                << true << QByteArray("/x/o.pdf") << "legal" << true << true;
    // --pdf is the last argument, so it has no file name to take.
    QTest::newRow("no file name") << QByteArrayList{"/tmp", "--pdf"} << false << QByteArray() << "" << false << false;
    QTest::newRow("no folder") << QByteArrayList{"--pdf", "out.pdf"} << false << QByteArray() << "" << false << false;
    QTest::newRow("unknown paper") << QByteArrayList{"--pdf", "o.pdf", "--paper", "B5", "/tmp"} << false
                                   << QByteArray() << "" << false << false;
    // --paper and --landscape are refused unless a PDF is being written.
    QTest::newRow("paper without pdf") << QByteArrayList{"--paper", "A4", "/tmp"} << false << QByteArray() << ""
                                       << false << false;
    QTest::newRow("landscape without pdf") << QByteArrayList{"--landscape", "/tmp"} << false << QByteArray() << ""
                                           << false << false;
    // --list and --format each conflict with --pdf and make the whole command line an error.
    QTest::newRow("with list") << QByteArrayList{"--list", "--pdf", "o.pdf", "/tmp"} << false << QByteArray() << ""
                               << false << false;
    // A folder of any size can be printed whole.
    QTest::newRow("with all") << QByteArrayList{"--pdf", "o.pdf", "--all", "--expand-all", "/tmp"} << true
                              << QByteArray("/work/here/o.pdf") << "" << false << true;
    QTest::newRow("with format") << QByteArrayList{"--pdf", "o.pdf", "--format", "csv", "/tmp"} << false
                                 << QByteArray() << "" << false << false;
    // "-" is kept exactly as given and is not resolved against the working folder. The executable
    // treats it as standard output.
    QTest::newRow("standard output") << QByteArrayList{"--pdf", "-", "/tmp"} << true << QByteArray("-") << ""
                                     << false << false;
    // "./-" is resolved to an absolute path that drops the "./". This makes it a file named "-" in
    // the working folder, kept apart from standard output.
    QTest::newRow("a file named -") << QByteArrayList{"--pdf", "./-", "/tmp"} << true << QByteArray("/work/here/-")
                                    << "" << false << false;
    // The name's bytes pass through unchanged, including one that is not valid UTF-8.
    QTest::newRow("name not UTF-8") << QByteArrayList{"--pdf", "bad\xff.pdf", "/tmp"} << true
                                    << QByteArray("/work/here/bad\xff.pdf") << "" << false << false;
}

// The program name is put in front of the arguments, as argv[0] would be. For refused rows only
// the Error mode and a non-empty message are checked. Every accepted row expects the folder "/tmp"
// and expects o.all to match whether "--all" appears among the arguments.
void TestPdfExport::parse()
{
    QFETCH(QByteArrayList, args);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, pdfFile);
    QFETCH(QString, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, expandAll);

    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    if (!accepted) {
        QCOMPARE(int(o.mode), int(Options::Mode::Error));
        QVERIFY(!o.error.isEmpty());
        return;
    }
    QCOMPARE(int(o.mode), int(Options::Mode::Pdf));
    QCOMPARE(o.folder, QByteArray("/tmp"));
    QCOMPARE(o.pdfFile, pdfFile);
    QCOMPARE(o.paper, paper);
    QCOMPARE(o.landscape, landscape);
    QCOMPARE(o.expandAll, expandAll);
    QCOMPARE(o.all, args.contains("--all"));
}

// Sizes are in points. Landscape swaps the two sides: A3 is 841.89 × 1190.55 upright and 1190.55 ×
// 841.89 on its side. An empty paper name takes the default locale's paper: Letter for en_US, A4
// for ja_JP. The names are given in mixed case ("letter", "Legal").
void TestPdfExport::paper_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("size");

    QTest::newRow("A4") << "en_US" << "A4" << false << QSizeF(595.28, 841.89);
    QTest::newRow("letter") << "de_DE" << "letter" << false << QSizeF(612, 792);
    QTest::newRow("legal") << "de_DE" << "Legal" << false << QSizeF(612, 1008);
    QTest::newRow("A3 landscape") << "en_US" << "A3" << true << QSizeF(1190.55, 841.89);
    QTest::newRow("the locale's: US") << "en_US" << "" << false << QSizeF(612, 792);
    QTest::newRow("the locale's: Japan") << "ja_JP" << "" << false << QSizeF(595.28, 841.89);
}

void TestPdfExport::paper()
{
    QFETCH(QString, locale);
    QFETCH(QString, paper);
    QFETCH(bool, landscape);
    QFETCH(QSizeF, size);

    // This must happen before runPdf, since an empty paper name is resolved from the default
    // locale. cleanup() restores the C locale afterwards.
    QLocale::setDefault(QLocale(locale));
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a.txt"), "a");
    Options options = pdfOptions(dir.filePath(QStringLiteral("top")), dir.filePath(QStringLiteral("out.pdf")));
    options.paper = paper;
    options.landscape = landscape;
    QString err;
    QTextStream e(&err);
    // On success runPdf returns 0 and writes nothing to the error stream. The one file in "top"
    // fills a single page.
    QCOMPARE(CommandLine::runPdf(options, e), 0);
    e.flush();
    QVERIFY2(err.isEmpty(), qPrintable(err));

    const PdfText pdf = PdfText::read(dir.filePath(QStringLiteral("out.pdf")));
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pages().size(), 1);
    // A half-point tolerance allows for rounding in poppler's reported page size.
    QVERIFY2(qAbs(pdf.pages().first().width() - size.width()) < 0.5
                 && qAbs(pdf.pages().first().height() - size.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(pdf.pages().first().width()).arg(pdf.pages().first().height())));
    // The sheet is all printable: the Kind heading stands at W - 118.
    const QList<PdfWord> kind = pdf.find(QStringLiteral("Kind"));
    QCOMPARE(kind.size(), 1);
    // The expected x is the page width less 118, truncated to whole points. For A4 that is 595.28
    // − 118 = 477.28, which becomes 477. For landscape A3 it is 1190.55 − 118 = 1072.55, which
    // becomes 1072.
    QVERIFY(qAbs(kind.first().xMin - double(qint64(pdf.pages().first().width() - 118))) < 0.05);
}

// Both paths are relative to the TestDir built in refusals(). The message is a substring that the
// single error line must contain.
void TestPdfExport::refusals_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("message");

    // "big" holds 501 files, one more than the 500 the message names.
    QTest::newRow("too many items") << "big" << "out/listing.pdf" << "more than 500 items";
    QTest::newRow("a file") << "file.txt" << "out/listing.pdf" << "not a folder";
    QTest::newRow("missing") << "nowhere" << "out/listing.pdf" << "no such file";
    // The folder is told of first, whatever is wrong with the output.
    QTest::newRow("missing, and no output folder") << "nowhere" << "out/missing/listing.pdf" << "no such file";
    // "out/missing" is never created, so the output's parent folder does not exist.
    QTest::newRow("no such output folder") << "top" << "out/missing/listing.pdf" << "cannot write";
    QTest::newRow("output is a folder") << "top" << "out/folder.pdf" << "cannot write";
    // "file.txt" is a regular file, so nothing can be created beneath it.
    QTest::newRow("output under a file") << "top" << "file.txt/listing.pdf" << "cannot write";
    // The name given is told back escaped, as every name is: one line, and
    // nothing a terminal acts on.
    QTest::newRow("output name with control characters")
        << "top" << "out/missing\n\x1b[2J/listing.pdf" << "out/missing\\n\\x1b[2J/listing.pdf: cannot write";
}

// Every row builds the same tree and then runs one refused export. Each refusal must return 2,
// write exactly one line beginning "quorlex: ", leave the listing of "out" unchanged and leave the
// earlier listing.pdf with its contents.
void TestPdfExport::refusals()
{
    QFETCH(QString, folder);
    QFETCH(QString, out);
    QFETCH(QString, message);

    TestDir dir;
    // 501 entries, one past the 500-item limit that the "too many items" row expects.
    for (int i = 0; i < 501; ++i)
        dir.makeFile(QStringLiteral("big/f%1").arg(i));
    dir.makeFile(QStringLiteral("file.txt"));
    dir.makeFile(QStringLiteral("top/a.txt"));
    // A folder named folder.pdf, so the "output is a folder" row points the output at a folder.
    dir.makeFolder(QStringLiteral("out/folder.pdf"));
    // An earlier file in the way stays as it was.
    dir.makeFile(QStringLiteral("out/listing.pdf"), "earlier");
    // Hidden entries are listed too, so a dot-named temporary file left behind would show up as a
    // difference.
    const auto entries = [&] {
        return QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = entries();

    QString err;
    QTextStream e(&err);
    const int code = CommandLine::runPdf(pdfOptions(dir.filePath(folder), dir.filePath(out)), e);
    e.flush();
    QCOMPARE(code, 2);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY2(err.startsWith(QLatin1String("quorlex: ")) && err.count(QLatin1Char('\n')) == 1 && err.endsWith('\n'),
             qPrintable(err));

    // Nothing left behind, not even a half-written temporary file.
    QCOMPARE(entries(), before);
    QFile earlier(dir.filePath(QStringLiteral("out/listing.pdf")));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

// Runs the real executable and reads its PDF back with poppler to check the layout point by point.
// It then runs the executable again with a missing folder, to check the error path and that the
// earlier output survives.
void TestPdfExport::executable()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    TestDir dir;
    // 120 files: 51 + 51 + 18 lines on Letter.
    for (int i = 0; i < 120; ++i)
        dir.makeFileOfSize(QStringLiteral("Job Folder/f%1.txt").arg(i, 3, 10, QLatin1Char('0')), i == 0 ? 1500 : 10);
    const QString out = dir.filePath(QStringLiteral("listing.pdf"));

    // The paper name "Letter" is capitalized here, unlike the paper_data rows.
    QProcess p;
    p.start(program, {QStringLiteral("--pdf"), out, QStringLiteral("--paper"), QStringLiteral("Letter"),
                      dir.filePath(QStringLiteral("Job Folder"))});
    // The child has 60 seconds to finish. The error stream must be empty and the exit code 0.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QCOMPARE(p.exitCode(), 0);

    const PdfText pdf = PdfText::read(out);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    // 120 rows at 51 per page give three Letter pages, 612 × 792 points each.
    QCOMPARE(pdf.pages(), (QList<QSizeF>{QSizeF(612, 792), QSizeF(612, 792), QSizeF(612, 792)}));

    // Gives an empty PdfWord unless the text appears exactly once on that page. Absent text and
    // repeated text therefore both fail standsAt.
    auto at = [&](const QString &text, int page) {
        const QList<PdfWord> found = pdf.find(text, page);
        return found.size() == 1 ? found.first() : PdfWord{};
    };
    // x must match within 0.05 points, the word's box must straddle the baseline, and its bottom
    // may lie at most 4 points below the baseline.
    auto standsAt = [](const PdfWord &w, double x, double baseline) {
        return qAbs(w.xMin - x) < 0.05 && w.yMin < baseline && w.yMax > baseline && w.yMax - baseline < 4;
    };
    // The title at 10.5 points, exactly as wide as measured at that size.
    const PdfWord job = at(QStringLiteral("Job"), 1);
    QVERIFY(standsAt(job, 47.5, 30));
    // The width is measured with the same font and size the page uses. Comparing it with the drawn
    // width shows the title was not scaled.
    const double jobWidth = PointFont(PageSurface::kSystemFont, 10.5).width(QStringLiteral("Job"));
    QVERIFY2(qAbs((job.xMax - job.xMin) - jobWidth) < 0.05, qPrintable(QString::number(job.xMax - job.xMin)));
    // Column headings are repeated on every page at baseline 54. Kind stands at 494, which is 612
    // − 118, the same rule paper() checks.
    QVERIFY(standsAt(at(QStringLiteral("Name"), 2), 19, 54));
    QVERIFY(standsAt(at(QStringLiteral("Kind"), 3), 494, 54));
    QVERIFY(standsAt(at(QStringLiteral("f000.txt"), 1), 41, 73));
    // Rows start at baseline 73 and are 14 points apart, so f050, the 51st row and the last on
    // page 1, sits at 73 + 50 × 14 = 773.
    QVERIFY(standsAt(at(QStringLiteral("f050.txt"), 1), 41, 773));
    QVERIFY(standsAt(at(QStringLiteral("f051.txt"), 2), 41, 73));
    // f119 is the 18th row on page 3, at 73 + 17 × 14 = 311.
    QVERIFY(standsAt(at(QStringLiteral("f119.txt"), 3), 41, 73 + 17 * 14));
    // The page number's left edge is at 306, half of 612, with its baseline 4.125 points above the
    // bottom edge.
    QVERIFY(standsAt(at(QStringLiteral("3"), 3), 306, 792 - 4.125));
    // Sizes are placed by their width as drawn, at 8.25 points.
    QVERIFY(standsAt(at(QStringLiteral("1.5"), 1), 437 + 52 - PointFont(PageSurface::kSystemFont, 8.25).width(QStringLiteral("1.5 KB")), 73));

    // One row icon and one header icon, whatever the number of rows.
    QVERIFY2(PdfText::imageObjects(out) <= 4, qPrintable(QString::number(PdfText::imageObjects(out))));
    // The 120-row output stays under 1 MiB.
    QVERIFY(QFileInfo(out).size() < 1024 * 1024);

    // A failure still reaches standard error whole before the program ends.
    p.start(program, {QStringLiteral("--pdf"), out, dir.filePath(QStringLiteral("nowhere"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.startsWith("quorlex: ") && err.endsWith("no such file or folder\n") && err.count('\n') == 1,
             err.constData());
    // The failed run leaves the earlier three-page file readable and unchanged.
    QCOMPARE(PdfText::read(out).pages().size(), 3);
}

void TestPdfExport::ceiling_data()
{
    // Supplies the "folders" (QList<int>) and "cut" (bool) columns that ceiling() fetches.
    CeilingTrees::addRows();
}

// The pages are those Print prints, cut at the same ceiling; when that
// leaves rows out, a warning says so and the exit status is 1.
void TestPdfExport::ceiling()
{
    // Each number in folders is the entry count of one folder in the tree that CeilingTrees::make
    // builds. cut says whether that tree exceeds the row ceiling.
    QFETCH(QList<int>, folders);
    QFETCH(bool, cut);
    TestDir dir;
    CeilingTrees::make(dir, QStringLiteral("top"), folders);
    const QString top = dir.filePath(QStringLiteral("top"));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));

    Options options = pdfOptions(top, out);
    options.expandAll = true;
    QString err;
    QTextStream e(&err);
    const int code = CommandLine::runPdf(options, e);
    e.flush();
    // A cut listing still writes pages but returns 1, with exactly one warning line naming the
    // folder. A listing that is not cut returns 0 and writes nothing to the error stream.
    QCOMPARE(code, cut ? 1 : 0);
    QCOMPARE(err, cut ? QStringLiteral("quorlex: ") + LocalizedCommandLine::kPdfLeftRowsOut().arg(top) + '\n' : QString());
    // Kept so the job sheet below can be checked to add exactly one page in front of the same
    // listing.
    const qsizetype pages = PdfText::read(out).pages().size();
    QVERIFY(pages > 0);

    // A job sheet opens its folder rows as far, and says so as well; its
    // first sheet counts the rows left out.
    options.expandAll = false;
    options.sheet = true;
    err.clear();
    // The sheet run writes to the same output file and overwrites the listing that was just read.
    QCOMPARE(CommandLine::runPdf(options, e), cut ? 1 : 0);
    e.flush();
    QCOMPARE(err, cut ? QStringLiteral("quorlex: ") + LocalizedCommandLine::kSheetLeftRowsOut().arg(top) + '\n' : QString());
    const PdfText sheet = PdfText::read(out);
    QCOMPARE(sheet.wordsOnPage(1).join(u' ').contains(Localized::kSheetRowsLeftOut()), cut);
    QCOMPARE(sheet.pages().size(), 1 + pages);

    // With --all the pages hold the whole tree, without a word, and so do
    // a job sheet's, whose first sheet then counts no rows left out.
    options.all = true;
    // The first pass is a plain listing with expandAll; the second is a job sheet without it. Both
    // must return 0 with no message.
    for (const bool withSheet : {false, true}) {
        options.sheet = withSheet;
        options.expandAll = !withSheet;
        err.clear();
        QCOMPARE(CommandLine::runPdf(options, e), 0);
        e.flush();
        QVERIFY2(err.isEmpty(), qPrintable(err));
        const PdfText whole = PdfText::read(out);
        QVERIFY2(whole.error().isEmpty(), qPrintable(whole.error()));
        if (withSheet)
            QVERIFY(!whole.wordsOnPage(1).join(u' ').contains(Localized::kSheetRowsLeftOut()));
        QStringList missing;
        for (int f = 0; f < folders.size(); ++f) {
            for (int i = 0; i < folders[f]; ++i) {
                // The test expects every folder to hold entries n0, n1, … up to its count. A word
                // "n<i>" must therefore appear once for each folder holding more than i entries.
                // For folders {3, 1}, n0 must appear at least twice, and n1 and n2 at least once.
                if (whole.find(QStringLiteral("n%1").arg(i)).size() < std::count_if(folders.begin(), folders.end(),
                                                                                    [i](int n) { return n > i; }))
                    missing << QStringLiteral("f%1/n%2").arg(f).arg(i);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }
}

// By default versions are shown and the time limit is 1. The limit can be set to 0, with "=" or as
// a separate value. In refused rows the last two columns are not compared.
void TestPdfExport::versionOptions_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("versions");
    QTest::addColumn<qint64>("timeLimit");

    QTest::newRow("defaults") << QByteArrayList{"--pdf", "o.pdf", "/tmp"} << true << true << qint64(1);
    QTest::newRow("no versions, no limit") << QByteArrayList{"--pdf", "o.pdf", "--time-limit", "0", "--no-versions", "/tmp"}
                                           << true << false << qint64(0);
    QTest::newRow("limit with =") << QByteArrayList{"--time-limit=3", "--pdf", "o.pdf", "/tmp"} << true << true
                                  << qint64(3);
    // 86401, one more than the seconds in a day, is refused.
    QTest::newRow("limit too long") << QByteArrayList{"--pdf", "o.pdf", "--time-limit", "86401", "/tmp"} << false
                                    << true << qint64(1);
    // --time-limit is the last argument and has no value to take.
    QTest::newRow("limit without value") << QByteArrayList{"--pdf", "o.pdf", "/tmp", "--time-limit"} << false << true
                                         << qint64(1);
}

void TestPdfExport::versionOptions()
{
    QFETCH(QByteArrayList, args);
    QFETCH(bool, accepted);
    QFETCH(bool, versions);
    QFETCH(qint64, timeLimit);

    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    if (!accepted) {
        QCOMPARE(int(o.mode), int(Options::Mode::Error));
        return;
    }
    QVERIFY2(o.mode == Options::Mode::Pdf, qPrintable(o.error));
    QCOMPARE(o.versions, versions);
    QCOMPARE(o.timeLimit, timeLimit);
}

void TestPdfExport::versionOptionsReachThePages_data()
{
    // The extra arguments go between the output name and the folder. versionShown is whether the
    // Kind column should show the creator version instead of the system's kind.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("versionShown");

    QTest::newRow("defaults") << QStringList{} << true;
    QTest::newRow("no versions, no limit") << QStringList{"--no-versions", "--time-limit", "0"} << false;
    QTest::newRow("no limit") << QStringList{"--time-limit", "0"} << true;
}

// Through the real program: the Kind column shows the version that created
// an Illustrator document, or with --no-versions the system's kind.
void TestPdfExport::versionOptionsReachThePages()
{
    QFETCH(QStringList, options);
    QFETCH(bool, versionShown);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    TestDir dir;
    // A minimal document whose header carries a creator version; the expected version text is
    // compared below.
    dir.makeFile(QStringLiteral("job/art.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 24.0.1\n");
    const QString out = dir.filePath(QStringLiteral("job.pdf"));

    QProcess p;
    p.start(program, QStringList{QStringLiteral("--pdf"), out} + options + QStringList{dir.filePath(QStringLiteral("job"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QCOMPARE(p.exitCode(), 0);

    // simplified() collapses runs of whitespace, so text split across drawing operations still
    // matches as one phrase.
    const QString text = PdfText::textInDrawingOrder(out).simplified();
    QCOMPARE(text.contains(QLatin1String("Illustrator 2020 (24.0)")), versionShown);
    // The column may shorten the system's kind; its start stays.
    const QString systemKind = dir.item(QStringLiteral("job/art.ai")).systemKind().left(12);
    // Ensures the system's kind differs from the version text, so the two contains checks below
    // cannot both pass.
    QVERIFY(!systemKind.isEmpty() && !systemKind.startsWith(QLatin1String("Illustrator")));
    QCOMPARE(text.contains(systemKind), !versionShown);

    // runPdf reads with the flags, whatever the window left in its
    // variables, and leaves those as they were.
    QByteArrayList args{"quorlex", "--pdf", QFile::encodeName(out)};
    for (const QString &option : std::as_const(options))
        args << option.toUtf8();
    args << dir.nativePath("job");
    const Options parsed = CommandLine::parse(args, "/");
    // The preferences are set so they disagree with the parsed flags. The page result and
    // listingOptions must then follow the flags alone.
    Preferences::pTimeOutSecAi = 3;
    Preferences::pIsDisplayVerAi = !parsed.versions;
    QString err;
    QTextStream e(&err);
    QCOMPARE(CommandLine::runPdf(parsed, e), 0);
    QCOMPARE(PdfText::textInDrawingOrder(out).simplified().contains(QLatin1String("Illustrator 2020 (24.0)")),
             versionShown);
    // The three flags in ListingOptions all follow versionShown, and the time limit comes from the
    // parsed options.
    QCOMPARE(CommandLine::listingOptions(parsed), (ListingOptions{versionShown, versionShown, parsed.timeLimit, versionShown}));
    // runPdf must leave both preferences exactly as set above.
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(3));
    QCOMPARE(Preferences::pIsDisplayVerAi, !parsed.versions);
}

void TestPdfExport::fullDiskKeepsTheEarlierFile_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("option");
    // Each of --pdf and --sheet is tried with a small job and with a 500-row job.
    QTest::newRow("a few rows") << 3 << "--pdf";
    QTest::newRow("500 rows") << 500 << "--pdf";
    QTest::newRow("job sheet, a few rows") << 3 << "--sheet";
    QTest::newRow("job sheet, 500 rows") << 500 << "--sheet";
}

// The output disk has room for the earlier file and for all of the new file except a few hundred
// bytes or more. The run must fail with "No space left on device", leave the earlier file byte for
// byte, and leave no temporary file beside it.
void TestPdfExport::fullDiskKeepsTheEarlierFile()
{
    QFETCH(int, rows);
    QFETCH(QString, option);

    TestDir dir;
    makeJob(dir, rows);
    const QString job = dir.filePath(QStringLiteral("Job"));
    // The size of the new file, from a disk with room for it.
    const QString roomy = dir.filePath(QStringLiteral("roomy.pdf"));
    // A first run to a roomy location measures how large the new file is.
    QCOMPARE(runQuorlex({option, roomy, job}).exitCode, 0);
    const qint64 size = QFileInfo(roomy).size();
    QVERIFY(size > 1000);

    // A disk that holds the earlier file, and all of the new one but its
    // last few hundred bytes or kilobytes.
    const QString folder = dir.makeFolder(QStringLiteral("disk"));
    // Takes at least 256 bytes off and rounds down to whole pages, so the new file can never fit.
    // With a 4096-byte page and a 10000-byte file: (10000 − 256) / 4096 = 2, giving 8192 bytes of
    // room.
    const qint64 room = (size - 256) / SmallDisk::kPage * SmallDisk::kPage;
    SmallDisk disk(folder, 2 * SmallDisk::kPage + room);
    // Skipped where the small disk cannot be set up; whyNot gives the reason.
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    // Two pages of 'e' bytes that start with a PDF header, filling the space reserved for the
    // earlier file.
    QByteArray earlier(2 * SmallDisk::kPage, 'e');
    earlier.replace(0, 9, "%PDF-1.4\n");
    const QString out = dir.makeFile(QStringLiteral("disk/listing.pdf"), earlier);
    QCOMPARE(QFileInfo(out).size(), earlier.size());

    const Run run = runQuorlex({option, out, job});
    QCOMPARE(run.err, "quorlex: " + QFile::encodeName(out) + ": cannot write: No space left on device\n");
    QCOMPARE(run.exitCode, 2);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    // Hidden and system entries are listed too, so any leftover temporary file would fail this
    // check.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("listing.pdf")});
}

void TestPdfExport::nonRegularOutputsAreWrittenInto_data()
{
    // Adds the rows with "kind" and "throughLink" columns for nodes that are not regular files.
    // The extra row has kind "-" and sends the PDF to standard output.
    addNonRegularNodeRows();
    QTest::newRow("standard output") << "-" << false;
}

// The output is a FIFO, a device or another node that is not a regular file, or standard output.
// The PDF must be written into it as it stands: the node keeps its identity, a link stays a link,
// and no file appears beside it.
void TestPdfExport::nonRegularOutputsAreWrittenInto()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);

    TestDir dir;
    makeJob(dir, 3);
    const bool toStandardOutput = kind == QLatin1String("-");
    const QString node = dir.filePath(QStringLiteral("node"));
    if (!toStandardOutput) {
        // Skipped when this system cannot create that kind of node.
        if (const QString whyNot = makeNonRegularNode(node, kind); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
    }
    // Taken before the run, so the node can be shown afterwards to be the same one and not
    // replaced.
    const QString before = nodeIdentity(node);
    const QString out = toStandardOutput ? QStringLiteral("-")
                        : throughLink    ? dir.makeLink(QStringLiteral("link.pdf"), QStringLiteral("node"))
                                         : node;

    std::unique_ptr<FifoReader> reader;
    // The reader is opened before quorlex starts, since opening a FIFO for writing waits until a
    // reader has it open.
    if (kind == QLatin1String("FIFO"))
        reader = std::make_unique<FifoReader>(node);
    const Run run = runQuorlex({QStringLiteral("--pdf"), out, dir.filePath(QStringLiteral("Job"))});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);

    // With "-" the whole one-page PDF arrives on standard output. With any other output, standard
    // output must stay empty.
    if (toStandardOutput)
        QCOMPARE(pdfPages(run.out), QStringLiteral("1"));
    else
        QCOMPARE(run.out, QByteArray());
    if (reader)
        QCOMPARE(pdfPages(reader->finish()), QStringLiteral("1"));
    // Still what it was, where it was, and nothing beside it.
    QCOMPARE(nodeIdentity(node), before);
    if (throughLink)
        QVERIFY(QFileInfo(out).isSymLink());
    // QDir::System lets FIFOs and device nodes count as entries. Standard output leaves no file; a
    // link adds one entry beside its node.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
             toStandardOutput ? 0 : throughLink ? 2 : 1);
}

// Two names that differ only in one byte that is not valid UTF-8 must make two separate files,
// each under its exact bytes.
void TestPdfExport::outputNamesAreTheirBytes()
{
    TestDir dir;
    makeJob(dir, 3);
    for (const QByteArray name : {"bad\xff.pdf", "bad\xfe.pdf"}) {
        // pdfOptions is given an empty output, which is then replaced with the raw bytes, so the
        // name never passes through a QString.
        Options options = pdfOptions(dir.filePath(QStringLiteral("Job")), QString());
        options.pdfFile = dir.nativePath(name);
        QString err;
        QTextStream e(&err);
        QCOMPARE(CommandLine::runPdf(options, e), 0);
        e.flush();
        QVERIFY2(err.isEmpty(), qPrintable(err));
    }
    // Two files, each under the name it was given; none under the name both
    // decode to.
    for (const QByteArray name : {"bad\xff.pdf", "bad\xfe.pdf"}) {
        struct stat st;
        // Each name must be a regular file of more than 1000 bytes. A failure prints the name in
        // hex.
        QVERIFY2(::stat(dir.nativePath(name).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 1000,
                 name.toHex().constData());
    }
    struct stat st;
    // stat must fail for this name: no file was created under it.
    QVERIFY(::stat(dir.nativePath("bad\xEF\xBF\xBD.pdf").constData(), &st) != 0);
}

// --sheet takes a file name as --pdf does and gives Pdf mode with sheet set. Combined with --print
// in either order it takes no file and gives Print mode.
void TestPdfExport::sheetParse_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("pdfFile");

    const int pdf = int(Options::Mode::Pdf);
    const int print = int(Options::Mode::Print);
    const int error = int(Options::Mode::Error);
    QTest::newRow("to a file") << QByteArrayList{"--sheet", "job.pdf", "/tmp"} << pdf << QByteArray("/work/here/job.pdf");
    QTest::newRow("with =") << QByteArrayList{"--sheet=/x/job.pdf", "--paper", "A4", "--landscape", "/tmp"} << pdf
                            << QByteArray("/x/job.pdf");
    QTest::newRow("standard output") << QByteArrayList{"--sheet", "-", "/tmp"} << pdf << QByteArray("-");
    QTest::newRow("to the printer") << QByteArrayList{"--print", "--sheet", "/tmp"} << print << QByteArray();
    QTest::newRow("to the printer, --print after") << QByteArrayList{"--sheet", "--print", "/tmp"} << print
                                                   << QByteArray();
    QTest::newRow("no file") << QByteArrayList{"/tmp", "--sheet"} << error << QByteArray();
    // In print mode a file name for the sheet is refused.
    QTest::newRow("a file with --print") << QByteArrayList{"--print", "--sheet=job.pdf", "/tmp"} << error << QByteArray();
    QTest::newRow("with --pdf") << QByteArrayList{"--sheet", "a.pdf", "--pdf", "b.pdf", "/tmp"} << error << QByteArray();
    QTest::newRow("with --list") << QByteArrayList{"--sheet", "a.pdf", "--list", "/tmp"} << error << QByteArray();
    QTest::newRow("no folder") << QByteArrayList{"--sheet", "a.pdf"} << error << QByteArray();
    QTest::newRow("two folders") << QByteArrayList{"--sheet", "a.pdf", "/tmp", "/var"} << error << QByteArray();
    // "--" ends option parsing, so "--print" after it is the folder and not an option.
    QTest::newRow("--print as a folder after --") << QByteArrayList{"--sheet", "a.pdf", "--", "--print"} << pdf
                                                  << QByteArray("/work/here/a.pdf");
}

void TestPdfExport::sheetParse()
{
    QFETCH(QByteArrayList, args);
    QFETCH(int, mode);
    QFETCH(QByteArray, pdfFile);

    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    // On a mode mismatch, the parse error is shown.
    QVERIFY2(int(o.mode) == mode, qPrintable(o.error));
    if (o.mode == Options::Mode::Error) {
        QVERIFY(!o.error.isEmpty());
        return;
    }
    // Every accepted row, Pdf or Print, must set the sheet flag.
    QVERIFY(o.sheet);
    QCOMPARE(o.pdfFile, pdfFile);
}

void TestPdfExport::sheetExecutable_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    // A Japanese desktop: its texts, and its face first.
    QTest::newRow("Japanese") << "ja";
}

// Through the real program: the first sheet holds the folder's path, its
// totals and the summary's table in the summary's order, and every page of
// the listing after it is numbered "page n of N".
void TestPdfExport::sheetExecutable()
{
    QFETCH(QString, language);
    TestDir dir;
    const QByteArray ai24 = "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 24.0.1\n";
    for (int i = 0; i < 60; ++i)
        dir.makeFileOfSize(QStringLiteral("Job/links/f%1.txt").arg(i, 2, 10, QLatin1Char('0')), 1000);
    dir.makeFile(QStringLiteral("Job/art/a.ai"), ai24);
    dir.makeFile(QStringLiteral("Job/art/b.ai"), ai24);
    dir.makeFile(QStringLiteral("Job/art/c.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 28.0\n");
    dir.makeFile(QStringLiteral("Job/old.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 10.0\n");
    const QString folder = dir.filePath(QStringLiteral("Job"));
    const QString out = dir.filePath(QStringLiteral("sheet.pdf"));

    QProcess p;
    // The child's environment sets its language. For Japanese, LANG and LC_ALL are set as well,
    // and FC_LANG is set for font selection.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), language);
    if (language == QLatin1String("ja")) {
        for (const char *variable : {"LANG", "LC_ALL"})
            env.insert(QLatin1String(variable), QStringLiteral("ja_JP.UTF-8"));
        env.insert(QStringLiteral("FC_LANG"), QStringLiteral("ja"));
    }
    p.setProcessEnvironment(env);
    // --summary prints the table that the sheet must repeat, one line per row; three lines are
    // expected.
    p.start(quorlex(), {QStringLiteral("--summary"), folder});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QStringList summary = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(summary.size(), 3);
    p.start(quorlex(), {QStringLiteral("--sheet"), out, QStringLiteral("--paper"), QStringLiteral("A4"), folder});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QCOMPARE(p.exitCode(), 0);

    const PdfText pdf = PdfText::read(out);
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    const QSizeF page = pdf.pages().first();
    // The listing has 60 + 2 + 4 rows, for the files and folders. PageComposer works out how many
    // listing pages that many rows take at this page height.
    const int listingPages = PageComposer::pageCount(page.height(), 60 + 2 + 4);
    QCOMPARE(pdf.pages().size(), 1 + listingPages);
    // Spaces are removed from both sides before comparing, because extracted text may space words
    // differently from the source strings.
    const auto squeezed = [](QString text) { return text.remove(QLatin1Char(' ')); };
    const QString first = squeezed(pdf.textIn(1, 0, page.width(), 0, page.height()));
    // 64 files and 2 folders, 60 KB of links and the documents.
    Texts::setInterfaceLanguage(language);
    for (const QString &text : {Localized::kSheetFolder() + folder, Localized::kSheetFiles() + QStringLiteral("64"),
                                Localized::kSheetFolders() + QStringLiteral("2")})
        QVERIFY2(first.contains(squeezed(text)), qPrintable(text + QStringLiteral(" in ") + first));
    QVERIFY(!first.contains(squeezed(Localized::kSheetRowsLeftOut())));
    // The table's lines in the summary's order, each "application, label,
    // count", the counts ending together at the right edge.
    qsizetype at = 0;
    for (const QString &line : std::as_const(summary)) {
        // The kind is the text before the first double space, and the count is the text after the
        // last single space. Searching from the end of the previous match enforces the summary's
        // order.
        const QString kind = line.section(QStringLiteral("  "), 0, 0).trimmed();
        const QString count = line.section(QLatin1Char(' '), -1);
        const QString row = squeezed(QStringLiteral("Illustrator") + kind + count);
        const qsizetype found = first.indexOf(row, at);
        QVERIFY2(found >= 0, qPrintable(row + QStringLiteral(" after ") + QString::number(at) + QStringLiteral(" in ") + first));
        at = found + row.size();
    }
    const QList<PdfWord> twos = pdf.find(QStringLiteral("2"), 1);
    QVERIFY(!twos.isEmpty());
    // Page width less 15, truncated to whole points. For A4 that is 595.28 − 15 = 580.28, which
    // becomes 580.
    const double rightEdge = double(qint64(page.width() - 15));
    QVERIFY(std::any_of(twos.begin(), twos.end(), [&](const PdfWord &w) { return qAbs(w.xMax - rightEdge) < 0.05; }));
    for (int n = 1; n <= listingPages; ++n) {
        // Takes the bottom 14 points of listing page n, which is PDF page n + 1 because the sheet
        // comes first.
        const QString footer = pdf.textIn(n + 1, 0, page.width(), page.height() - 14, page.height());
        QCOMPARE(squeezed(footer), squeezed(Localized::kPageOfPages().arg(n).arg(listingPages)));
    }
    // Clears the interface language so later tests do not see it.
    Texts::setInterfaceLanguage({});
}

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
