// The command line: parsing, the --list output and its exit codes, both in
// process and through the real executable.
#include "recordingdialogs.h"
#include "settings/preferences.h"
#include "shell/commandline.h"
#include "testdir.h"

#include <QProcess>
#include <QTest>
#include <QTextStream>

using CommandLine::Options;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init() { Preferences::ResetToInitial(); }

    void parse_data();
    void parse();
    void escapeField_data();
    void escapeField();
    void listPrintsOneLinePerRow();
    void listExpandAll();
    void listRefusals_data();
    void listRefusals();
    void executable();

private:
    RecordingDialogs dialogs;
};

// Relative folders resolve against the "/work/here" that parse is given. The result is an absolute
// path with ".", ".." and doubled or trailing slashes removed.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("expandAll");

    const int window = int(Options::Mode::Window), list = int(Options::Mode::List), help = int(Options::Mode::Help),
              version = int(Options::Mode::Version), error = int(Options::Mode::Error);
    QTest::newRow("nothing") << QByteArrayList{} << window << QByteArray() << false;
    QTest::newRow("folder") << QByteArrayList{"/tmp"} << window << QByteArray("/tmp") << false;
    QTest::newRow("relative folder") << QByteArrayList{"docs/"} << window << QByteArray("/work/here/docs") << false;
    QTest::newRow("dot") << QByteArrayList{"."} << window << QByteArray("/work/here") << false;
    // From /work/here, ".." gives /work; then x, ".", y and the slashes give /work/x/y.
    QTest::newRow("dot dot") << QByteArrayList{"../x/./y//"} << window << QByteArray("/work/x/y") << false;
    // Bytes that are not valid UTF-8 are kept as given.
    QTest::newRow("not UTF-8") << QByteArrayList{"/tmp/bad\xff"} << window << QByteArray("/tmp/bad\xff") << false;
    QTest::newRow("list") << QByteArrayList{"--list", "/tmp"} << list << QByteArray("/tmp") << false;
    QTest::newRow("list expand-all") << QByteArrayList{"--expand-all", "--list", "/tmp"} << list << QByteArray("/tmp")
                                     << true;
    QTest::newRow("dash name after --") << QByteArrayList{"--list", "--", "-odd"} << list
                                        << QByteArray("/work/here/-odd") << false;
    // -platform and its value, and -reverse, are skipped as toolkit options rather than taken as
    // folders.
    QTest::newRow("toolkit options") << QByteArrayList{"-platform", "offscreen", "-reverse", "/tmp"} << window
                                     << QByteArray("/tmp") << false;
    // --help wins even with --list given.
    QTest::newRow("help") << QByteArrayList{"--list", "--help"} << help << QByteArray() << false;
    QTest::newRow("version") << QByteArrayList{"--version"} << version << QByteArray() << false;
    QTest::newRow("list without folder") << QByteArrayList{"--list"} << error << QByteArray() << false;
    // --expand-all is accepted only together with --list.
    QTest::newRow("expand-all alone") << QByteArrayList{"--expand-all", "/tmp"} << error << QByteArray() << false;
    QTest::newRow("two folders") << QByteArrayList{"/a", "/b"} << error << QByteArray() << false;
    QTest::newRow("unknown option") << QByteArrayList{"--frobnicate"} << error << QByteArray() << false;
}

void TestCommandLine::parse()
{
    QFETCH(QByteArrayList, args);
    QFETCH(int, mode);
    QFETCH(QByteArray, folder);
    QFETCH(bool, expandAll);
    // The first element stands in the program-name position; the second argument is the directory
    // relative paths resolve against.
    const Options o = CommandLine::parse(QByteArrayList{"quorlex"} + args, "/work/here");
    QCOMPARE(int(o.mode), mode);
    // In error mode only the message is checked, not the folder or expandAll.
    if (o.mode == Options::Mode::Error) {
        QVERIFY(!o.error.isEmpty());
        return;
    }
    QCOMPARE(o.folder, folder);
    QCOMPARE(o.expandAll, expandAll);
}

void TestCommandLine::escapeField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "report.pdf" << "report.pdf";
    QTest::newRow("tab") << "a\tb" << "a\\tb";
    QTest::newRow("newline") << "a\nb" << "a\\nb";
    QTest::newRow("carriage return") << "a\rb" << "a\\rb";
    // The backslash is escaped first, so a literal backslash-t becomes \\t and stays distinct from
    // a real tab, which becomes \t.
    QTest::newRow("backslash first") << "a\\tb" << "a\\\\tb";
    QTest::newRow("japanese") << "報告書" << "報告書";
}

void TestCommandLine::escapeField()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(CommandLine::escapeField(text), escaped);
}

void TestCommandLine::listPrintsOneLinePerRow()
{
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/file10"), 1500);
    dir.makeFile(QStringLiteral("top/file2"));
    dir.makeFile(QStringLiteral("top/line\nbreak"));
    dir.makeNativeFile("top/bad\xff" "name");
    // Set to 09:07:59; the expected line shows 09:07, with the seconds dropped.
    dir.setModified(QStringLiteral("top/file10"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));

    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    options.folder = dir.nativePath("top");
    QCOMPARE(CommandLine::runList(options, o, e), 0);
    // QTextStream buffers its output, so it must be flushed before out is read.
    o.flush();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    auto lineOf = [&](const QString &prefix) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(prefix))
                return i;
        }
        return -1;
    };
    // 1500 bytes is shown as "1.5 KB".
    const int file10 = lineOf(QStringLiteral("1\tfile10\t2024/03/05 09:07\t1.5 KB\t"));
    QVERIFY2(file10 >= 0, qPrintable(out));
    // file2 comes before file10, so numbers in names are compared by value rather than character
    // by character.
    QVERIFY(lineOf(QStringLiteral("1\tfile2\t")) < file10);
    // The newline in the name is written as \n, so the row stays on one line.
    QVERIFY(lineOf(QStringLiteral("1\tline\\nbreak\t")) >= 0);
    QVERIFY(lineOf(QStringLiteral("1\tbad")) >= 0);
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
    QVERIFY(lines[0].startsWith(QStringLiteral("1\tsub\t")));
    // With expandAll, sub's child follows it at depth 2.
    QVERIFY(lines[1].startsWith(QStringLiteral("2\tinner\t")));
}

void TestCommandLine::listRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    QTest::newRow("too many items") << "big" << QStringLiteral("直下のアイテム数が500個を超えています。");
    QTest::newRow("a file") << "file.txt" << "not a folder";
    QTest::newRow("a package") << "Tool.app" << "not a folder";
    QTest::newRow("missing") << "nowhere" << "no such file";
}

void TestCommandLine::listRefusals()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    TestDir dir;
    // The 501 hidden names still count toward the item limit the first row's message concerns.
    for (int i = 0; i < 501; ++i)
        dir.makeFile(QStringLiteral("big/.f%1").arg(i));
    dir.makeFile(QStringLiteral("file.txt"));
    // A folder named with .app that has contents is refused as not a folder.
    dir.makeFile(QStringLiteral("Tool.app/Contents/x"));

    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    options.folder = QFile::encodeName(dir.filePath(path));
    // Every refusal exits with 2, writes its message to err and leaves out empty.
    QCOMPARE(CommandLine::runList(options, o, e), 2);
    e.flush();
    o.flush();
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(out.isEmpty());
}

void TestCommandLine::executable()
{
    // Looked for one directory above the test binary; skipped when it is not found there.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    if (!QFile::exists(program))
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));

    QProcess p;
    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top"))});
    // Waits up to 60000 ms, that is 60 seconds, for each run.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().startsWith("1\ta\t"));

    // A file instead of a folder gives exit code 2, as in listRefusals.
    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top/a"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);

    p.start(program, {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("quorlex 2.8.0"));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
