// The command line: parsing, the --list output and its exit codes, both in
// process and through the real executable.
#include "ceilingtrees.h"
#include "configfolder.h"
#include "creatorfixtures.h"
#include "deepchain.h"
#include "failingfolder.h"
#include "openfilelimit.h"
#include "localeenvironment.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "commandline/commandline.h"
#include "commandline/textwrap.h"
#include "listing/listingexport.h"
#include "listing/listingtree.h"
#include "text/localized.h"
#include "text/texts.h"
#include "testdir.h"
#include "unprivileged.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

using CommandLine::Options;

namespace {

// Looks for the program in the folder above the test binary's folder. An empty result makes each
// test that runs the real executable skip instead of fail.
QString executablePath()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    return QFile::exists(program) ? program : QString();
}

} // namespace

// Qt Test runs each private slot as a test function. A slot named after a test plus _data fills
// the rows that the test runs once each, reading them with QFETCH.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so each one starts from
    // Preferences::ResetToInitial whatever an earlier test left in the Preferences variables.
    void init() { Preferences::ResetToInitial(); }

    void parse_data();
    void parse();
    void escapeField_data();
    void escapeField();
    void listPrintsOneLinePerRow();
    void listExpandAll();
    void listRefusals_data();
    void listRefusals();
    void listUnreadableFolder_data();
    void listUnreadableFolder();
    void failedWriteIsAnError();
    void executable();
    void executableWriteError_data();
    void executableWriteError();
    void executableEndsOnHiddenListThatIsAFifo();
    void parseListOptions_data();
    void parseListOptions();
    void listFormats();
    void listAllPastTheCeiling();
    void wholeTreeGoesOutInWholeLines();
    void summaryAlone();
    void unreadableSubfolder();
    void versionOptions_data();
    void versionOptions();
    void listUsesItsOwnVersionSettings_data();
    void listUsesItsOwnVersionSettings();
    void listLeavesTheSettingsFileAlone();
    void listCeiling_data();
    void listCeiling();
    void executableSpeaksTheLocale_data();
    void executableSpeaksTheLocale();
    void helpKeepsItsOptionsAndWidthInEveryLanguage();
    void reflow_data();
    void reflow();
    void japaneseHelpBreaksBetweenWords();
    void headerTextNeverReachesTheTerminalRaw_data();
    void headerTextNeverReachesTheTerminalRaw();
    void byteOrderMarkNamesStayApart_data();
    void byteOrderMarkNamesStayApart();
    void readErrorOnTheCommandLine_data();
    void readErrorOnTheCommandLine();
    void deepChainWalkedWholeByTheExecutable();
    void executableForms_data();
    void executableForms();
    void hiddenItemsListed();
    void completionScript_data();
    void completionScript();
    void documentsNameTheColumns_data();
    void documentsNameTheColumns();
    void jsonRowsAreNamedAsTheCsvColumns();
    void manualPageSynopsisIsTheHelps();
    void readmeOpensWithTheCeilingAndTheWayRoundIt();

private:
    RecordingDialogs dialogs;
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("expandAll");

    // Each row stores the mode as an int, and the test casts the parsed mode the same way before
    // comparing.
    const int window = int(Options::Mode::Window), list = int(Options::Mode::List), help = int(Options::Mode::Help),
              version = int(Options::Mode::Version), error = int(Options::Mode::Error);
    QTest::newRow("nothing") << QByteArrayList{} << window << QByteArray() << false;
    QTest::newRow("folder") << QByteArrayList{"/tmp"} << window << QByteArray("/tmp") << false;
    // A relative name is joined to the working folder "/work/here" and loses its trailing slash:
    // docs/ gives /work/here/docs.
    QTest::newRow("relative folder") << QByteArrayList{"docs/"} << window << QByteArray("/work/here/docs") << false;
    QTest::newRow("dot") << QByteArrayList{"."} << window << QByteArray("/work/here") << false;
    // Traced: /work/here/../x/./y// loses "here" to "..", then the "." part and the empty parts
    // between repeated slashes, leaving /work/x/y.
    QTest::newRow("dot dot") << QByteArrayList{"../x/./y//"} << window << QByteArray("/work/x/y") << false;
    // Bytes that are not UTF-8 come through unchanged, because the folder is kept in the file
    // system's spelling.
    QTest::newRow("not UTF-8") << QByteArrayList{"/tmp/bad\xff"} << window << QByteArray("/tmp/bad\xff") << false;
    QTest::newRow("list") << QByteArrayList{"--list", "/tmp"} << list << QByteArray("/tmp") << false;
    // Option order is free: --expand-all may come before --list.
    QTest::newRow("list expand-all") << QByteArrayList{"--expand-all", "--list", "/tmp"} << list << QByteArray("/tmp")
                                     << true;
    // After "--" a leading dash no longer marks an option, so -odd is a relative folder name.
    QTest::newRow("dash name after --") << QByteArrayList{"--list", "--", "-odd"} << list
                                        << QByteArray("/work/here/-odd") << false;
    // -platform takes offscreen with it. Neither those two nor -reverse counts as a folder or as
    // an unknown option.
    QTest::newRow("toolkit options") << QByteArrayList{"-platform", "offscreen", "-reverse", "/tmp"} << window
                                     << QByteArray("/tmp") << false;
    // --help wins over --list and needs no folder.
    QTest::newRow("help") << QByteArrayList{"--list", "--help"} << help << QByteArray() << false;
    QTest::newRow("version") << QByteArrayList{"--version"} << version << QByteArray() << false;
    QTest::newRow("list without folder") << QByteArrayList{"--list"} << error << QByteArray() << false;
    // --expand-all only goes with --list, so on its own it is an error.
    QTest::newRow("expand-all alone") << QByteArrayList{"--expand-all", "/tmp"} << error << QByteArray() << false;
    // Without --list, two folders are an error.
    QTest::newRow("two folders") << QByteArrayList{"/a", "/b"} << error << QByteArray() << false;
    QTest::newRow("unknown option") << QByteArrayList{"--frobnicate"} << error << QByteArray() << false;
    // Made absolute, an empty name would be the working folder.
    QTest::newRow("empty folder") << QByteArrayList{""} << error << QByteArray() << false;
    // The same refusal holds with --list.
    QTest::newRow("list empty folder") << QByteArrayList{"--list", ""} << error << QByteArray() << false;
}

void TestCommandLine::parse()
{
    QFETCH(QByteArrayList, args);
    QFETCH(int, mode);
    QFETCH(QByteArray, folder);
    QFETCH(bool, expandAll);
    // The program name comes first because parse receives the arguments as the process got them,
    // program name included.
    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    QCOMPARE(int(o.mode), mode);
    if (o.mode == Options::Mode::Error) {
        QVERIFY(!o.error.isEmpty());
        // Only rows with an empty argument pin down the message; other error rows just need a
        // non-empty one.
        if (args.contains(QByteArray()))
            QVERIFY2(o.error.contains(QLatin1String("no such file or folder")), qPrintable(o.error));
        return;
    }
    QCOMPARE(o.folder, folder);
    QCOMPARE(o.expandAll, expandAll);
}

void TestCommandLine::escapeField_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("escaped");

    // Each row pairs raw bytes with the exact escaped text, and the test also decodes the text
    // back into the bytes.
    QTest::newRow("plain") << QByteArray("report.pdf") << "report.pdf";
    QTest::newRow("tab") << QByteArray("a\tb") << "a\\tb";
    QTest::newRow("newline") << QByteArray("a\nb") << "a\\nb";
    QTest::newRow("carriage return") << QByteArray("a\rb") << "a\\rb";
    // The input here is a backslash followed by t, not a tab. Doubling the backslash keeps it
    // apart from the escape for a real tab.
    QTest::newRow("backslash first") << QByteArray("a\\tb") << "a\\\\tb";
    // The control bytes become \x escapes while the printable bytes between them stay.
    QTest::newRow("terminal escape") << QByteArray("x\x1b]0;owned\x07y") << "x\\x1b]0;owned\\x07y";
    // The length 4 is given because a literal read through a char pointer would stop at the NUL.
    QTest::newRow("nul and unit separator") << QByteArray("a\0b\x1f", 4) << "a\\x00b\\x1f";
    QTest::newRow("DEL") << QByteArray("a\x7f") << "a\\x7f";
    // C1 controls arrive as two-byte UTF-8 sequences. Each of the two bytes is escaped on its own,
    // as the first and last of the range show.
    QTest::newRow("C1 first and last") << QByteArray("\xc2\x80-\xc2\x9f") << "\\xc2\\x80-\\xc2\\x9f";
    // U+00A0 is the first code point after the C1 range and is printable, so it stays.
    QTest::newRow("no-break space stays") << QByteArray("a\xc2\xa0" "b") << QString::fromUtf8("a\xc2\xa0" "b");
    QTest::newRow("japanese stays") << QByteArray("報告書") << "報告書";
    QTest::newRow("four-byte character stays") << QByteArray("\xf0\x9f\x93\x81") << QString::fromUtf8("\xf0\x9f\x93\x81");
    QTest::newRow("lone byte") << QByteArray("bad\xff" "name") << "bad\\xffname";
    // A three-byte lead with only one continuation byte is not valid UTF-8, so each of its bytes
    // is escaped. A following ASCII letter is kept as it is.
    QTest::newRow("cut-off sequence") << QByteArray("\xe5\xa0") << "\\xe5\\xa0";
    QTest::newRow("cut-off before ASCII") << QByteArray("\xe5\xa0z") << "\\xe5\\xa0z";
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8 either, so their
    // bytes are escaped one by one.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "\\xc0\\xaf";
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << "\\xe0\\x80\\xaf";
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << "\\xed\\xa0\\x80";
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\\xf4\\x90\\x80\\x80";
    // Text that already looks like an escape gets its backslash doubled, so reading it back cannot
    // yield the byte 0xff.
    QTest::newRow("escape-like text") << QByteArray("\\xff") << "\\\\xff";
}

void TestCommandLine::escapeField()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, escaped);
    QCOMPARE(CommandLine::escapeField(bytes), escaped);

    // The original bytes come back from the escaped text.
    const QByteArray text = escaped.toUtf8();
    QByteArray back;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            back += text[i];
            continue;
        }
        // at() with the index past the backslash reads the escape's letter; none of the rows'
        // escaped texts ends on a backslash.
        const char next = text.at(++i);
        if (next == 'x') {
            // Example: \xff becomes the single byte 0xff, and the index moves past both digits.
            back += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            back += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        }
    }
    // A round trip that gives back the same bytes shows that no two inputs share an escaped form.
    QCOMPARE(back, bytes);
}

void TestCommandLine::listPrintsOneLinePerRow()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/file10"), 1500);
    dir.makeFile(QStringLiteral("top/file2"));
    dir.makeFile(QStringLiteral("top/line\nbreak"));
    // makeNativeFile takes raw bytes, which lets a name hold bytes that are not UTF-8.
    dir.makeNativeFile("top/bad\xff" "name");
    dir.makeNativeFile("top/bad\xfe" "name");
    dir.makeNativeFile("top/clear\x1b[2J");
    // The seconds are set, but the expected line shows 09:07: the date column stops at minutes.
    dir.setModified(QStringLiteral("top/file10"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));

    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    options.folder = dir.nativePath("top");
    QCOMPARE(CommandLine::runList(options, o, e), 0);
    o.flush();
    // SkipEmptyParts drops the empty piece after the last newline, so six files give six lines.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 6);
    auto lineOf = [&](const QString &prefix) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(prefix))
                return i;
        }
        return -1;
    };
    // The fields are depth, name, date, size and kind; 1500 bytes shows as 1.5 KB.
    const int file10 = lineOf(QStringLiteral("1\tfile10\t2024/03/05 09:07\t1.5 KB\t"));
    QVERIFY2(file10 >= 0, qPrintable(out));
    // file2 comes before file10, so names are ordered by their numbers. Plain character order
    // would put file10 first, since 1 sorts before 2.
    QVERIFY(lineOf(QStringLiteral("1\tfile2\t")) < file10);
    QVERIFY(lineOf(QStringLiteral("1\tline\\nbreak\t")) >= 0);
    // Names that differ only in bytes that are not UTF-8 stay apart.
    QVERIFY(lineOf(QStringLiteral("1\tbad\\xffname\t")) >= 0);
    QVERIFY(lineOf(QStringLiteral("1\tbad\\xfename\t")) >= 0);
    QVERIFY(lineOf(QStringLiteral("1\tclear\\x1b[2J\t")) >= 0);
    // No raw ESC byte reaches the output; it appears only as its \x1b escape.
    QVERIFY(!out.contains(QChar(0x1b)));
    for (const QString &line : lines)
        QCOMPARE(line.count(QLatin1Char('\t')), 4);
    QVERIFY(err.isEmpty());
}

void TestCommandLine::listExpandAll()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/sub/inner"));
    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    options.expandAll = true;
    options.folder = dir.nativePath("top");
    QCOMPARE(CommandLine::runList(options, o, e), 0);
    o.flush();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Depth counts from the given folder: its children are 1 and theirs 2. A child's row follows
    // its folder's row directly.
    QVERIFY(lines[0].startsWith(QStringLiteral("1\tsub\t")));
    QVERIFY(lines[1].startsWith(QStringLiteral("2\tinner\t")));
}

void TestCommandLine::listRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    // 501 files pass the 500-item ceiling. Their names start with a dot, so hidden items count
    // toward it even though a plain list leaves them out.
    QTest::newRow("too many items") << "big" << "more than 500 items";
    QTest::newRow("a file") << "file.txt" << "not a folder";
    // Tool.app is a folder on disk with a Contents folder, yet it is expected to be refused as not
    // a folder.
    QTest::newRow("a package") << "Tool.app" << "not a folder";
    QTest::newRow("missing") << "nowhere" << "no such file";
}

void TestCommandLine::listRefusals()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    TestDir dir;
    // Every row builds the same tree and then lists only the path it names.
    for (int i = 0; i < 501; ++i)
        dir.makeFile(QStringLiteral("big/.f%1").arg(i));
    dir.makeFile(QStringLiteral("file.txt"));
    dir.makeFile(QStringLiteral("Tool.app/Contents/x"));

    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    // encodeName turns the path into the file system's bytes, which is what Options::folder holds.
    options.folder = QFile::encodeName(dir.filePath(path));
    // A refusal exits with 2 and writes nothing to standard output, only the reason on standard
    // error.
    QCOMPARE(CommandLine::runList(options, o, e), 2);
    e.flush();
    o.flush();
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(out.isEmpty());
}

void TestCommandLine::listUnreadableFolder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("exitCode");

    // 0311 lets the owner write and search the folder but not read its entries; 0644 lets the
    // owner read the entries but not search the folder. Both stop the listing, and 0755 is the
    // readable case.
    QTest::newRow("no read permission") << 0311 << 2;
    QTest::newRow("no search permission") << 0644 << 2;
    QTest::newRow("readable") << 0755 << 0;
}

void TestCommandLine::listUnreadableFolder()
{
    // Root reads and searches folders whatever their mode bits, so these rows only mean something
    // for an ordinary user.
    UNPRIVILEGED_OR_RERUN();
    QFETCH(int, mode);
    QFETCH(int, exitCode);
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    const QByteArray top = dir.nativePath("top");
    // Only top's mode changes; the file a inside stays as it was made.
    QCOMPARE(::chmod(top.constData(), mode_t(mode)), 0);

    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    options.folder = top;
    const int code = CommandLine::runList(options, o, e);
    ::chmod(top.constData(), 0755);
    o.flush();
    e.flush();
    QCOMPARE(code, exitCode);
    if (exitCode == 0) {
        // Readable: the listing starts with the one file.
        QVERIFY(out.startsWith(QStringLiteral("1\ta\t")));
        return;
    }
    // One line that names the folder and says what is wrong.
    QVERIFY(out.isEmpty());
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.contains(dir.filePath(QStringLiteral("top"))), qPrintable(err));
    // kFolderUnreadable is called with no language, so it is compared in the interface language.
    QVERIFY2(err.contains(Localized::kFolderUnreadable()), qPrintable(err));
}

void TestCommandLine::failedWriteIsAnError()
{
    // On Linux every write to /dev/full fails with ENOSPC; where the device is absent the test
    // skips.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("/dev/full is not there");
    QString err;
    QTextStream o(&full), e(&err);
    // The text waits in the stream's buffer, so the failure only shows when finishOutput flushes
    // it, and that call has to report it.
    o << "1\ta\t2024/03/05 09:07\t0 KB\tFile\n";
    // A requested exit code of 0 still comes back as 2 once the write has failed.
    QCOMPARE(CommandLine::finishOutput(o, e, 0), 2);
    e.flush();
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    // The message starts with the program name and a colon, the form every error line in these
    // tests uses.
    QVERIFY2(err.startsWith(QStringLiteral("quorlex: write error")), qPrintable(err));

    // Output that arrives keeps the exit code it was given.
    QString fine;
    QTextStream f(&fine);
    f << "text\n";
    QCOMPARE(CommandLine::finishOutput(f, e, 0), 0);
    QCOMPARE(CommandLine::finishOutput(f, e, 2), 2);
}

void TestCommandLine::executable()
{
    const QString program = executablePath();
    if (program.isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));

    // One QProcess is started three times, and each run ends before the next starts.
    QProcess p;
    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    // Standard output begins with the folder's only row.
    QVERIFY(p.readAllStandardOutput().startsWith("1\ta\t"));

    // A file instead of a folder is refused with exit code 2.
    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top/a"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);

    p.start(program, {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(60000));
    // --version prints the program name and its number on one line.
    QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("quorlex 2.8.0"));
}

void TestCommandLine::executableWriteError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("list") << QStringList{QStringLiteral("--list"), QStringLiteral("TOP")};
    QTest::newRow("list, expand all") << QStringList{QStringLiteral("--list"), QStringLiteral("--expand-all"),
                                                     QStringLiteral("TOP")};
    QTest::newRow("whole tree, csv") << QStringList{"--list", "--expand-all", "--all", "--format", "csv", "TOP"};
    QTest::newRow("whole tree, json") << QStringList{"--list", "--expand-all", "--all", "--format", "json", "TOP"};
    // Help and version output go through the same write check as a listing.
    QTest::newRow("help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("version") << QStringList{QStringLiteral("--version")};
}

void TestCommandLine::executableWriteError()
{
    QFETCH(QStringList, args);
    const QString program = executablePath();
    if (program.isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("/dev/full is not there");
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    args.replaceInStrings(QStringLiteral("TOP"), dir.filePath(QStringLiteral("top")));

    QProcess p;
    // Standard output goes to /dev/full, so every write the program makes fails.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(program, args);
    QVERIFY(p.waitForFinished(60000));
    // The program has to end by exiting; being killed by a signal would give CrashExit.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    // One line on standard error, not one per failed write.
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("quorlex: write error"), err.constData());
}

void TestCommandLine::executableEndsOnHiddenListThatIsAFifo()
{
    // Opening a FIFO for reading waits for a writer that never comes, so the
    // listing runs in a child that must end on its own.
    const QString program = executablePath();
    if (program.isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    dir.makeFile(QStringLiteral("top/shown"));
    dir.makeFile(QStringLiteral("top/sub/inner"));
    // makeNotAFile creates a FIFO named pipe in the test folder.
    QVERIFY(dir.makeNotAFile(QStringLiteral("pipe"), TestDir::NotAFile::Fifo));
    // Both .hidden paths lead to a FIFO: top's through a link, sub's directly.
    dir.makeLink(QStringLiteral("top/.hidden"), dir.filePath(QStringLiteral("pipe")));
    QVERIFY(dir.makeNotAFile(QStringLiteral("top/sub/.hidden"), TestDir::NotAFile::Fifo));

    QProcess p;
    p.start(program, {QStringLiteral("--list"), QStringLiteral("--expand-all"), dir.filePath(QStringLiteral("top"))});
    const bool ended = p.waitForFinished(60000);
    // A blocked child is killed and reaped before the check reports, so it does not outlive the
    // test.
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    QVERIFY2(ended, "the listing blocked on a .hidden that is a FIFO");
    QCOMPARE(p.exitCode(), 0);
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    QCOMPARE(lines.size(), 4); // three rows and the end of the last line
    // The .hidden entries themselves are not listed, and the listing goes on past them in both
    // folders.
    QVERIFY(lines[0].startsWith("1\tshown\t"));
    QVERIFY(lines[1].startsWith("1\tsub\t"));
    QVERIFY(lines[2].startsWith("2\tinner\t"));
}

void TestCommandLine::parseListOptions_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("summary");

    const int list = int(Options::Mode::List), summary = int(Options::Mode::Summary),
              error = int(Options::Mode::Error);
    const int tsv = int(Options::Format::Tsv), csv = int(Options::Format::Csv), json = int(Options::Format::Json);
    // TSV is the format when --format is absent.
    QTest::newRow("tsv by default") << QByteArrayList{"--list", "/tmp"} << list << tsv << false << false;
    QTest::newRow("csv") << QByteArrayList{"--list", "--format", "csv", "/tmp"} << list << csv << false << false;
    // --format=json means the same as --format json, and it may come before --list.
    QTest::newRow("json with =") << QByteArrayList{"--format=json", "--list", "/tmp"} << list << json << false << false;
    QTest::newRow("all") << QByteArrayList{"--list", "--all", "--expand-all", "/tmp"} << list << tsv << true << false;
    // --summary with --list keeps List mode and sets the summary flag. On its own it gives Summary
    // mode, which sets all as well.
    QTest::newRow("list and summary") << QByteArrayList{"--list", "--summary", "/tmp"} << list << tsv << false << true;
    QTest::newRow("summary alone: whole tree")
        << QByteArrayList{"--summary", "--format", "json", "/tmp"} << summary << json << true << true;
    // xml is not one of tsv, csv and json, so it is refused.
    QTest::newRow("unknown format") << QByteArrayList{"--list", "--format", "xml", "/tmp"} << error << tsv << false
                                    << false;
    // An option that takes a value is refused when it is the last argument.
    QTest::newRow("format without value") << QByteArrayList{"--list", "/tmp", "--format"} << error << tsv << false
                                          << false;
    // --format and --all need an output mode; with the window alone they are refused.
    QTest::newRow("format without list") << QByteArrayList{"--format", "csv", "/tmp"} << error << tsv << false
                                         << false;
    QTest::newRow("all without list") << QByteArrayList{"--all", "/tmp"} << error << tsv << false << false;
    // --all is accepted with --pdf and --print too.
    QTest::newRow("pdf with all") << QByteArrayList{"--pdf", "o.pdf", "--all", "/tmp"} << int(Options::Mode::Pdf)
                                  << tsv << true << false;
    QTest::newRow("print with all") << QByteArrayList{"--print", "--all", "--expand-all", "/tmp"}
                                    << int(Options::Mode::Print) << tsv << true << false;
    // A summary needs a folder just as --list does.
    QTest::newRow("summary without folder") << QByteArrayList{"--summary"} << error << tsv << false << false;
}

void TestCommandLine::parseListOptions()
{
    QFETCH(QByteArrayList, args);
    QFETCH(int, mode);
    QFETCH(int, format);
    QFETCH(bool, all);
    QFETCH(bool, summary);
    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    QCOMPARE(int(o.mode), mode);
    // For error rows the format, all and summary columns are not checked.
    if (o.mode == Options::Mode::Error)
        return;
    QCOMPARE(int(o.format), format);
    QCOMPARE(o.all, all);
    QCOMPARE(o.summary, summary);
    // expandAll must be true exactly when the mode is Summary or --expand-all was given, so
    // Summary sets it without the option.
    QCOMPARE(o.expandAll, o.mode == Options::Mode::Summary || args.contains("--expand-all"));
}

namespace {

// Result of one in-process runList call; code stays -1 until runList has returned.
struct ListRun {
    int code = -1;
    QString out;
    QString err;
};

// Options comes by value, so each call changes only its own copy. A default Options is in Window
// mode; it is switched to List so callers set only the fields they test. Summary and the other
// modes pass through.
ListRun runListOn(Options options)
{
    ListRun run;
    QTextStream o(&run.out), e(&run.err);
    if (options.mode == Options::Mode::Window)
        options.mode = Options::Mode::List;
    run.code = CommandLine::runList(options, o, e);
    // Flushed so the strings hold everything written before they are returned.
    o.flush();
    e.flush();
    return run;
}

// Keeps what is written to it, write by write, and refuses every write after
// `failAfter` of them.
class WriteRecorder : public QIODevice
{
public:
    // Opened at once, so a QTextStream can write to it with no further setup.
    explicit WriteRecorder(int failAfter = -1)
        : m_failAfter(failAfter)
    {
        open(QIODevice::WriteOnly);
    }
    // One entry per writeData call, so each entry is one piece the stream handed over at a flush.
    QList<QByteArray> writes;
    // Counts refused calls as well.
    int attempts = 0;

protected:
    // Reading is not supported; -1 reports an error to any reader.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        ++attempts;
        // failAfter -1 never refuses. Otherwise the device keeps that many writes and refuses
        // every later one. Example: failAfter 2 keeps two pieces and answers -1 to the third, and
        // failAfter 0 refuses the first.
        if (m_failAfter >= 0 && int(writes.size()) >= m_failAfter)
            return -1;
        writes << QByteArray(data, size);
        return size;
    }

private:
    int m_failAfter;
};

} // namespace

void TestCommandLine::listFormats()
{
    TestDir dir;
    // The name holds a comma and double quotes, both special in CSV; 2000 bytes shows as 2 KB.
    dir.makeFileOfSize(QStringLiteral("top/a, \"b\""), 2000);
    dir.makeFile(QStringLiteral("top/sub/inner"));

    Options options;
    options.folder = dir.nativePath("top");
    options.expandAll = true;
    options.format = Options::Format::Csv;
    const ListRun csv = runListOn(options);
    QCOMPARE(csv.code, 0);
    QVERIFY(csv.err.isEmpty());
    // CSV records end with CR LF; the header and three rows make four records.
    const QStringList records = csv.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(records.size(), 4);
    // The header's first three columns are depth, name and path.
    QVERIFY(records[0].startsWith(QStringLiteral("depth,name,path,")));
    // The name is put in quotes because of its comma, and each inner quote is doubled: a, "b"
    // becomes "a, ""b""".
    QVERIFY2(records[1].startsWith(QStringLiteral("1,\"a, \"\"b\"\"\",")), qPrintable(records[1]));
    // The size appears twice: as the byte count 2000 and as the text 2 KB.
    QVERIFY(records[1].contains(QStringLiteral(",2000,2 KB,")));
    QVERIFY(records[2].startsWith(QStringLiteral("1,sub,")));
    // sub's folder column reads true.
    QVERIFY(records[2].contains(QStringLiteral(",true,")));
    QVERIFY(records[3].startsWith(QStringLiteral("2,inner,")));

    options.format = Options::Format::Json;
    options.summary = true;
    const ListRun json = runListOn(options);
    QCOMPARE(json.code, 0);
    // JSON nests the rows: the root's children are the two depth-1 rows, and sub's children hold
    // inner.
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray rows = root.value("children").toArray();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].toObject().value("children").toArray().at(0).toObject().value("name").toString(),
             QStringLiteral("inner"));
    // With no document whose creator can be read, the summary's total is 0.
    QCOMPARE(root.value("summary").toObject().value("total").toInt(), 0);

    // Without --format the lines are those of before, and the summary
    // follows after an empty line.
    options.format = Options::Format::Tsv;
    const ListRun tsv = runListOn(options);
    const QStringList lines = tsv.out.split(QLatin1Char('\n'));
    // Five pieces: three rows, the empty line before the summary, and the empty text after the
    // last newline.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith(QStringLiteral("1\ta, \"b\"\t")));
    QVERIFY(lines[1].startsWith(QStringLiteral("1\tsub\t")));
    QVERIFY(lines[2].startsWith(QStringLiteral("2\tinner\t")));
    QCOMPARE(lines[3], QString()); // no documents: an empty summary
    QCOMPARE(lines[4], QString());
}

void TestCommandLine::listAllPastTheCeiling()
{
    TestDir dir;
    // 600 files plus a folder of 300 more, so the top level alone passes the 500-item ceiling.
    for (int i = 0; i < 600; ++i)
        dir.makeFile(QStringLiteral("big/file%1").arg(i));
    for (int i = 0; i < 300; ++i)
        dir.makeFile(QStringLiteral("big/sub/n%1").arg(i));

    Options options;
    options.folder = dir.nativePath("big");
    options.expandAll = true;
    QCOMPARE(runListOn(options).code, 2); // refused, as a drop would be

    // --all lifts the ceiling: 600 + 1 + 300 = 901 rows come out.
    options.all = true;
    const ListRun run = runListOn(options);
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.isEmpty());
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 901);
    // Files sort by their numbers, file0, file1, file2 up to file599. sub follows the files, and
    // its 300 entries close the list at depth 2.
    QVERIFY(lines[0].startsWith(QStringLiteral("1\tfile0\t")));
    QVERIFY(lines[1].startsWith(QStringLiteral("1\tfile1\t")));
    QVERIFY(lines[2].startsWith(QStringLiteral("1\tfile2\t")));
    QVERIFY(lines[599].startsWith(QStringLiteral("1\tfile599\t")));
    QVERIFY(lines[600].startsWith(QStringLiteral("1\tsub\t")));
    QVERIFY(lines[601].startsWith(QStringLiteral("2\tn0\t")));
    QVERIFY(lines[900].startsWith(QStringLiteral("2\tn299\t")));
}

// A whole tree goes out in pieces while it is read: each piece ends a line,
// so that a progress line on the same terminal never wipes half of one, and
// the pieces stop once the output has failed.
void TestCommandLine::wholeTreeGoesOutInWholeLines()
{
    TestDir dir;
    // Eight folders of 500 files with long names make a JSON text large enough to go out in more
    // than one piece.
    for (int f = 0; f < 8; ++f) {
        for (int i = 0; i < 500; ++i)
            dir.makeFile(QStringLiteral("big/folder %1/a file with a rather long name %2.txt").arg(f).arg(i));
    }
    Options options;
    options.folder = dir.nativePath("big");
    options.expandAll = options.all = true;
    options.format = Options::Format::Json;

    WriteRecorder recorder;
    QString errText;
    QTextStream out(&recorder), err(&errText);
    QCOMPARE(CommandLine::runList(options, out, err), 0);
    QVERIFY2(recorder.writes.size() > 1, "the listing went out in one piece");
    // Each piece the device received ends with a newline.
    for (const QByteArray &piece : std::as_const(recorder.writes))
        QVERIFY(piece.endsWith('\n'));
    // Joined together, the pieces form one JSON document with all 8 folders and 500 rows in the
    // last one.
    const QJsonDocument document = QJsonDocument::fromJson(recorder.writes.join());
    const QJsonArray folders = document.object().value(QLatin1String("children")).toArray();
    QCOMPARE(folders.size(), 8);
    QCOMPARE(folders.last().toObject().value(QLatin1String("children")).toArray().size(), 500);

    // A device that refuses its very first write.
    WriteRecorder failing(0);
    QTextStream failingOut(&failing);
    CommandLine::runList(options, failingOut, err);
    // After the first refused write no further write is tried, so attempts stays at 1 however
    // large the tree is.
    QCOMPARE(failing.attempts, 1);
    // The failure is still reported at the end: finishOutput turns exit code 0 into 2.
    QCOMPARE(CommandLine::finishOutput(failingOut, err, 0), 2);
}

void TestCommandLine::summaryAlone()
{
    Preferences::SetDefault();
    TestDir dir;
    // Both .ai files carry creator version 28.0 at different depths, so a count of 2 shows that
    // the whole tree was walked.
    dir.makeFile(QStringLiteral("job/a/b/art.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 28.0\n");
    dir.makeFile(QStringLiteral("job/c/art.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 28.0\n");
    dir.makeFile(QStringLiteral("job/notes.txt"));

    Options options;
    options.mode = Options::Mode::Summary;
    options.expandAll = options.all = true;
    options.folder = dir.nativePath("job");
    const ListRun run = runListOn(options);
    QCOMPARE(run.code, 0);
    // One summary line: the version's name, two spaces, and the number of documents.
    QCOMPARE(run.out, QStringLiteral("Illustrator 2024 (28)  2\n"));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    // Without the readers nothing is known, and the summary says so, in
    // every format; it is an answer all the same.
    options.versions = false;
    // Each of the three formats gives the same note on standard error and exit code 0.
    for (const Options::Format format : {Options::Format::Tsv, Options::Format::Csv, Options::Format::Json}) {
        options.format = format;
        const ListRun none = runListOn(options);
        QCOMPARE(none.code, 0);
        QCOMPARE(none.err, QStringLiteral("quorlex: ")
                               + LocalizedCommandLine::kNoKnownCreators().arg(dir.filePath(QStringLiteral("job")))
                               + '\n');
    }
}

void TestCommandLine::unreadableSubfolder()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    if (!QFile::exists(program))
        QSKIP("the quorlex executable is not beside the tests");
    QStringList prefix;
    if (::geteuid() == 0) {
        // Root reads every folder; the listing runs as nobody instead.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv: no user who could be refused a folder");
        // setpriv runs the program as user and group 65534 with no supplementary groups, so that
        // user is bound by the folder's mode bits.
        prefix = {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                  QStringLiteral("--clear-groups")};
    }
    TestDir dir;
    dir.makeFile(QStringLiteral("top/closed/inside"));
    dir.makeFile(QStringLiteral("top/open/inside"));
    // The test folder is opened for others to read and search, so user 65534 can reach top at all.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther);
    // Closed to everyone: its owner too, when the test does not run as root.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("top/closed")), {}));
    QProcess p;
    const QStringList command = prefix + QStringList{program, QStringLiteral("--list"), QStringLiteral("--expand-all"),
                                                     dir.filePath(QStringLiteral("top"))};
    // The command's first word is the program to start: setpriv when running as root, quorlex
    // otherwise.
    p.start(command.first(), command.mid(1));
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Permissions are put back before any check can return.
    QFile::setPermissions(dir.filePath(QStringLiteral("top/closed")), QFile::ReadOwner | QFile::WriteOwner
                                                                          | QFile::ExeOwner | QFile::ReadOther
                                                                          | QFile::ExeOther);
    // As user 65534, a refusal of top itself means a folder above it is closed to that user, and
    // the test skips.
    if (!prefix.isEmpty() && p.exitCode() == 2 && err.contains(QLatin1String("cannot read")) && out.isEmpty())
        QSKIP("nobody cannot reach the test folder here");
    // Exit code 1: the list went out but is not whole.
    QCOMPARE(p.exitCode(), 1);
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // closed is listed as a row but its contents are not; open and its inside follow.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("1\tclosed\t")));
    QVERIFY(lines[1].startsWith(QStringLiteral("1\topen\t")));
    QVERIFY(lines[2].startsWith(QStringLiteral("2\tinside\t")));
    const QStringList warnings = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A single warning line, naming the closed folder.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(dir.filePath(QStringLiteral("top/closed"))), qPrintable(err));
}

void TestCommandLine::versionOptions_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("versions");
    QTest::addColumn<qint64>("timeLimit");

    // Defaults: versions on and a time limit of 1.
    QTest::newRow("defaults") << QByteArrayList{"--list", "/tmp"} << true << true << qint64(1);
    QTest::newRow("no versions") << QByteArrayList{"--list", "--no-versions", "/tmp"} << true << false << qint64(1);
    // 0 is accepted as a time limit.
    QTest::newRow("no limit") << QByteArrayList{"--list", "--time-limit", "0", "/tmp"} << true << true << qint64(0);
    QTest::newRow("limit with =") << QByteArrayList{"--time-limit=30", "--list", "/tmp"} << true << true
                                  << qint64(30);
    QTest::newRow("summary with a limit") << QByteArrayList{"--summary", "--time-limit", "2", "/tmp"} << true << true
                                          << qint64(2);
    // Refused: a negative number, a number with a unit, 86401, and a missing value.
    QTest::newRow("negative limit") << QByteArrayList{"--list", "--time-limit", "-1", "/tmp"} << false << true
                                    << qint64(1);
    QTest::newRow("limit not a number") << QByteArrayList{"--list", "--time-limit", "2s", "/tmp"} << false << true
                                        << qint64(1);
    QTest::newRow("limit too long") << QByteArrayList{"--list", "--time-limit=86401", "/tmp"} << false << true
                                    << qint64(1);
    QTest::newRow("limit without value") << QByteArrayList{"--list", "/tmp", "--time-limit"} << false << true
                                         << qint64(1);
    // Both options need --list or --summary.
    QTest::newRow("no versions without list") << QByteArrayList{"--no-versions", "/tmp"} << false << true
                                              << qint64(1);
    QTest::newRow("limit without list") << QByteArrayList{"--time-limit", "2", "/tmp"} << false << true
                                        << qint64(1);
}

void TestCommandLine::versionOptions()
{
    QFETCH(QByteArrayList, args);
    QFETCH(bool, valid);
    QFETCH(bool, versions);
    QFETCH(qint64, timeLimit);

    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    if (!valid) {
        QCOMPARE(int(o.mode), int(Options::Mode::Error));
        QVERIFY(!o.error.isEmpty());
        return;
    }
    // Valid rows give List or Summary, with the folder exactly as given.
    QVERIFY(o.mode == Options::Mode::List || o.mode == Options::Mode::Summary);
    QCOMPARE(o.folder, QByteArray("/tmp"));
    QCOMPARE(o.versions, versions);
    QCOMPARE(o.timeLimit, timeLimit);
}

void TestCommandLine::listUsesItsOwnVersionSettings_data()
{
    QTest::addColumn<bool>("versions");
    QTest::addColumn<bool>("windowShowedVersions");
    QTest::addColumn<bool>("shown");

    // Each row sets the window's Illustrator switch to the opposite of what the listing asks for.
    QTest::newRow("default, window had them off") << true << false << true;
    QTest::newRow("--no-versions, window had them on") << false << true << false;
}

void TestCommandLine::listUsesItsOwnVersionSettings()
{
    QFETCH(bool, versions);
    QFETCH(bool, windowShowedVersions);
    QFETCH(bool, shown);

    TestDir dir;
    dir.makeFile(QStringLiteral("top/art.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 24.0.1\n");
    // What the window last left in the variables has no say.
    Preferences::pIsDisplayVerAi = windowShowedVersions;
    // 0 is written to pTimeOutSecAi, and the test checks it is still 0 afterwards.
    Preferences::pTimeOutSecAi = 0;

    Options options;
    options.folder = dir.nativePath("top");
    options.versions = versions;
    options.timeLimit = 5;
    const ListRun run = runListOn(options);
    QCOMPARE(run.code, 0);
    // The header's 24.0.1 shows as Illustrator 2020 (24.0) only when versions are on.
    QCOMPARE(run.out.contains(QStringLiteral("\tIllustrator 2020 (24.0)")), shown);
    // The flags reach the readers as a value; the window's variables stay.
    QCOMPARE(CommandLine::listingOptions(options), (ListingOptions{versions, versions, 5, versions}));
    QCOMPARE(Preferences::pIsDisplayVerAi, windowShowedVersions);
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(0));
}

void TestCommandLine::listLeavesTheSettingsFileAlone()
{
    const QString program = executablePath();
    if (program.isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    dir.makeFile(QStringLiteral("top/art.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 24.0.1\n");

    // Two passes: one without a settings file, one with a settings file.
    for (const bool withFile : {false, true}) {
        ConfigFolder config;
        // The file turns Illustrator versions off and holds a window place, yet the listing still
        // shows the version.
        const QByteArray settings = R"({"IsDisplayVerAi": false, "WindowLTWH": [1, 2, 3, 4]})";
        // A fixed modification time that rewriting the file would change.
        const QDateTime written(QDate(2020, 1, 2), QTime(3, 4));
        if (withFile) {
            config.write(settings);
            config.home.setModified(QStringLiteral("Quorlex/Quorlex.pref"), written);
        }
        QProcess p;
        p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top"))});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().contains("\tIllustrator 2020 (24.0)"));
        if (withFile) {
            // The file is the same byte for byte and keeps its modification time.
            QCOMPARE(config.read(), settings);
            QCOMPARE(QFileInfo(config.file()).lastModified(), written);
        } else {
            // With no settings file to start with, the settings folder is never created.
            QVERIFY(!QFileInfo::exists(config.folder()));
        }
    }
}

void TestCommandLine::listCeiling_data()
{
    // CeilingTrees fills the folders, listed and cut columns that listCeiling reads.
    CeilingTrees::addRows();
}

// --expand-all stops at the window's ceiling; rows left out are told of,
// and the exit status says the list is not whole.
void TestCommandLine::listCeiling()
{
    QFETCH(QList<int>, folders);
    QFETCH(int, listed);
    QFETCH(bool, cut);
    TestDir dir;
    CeilingTrees::make(dir, QStringLiteral("top"), folders);

    Options options;
    options.folder = dir.nativePath("top");
    options.expandAll = true;
    const ListRun run = runListOn(options);
    // Rows are counted by newlines, one per row.
    QCOMPARE(run.out.count(QLatin1Char('\n')), listed);
    // Exit code 1 when rows were left out, 0 when the tree fit.
    QCOMPARE(run.code, cut ? 1 : 0);
    if (!cut) {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        return;
    }
    // Exactly one line: the program name, then kListLeftRowsOut filled with the folder path.
    QCOMPARE(run.err, QStringLiteral("quorlex: ")
                          + LocalizedCommandLine::kListLeftRowsOut().arg(dir.filePath(QStringLiteral("top"))) + '\n');
    // The message names the 500-row ceiling and --all, the option that lifts it.
    QVERIFY(run.err.contains(QLatin1String("500")) && run.err.contains(QLatin1String("--all")));

    // With --all nothing is left out.
    options.all = true;
    const ListRun all = runListOn(options);
    QCOMPARE(all.code, 0);
    QVERIFY(all.err.isEmpty());
    QVERIFY(all.out.count(QLatin1Char('\n')) > listed);
}

void TestCommandLine::executableSpeaksTheLocale_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("language");

    // The C and POSIX locales mean English even when LANGUAGE or LANG asks for Japanese, and
    // LC_ALL outranks LANG.
    QTest::newRow("C") << QStringList{"LANG=C"} << "en";
    QTest::newRow("C.UTF-8 ignores LANGUAGE") << QStringList{"LC_ALL=C.UTF-8", "LANGUAGE=ja"} << "en";
    QTest::newRow("LC_ALL=POSIX wins") << QStringList{"LC_ALL=POSIX", "LANG=ja_JP.UTF-8"} << "en";
    QTest::newRow("english") << QStringList{"LANG=en_US.UTF-8"} << "en";
    QTest::newRow("japanese") << QStringList{"LANG=ja_JP.UTF-8"} << "ja";
    // LANGUAGE, a ranked list, picks Japanese over an English LANG.
    QTest::newRow("japanese by LANGUAGE") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=ja:en"} << "ja";
}

// What the real program writes, run under the locale variables as a user's
// shell would set them: the help, an option error, a refused folder and a
// listing cut at the ceiling, each in the user's language.
void TestCommandLine::executableSpeaksTheLocale()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, language);
    const QString program = executablePath();
    if (program.isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    using namespace LocalizedCommandLine;
    // Texts that came out English where Japanese was asked for would compare
    // equal below without this.
    if (language == QLatin1String("ja"))
        QVERIFY(kTryHelp(language) != kTryHelp(QStringLiteral("en")));

    TestDir dir;
    // 501 files pass the ceiling, so big is refused by --list, --pdf and --sheet alike.
    for (int i = 0; i < 501; ++i)
        dir.makeFile(QStringLiteral("big/f%1").arg(i));
    // Expanded in full, cut passes the ceiling, so its listing stops early with exit code 1.
    CeilingTrees::make(dir, QStringLiteral("cut"), {1, 499});
    const QString big = dir.filePath(QStringLiteral("big"));
    const QString cut = dir.filePath(QStringLiteral("cut"));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = localeEnvironment(variables, home.path());

    struct Run {
        int code;
        QString out;
        QString err;
    };
    // A run that does not end within 60 seconds comes back as code -1, which fails the comparisons
    // that follow.
    auto run = [&](const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(60000))
            return Run{-1, {}, {}};
        return Run{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
    };
    const QString prefix = QStringLiteral("quorlex: ");

    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    QVERIFY2(help.out.startsWith(kHelpUsage(language)), qPrintable(help.out.left(200)));

    const Run wrong = run({QStringLiteral("--frobnicate")});
    QCOMPARE(wrong.code, 2);
    // An argument error gives two lines: the problem, then the hint to --help.
    QCOMPARE(wrong.err, prefix + kUnknownOption(language).arg(QStringLiteral("--frobnicate")) + '\n'
                            + kTryHelp(language) + '\n');

    const Run refused = run({QStringLiteral("--list"), big});
    QCOMPARE(refused.code, 2);
    QCOMPARE(refused.err, prefix + kTooManyItems(language).arg(big) + '\n');

    const Run listed = run({QStringLiteral("--list"), QStringLiteral("--expand-all"), cut});
    QCOMPARE(listed.code, 1);
    // 501 newlines for the cut listing, and exit code 1 says the list is not whole.
    QCOMPARE(listed.out.count(QLatin1Char('\n')), 501);
    QCOMPARE(listed.err, prefix + kListLeftRowsOut(language).arg(cut) + '\n');

    // No dead ends: each refusal says what to do next, and what it names
    // can be done.
    const QString pdf = home.filePath(QStringLiteral("big.pdf"));
    // --pdf meets the same ceiling with the same refusal text as --list; with --all the PDF is
    // written.
    const Run pdfRefused = run({QStringLiteral("--pdf"), pdf, big});
    QCOMPARE(pdfRefused.code, 2);
    QCOMPARE(pdfRefused.err, prefix + kTooManyItems(language).arg(big) + '\n');
    const Run pdfAll = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--all"), big});
    QVERIFY2(pdfAll.code == 0 && pdfAll.err.isEmpty(), qPrintable(pdfAll.err));
    QVERIFY(QFileInfo(pdf).size() > 0);

    const Run pdfCut = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--expand-all"), cut});
    QCOMPARE(pdfCut.code, 1);
    // A PDF cut at the ceiling is reported with its own text, kPdfLeftRowsOut.
    QCOMPARE(pdfCut.err, prefix + kPdfLeftRowsOut(language).arg(cut) + '\n');
    const Run pdfCutAll = run({QStringLiteral("--pdf"), pdf, QStringLiteral("--expand-all"), QStringLiteral("--all"), cut});
    QVERIFY2(pdfCutAll.code == 0 && pdfCutAll.err.isEmpty(), qPrintable(pdfCutAll.err));

    // --pdf followed only by the folder is refused with kPdfNeedsOutput, which names both the
    // folder and the option, then the --help hint.
    const Run noOutput = run({QStringLiteral("--pdf"), big});
    QCOMPARE(noOutput.code, 2);
    QCOMPARE(noOutput.err, prefix + kPdfNeedsOutput(language).arg(big, QStringLiteral("--pdf")) + '\n' + kTryHelp(language) + '\n');

    // A job sheet's PDF as well, and the refusal names --sheet.
    const Run sheetRefused = run({QStringLiteral("--sheet"), pdf, big});
    QCOMPARE(sheetRefused.code, 2);
    QCOMPARE(sheetRefused.err, prefix + kTooManyItems(language).arg(big) + '\n');
    const Run sheetAll = run({QStringLiteral("--sheet"), pdf, QStringLiteral("--all"), big});
    QVERIFY2(sheetAll.code == 0 && sheetAll.err.isEmpty(), qPrintable(sheetAll.err));
    // Unlike --pdf, --sheet cuts the cut tree without --expand-all.
    const Run sheetCut = run({QStringLiteral("--sheet"), pdf, cut});
    QCOMPARE(sheetCut.code, 1);
    QCOMPARE(sheetCut.err, prefix + kSheetLeftRowsOut(language).arg(cut) + '\n');
    const Run sheetCutAll = run({QStringLiteral("--sheet"), pdf, QStringLiteral("--all"), cut});
    QVERIFY2(sheetCutAll.code == 0 && sheetCutAll.err.isEmpty(), qPrintable(sheetCutAll.err));
    const Run noSheetOutput = run({QStringLiteral("--sheet"), big});
    QCOMPARE(noSheetOutput.code, 2);
    QCOMPARE(noSheetOutput.err,
             prefix + kPdfNeedsOutput(language).arg(big, QStringLiteral("--sheet")) + '\n' + kTryHelp(language) + '\n');

    // A summary of big, where no creator is known: exit 0, nothing on standard output, and a note
    // on standard error.
    const Run nothingKnown = run({QStringLiteral("--summary"), big});
    QCOMPARE(nothingKnown.code, 0);
    QCOMPARE(nothingKnown.out, QString());
    QCOMPARE(nothingKnown.err, prefix + kNoKnownCreators(language).arg(big) + '\n');

    // A print service that is not there: nothing listens on its socket.
    const QString socket = home.filePath(QStringLiteral("no-cups.sock"));
    QProcessEnvironment noService = env;
    // CUPS_SERVER points at a socket path where nothing listens, so printing fails with exit 2 and
    // the message names that socket.
    noService.insert(QStringLiteral("CUPS_SERVER"), socket);
    QProcess print;
    print.setProcessEnvironment(noService);
    print.start(program, {QStringLiteral("--print"), cut});
    QVERIFY(print.waitForFinished(60000));
    QCOMPARE(print.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(print.readAllStandardError()), prefix + kPrintServiceDown(language).arg(socket) + '\n');
}

namespace {

// The width a terminal gives a line: two columns for the CJK characters and
// full-width forms, one for the others.
int columns(const QString &line)
{
    // Code points from U+2E80 count two, except U+FF61 to U+FFDF, the halfwidth forms, which count
    // one. Example: "ab" followed by one CJK ideograph counts 1 + 1 + 2 = 4.
    int width = 0;
    for (const QChar c : line)
        width += c.unicode() >= 0x2E80 && (c.unicode() < 0xFF61 || c.unicode() >= 0xFFE0) ? 2 : 1;
    return width;
}

} // namespace

void TestCommandLine::helpKeepsItsOptionsAndWidthInEveryLanguage()
{
    // The lines that begin, indented, with an option, as a reader of the
    // help looks for them.
    static const QRegularExpression optionLine(QStringLiteral("^\\s+(-\\S.*?)(?:\\s{2,}|$)"));
    // An option name is one or two dashes followed by lower-case letters and dashes, not glued to
    // a word or dash before it. Example: "-a, --all" yields -a and --all.
    static const QRegularExpression optionName(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    auto optionsOf = [](const QString &help) {
        QStringList options;
        for (const QString &line : help.split(QLatin1Char('\n'))) {
            // Only the part before the first gap of two spaces is searched, so options named
            // inside a description are not counted.
            if (const QRegularExpressionMatch m = optionLine.match(line); m.hasMatch()) {
                for (auto it = optionName.globalMatch(m.captured(1)); it.hasNext();)
                    options << it.next().captured();
            }
        }
        return options;
    };
    const QString english = CommandLine::helpText();
    QVERIFY(english.startsWith(QLatin1String("Usage: quorlex")));
    QVERIFY(english.contains(QLatin1String("--time-limit SECONDS")));
    // Switched to Japanese for one call, then back to the user's preference.
    Texts::setInterfaceLanguage(QStringLiteral("ja"));
    const QString japanese = CommandLine::helpText();
    Texts::setInterfaceLanguage({});
    QVERIFY(japanese != english);

    // The same options in the same order in both languages.
    QCOMPARE(optionsOf(japanese), optionsOf(english));
    for (const QString &help : {english, japanese}) {
        QVERIFY(help.endsWith(QLatin1Char('\n')));
        // Every line fits 80 terminal columns, with wide characters counted twice.
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(columns(line) <= 80, qPrintable(line));
    }
}

void TestCommandLine::reflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("laidOut");

    // Traced at width 14: "  -a  one two" is 13 columns, and adding " three" would make 19. So
    // three starts a new line, indented by six under the description.
    QTest::newRow("words") << "  -a  one two three\n      four five\n" << 14
                           << "  -a  one two\n      three\n      four\n      five\n";
    // At width 40 a description continued on the next line is joined back into one.
    QTest::newRow("lines joined") << "  -a  one\n      two three\n" << 40 << "  -a  one two three\n";
    // An option line with no description stays alone, and the indented line under it is kept.
    QTest::newRow("term alone on its line") << "  --time-limit SECONDS\n                  with a b\n" << 79
                                            << "  --time-limit SECONDS\n                  with a b\n";
    // Two entries that each fit on one line are not merged.
    QTest::newRow("single line entries stay apart") << "  -a  one\n  -b  two\n" << 79 << "  -a  one\n  -b  two\n";
    // A reader takes a line that starts with an option for another term.
    QTest::newRow("no line starts with an option") << "  -a  use it with --list here\n" << 20
                                                   << "  -a  use it\n      with --list\n      here\n";
    // Text outside an entry is joined line by line, and a blank line keeps paragraphs apart.
    QTest::newRow("notes") << "one\ntwo\n\nthree\n" << 79 << "one two\n\nthree\n";
    // Where the break falls after a wide character, the lines are joined without a space, even
    // when the next line begins with a digit.
    QTest::newRow("Japanese joined beside a word") << "  -a  \u30D5\u30A9\u30EB\u30C0\u306E UTF-8 \u3068\n"
                                                      "      \u3057\u3066\n"
                                                   << 79
                                                   << "  -a  \u30D5\u30A9\u30EB\u30C0\u306E UTF-8 \u3068\u3057\u3066\n";
    QTest::newRow("Japanese joined to a number") << "  -a  1\u884C\u304C\n      1\u9805\u76EE\n" << 79
                                                 << "  -a  1\u884C\u304C1\u9805\u76EE\n";
    // 書き出すか、まったく書き出さないかです。 on 16 columns: after the
    // comma, then between the phrases, never inside まったく.
    QTest::newRow("Japanese between words")
        << "\u66F8\u304D\u51FA\u3059\u304B\u3001\u307E\u3063\u305F\u304F\u66F8\u304D\u51FA\u3055\u306A\u3044"
           "\u304B\u3067\u3059\u3002\n"
        << 16
        << "\u66F8\u304D\u51FA\u3059\u304B\u3001\n\u307E\u3063\u305F\u304F\n\u66F8\u304D\n"
           "\u51FA\u3055\u306A\u3044\u304B\u3067\u3059\u3002\n";
}

void TestCommandLine::reflow()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, laidOut);
    QCOMPARE(TextWrap::reflow(text, width), laidOut);
}

// Every line of the Japanese help that goes on on the next one ends where a
// Japanese reader would break it: after punctuation, before an opening
// bracket, at a space, or between two phrases, never inside a word.
void TestCommandLine::japaneseHelpBreaksBetweenWords()
{
    Texts::setInterfaceLanguage(QStringLiteral("ja"));
    const QString help = CommandLine::helpText();
    Texts::setInterfaceLanguage({});
    // Wide means two columns by TextWrap::columns.
    auto wide = [](QChar c) { return TextWrap::columns(QString(c)) == 2; };
    auto hiragana = [](QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; };
    auto kanjiOrKatakana = [](QChar c) {
        return (c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF) || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF);
    };
    const QStringList lines = help.split(QLatin1Char('\n'));
    QStringList splits;
    // Each pair of neighbouring lines is checked where one ends and the next, trimmed of its
    // indent, begins.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString end = lines[i];
        const QString next = lines[i + 1].trimmed();
        if (end.isEmpty() || next.isEmpty())
            continue;
        const QChar a = end.back(), b = next.front();
        // Breaks beside a narrow character, such as a space or a Latin word, are not checked.
        if (!wide(a) || !wide(b))
            continue;
        // Allowed: after an ideographic comma or full stop, a fullwidth closing parenthesis, a
        // closing corner bracket or a fullwidth colon. Also allowed: before a fullwidth opening
        // parenthesis or opening corner bracket, or from hiragana to kanji or katakana.
        const bool fine = QStringView(u"\u3001\u3002\uFF09\u300D\uFF1A").contains(a)
            || QStringView(u"\uFF08\u300C").contains(b) || (hiragana(a) && kanjiOrKatakana(b));
        if (!fine)
            splits << end.right(4) + QStringLiteral(" / ") + next.left(4);
    }
    QVERIFY2(splits.isEmpty(), qPrintable(splits.join(QLatin1Char('\n'))));
    QVERIFY(help.contains(QStringLiteral("\u307E\u3063\u305F\u304F"))); // まったく
}

// The bytes a terminal would act on: C0 controls other than the tab and line
// ends each format uses itself, DEL and the C1 controls.
QByteArray firstTerminalControl(const QByteArray &out)
{
    for (qsizetype i = 0; i < out.size(); ++i) {
        const uchar c = uchar(out[i]);
        // A CR counts as a line end only before LF, the CSV record end; anywhere else it is a
        // control.
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n');
        // 0xC2 followed by a byte up to 0x9F is the UTF-8 form of a C1 control. The result is up
        // to 30 bytes starting 20 before the hit, for the failure message; empty means none was
        // found.
        if ((c < 0x20 && c != '\t' && !lineEnd) || c == 0x7F
            || (c == 0xC2 && i + 1 < out.size() && uchar(out[i + 1]) <= 0x9F))
            return out.mid(std::max<qsizetype>(0, i - 20), 30);
    }
    return {};
}

// An Illustrator header whose creator version would retitle the terminal and
// colour it: whatever the format, the output holds no control byte, and the
// document's text, cleaned of its controls as the Kind column is, can still
// be read from it.
void TestCommandLine::headerTextNeverReachesTheTerminalRaw_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("format");

    // Two rows per format: a summary alone, and a list with its summary.
    for (const char *format : {"tsv", "csv", "json"}) {
        QTest::addRow("summary, %s", format) << QStringList{"--summary", "--format", format} << QByteArray(format);
        QTest::addRow("list with summary, %s", format)
            << QStringList{"--list", "--summary", "--format", format} << QByteArray(format);
    }
}

void TestCommandLine::headerTextNeverReachesTheTerminalRaw()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, format);
    const QString program = executablePath();
    if (program.isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    const char creatorBytes[] = "3\x1b]0;pwn\x07\0\x7f\xc2\x85\x1b[31m.0";
    // sizeof minus 1 drops only the literal's closing NUL, so the NUL inside the bytes is kept.
    const QByteArray creator(creatorBytes, sizeof creatorBytes - 1);
    // The creator line carries C0 controls, DEL and a C1 control among its text.
    dir.makeFile(QStringLiteral("job/doc.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: " + creator + "\n%%EOF\n");
    // NEL counts as a space.
    const QString kind = QStringLiteral("Illustrator 3]0;pwn [31m");
    const QByteArray escapedKind = kind.toUtf8();

    QProcess p;
    // The job folder is appended as the last argument.
    p.start(program, args << dir.filePath(QStringLiteral("job")));
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    // On failure the message shows the bytes around the first control, percent-encoded.
    QVERIFY2(firstTerminalControl(out).isEmpty(), firstTerminalControl(out).toPercentEncoding().constData());

    if (format == "json") {
        QJsonParseError error;
        QJsonObject root = QJsonDocument::fromJson(out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // A list's root holds children, with the summary under summary; a summary alone is the
        // root itself.
        if (root.contains(QLatin1String("children"))) {
            QCOMPARE(root.value("children").toArray().at(0).toObject().value("kind").toString(), kind);
            root = root.value("summary").toObject();
        }
        QCOMPARE(root.value("documents").toArray().at(0).toObject().value("kind").toString(), kind);
    } else {
        // The row (in the rows, then in the summary) or the summary alone.
        QCOMPARE(out.count(escapedKind), args.contains(QLatin1String("--list")) ? 2 : 1);
    }
}

// A name that starts with a byte order mark is listed with it: decoders
// drop one at the start of a text, and two files would read alike.
void TestCommandLine::byteOrderMarkNamesStayApart_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<QByteArray>("shown"); // the first name as the format writes it

    // The UTF-8 byte order mark.
    const QByteArray mark = "\xef\xbb\xbf";
    QTest::newRow("tsv") << QByteArray("tsv") << mark + "x" << QByteArray("x") << mark + "x";
    // Two marks against one, and one mark alone against two: every mark is part of the name, and
    // none is dropped.
    QTest::newRow("tsv, two marks") << QByteArray("tsv") << mark + mark + "x" << mark + "x" << mark + mark + "x";
    QTest::newRow("tsv, mark alone") << QByteArray("tsv") << mark << mark + mark << mark;
    QTest::newRow("csv") << QByteArray("csv") << mark + "x" << QByteArray("x") << mark + "x";
    QTest::newRow("json") << QByteArray("json") << mark + "x" << QByteArray("x") << mark + "x";
    // A sequence cut off at the end of the name is a replacement character
    // in CSV and JSON, not dropped.
    QTest::newRow("tsv, cut-off end") << QByteArray("tsv") << mark + "bad\xc3" << QByteArray("x") << mark + "bad\\xc3";
    QTest::newRow("csv, cut-off end") << QByteArray("csv") << mark + "bad\xc3" << QByteArray("x")
                                      << mark + "bad\xef\xbf\xbd";
    QTest::newRow("json, cut-off end") << QByteArray("json") << mark + "bad\xc3" << QByteArray("x")
                                       << mark + "bad\xef\xbf\xbd";
}

void TestCommandLine::byteOrderMarkNamesStayApart()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, other);
    QFETCH(QByteArray, shown);
    const QString program = executablePath();
    if (program.isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    dir.makeFolder(QStringLiteral("top"));
    dir.makeNativeFile("top/" + name);
    dir.makeNativeFile("top/" + other);

    QProcess p;
    p.start(program, {QStringLiteral("--list"), QStringLiteral("--format"), QString::fromLatin1(format),
                      dir.filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    QByteArrayList names;
    if (format == "json") {
        for (const QJsonValue &row : QJsonDocument::fromJson(out).object().value("children").toArray())
            names << row.toObject().value("name").toString().toUtf8();
    } else {
        // Neither name needs quotes.
        const QByteArrayList lines = out.split('\n');
        // CSV skips its header line; in both formats the name is the second field.
        for (const QByteArray &line : lines.mid(format == "csv" ? 1 : 0)) {
            if (!line.isEmpty())
                names << line.split(format == "csv" ? ',' : '\t').value(1);
        }
    }
    // Both sides are sorted, so row order does not matter.
    std::sort(names.begin(), names.end());
    QByteArrayList expected{shown, other};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(names, expected);
}

void TestCommandLine::readErrorOnTheCommandLine_data()
{
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("exitCode");

    // A failing subfolder leaves a list that is not whole: exit 1. A failing folder that was asked
    // for gives exit 2. --all changes neither.
    QTest::newRow("subfolder") << QByteArray("top/bad") << false << 1;
    QTest::newRow("subfolder, whole tree") << QByteArray("top/bad") << true << 1;
    QTest::newRow("the folder listed") << QByteArray("top") << false << 2;
    QTest::newRow("the folder listed, whole tree") << QByteArray("top") << true << 2;
}

// The command line names each folder it could not read whole, and its exit
// status says the list is not all there.
void TestCommandLine::readErrorOnTheCommandLine()
{
    QFETCH(QByteArray, failing);
    QFETCH(bool, all);
    QFETCH(int, exitCode);
    TestDir dir;
    for (int i = 0; i < 10; ++i)
        dir.makeFile(QStringLiteral("top/bad/f%1").arg(i));
    dir.makeFile(QStringLiteral("top/good/g"));
    const FailingFolder failingFolder(dir.nativePath(failing), 3);

    // A dropped folder is refused as one that cannot be read.
    QCOMPARE(ListingTree::refusalOf(dir.item(QString::fromUtf8(failing)), ListingTree::kRowCeiling),
             ListingTree::DropRefusal::Unreadable);

    QString out, err;
    QTextStream o(&out), e(&err);
    CommandLine::Options options;
    options.mode = CommandLine::Options::Mode::List;
    options.expandAll = true;
    options.all = all;
    options.folder = dir.nativePath("top");
    // The expected code depends only on which folder fails.
    QCOMPARE(CommandLine::runList(options, o, e), exitCode);
    o.flush();
    e.flush();
    // Standard error names the failing folder, followed by a colon and a space, on one line.
    QVERIFY2(err.contains(dir.filePath(QString::fromUtf8(failing)) + QStringLiteral(": ")), qPrintable(err));
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    // None of bad's files f0 to f9 appear in the output.
    QVERIFY2(!out.contains(QLatin1String("\tf")), qPrintable(out));
    if (exitCode == 1) {
        // For a subfolder the reason is strerror(EIO) in the local encoding. The rows left are
        // bad, good and g.
        QVERIFY2(err.contains(QString::fromLocal8Bit(std::strerror(EIO))), qPrintable(err));
        QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3);
    }
}

void TestCommandLine::deepChainWalkedWholeByTheExecutable()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    if (!QFile::exists(program))
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    // A chain of 5000 folders named a, one inside the next, with doc at the bottom.
    DeepChain chain(QFile::encodeName(dir.path()), "a", 5000);
    QVERIFY(chain.isValid());
    QVERIFY(chain.makeFile("doc", "%PDF-1.4\n"));

    QProcess p;
    // The modifier runs in the child before the program starts and lowers its limit to 1024 open
    // files. That is far below the 5000 levels, so the walk must not keep every level's folder
    // open.
    p.setChildProcessModifier([] { OpenFileLimit::lower(1024); });
    // --all lifts the ceiling, which 5000 folders and one file would otherwise pass.
    p.start(program, {QStringLiteral("--list"), QStringLiteral("--expand-all"), QStringLiteral("--all"), dir.path()});
    QVERIFY(p.waitForFinished(240000));
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.isEmpty(), err.left(300).constData());
    QCOMPARE(p.exitCode(), 0);
    const QByteArrayList lines = p.readAllStandardOutput().split('\n');
    // 5001 rows plus the empty text after the last newline.
    QCOMPARE(lines.size(), 5001 + 1);
    QVERIFY(lines[0].startsWith("1\ta\t"));
    QVERIFY(lines[4999].startsWith("5000\ta\t"));
    // doc sits at depth 5001, and its %PDF header is expected to give the kind PDF document.
    QVERIFY2(lines[5000].startsWith("5001\tdoc\t") && lines[5000].endsWith("\tPDF document"), lines[5000].constData());
}


namespace {

// code stays -1 when the program timed out or did not exit normally, and out and err stay empty.
struct ProcessRun {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

ProcessRun runIn(const QString &folder, const QStringList &args)
{
    QProcess p;
    // Relative arguments resolve against this folder, as they would for a user typing in a shell.
    p.setWorkingDirectory(folder);
    p.start(executablePath(), args);
    ProcessRun r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Each line's first two fields: depth and name.
QByteArrayList rowsOf(const QByteArray &out)
{
    QByteArrayList rows;
    for (const QByteArray &line : out.split('\n')) {
        const QByteArrayList fields = line.split('\t');
        // Example: "1\ta\t..." gives "1 a". A line without a tab, such as a heading "top:" or a
        // blank separator, is kept whole.
        rows << (fields.size() > 1 ? fields[0] + ' ' + fields[1] : line);
    }
    // The empty pieces after the last newline are removed, while blank lines in between stay.
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

// The real executable, started in a folder that holds "top" (a file "a", a
// folder "sub" with "b" and "deep/c") and "other" (a file "d"); relative
// names, as a user types them.
void TestCommandLine::executableForms_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArrayList>("rows"); // depth and name, or whole lines
    QTest::addColumn<QString>("error");       // a line on standard error, or empty for none

    // --depth N opens folders to N levels: 1 shows only top's own items, 2 adds sub's, and 3
    // reaches c.
    const QByteArrayList topRows{"1 a", "1 sub"};
    QTest::newRow("depth 1") << QStringList{"--list", "--depth", "1", "top"} << 0 << topRows << QString();
    QTest::newRow("depth=2") << QStringList{"--list", "--depth=2", "top"} << 0
                             << QByteArrayList{"1 a", "1 sub", "2 b", "2 deep"} << QString();
    QTest::newRow("depth 3 opens the rest") << QStringList{"--list", "--depth", "3", "top"} << 0
                                            << QByteArrayList{"1 a", "1 sub", "2 b", "2 deep", "3 c"} << QString();
    // Depths of 0, below 0 or not a number are refused, with the value quoted back.
    QTest::newRow("depth 0") << QStringList{"--list", "--depth", "0", "top"} << 2 << QByteArrayList{}
                             << "quorlex: --depth takes a whole number from 1 up, not '0'";
    QTest::newRow("depth negative") << QStringList{"--list", "--depth=-1", "top"} << 2 << QByteArrayList{}
                                    << "quorlex: --depth takes a whole number from 1 up, not '-1'";
    QTest::newRow("depth not a number") << QStringList{"--list", "--depth", "x", "top"} << 2 << QByteArrayList{}
                                        << "quorlex: --depth takes a whole number from 1 up, not 'x'";
    QTest::newRow("depth without list") << QStringList{"--depth", "1", "top"} << 2 << QByteArrayList{}
                                        << "quorlex: --depth needs --list, --summary, --pdf or --print";
    QTest::newRow("format=csv") << QStringList{"--list", "--format=csv", "other"} << 0
                                << QByteArrayList{"depth,name,path,modified,size,size_text,kind,folder,path_base64,creator,"
                                                   "producer\r",
                                                   "1,d,"}
                                << QString();
    // A flag that takes no value refuses the = form.
    QTest::newRow("flag with a value") << QStringList{"--list=yes", "top"} << 2 << QByteArrayList{}
                                       << "quorlex: --list takes no value";
    // Each of several folders gets a heading with its name as typed, trailing slash kept, and a
    // blank line separates them.
    QTest::newRow("two folders") << QStringList{"--list", "top", "other/"} << 0
                                 << QByteArrayList{"top:", "1 a", "1 sub", "", "other/:", "1 d"} << QString();
    // A missing folder keeps its heading and the rest is still listed, but the exit code is 2.
    QTest::newRow("two folders, one missing") << QStringList{"--list", "nowhere", "other"} << 2
                                              << QByteArrayList{"nowhere:", "", "other:", "1 d"}
                                              << "quorlex: nowhere: no such file or folder";
    // CSV, JSON and PDF output each take a single folder.
    QTest::newRow("csv with two folders") << QStringList{"--list", "--format", "csv", "top", "other"} << 2
                                          << QByteArrayList{} << "quorlex: --format csv takes one folder only";
    QTest::newRow("json with two folders") << QStringList{"--summary", "--format=json", "top", "other"} << 2
                                           << QByteArrayList{} << "quorlex: --format json takes one folder only";
    QTest::newRow("pdf with two folders") << QStringList{"--pdf", "o.pdf", "top", "other"} << 2 << QByteArrayList{}
                                          << "quorlex: --pdf takes one folder only";
    // Paths in messages are the ones typed, not made absolute.
    QTest::newRow("missing, as typed") << QStringList{"--list", "./top/../missing"} << 2 << QByteArrayList{}
                                       << "quorlex: ./top/../missing: no such file or folder";
    QTest::newRow("not a folder, as typed") << QStringList{"--list", "top/a"} << 2 << QByteArrayList{}
                                            << "quorlex: top/a: not a folder that can be listed";
    // Paper names are matched in any case, in both forms of the option.
    QTest::newRow("pdf=, paper=a4") << QStringList{"--pdf=o.pdf", "--paper=a4", "top"} << 0 << QByteArrayList{}
                                    << QString();
    QTest::newRow("paper A4") << QStringList{"--pdf", "o.pdf", "--paper", "A4", "top"} << 0 << QByteArrayList{}
                              << QString();
    QTest::newRow("paper=LEGAL") << QStringList{"--pdf=o.pdf", "--paper=LEGAL", "top"} << 0 << QByteArrayList{}
                                 << QString();
    // --paper= with nothing after it is refused.
    QTest::newRow("paper= empty") << QStringList{"--pdf=o.pdf", "--paper=", "top"} << 2 << QByteArrayList{}
                                  << "quorlex: --paper needs a value";
    QTest::newRow("pdf into a missing folder, as typed")
        << QStringList{"--pdf=no/o.pdf", "top"} << 2 << QByteArrayList{} << "quorlex: no/o.pdf: cannot write";
}

void TestCommandLine::executableForms()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArrayList, rows);
    QFETCH(QString, error);
    if (executablePath().isEmpty())
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));
    dir.makeFile(QStringLiteral("top/sub/b"));
    dir.makeFile(QStringLiteral("top/sub/deep/c"));
    dir.makeFile(QStringLiteral("other/d"));

    const ProcessRun r = runIn(dir.path(), args);
    // The exit code is checked first, and on a mismatch standard error is shown.
    QVERIFY2(r.code == code, r.err.constData());
    const QByteArrayList errLines = r.err.isEmpty() ? QByteArrayList() : r.err.trimmed().split('\n');
    if (error.isEmpty()) {
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    } else {
        // One line that says what is wrong, with the path as it was typed;
        // the hint to --help after a mistake in the arguments.
        QVERIFY2(QString::fromUtf8(errLines.first()).startsWith(error), r.err.constData());
        // The absolute test folder never shows up in an error: paths stay as typed.
        QVERIFY2(!r.err.contains(QFile::encodeName(dir.path())), r.err.constData());
        QVERIFY(errLines.size() == 1 || (errLines.size() == 2 && errLines[1].contains("--help")));
    }
    if (args.first().startsWith(QLatin1String("--pdf"))) {
        // PDF rows write o.pdf into the working folder, and it exists exactly when the run
        // succeeded.
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("o.pdf"))), code == 0);
        return;
    }
    const QByteArrayList got = rowsOf(r.out);
    // For the CSV row only the header and the start of the first record are compared.
    if (!rows.isEmpty() && rows.first().startsWith("depth,name")) {
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.first(), rows.first());
        QVERIFY2(r.out.split('\n').value(1).startsWith(rows.last()), r.out.constData());
        return;
    }
    QCOMPARE(got, rows);
}

// What Show Hidden Files lists, --hidden lists: dot-files, the names in
// .hidden and the .hidden file itself, in the order of the rest.
void TestCommandLine::hiddenItemsListed()
{
    // top holds b, .a, secret, a .hidden file that names secret, and .dotdir with inside.
    TestDir dir;
    for (const QString &name : {QStringLiteral("b"), QStringLiteral(".a"), QStringLiteral("secret")})
        dir.makeFile(QStringLiteral("top/") + name);
    dir.makeFile(QStringLiteral("top/.hidden"), "secret\n");
    dir.makeFile(QStringLiteral("top/.dotdir/inside"));

    // The paths are absolute, so the working folder / plays no part.
    const Options plain = CommandLine::parse({"quorlex", "--list", "--expand-all", dir.nativePath("top")}, "/");
    const Options hidden =
        CommandLine::parse({"quorlex", "--list", "--hidden", "--expand-all", dir.nativePath("top")}, "/");
    QVERIFY(hidden.hidden);
    const ListRun shown = runListOn(plain);
    const ListRun all = runListOn(hidden);
    QCOMPARE(shown.code, 0);
    QCOMPARE(all.code, 0);
    // Without --hidden only b is listed: .a, .dotdir and .hidden start with a dot, and secret is
    // named in .hidden.
    QCOMPARE(rowsOf(shown.out.toUtf8()), (QByteArrayList{"1 b"}));
    // With --hidden everything is listed in name order, dot names first, with .dotdir expanded.
    QCOMPARE(rowsOf(all.out.toUtf8()),
             (QByteArrayList{"1 .a", "1 .dotdir", "2 inside", "1 .hidden", "1 b", "1 secret"}));
}

void TestCommandLine::completionScript_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("completions");
    // COMP_WORDS as bash would hand them over; the last word is the one being completed.
    QTest::newRow("option") << QStringList{"quorlex", "--pa"} << "--paper";
    QTest::newRow("options") << QStringList{"quorlex", "--p"} << "--pdf --paper --print --printer";
    // l completes to Letter and Legal, because paper names match in any case.
    QTest::newRow("paper, any case") << QStringList{"quorlex", "--paper", "l"} << "Letter Legal";
    // bash splits --paper=a at the = into three words, which this row imitates.
    QTest::newRow("paper after =") << QStringList{"quorlex", "--paper", "=", "a"} << "A4 A3";
    QTest::newRow("paper joined") << QStringList{"quorlex", "--paper=le"} << "--paper=Letter --paper=Legal";
    QTest::newRow("format") << QStringList{"quorlex", "--format", "j"} << "json";
    // After --copies nothing is offered.
    QTest::newRow("copies: a number") << QStringList{"quorlex", "--copies", ""} << "";
    // After --list, f offers folder and not the file named file.
    QTest::newRow("folders only") << QStringList{"quorlex", "--list", "f"} << "folder";
    QTest::newRow("sheet") << QStringList{"quorlex", "--sh"} << "--sheet";
    QTest::newRow("sheet's file") << QStringList{"quorlex", "--sheet", "fi"} << "file";
}

// The script as installed, loaded by bash alone: no bash-completion package.
void TestCommandLine::completionScript()
{
    QFETCH(QStringList, words);
    QFETCH(QString, completions);
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty())
        QSKIP("bash is not installed");
    TestDir dir;
    dir.makeFolder(QStringLiteral("folder"));
    dir.makeFile(QStringLiteral("file"));
    QStringList quoted;
    for (const QString &word : words)
        quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
    // COMP_CWORD is the index of the last word. _quorlex from the script fills COMPREPLY, which is
    // then printed.
    const QString script = QStringLiteral("source '" QUORLEX_SOURCE_DIR "/resources/completion/quorlex.bash'; "
                                          "COMP_WORDS=(%1); COMP_CWORD=%2; _quorlex; echo \"${COMPREPLY[@]}\"")
                               .arg(quoted.join(QLatin1Char(' ')))
                               .arg(words.size() - 1);
    QProcess p;
    // Run in the test folder, so f completes against folder and file.
    p.setWorkingDirectory(dir.path());
    // --norc and --noprofile keep the user's shell files, and any completion package they load,
    // out of the run.
    p.start(bash, {QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-c"), script});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), completions);
}

namespace {

QString sourceFile(const QString &relative)
{
    QFile file(QStringLiteral(QUORLEX_SOURCE_DIR "/") + relative);
    // Empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Text as a reader sees it: roff's hyphens and fonts undone, every run of
// white space one space.
QString asRead(QString text)
{
    static const QRegularExpression font(QStringLiteral("\\\\f(?:[BIRP]|\\[[A-Z]*\\])"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Example: "\fB\-\-all\fR  FOLDER" reads as "--all FOLDER".
    text.replace(QLatin1String("\\-"), QLatin1String("-")).remove(font);
    return text.replace(space, QStringLiteral(" "));
}

QString helpIn(const QString &language)
{
    // Sets the language for one helpText call, then goes back to the user's preference.
    Texts::setInterfaceLanguage(language);
    const QString help = CommandLine::helpText();
    Texts::setInterfaceLanguage({});
    return help;
}

// The words of a roff request's arguments, quotes and all.
QStringList roffArguments(const QString &line)
{
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (const QChar c : line) {
        // A double quote toggles quoting and is dropped, but it still marks a word, so "" gives an
        // empty word. Example: "a b" c gives the words a b and c.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// One command of a synopsis as one line: one space between words, none
// inside the brackets' edges.
QString synopsisLine(const QString &text)
{
    QString line = asRead(text).trimmed();
    // Example: "[ --all ]" becomes "[--all]", so help and roff compare equal whatever their
    // spacing.
    line.replace(QLatin1String("[ "), QLatin1String("[")).replace(QLatin1String(" ]"), QLatin1String("]"));
    return line;
}

} // namespace

void TestCommandLine::documentsNameTheColumns_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("--help") << "help:en";
    QTest::newRow("--help in Japanese") << "help:ja";
    QTest::newRow("manual page") << "resources/man/quorlex.1";
    QTest::newRow("README") << "README.md";
}

// Where the CSV and JSON outputs are described, their columns are the ones
// the writer writes, in its order.
void TestCommandLine::documentsNameTheColumns()
{
    QFETCH(QString, document);
    // help:en and help:ja run helpText in that language; the other rows read the file from the
    // source tree.
    const QString text = asRead(document.startsWith(QLatin1String("help:")) ? helpIn(document.mid(5))
                                                                              : sourceFile(document));
    QVERIFY2(!text.isEmpty(), qPrintable(document));
    // The CSV columns, joined by a comma and a space, must appear in that order, and children and
    // unreadable must be named.
    const QString columns = QString::fromLatin1(ListingExport::csvColumns().join(", "));
    QVERIFY2(text.contains(columns), qPrintable(QStringLiteral("no \"%1\"").arg(columns)));
    for (const QString &member : {QStringLiteral("children"), QStringLiteral("unreadable")})
        QVERIFY2(text.contains(member), qPrintable(member));
}

// A JSON row's members are the CSV columns, and the two that only a tree
// has: its rows and whether they could be read.
void TestCommandLine::jsonRowsAreNamedAsTheCsvColumns()
{
    TestDir dir;
    CreatorFixtures::Pdf spec;
    spec.infoCreator = "Writer 1.0";
    spec.infoProducer = "Maker 2.0";
    // A PDF with creator and producer set, so those columns carry values.
    dir.makeFile(QStringLiteral("top/doc.pdf"), CreatorFixtures::pdf(spec));
    // A name that is not UTF-8, which only its bytes can name.
    dir.makeFile(QStringLiteral("top/name"));
    // The file is renamed through its bytes to bad followed by 0xff.
    QCOMPARE(::rename(dir.nativePath("top/name").constData(), (dir.nativePath("top") + "/bad\xff").constData()), 0);
    for (int i = 0; i < 10; ++i)
        dir.makeFile(QStringLiteral("top/sub/f%1").arg(i));
    const FailingFolder failing(dir.nativePath("top/sub"), 3);

    Options options;
    options.mode = Options::Mode::List;
    options.format = Options::Format::Json;
    options.expandAll = true;
    options.folder = dir.nativePath("top");
    const ListRun run = runListOn(options);
    // With sub failing, the run exits 1.
    QCOMPARE(run.code, 1);
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8());
    QVERIFY(document.isObject());

    QSet<QString> members;
    // Walks the rows depth first and gathers the member names of every row.
    std::function<void(const QJsonObject &)> collect = [&](const QJsonObject &row) {
        for (auto it = row.begin(); it != row.end(); ++it)
            members << it.key();
        for (const QJsonValue &child : row.value(QLatin1String("children")).toArray())
            collect(child.toObject());
    };
    for (const QJsonValue &row : document.object().value(QLatin1String("children")).toArray())
        collect(row.toObject());
    QSet<QString> expected{QStringLiteral("children"), QStringLiteral("unreadable")};
    for (const QByteArray &column : ListingExport::csvColumns())
        expected << QString::fromLatin1(column);
    // The sets are equal: each CSV column appears in some row, and nothing else appears but
    // children and unreadable.
    QCOMPARE(members, expected);
}

// The manual page's synopsis is --help's, command for command, and one for
// --help and --version besides.
void TestCommandLine::manualPageSynopsisIsTheHelps()
{
    QStringList help;
    // The help's usage block ends at the first blank line.
    for (const QString &line : LocalizedCommandLine::kHelpUsage(QStringLiteral("en")).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            break;
        QString text = line;
        // A line that starts with quorlex once Usage: is removed begins a command; any other line
        // continues the one before.
        text.remove(QRegularExpression(QStringLiteral("^Usage:")));
        if (text.trimmed().startsWith(QLatin1String("quorlex")))
            help << text;
        else
            help.last() += QLatin1Char(' ') + text;
    }
    for (QString &line : help)
        line = synopsisLine(line);

    const QString roff = sourceFile(QStringLiteral("resources/man/quorlex.1"));
    const qsizetype start = roff.indexOf(QLatin1String("\n.SH SYNOPSIS\n"));
    QVERIFY(start >= 0);
    // The synopsis runs up to the next section heading.
    const qsizetype end = roff.indexOf(QLatin1String("\n.SH "), start + 1);
    QStringList page{QString()};
    // mid(2) skips the empty text before the leading newline and the .SH SYNOPSIS line.
    for (const QString &line : roff.mid(start, end - start).split(QLatin1Char('\n')).mid(2)) {
        // .br starts the next command.
        if (line == QLatin1String(".br")) {
            page << QString();
            continue;
        }
        const QString request = line.section(QLatin1Char(' '), 0, 0);
        const QStringList words = roffArguments(line.section(QLatin1Char(' '), 1));
        // .B and .I set their words as they are; .BR, .RB, .IR and .RI run
        // their words together, alternating the fonts.
        if (request == QLatin1String(".B") || request == QLatin1String(".I"))
            page.last() += QLatin1Char(' ') + words.join(QLatin1Char(' '));
        else if (QStringList{".BR", ".RB", ".IR", ".RI"}.contains(request))
            page.last() += QLatin1Char(' ') + words.join(QString());
    }
    for (QString &line : page)
        line = synopsisLine(line);

    // The manual has one command more than the help: the --help and --version line, which comes
    // last.
    QCOMPARE(page.size(), help.size() + 1);
    QCOMPARE(page.mid(0, help.size()), help);
    QCOMPARE(page.last(), QStringLiteral("quorlex --help | --version"));
}

// What a newcomer reads first: that the window refuses a large folder, and
// the command that lists it anyway.
void TestCommandLine::readmeOpensWithTheCeilingAndTheWayRoundIt()
{
    // The first 30 lines of README.md, read as plain text.
    const QString opening = asRead(sourceFile(QStringLiteral("README.md")).section(QLatin1Char('\n'), 0, 29));
    QVERIFY2(opening.contains(QLatin1String("more than 500 items")), qPrintable(opening));
    QVERIFY2(opening.contains(QLatin1String("quorlex --list --all")), qPrintable(opening));
    // The completion script exists, and README.md names its path.
    QVERIFY(QFile::exists(QStringLiteral(QUORLEX_SOURCE_DIR "/resources/completion/quorlex.bash")));
    QVERIFY(sourceFile(QStringLiteral("README.md")).contains(QLatin1String("resources/completion/quorlex.bash")));
}

// QTEST_MAIN supplies main, which creates the application object and runs every test function. The
// moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
