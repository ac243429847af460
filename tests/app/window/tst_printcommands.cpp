// Print, Page Setup and Print Preview of the window, through the dialog
// stand-in: confirmed prints go to a PDF file that is read back.
#include "listinghelpers.h"
#include "pdftext.h"
#include "widgets/listbox.h"
#include "widgets/menuitem.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "shell/mainmenubar.h"
#include "window/window1.h"
#include "testdir.h"
#include "text/localized.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// HOME in a temporary folder while it lives, with its own settings folder,
// so that no user-dirs.dirs names another documents folder.
class TemporaryHome
{
public:
    TemporaryHome()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    TestDir dir;

private:
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Preferences::ResetToInitial();
        dialogs.clear();
        dialogs.confirmPrinting = false;
        dialogs.pageSetupChoice = nullptr;
        dialogs.fromPage = dialogs.toPage = 0;
        dialogs.printerName.clear();
        QFile::remove(dialogs.printFile());
        dir = std::make_unique<TestDir>();
    }

    void cancelPrintsNothing();
    void firstPrintUsesThePrintersDefaults();
    void landscapeFromPageSetupMovesTheColumns();
    void rangeBeyondTheLastPage();
    void droppedFolderGone();
    void previewShowsEveryPage();
    void previewFollowsPrint();
    void eachPrintStartsOnAllPages();
    void printToFileOffersTheFolderName();
    void jobSheetFromTheMenu();
    void jobSheetWaitCancelled();
    void printToFileFolderWithoutDocuments_data();
    void printToFileFolderWithoutDocuments();

private:
    // "top" with `count` files, listed in a fresh window.
    void listFiles(Window1 &w, int count)
    {
        for (int i = 0; i < count; ++i)
            dir->makeFile(QStringLiteral("top/f%1").arg(i, 3, 10, QLatin1Char('0')), "x");
        w.openPath(dir->filePath(QStringLiteral("top")));
        QVERIFY(w.ButtonPrint()->isEnabled());
    }

    RecordingDialogs dialogs;
    std::unique_ptr<TestDir> dir;
};

void TestPrintCommands::cancelPrintsNothing()
{
    Window1 w;
    listFiles(w, 3);
    w.ButtonPrint()->click();
    QCOMPARE(dialogs.printDialogs, 1);
    QVERIFY(w.ThePrinterSetup());
    QVERIFY(!QFile::exists(dialogs.printFile()));
    QCOMPARE(w.ListBox1()->rowCount(), 3);
    QVERIFY(w.ButtonPrint()->isEnabled());
}

void TestPrintCommands::firstPrintUsesThePrintersDefaults()
{
    Window1 w;
    listFiles(w, 60);
    dialogs.confirmPrinting = true;
    QVERIFY(w.mainMenuBar()->runCommand(QStringLiteral("FilePrint")));
    QCOMPARE(dialogs.printDialogs, 1);

    const PdfText pdf = PdfText::read(dialogs.printFile());
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    const QSizeF paper = QPrinter(QPrinter::HighResolution).pageLayout().fullRect(QPageLayout::Point).size();
    QCOMPARE(pdf.pages().size(), 2); // 60 rows never fit one sheet
    QVERIFY(qAbs(pdf.pages().first().width() - paper.width()) < 0.5);
    QVERIFY(qAbs(pdf.pages().first().height() - paper.height()) < 0.5);
    QCOMPARE(pdf.find(QStringLiteral("top"), 1).size(), 1);
    QCOMPARE(pdf.find(QStringLiteral("f000"), 1).size(), 1);
}

void TestPrintCommands::landscapeFromPageSetupMovesTheColumns()
{
    Window1 w;
    listFiles(w, 3);
    dialogs.confirmPrinting = true;
    dialogs.pageSetupChoice = [](QPrinter &printer) { printer.setPageOrientation(QPageLayout::Landscape); };
    QVERIFY(w.mainMenuBar()->runCommand(QStringLiteral("FilePageSetup")));
    QCOMPARE(dialogs.pageSetups, 1);
    dialogs.pageSetupChoice = nullptr;
    w.Print();

    const PdfText pdf = PdfText::read(dialogs.printFile());
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pages().size(), 1);
    QVERIFY(pdf.pages().first().width() > pdf.pages().first().height());
    // The columns are laid out from the right edge of the printable area.
    const QRectF area = w.ThePrinterSetup()->pageLayout().paintRect(QPageLayout::Point);
    const QList<PdfWord> kind = pdf.find(QStringLiteral("Kind"));
    QCOMPARE(kind.size(), 1);
    const double expected = area.left() + double(qint64(area.width() - 118));
    QVERIFY2(qAbs(kind.first().xMin - expected) < 0.1,
             qPrintable(QStringLiteral("%1 against %2").arg(kind.first().xMin).arg(expected)));
}

void TestPrintCommands::rangeBeyondTheLastPage()
{
    Window1 w;
    listFiles(w, 3);
    dialogs.confirmPrinting = true;
    dialogs.fromPage = 2;
    dialogs.toPage = 2;
    w.Print();
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Nothing was printed: the listing ends on page 1.")});
    QVERIFY(!QFile::exists(dialogs.printFile()));
}

void TestPrintCommands::droppedFolderGone()
{
    Window1 w;
    listFiles(w, 3);
    QVERIFY(QDir(dir->path()).rename(QStringLiteral("top"), QStringLiteral("moved")));
    dialogs.confirmPrinting = true;
    w.Print();
    // Told after the print dialog was confirmed; the job gets nothing.
    QCOMPARE(dialogs.printDialogs, 1);
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("\u201Ctop\u201D is not found.")});
    QVERIFY(!QFile::exists(dialogs.printFile()));
    QVERIFY(!w.ButtonPrint()->isEnabled());
    QCOMPARE(w.ListBox1()->rowCount(), 0);
    emit w.FileMenu()->menu()->aboutToShow();
    QVERIFY(!w.FilePrint()->isEnabled());
    QVERIFY(!w.FilePrintPreview()->isEnabled());
    QVERIFY(!w.FilePrintJobSheet()->isEnabled());
    // The job sheet finds the folder gone as Print does.
    QVERIFY(w.mainMenuBar()->runCommand(QStringLiteral("FilePrintJobSheet")));
    QCOMPARE(dialogs.printDialogs, 1);
    QVERIFY(!dialogs.waits.contains(Localized::kWaitingForJobSheet()));
    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(dialogs.messages.last(), dialogs.messages.first());
}

void TestPrintCommands::previewShowsEveryPage()
{
    Window1 w;
    listFiles(w, 120);
    // A range chosen for an earlier print does not narrow the preview.
    dialogs.confirmPrinting = true;
    dialogs.fromPage = 2;
    dialogs.toPage = 2;
    w.Print();
    QCOMPARE(PdfText::read(dialogs.printFile()).pages().size(), 1);
    QFile::remove(dialogs.printFile());

    QVERIFY(w.mainMenuBar()->runCommand(QStringLiteral("FilePrintPreview")));
    QCOMPARE(dialogs.previews, 1);
    const PdfText pdf = PdfText::read(dialogs.printFile());
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QVERIFY(pdf.pages().size() >= 3);
    QCOMPARE(pdf.find(QStringLiteral("f000"), 1).size(), 1);
}

void TestPrintCommands::previewFollowsPrint()
{
    Window1 w;
    QCOMPARE(w.FilePrintPreview()->text(), QStringLiteral("Print Preview..."));
    QVERIFY(w.FilePrintPreview()->shortcut().isEmpty());
    // Right after Print in the File menu.
    const QList<QAction *> file = w.FileMenu()->menu()->actions();
    QCOMPARE(file.indexOf(w.FilePrintPreview()), file.indexOf(w.FilePrint()) + 1);

    emit w.FileMenu()->menu()->aboutToShow();
    QVERIFY(!w.FilePrintPreview()->isEnabled());
    listFiles(w, 1);
    emit w.FileMenu()->menu()->aboutToShow();
    QVERIFY(w.FilePrintPreview()->isEnabled());
}

// File > Print Job Sheet reads the folder anew, with every folder row open
// whatever the window shows, waiting with the progress dialog; the pages
// hold what `quorlex --sheet` writes of the same folder.
void TestPrintCommands::jobSheetFromTheMenu()
{
    // The window reads what its switches say; here what the command line
    // reads by default.
    Preferences::pIsDisplayVerAi = Preferences::pIsDisplayVerId = Preferences::pIsDisplayCreators = true;
    Preferences::pTimeOutSecAi = 1;
    Window1 w;
    QCOMPARE(w.FilePrintJobSheet()->text(), QStringLiteral("Print Job Sheet..."));
    const QList<QAction *> file = w.FileMenu()->menu()->actions();
    QCOMPARE(file.indexOf(w.FilePrintJobSheet()), file.indexOf(w.FilePrintPreview()) + 1);
    dir->makeFile(QStringLiteral("top/sub/inner.txt"), "x");
    dir->makeFile(QStringLiteral("top/art.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 24.0.1\n");
    listFiles(w, 3);
    QCOMPARE(w.ListBox1()->rowCount(), 5);
    emit w.FileMenu()->menu()->aboutToShow();
    QVERIFY(w.FilePrintJobSheet()->isEnabled());

    dialogs.confirmPrinting = true;
    QVERIFY(w.mainMenuBar()->runCommand(QStringLiteral("FilePrintJobSheet")));
    QCOMPARE(dialogs.waits, QStringList{Localized::kWaitingForJobSheet()});
    QCOMPARE(dialogs.printDialogs, 1);
    QCOMPARE(dialogs.messages, QStringList());
    // The window's list is left as it was.
    QCOMPARE(w.ListBox1()->rowCount(), 5);
    const PdfText printed = PdfText::read(dialogs.printFile());
    QVERIFY2(printed.error().isEmpty(), qPrintable(printed.error()));
    QCOMPARE(printed.pages().size(), 2);
    QVERIFY(printed.wordsOnPage(1).join(u' ').contains(Localized::kJobSheet()));
    QCOMPARE(printed.find(QStringLiteral("inner.txt"), 2).size(), 1);

    const QString reference = dir->filePath(QStringLiteral("reference.pdf"));
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex"),
            {QStringLiteral("--sheet"), reference, dir->filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const PdfText written = PdfText::read(reference);
    QCOMPARE(written.pages().size(), 2);
    // Word for word, but for the minute it was printed in.
    const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d$|^\\d{4}/\\d\\d/\\d\\d$"));
    for (int page = 1; page <= 2; ++page) {
        QStringList a = printed.wordsOnPage(page);
        QStringList b = written.wordsOnPage(page);
        a.removeIf([&](const QString &word) { return page == 1 && clock.match(word).hasMatch(); });
        b.removeIf([&](const QString &word) { return page == 1 && clock.match(word).hasMatch(); });
        QCOMPARE(a.join(u' '), b.join(u' '));
    }
}

void TestPrintCommands::jobSheetWaitCancelled()
{
    Window1 w;
    listFiles(w, 3);
    dialogs.confirmPrinting = true;
    dialogs.cancelWaits = true;
    QVERIFY(w.mainMenuBar()->runCommand(QStringLiteral("FilePrintJobSheet")));
    dialogs.cancelWaits = false;
    QCOMPARE(dialogs.waits.size(), 1);
    QCOMPARE(dialogs.printDialogs, 0);
    QVERIFY(!QFile::exists(dialogs.printFile()));
}

void TestPrintCommands::eachPrintStartsOnAllPages()
{
    Window1 w;
    listFiles(w, 120);
    dialogs.confirmPrinting = true;
    dialogs.pageSetupChoice = [](QPrinter &printer) { printer.setPageOrientation(QPageLayout::Landscape); };
    QVERIFY(w.mainMenuBar()->runCommand(QStringLiteral("FilePageSetup")));
    dialogs.fromPage = 2;
    dialogs.toPage = 2;
    w.Print();
    QCOMPARE(PdfText::read(dialogs.printFile()).pages().size(), 1);
    QFile::remove(dialogs.printFile());

    // The next print, of another listing, opens on all pages and prints
    // them, on the paper chosen before.
    listFiles(w, 130);
    dialogs.fromPage = dialogs.toPage = 0;
    w.Print();
    QCOMPARE(dialogs.rangesOffered, (QStringList{QStringLiteral("all"), QStringLiteral("all")}));
    const PdfText pdf = PdfText::read(dialogs.printFile());
    QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
    QVERIFY(pdf.pages().size() >= 4);
    QCOMPARE(pdf.find(QStringLiteral("f000"), 1).size(), 1);
    QVERIFY(pdf.pages().first().width() > pdf.pages().first().height());
}

void TestPrintCommands::printToFileOffersTheFolderName()
{
    TemporaryHome home;
    home.dir.makeFolder(QStringLiteral("Documents"));
    Window1 w;
    listFiles(w, 2);
    w.Print();
    const QString documents = home.dir.filePath(QStringLiteral("Documents"));
    QCOMPARE(dialogs.suggestedFiles, QStringList{QDir(documents).filePath(QStringLiteral("top.pdf"))});
    QCOMPARE(w.ThePrinterSetup()->docName(), QStringLiteral("top"));

    // Once printed to a file, the next offer is in that file's folder, under
    // the name of what is listed then.
    dialogs.confirmPrinting = true;
    w.Print();
    dir->makeFile(QStringLiteral("other/a.txt"), "a");
    w.openPath(dir->filePath(QStringLiteral("other")));
    w.Print();
    QCOMPARE(dialogs.suggestedFiles.last(), QFileInfo(dialogs.printFile()).dir().filePath(QStringLiteral("other.pdf")));
}

void TestPrintCommands::printToFileFolderWithoutDocuments_data()
{
    QTest::addColumn<QString>("documents"); // what stands at ~/Documents
    QTest::addColumn<bool>("offered");      // whether the offer is in it

    QTest::newRow("a folder") << "folder" << true;
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("a folder that cannot be written") << "locked" << false;
    QTest::newRow("a file") << "file" << false;
}

// The first offer is in ~/Documents only where a file can be written there;
// elsewhere in the home folder, so that the dialog does not open on a
// folder that says it is not writable.
void TestPrintCommands::printToFileFolderWithoutDocuments()
{
    // Root may write in a folder that is not writable.
    UNPRIVILEGED_OR_RERUN();
    QFETCH(QString, documents);
    QFETCH(bool, offered);
    TemporaryHome home;
    const QString folder = home.dir.filePath(QStringLiteral("Documents"));
    if (documents == QLatin1String("folder") || documents == QLatin1String("locked"))
        home.dir.makeFolder(QStringLiteral("Documents"));
    if (documents == QLatin1String("locked"))
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    if (documents == QLatin1String("file"))
        home.dir.makeFile(QStringLiteral("Documents"), "x");
    Window1 w;
    listFiles(w, 2);
    w.Print();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(dialogs.suggestedFiles,
             QStringList{QDir(offered ? folder : home.dir.path()).filePath(QStringLiteral("top.pdf"))});
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
