// Printing through a real print service: a cupsd of the test's own with a
// cups-pdf queue takes the window's Print and `quorlex --print`, and the PDF
// the queue writes holds the pages that --pdf writes; a queue that rejects
// jobs or is stopped, and a printer that does not exist, fail the command
// with one line. Also how the command line takes the print options.
#include "commandline/commandline.h"
#include "listinghelpers.h"
#include "pdftext.h"
#include "privatecups.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "testdir.h"
#include "text/localized.h"
#include "window/window1.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <memory>

using CommandLine::Options;

namespace {

// Result of one run of the executable; exitCode stays -1 on a timeout or a crash.
struct Run {
    int exitCode = -1;
    QString err;
};

Run runQuorlex(const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex"), arguments);
    Run run;
    // 120 s before giving up; a run that does not exit normally returns with exitCode -1.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    // Only stderr is kept; the tests check that it is empty or that it holds the one error line.
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The names of the rows, in page order, as they read back.
QStringList rowNames(const PdfText &pdf)
{
    QStringList names;
    for (const PdfWord &w : pdf.words()) {
        // Row names start with "row", or with the first character of the Japanese file name
        // listedJob makes; headings and other page text are skipped.
        if (w.text.startsWith(QLatin1String("row")) || w.text.startsWith(QStringLiteral("行")))
            names << w.text;
    }
    return names;
}

} // namespace

class TestCupsPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { cups.reset(); }

    void parse_data();
    void parse();
    void printCommandPrintsThePages_data();
    void printCommandPrintsThePages();
    void windowPrintReachesThePrinter();
    void jobSheetReachesThePrinter();
    void refusals_data();
    void refusals();

private:
    // `rows` files in "Job", one with a Japanese name; its pages as --pdf
    // writes them on A4.
    PdfText listedJob(int rows);
    // The one PDF the queue writes for the next job, once it is complete.
    PdfText nextOutput();

    std::unique_ptr<PrivateCups> cups;
    // A new folder for each test function, made in init.
    std::unique_ptr<TestDir> dir;
    QStringList outputsSeen;
    // Records the window's print dialogs and messages; its answers are set before the window
    // prints.
    RecordingDialogs dialogs;
};

void TestCupsPrinting::initTestCase()
{
    cups = std::make_unique<PrivateCups>();
    // Before anything here asks the print service of anything.
    if (cups->skipReason().isEmpty())
        qputenv("CUPS_SERVER", QFile::encodeName(cups->server()));
}

void TestCupsPrinting::init()
{
    Preferences::ResetToInitial();
    dir = std::make_unique<TestDir>();
    dialogs.clear();
    // parse only reads options, so it runs without the print service; every other function is
    // skipped here when the service is not there.
    const bool needsCups = QByteArray(QTest::currentTestFunction()) != "parse";
    if (needsCups && !cups->skipReason().isEmpty())
        QSKIP(qPrintable(cups->skipReason()));
}

void TestCupsPrinting::parse_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("copies");

    // An empty printer means the service's default one.
    QTest::newRow("default printer") << QByteArrayList{"--print", "/tmp"} << true << "" << 1;
    QTest::newRow("everything") << QByteArrayList{"--print", "--printer", "Office", "--copies", "3", "--paper", "A3",
                                                  "--landscape", "--expand-all", "--no-versions", "/tmp"}
                                << true << "Office" << 3;
    // The joined form keeps the space inside the printer name. 999 copies are accepted, while 0
    // and 1000 are refused below.
    QTest::newRow("with =") << QByteArrayList{"--print", "--printer=Office 2", "--copies=999", "/tmp"} << true
                            << "Office 2" << 999;
    QTest::newRow("one copy") << QByteArrayList{"--print", "--copies", "1", "/tmp"} << true << "" << 1;
    QTest::newRow("no copies") << QByteArrayList{"--print", "--copies", "0", "/tmp"} << false << "" << 0;
    QTest::newRow("1000 copies") << QByteArrayList{"--print", "--copies=1000", "/tmp"} << false << "" << 0;
    QTest::newRow("copies not a number") << QByteArrayList{"--print", "--copies", "two", "/tmp"} << false << "" << 0;
    // --printer as the last argument has no value to take.
    QTest::newRow("printer without a name") << QByteArrayList{"--print", "/tmp", "--printer"} << false << "" << 0;
    // Print options without --print are refused.
    QTest::newRow("printer without print") << QByteArrayList{"--printer", "Office", "/tmp"} << false << "" << 0;
    QTest::newRow("copies without print") << QByteArrayList{"--copies", "2", "/tmp"} << false << "" << 0;
    // --print cannot be combined with --pdf or --list.
    QTest::newRow("with pdf") << QByteArrayList{"--print", "--pdf", "o.pdf", "/tmp"} << false << "" << 0;
    QTest::newRow("with list") << QByteArrayList{"--print", "--list", "/tmp"} << false << "" << 0;
    QTest::newRow("no folder") << QByteArrayList{"--print"} << false << "" << 0;
}

void TestCupsPrinting::parse()
{
    QFETCH(QByteArrayList, args);
    QFETCH(bool, accepted);
    QFETCH(QString, printer);
    QFETCH(int, copies);

    // "/tmp" is absolute, so the folder comes back unchanged whatever the working folder.
    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    QCOMPARE(o.mode, accepted ? Options::Mode::Print : Options::Mode::Error);
    if (accepted) {
        QCOMPARE(o.printer, printer);
        QCOMPARE(o.copies, copies);
        QCOMPARE(o.folder, QByteArray("/tmp"));
    } else {
        QVERIFY(!o.error.isEmpty());
    }
}

PdfText TestCupsPrinting::listedJob(int rows)
{
    for (int i = 0; i < rows; ++i)
        dir->makeFile(QStringLiteral("Job/row%1.txt").arg(i, 3, 10, QLatin1Char('0')), "x");
    dir->makeFile(QStringLiteral("Job/行の名前.txt"), "x");
    const QString reference = dir->filePath(QStringLiteral("reference.pdf"));
    const Run run = runQuorlex({QStringLiteral("--pdf"), reference, QStringLiteral("--paper"), QStringLiteral("A4"),
                                dir->filePath(QStringLiteral("Job"))},
                               QProcessEnvironment::systemEnvironment());
    // Only a warning here; the callers check the reference's error.
    if (run.exitCode != 0)
        qWarning("--pdf: %s", qPrintable(run.err));
    return PdfText::read(reference);
}

PdfText TestCupsPrinting::nextOutput()
{
    // Complete once the service has no job left; the file is there by then.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(cups->outputs().size() > outputsSeen.size() && !cups->hasPendingJobs(), 120000); }();
    // One listing serves both the search for new files and the update of outputsSeen, so a file
    // arriving in between is not lost.
    const QStringList outputs = cups->outputs();
    QStringList added;
    for (const QString &path : outputs) {
        if (!outputsSeen.contains(path))
            added << path;
    }
    outputsSeen = outputs;
    if (added.size() != 1)
        return {};
    return PdfText::read(added.first());
}

void TestCupsPrinting::printCommandPrintsThePages_data()
{
    QTest::addColumn<int>("rows");
    // 40 rows make a single page.
    QTest::newRow("one page") << 40;
    // Print keeps to the printer's printable area, so its pages break
    // elsewhere than the whole sheet of --pdf does; the rows are the same.
    QTest::newRow("three pages") << 120;
}

void TestCupsPrinting::printCommandPrintsThePages()
{
    QFETCH(int, rows);
    const PdfText reference = listedJob(rows);
    QVERIFY2(reference.error().isEmpty(), qPrintable(reference.error()));

    const Run run = runQuorlex({QStringLiteral("--print"), QStringLiteral("--printer"), cups->queue(),
                                QStringLiteral("--paper"), QStringLiteral("A4"), dir->filePath(QStringLiteral("Job"))},
                               cups->environment());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const PdfText printed = nextOutput();
    QVERIFY2(printed.error().isEmpty(), qPrintable(printed.error()));

    QCOMPARE(printed.pages().size(), reference.pages().size());
    // The printed page has A4's width of 595 points.
    QCOMPARE(qRound(printed.pages().first().width()), 595);
    QCOMPARE(rowNames(printed), rowNames(reference));
    // One more than the rows, for the Japanese-named file.
    QCOMPARE(rowNames(printed).size(), rows + 1);
    // Whole-page words are compared only when there is one page, since with more pages print and
    // --pdf break them at different rows.
    if (reference.pages().size() == 1)
        QCOMPARE(printed.wordsOnPage(1), reference.wordsOnPage(1));
}

void TestCupsPrinting::windowPrintReachesThePrinter()
{
    const PdfText reference = listedJob(30);
    Window1 w;
    w.openPath(dir->filePath(QStringLiteral("Job")));
    QVERIFY(w.ButtonPrint()->isEnabled());
    // The recorded dialog confirms the print and picks the private queue, so nothing waits for a
    // user.
    dialogs.confirmPrinting = true;
    dialogs.printerName = cups->queue();
    w.ButtonPrint()->click();
    // Exactly one print dialog and no messages means the job was handed to the printer without
    // complaint.
    QCOMPARE(dialogs.printDialogs, 1);
    QCOMPARE(dialogs.messages, QStringList());

    const PdfText printed = nextOutput();
    QVERIFY2(printed.error().isEmpty(), qPrintable(printed.error()));
    QCOMPARE(printed.pages().size(), reference.pages().size());
    QCOMPARE(printed.wordsOnPage(1), reference.wordsOnPage(1));
}

// quorlex --print --sheet: the job sheet, then the pages, on the printer.
void TestCupsPrinting::jobSheetReachesThePrinter()
{
    const PdfText reference = listedJob(30);
    const Run run = runQuorlex({QStringLiteral("--print"), QStringLiteral("--sheet"), QStringLiteral("--printer"),
                                cups->queue(), QStringLiteral("--paper"), QStringLiteral("A4"),
                                dir->filePath(QStringLiteral("Job"))},
                               cups->environment());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const PdfText printed = nextOutput();
    QVERIFY2(printed.error().isEmpty(), qPrintable(printed.error()));
    // The job sheet adds one page in front of the listing's pages.
    QCOMPARE(printed.pages().size(), 1 + reference.pages().size());
    QVERIFY(printed.wordsOnPage(1).join(u' ').contains(Localized::kJobSheet()));
    QVERIFY(printed.find(dir->filePath(QStringLiteral("Job")), 1).size() >= 1);
    QCOMPARE(rowNames(printed), rowNames(reference));
    const QStringList last = printed.wordsOnPage(int(printed.pages().size()));
    // The footer counts only the listing's pages: with 30 rows the last page reads "page 1 of 1"
    // although the job sheet comes first.
    QVERIFY2(last.join(u' ').endsWith(QStringLiteral("page 1 of 1")), qPrintable(last.join(u' ')));
}

void TestCupsPrinting::refusals_data()
{
    QTest::addColumn<QString>("printer"); // "queue": the test's own
    QTest::addColumn<QString>("stop");    // the tool that stops the queue first
    QTest::addColumn<QString>("restart");
    QTest::addColumn<QString>("message");

    // "%1" is replaced with the printer name in the expected message.
    QTest::newRow("rejecting jobs") << "queue" << "cupsreject" << "cupsaccept" << "%1: the printer does not accept jobs";
    QTest::newRow("stopped") << "queue" << "cupsdisable" << "cupsenable" << "%1: the printer is stopped";
    QTest::newRow("no such printer") << "nosuchprinter" << "" << "" << "%1: no such printer";
    // The one message without "%1"; it is compared as it stands.
    QTest::newRow("no default printer") << "" << "" << ""
                                        << "no printer to print to: the print service has no default printer (name "
                                           "one with --printer)";
}

void TestCupsPrinting::refusals()
{
    QFETCH(QString, printer);
    QFETCH(QString, stop);
    QFETCH(QString, restart);
    QFETCH(QString, message);

    // Only needed for its "Job" folder of three files; the reference PDF it writes is not used.
    listedJob(3);
    if (printer == QLatin1String("queue"))
        printer = cups->queue();
    // The queue is stopped with the admin tool before the run; the two rows with no tool leave it
    // as it is.
    if (!stop.isEmpty())
        QVERIFY(cups->admin(stop, {cups->queue()}));
    QStringList arguments{QStringLiteral("--print"), dir->filePath(QStringLiteral("Job"))};
    if (!printer.isEmpty())
        arguments << QStringLiteral("--printer") << printer;
    const Run run = runQuorlex(arguments, cups->environment());
    // Restarted before any check, so a failing QCOMPARE cannot leave the queue stopped for the
    // rows after it.
    if (!restart.isEmpty())
        QVERIFY(cups->admin(restart, {cups->queue()}));
    // Exit 2, the same code the listing gives for a missing folder.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QStringLiteral("quorlex: ") + (printer.isEmpty() ? message : message.arg(printer)) + QLatin1Char('\n'));
    // Nothing is left queued, and the queue's outputs are still the ones the earlier test
    // functions consumed, so the refused command printed nothing.
    QVERIFY(!cups->hasPendingJobs());
    QCOMPARE(cups->outputs(), outputsSeen);
}

QTEST_MAIN(TestCupsPrinting)
#include "tst_cupsprinting.moc"
