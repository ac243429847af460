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

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("expandAll");

    const int window = int(Options::Mode::Window), list = int(Options::Mode::List), help = int(Options::Mode::Help),
              version = int(Options::Mode::Version), error = int(Options::Mode::Error);
    QTest::newRow("nothing") << QStringList{} << window << QString() << false;
    QTest::newRow("folder") << QStringList{"/tmp"} << window << "/tmp" << false;
    QTest::newRow("list") << QStringList{"--list", "/tmp"} << list << "/tmp" << false;
    QTest::newRow("list expand-all") << QStringList{"--expand-all", "--list", "/tmp"} << list << "/tmp" << true;
    QTest::newRow("dash name after --") << QStringList{"--list", "--", "-odd"} << list << "-odd" << false;
    QTest::newRow("help") << QStringList{"--list", "--help"} << help << QString() << false;
    QTest::newRow("version") << QStringList{"--version"} << version << QString() << false;
    QTest::newRow("list without folder") << QStringList{"--list"} << error << QString() << false;
    QTest::newRow("expand-all alone") << QStringList{"--expand-all", "/tmp"} << error << QString() << true;
    QTest::newRow("two folders") << QStringList{"/a", "/b"} << error << QString() << false;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << error << QString() << false;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(int, mode);
    QFETCH(QString, folder);
    QFETCH(bool, expandAll);
    const Options o = CommandLine::parse(QStringList{QStringLiteral("quorlex")} + args);
    QCOMPARE(int(o.mode), mode);
    if (o.mode != Options::Mode::Error)
        QCOMPARE(o.folder, folder);
    else
        QVERIFY(!o.error.isEmpty());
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
    dir.setModified(QStringLiteral("top/file10"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));

    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    options.folder = dir.filePath(QStringLiteral("top"));
    QCOMPARE(CommandLine::runList(options, o, e), 0);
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
    const int file10 = lineOf(QStringLiteral("1\tfile10\t2024/03/05 09:07\t1.5 KB\t"));
    QVERIFY2(file10 >= 0, qPrintable(out));
    QVERIFY(lineOf(QStringLiteral("1\tfile2\t")) < file10);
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
    options.folder = dir.filePath(QStringLiteral("top"));
    QCOMPARE(CommandLine::runList(options, o, e), 0);
    o.flush();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("1\tsub\t")));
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
    for (int i = 0; i < 501; ++i)
        dir.makeFile(QStringLiteral("big/.f%1").arg(i));
    dir.makeFile(QStringLiteral("file.txt"));
    dir.makeFile(QStringLiteral("Tool.app/Contents/x"));

    QString out, err;
    QTextStream o(&out), e(&err);
    Options options;
    options.mode = Options::Mode::List;
    options.folder = dir.filePath(path);
    QCOMPARE(CommandLine::runList(options, o, e), 2);
    e.flush();
    o.flush();
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(out.isEmpty());
}

void TestCommandLine::executable()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    if (!QFile::exists(program))
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a"));

    QProcess p;
    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().startsWith("1\ta\t"));

    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top/a"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);

    p.start(program, {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("quorlex 2.8.0"));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
