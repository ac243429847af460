// Every command-line option reaching its effect, not only the parse: the
// exit status over several folders whichever one fails, --depth and --hidden
// in the pages of --pdf and --print as in --list, and --copies, --paper and
// --landscape in the job the print service receives (a cupsd of the test's
// own with a cups-pdf queue). Each row says what a user would meet if it
// broke.
#include "ceilingtrees.h"
#include "commandline/commandline.h"
#include "pdftext.h"
#include "privatecups.h"
#include "shell/preferences.h"
#include "text/localized.h"
#include "testdir.h"

#include <QTest>
#include <QTextStream>

#include <cups/cups.h>

#include <memory>

using CommandLine::Options;

namespace {

// Result of one in-process run: the exit code with everything written to standard output and
// standard error.
struct Run {
    // Stays -1 when the parsed mode runs nothing, so a rejected command line matches none of the
    // exit codes 0, 1 and 2 the tests expect.
    int code = -1;
    QString out;
    QString err;
};

// The arguments parsed as the executable parses them, then run in process.
Run runArguments(const QStringList &arguments, const QString &workingFolder)
{
    // Shaped like argv, with the program name first, as the executable hands its arguments to
    // parse.
    QByteArrayList args{"quorlex"};
    // Each argument goes through the local file-name encoding, so it arrives as the bytes a shell
    // would pass.
    for (const QString &a : arguments)
        args << QFile::encodeName(a);
    // The tests name relative folders such as "top" or "Job", so the working folder given here is
    // the TestDir's path.
    const Options options = CommandLine::parse(args, QFile::encodeName(workingFolder));
    Run run;
    // Both streams write into the strings of run; List and Summary get the output stream, while
    // Pdf and Print report only on the error stream.
    QTextStream out(&run.out), err(&run.err);
    switch (options.mode) {
    case Options::Mode::List:
    // Summary shares runList with List; the mode in options tells it which of the two to write.
    case Options::Mode::Summary:
        run.code = CommandLine::runList(options, out, err);
        break;
    case Options::Mode::Pdf:
        run.code = CommandLine::runPdf(options, err);
        break;
    case Options::Mode::Print:
        run.code = CommandLine::runPrint(options, err);
        break;
    default:
        // Error or any other mode: the code stays -1 and parse's own error text lands in err, so
        // the failing QCOMPARE on err shows why the command line was refused.
        run.err = QStringLiteral("not a mode that runs: ") + options.error;
        break;
    }
    // QTextStream buffers what it is given; flushing before the return puts every written line
    // into run.out and run.err before run is handed back.
    out.flush();
    err.flush();
    return run;
}

// The names of the tree that pagesHoldTheRowsOfList lists, in the order a
// page or a --list line shows them.
const QStringList kNames{QStringLiteral(".hidden"),  QStringLiteral(".rowH.txt"), QStringLiteral("rowA.txt"),
                         QStringLiteral("rowB"),     QStringLiteral(".rowI.txt"), QStringLiteral("rowC.txt"),
                         QStringLiteral("rowD"),     QStringLiteral("rowE.txt"),  QStringLiteral("rowS.txt")};

// Keeps only the words that are one of kNames, in the order pdf.words() gives them; headings,
// sizes and any other word on the page are ignored, and a name that appears twice is kept twice.
QStringList namesOnPages(const PdfText &pdf)
{
    QStringList names;
    for (const PdfWord &w : pdf.words()) {
        if (kNames.contains(w.text))
            names << w.text;
    }
    return names;
}

// Takes field 1 of each tab-separated line, counted from 0: for "a\trowA.txt\tb" that is
// "rowA.txt". A line with no tab gives an empty string.
QStringList namesOfList(const QString &out)
{
    QStringList names;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char('\t'), 1, 1);
    return names;
}

// The completed jobs of `queue` on the service CUPS_SERVER names, newest
// last: each job's "copies" as the service took it.
QList<int> copiesOfCompletedJobs(const QString &queue)
{
    // An IPP Get-Jobs request for one queue of the service that CUPS_SERVER names.
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // Only finished jobs; the job a test has just printed is counted once it has completed.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "completed");
    const char *const wanted[] = {"job-id", "copies"};
    // Only the two attributes read below are asked for.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest consumes the request; only the response is deleted afterwards.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Keyed by job id, so values() comes back in ascending id order, which is what puts the newest
    // job last.
    QMap<int, int> copiesById;
    int id = 0;
    // Reset to 1 at each job boundary, so a job without a "copies" attribute counts as one copy.
    int copies = 1; // a job that names no copies makes one
    // Example response: operation attributes, separator, job-id 5, copies 2, separator, job-id 6
    // with no copies. This gives {5: 2, 6: 1} and returns [2, 1].
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // IPP separates attribute groups with an unnamed attribute. The group before the first job
        // has no job-id, so id is still 0 there and nothing is stored for it.
        if (!ippGetName(a)) { // between jobs
            if (id > 0)
                copiesById.insert(id, copies);
            id = 0;
            copies = 1;
        } else if (qstrcmp(ippGetName(a), "job-id") == 0) {
            id = ippGetInteger(a, 0);
        } else if (qstrcmp(ippGetName(a), "copies") == 0) {
            copies = ippGetInteger(a, 0);
        }
    }
    // The last job's group ends with no separator after it, so its values are stored here.
    if (id > 0)
        copiesById.insert(id, copies);
    ippDelete(response);
    return copiesById.values();
}

} // namespace

// Test functions share one private print service: cups is made once in initTestCase, and
// outputsSeen records which PDFs the queue has already written.
class TestCommandLineOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { cups.reset(); }

    void severalFoldersExitWithTheWorst_data();
    void severalFoldersExitWithTheWorst();
    void pagesHoldTheRowsOfList_data();
    void pagesHoldTheRowsOfList();
    void copiesReachThePrintService_data();
    void copiesReachThePrintService();
    void paperReachesThePrintedPage_data();
    void paperReachesThePrintedPage();
    void printPastTheCeilingWarnsAsThePdfDoes_data();
    void printPastTheCeilingWarnsAsThePdfDoes();

private:
    // Skips the current test when the test's own print service is not there.
    bool needsCups();
    // The one PDF the queue writes for the next job, once it is complete.
    PdfText nextOutput();
    // A folder of one file, rowA.txt, printed with `options` on the queue;
    // the test fails when the job does not go through whole.
    PdfText printedJob(const QStringList &options);

    // Made once for all test functions. When it cannot run, skipReason is non-empty and only the
    // --print rows are skipped.
    std::unique_ptr<PrivateCups> cups;
    // Paths of queue outputs already handed out by nextOutput; each call returns only a file that
    // is not in this list.
    QStringList outputsSeen;
};

void TestCommandLineOptions::initTestCase()
{
    // Made even when no cupsd can run; skipReason then says why, and the --pdf rows still run.
    cups = std::make_unique<PrivateCups>();
    // Before anything here asks the print service of anything.
    if (cups->skipReason().isEmpty())
        qputenv("CUPS_SERVER", QFile::encodeName(cups->server()));
}

void TestCommandLineOptions::init()
{
    // Every run happens in this process, so preferences go back to their initial state before
    // every row and nothing one row sets reaches the next.
    Preferences::ResetToInitial();
}

bool TestCommandLineOptions::needsCups()
{
    // Only reports whether the service is there; each caller does its own QSKIP with
    // cups->skipReason().
    return cups->skipReason().isEmpty();
}

PdfText TestCommandLineOptions::nextOutput()
{
    // Complete once the service has no job left; the file is there by then.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(cups->outputs().size() > outputsSeen.size() && !cups->hasPendingJobs(), 120000); }();
    QStringList added;
    for (const QString &path : cups->outputs()) {
        if (!outputsSeen.contains(path))
            added << path;
    }
    // Updated even when the count below is wrong, so the next call compares against every file
    // seen so far.
    outputsSeen = cups->outputs();
    // No new file, or several, means the job cannot be told apart; a default PdfText is returned
    // instead of a guessed file.
    if (added.size() != 1)
        return {};
    return PdfText::read(added.first());
}

PdfText TestCommandLineOptions::printedJob(const QStringList &options)
{
    // A fresh folder for each call; "Job" below is relative and resolves against dir.path().
    TestDir dir;
    dir.makeFile(QStringLiteral("Job/rowA.txt"), "a");
    const Run run =
        runArguments(QStringList{"--print", "--printer", cups->queue()} + options + QStringList{"Job"}, dir.path());
    PdfText printed;
    // A lambda again, so the QCOMPARE and QVERIFY2 early returns leave printed empty; callers
    // check QTest::currentTestFailed before they use it.
    [&] {
        QCOMPARE(run.err, QString());
        QCOMPARE(run.code, 0);
        printed = nextOutput();
        QVERIFY2(printed.error().isEmpty(), qPrintable(printed.error()));
    }();
    return printed;
}

void TestCommandLineOptions::severalFoldersExitWithTheWorst_data()
{
    QTest::addColumn<QStringList>("folders"); // "ok", "missing", "file" (2) or "cut" (1, by the row ceiling)
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("noticed");

    // --expand-all makes --list go into each "ok" folder's "sub".
    const QStringList expand{QStringLiteral("--list"), QStringLiteral("--expand-all")};
    const QString hidden = QStringLiteral("a script takes a failed run for a whole one");
    // Exit codes expected: 0 when every folder lists, 2 for a missing folder or a plain file, 1
    // for a folder cut by the row ceiling; with several failures the larger one wins.
    QTest::newRow("all listed") << QStringList{"ok", "ok", "ok"} << expand << 0 << "a whole run said to have failed";
    QTest::newRow("missing first") << QStringList{"missing", "ok", "ok"} << expand << 2 << hidden;
    QTest::newRow("missing in the middle") << QStringList{"ok", "missing", "ok"} << expand << 2 << hidden;
    QTest::newRow("missing last") << QStringList{"ok", "ok", "missing"} << expand << 2 << hidden;
    QTest::newRow("a file in the middle") << QStringList{"ok", "file", "ok"} << expand << 2 << hidden;
    QTest::newRow("cut first") << QStringList{"cut", "ok", "ok"} << expand << 1 << hidden;
    QTest::newRow("cut in the middle") << QStringList{"ok", "cut", "ok"} << expand << 1 << hidden;
    QTest::newRow("cut last") << QStringList{"ok", "ok", "cut"} << expand << 1 << hidden;
    // The worse failure comes first and must outlast the milder one after it.
    QTest::newRow("missing, then cut") << QStringList{"missing", "cut"} << expand << 2
                                       << "the worse failure hidden by a later, milder one";
    QTest::newRow("cut, then missing") << QStringList{"cut", "missing"} << expand << 2
                                       << "the worse failure hidden by an earlier, milder one";
    // --summary instead of --list: the exit code still counts the last folder's failure.
    QTest::newRow("summary, missing last") << QStringList{"ok", "ok", "missing"} << QStringList{"--summary"} << 2
                                           << hidden;
}

void TestCommandLineOptions::severalFoldersExitWithTheWorst()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    QFETCH(QString, noticed);

    TestDir dir;
    QStringList arguments = extra;
    for (int i = 0; i < folders.size(); ++i) {
        // The index keeps equal kinds apart, for example "ok0", "ok1", "missing2".
        const QString name = QStringLiteral("%1%2").arg(folders[i]).arg(i);
        // An "ok" folder holds a subfolder, so --expand-all has something to open. A "missing"
        // folder is never made.
        if (folders[i] == QLatin1String("ok"))
            dir.makeFile(name + QStringLiteral("/sub/a.txt"), "a");
        else if (folders[i] == QLatin1String("file"))
            dir.makeFile(name, "not a folder");
        else if (folders[i] == QLatin1String("cut"))
            CeilingTrees::make(dir, name, {1, 499});
        // Every name is passed, including the missing ones, in the order of the row.
        arguments << name;
    }
    const Run run = runArguments(arguments, dir.path());
    // The message shows what a user would meet, with the actual exit code and stderr.
    QVERIFY2(run.code == code, qPrintable(QStringLiteral("%1 (exit %2): %3").arg(noticed).arg(run.code).arg(run.err)));
    // Every folder is gone through, whichever failed.
    for (int i = 0; i < folders.size(); ++i) {
        const QString name = QStringLiteral("%1%2").arg(folders[i]).arg(i);
        // With --list each folder gets its own "name:" line; the --summary row is not checked for
        // it.
        if (extra.contains(QLatin1String("--list")))
            QVERIFY2(run.out.contains(name + QStringLiteral(":\n")), qPrintable(name));
        // Each failing folder must be named on stderr, wherever it stands in the row.
        if (folders[i] != QLatin1String("ok"))
            QVERIFY2(run.err.contains(name), qPrintable(run.err));
    }
}

void TestCommandLineOptions::pagesHoldTheRowsOfList_data()
{
    QTest::addColumn<QString>("mode"); // "--pdf" or "--print"
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("noticed");

    // Expected names in page order. Without --hidden, rowS.txt is missing as well as the dot
    // files, since the .hidden file made below names it. An opened folder's children follow it
    // before the next sibling.
    const QStringList top{"rowA.txt", "rowB"};
    const QStringList two{"rowA.txt", "rowB", "rowC.txt", "rowD"};
    const QStringList all{"rowA.txt", "rowB", "rowC.txt", "rowD", "rowE.txt"};
    const QStringList hiddenTop{".hidden", ".rowH.txt", "rowA.txt", "rowB", "rowS.txt"};
    // With --hidden at depth 2, rowB's hidden .rowI.txt appears between rowB and rowC.txt;
    // rowE.txt stays out because rowD is not opened.
    const QStringList hiddenTwo{".hidden", ".rowH.txt", "rowA.txt", "rowB", ".rowI.txt", "rowC.txt", "rowD", "rowS.txt"};
    for (const QString &mode : {QStringLiteral("--pdf"), QStringLiteral("--print")}) {
        // Rows are named like "--pdf depth 1", and mode is the first column. The QTestData
        // reference lets the call chain the remaining columns.
        auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s %s", qPrintable(mode), name) << mode; };
        row("depth 1") << QStringList{"--depth", "1"} << top << "folders opened past the depth asked for";
        // The joined "--depth=2" form is covered in this row only.
        row("depth 2") << QStringList{"--depth=2"} << two << "the depth asked for not opened, or opened past it";
        row("depth 3") << QStringList{"--depth", "3"} << all << "the last level missing";
        row("expand-all") << QStringList{"--expand-all"} << all << "folders left closed";
        row("hidden") << QStringList{"--hidden"} << hiddenTop << "hidden items missing from the pages";
        row("hidden, depth 2") << QStringList{"--hidden", "--depth", "2"} << hiddenTwo
                               << "hidden items missing inside an opened folder";
        row("neither") << QStringList() << top << "hidden items or opened folders on plain pages";
    }
}

void TestCommandLineOptions::pagesHoldTheRowsOfList()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, options);
    QFETCH(QStringList, names);
    QFETCH(QString, noticed);
    // --pdf rows run without the print service; only the --print rows are skipped.
    if (mode == QLatin1String("--print") && !needsCups())
        QSKIP(qPrintable(cups->skipReason()));

    TestDir dir;
    dir.makeFile(QStringLiteral("top/rowA.txt"), "a");
    dir.makeFile(QStringLiteral("top/rowB/rowC.txt"), "c");
    dir.makeFile(QStringLiteral("top/rowB/.rowI.txt"), "i");
    dir.makeFile(QStringLiteral("top/rowB/rowD/rowE.txt"), "e");
    dir.makeFile(QStringLiteral("top/.rowH.txt"), "h");
    dir.makeFile(QStringLiteral("top/rowS.txt"), "s");
    // The .hidden file lists rowS.txt, one name per line.
    dir.makeFile(QStringLiteral("top/.hidden"), "rowS.txt\n");

    // What --list lists with the same options.
    const Run list = runArguments(QStringList{"--list"} + options + QStringList{"top"}, dir.path());
    // The --list output is the reference the pages must match; if it already differs, the row
    // fails here, before any pages are made.
    QCOMPARE(list.code, 0);
    QCOMPARE(namesOfList(list.out), names);

    QStringList arguments{mode};
    // --pdf writes an absolute path inside the test folder; --print goes to the private queue.
    if (mode == QLatin1String("--pdf"))
        arguments << dir.filePath(QStringLiteral("out.pdf"));
    else
        arguments << QStringLiteral("--printer") << cups->queue();
    const Run run = runArguments(arguments + options + QStringList{"top"}, dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    const PdfText pdf =
        mode == QLatin1String("--pdf") ? PdfText::read(dir.filePath(QStringLiteral("out.pdf"))) : nextOutput();
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    const QStringList printed = namesOnPages(pdf);
    QVERIFY2(printed == names, qPrintable(noticed + QStringLiteral(": ") + printed.join(QLatin1Char(' '))));
}

void TestCommandLineOptions::copiesReachThePrintService_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("noticed");

    QTest::newRow("none given") << QStringList() << 1 << "copies nobody asked for";
    QTest::newRow("1") << QStringList{"--copies", "1"} << 1 << "copies nobody asked for";
    QTest::newRow("2") << QStringList{"--copies", "2"} << 2 << "one copy where two were asked for";
    QTest::newRow("3, joined") << QStringList{"--copies=3"} << 3 << "one copy where three were asked for";
}

void TestCommandLineOptions::copiesReachThePrintService()
{
    QFETCH(QStringList, options);
    QFETCH(int, copies);
    QFETCH(QString, noticed);
    if (!needsCups())
        QSKIP(qPrintable(cups->skipReason()));

    // The queue keeps jobs from earlier rows and test functions, so the count before this row is
    // needed to find its own job.
    const QList<int> before = copiesOfCompletedJobs(cups->queue());
    const PdfText printed = printedJob(options);
    // printedJob has already recorded the failure; returning keeps after.last() and
    // printed.pages() from being used on an empty result.
    if (QTest::currentTestFailed())
        return;

    // The job as the service took it, and what the queue made of it.
    const QList<int> after = copiesOfCompletedJobs(cups->queue());
    // Exactly one new completed job, so after.last() is this row's job.
    QCOMPARE(after.size(), before.size() + 1);
    QVERIFY2(after.last() == copies, qPrintable(noticed + QStringLiteral(": copies %1").arg(after.last())));
    // The folder's one file fits one page, so the queue's PDF should hold one page per copy: 3
    // copies, 3 pages.
    QVERIFY2(printed.pages().size() == copies,
             qPrintable(noticed + QStringLiteral(": %1 pages").arg(printed.pages().size())));
    // The only file name appears once per copy.
    QCOMPARE(printed.find(QStringLiteral("rowA.txt")).size(), copies);
}

void TestCommandLineOptions::paperReachesThePrintedPage_data()
{
    QTest::addColumn<QStringList>("options");
    // A4 is 595 x 842, Letter 612 x 792, Legal 612 x 1008; a landscape row keeps the upright size
    // here.
    QTest::addColumn<QSizeF>("sheet"); // the paper, upright, in points
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("noticed");

    // The queue's own paper is A4. A landscape page comes out as a printer
    // prints it: turned on the upright sheet.
    QTest::newRow("the printer's paper") << QStringList() << QSizeF(595, 842) << false << "a paper nobody asked for";
    QTest::newRow("letter") << QStringList{"--paper", "Letter"} << QSizeF(612, 792) << false
                            << "the printer's paper instead";
    // The joined form with a lowercase paper name must still give Legal.
    QTest::newRow("legal") << QStringList{"--paper=legal"} << QSizeF(612, 1008) << false
                           << "the printer's paper instead";
    QTest::newRow("landscape") << QStringList{"--landscape"} << QSizeF(595, 842) << true << "an upright page";
    QTest::newRow("letter landscape") << QStringList{"--paper", "Letter", "--landscape"} << QSizeF(612, 792) << true
                                      << "the paper or its orientation lost";
}

void TestCommandLineOptions::paperReachesThePrintedPage()
{
    QFETCH(QStringList, options);
    QFETCH(QSizeF, sheet);
    QFETCH(bool, landscape);
    QFETCH(QString, noticed);
    if (!needsCups())
        QSKIP(qPrintable(cups->skipReason()));

    const PdfText printed = printedJob(options);
    if (QTest::currentTestFailed())
        return;
    // One file makes one page, so the first page's size is the sheet's.
    QCOMPARE(printed.pages().size(), 1);
    const QSizeF size = printed.pages().first();
    // Sizes are compared to within 1 point, which allows for rounding in the PDF.
    QVERIFY2(qAbs(size.width() - sheet.width()) < 1 && qAbs(size.height() - sheet.height()) < 1,
             qPrintable(noticed + QStringLiteral(": %1 x %2").arg(size.width()).arg(size.height())));

    // The columns are laid out from the page's right edge: from the Name
    // heading to the Kind heading is the page's width less 137 points, less
    // the printer's margins. A turned page's lines run up the sheet.
    const QList<PdfWord> name = printed.find(QStringLiteral("Name"));
    const QList<PdfWord> kind = printed.find(QStringLiteral("Kind"));
    // Each heading is expected exactly once on the one page.
    QVERIFY(name.size() == 1 && kind.size() == 1);
    // A heading word's box taller than it is wide means its text runs up the sheet, which is how a
    // turned page shows.
    const bool turned = name.first().yMax - name.first().yMin > name.first().xMax - name.first().xMin;
    QVERIFY2(turned == landscape, qPrintable(noticed));
    // On a turned page the columns advance along y, measured from the Name box's top to the Kind
    // box's top; upright, along x from the Name box's left edge to the Kind box's left edge.
    const double span = turned ? name.first().yMax - kind.first().yMax : kind.first().xMin - name.first().xMin;
    // The laid-out page width: the sheet's height when landscape. For Letter landscape that is
    // 792, so the span must lie in (625, 655]; for upright A4, 595, it must lie in (428, 458].
    const double width = landscape ? sheet.height() : sheet.width();
    // The 30 points below the bound allow for the printer's margins.
    QVERIFY2(span > width - 137 - 30 && span <= width - 137,
             qPrintable(noticed + QStringLiteral(": Name to Kind %1 on a page %2 wide").arg(span).arg(width)));
}

void TestCommandLineOptions::printPastTheCeilingWarnsAsThePdfDoes_data()
{
    QTest::addColumn<QString>("mode");
    // CeilingTrees::make takes these numbers. Both rows give 501 rows, and only the folder holding
    // one item leaves a row out.
    QTest::addColumn<QList<int>>("folders"); // for CeilingTrees::make
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("noticed");

    for (const QString &mode : {QStringLiteral("--pdf"), QStringLiteral("--print")}) {
        QTest::addRow("%s, 501 rows, an empty folder left closed", qPrintable(mode))
            << mode << QList<int>{0, 499} << false << "a whole printout said to be cut";
        QTest::addRow("%s, 501 rows, a folder of one left closed", qPrintable(mode))
            << mode << QList<int>{1, 499} << true << "a printout short of a row, with no word of it";
    }
}

void TestCommandLineOptions::printPastTheCeilingWarnsAsThePdfDoes()
{
    QFETCH(QString, mode);
    QFETCH(QList<int>, folders);
    QFETCH(bool, cut);
    QFETCH(QString, noticed);
    if (mode == QLatin1String("--print") && !needsCups())
        QSKIP(qPrintable(cups->skipReason()));

    TestDir dir;
    CeilingTrees::make(dir, QStringLiteral("top"), folders);
    QStringList arguments{mode};
    if (mode == QLatin1String("--pdf"))
        arguments << dir.filePath(QStringLiteral("out.pdf"));
    else
        arguments << QStringLiteral("--printer") << cups->queue();
    // Both modes get the same --expand-all run over the same tree, so --print must meet the
    // ceiling exactly as --pdf does.
    const Run run = runArguments(arguments + QStringList{"--expand-all", "top"}, dir.path());
    // The whole of stderr must be the one warning line, prefixed "quorlex: " and naming "top",
    // when a row is left out, and nothing otherwise.
    const QString warning =
        cut ? QStringLiteral("quorlex: ") + LocalizedCommandLine::kPdfLeftRowsOut().arg(QStringLiteral("top")) + '\n'
            : QString();
    // Exit 1 for a cut printout, the same code a cut folder gives with --list in
    // severalFoldersExitWithTheWorst.
    QVERIFY2(run.code == (cut ? 1 : 0) && run.err == warning,
             qPrintable(noticed + QStringLiteral(" (exit %1): %2").arg(run.code).arg(run.err)));
    const PdfText pdf =
        mode == QLatin1String("--pdf") ? PdfText::read(dir.filePath(QStringLiteral("out.pdf"))) : nextOutput();
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    // A cut output still has pages; the warning accompanies the printout and does not replace it.
    QVERIFY(!pdf.pages().isEmpty());
}

QTEST_MAIN(TestCommandLineOptions)
#include "tst_commandlineoptions.moc"
