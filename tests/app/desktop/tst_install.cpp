// What an install puts on the desktop: `cmake --install` of this build into a
// temporary DESTDIR holds exactly the program, its web-engine plug-in, desktop
// entry, icon, metainfo and manual page; the program finds the plug-in where
// it was put; the desktop tools accept the rest; the manual page renders
// cleanly and documents the same options as --help.
#include "installedviewer.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The id that names the desktop entry, icon and metainfo files.
const QString kAppId = QStringLiteral(QUORLEX_APP_ID);
const QString kPrefix = QStringLiteral("/usr/local");

struct Run {
    // Stays -1, with empty output, when the process did not finish within the timeout or crashed.
    int exitCode = -1;
    QString out;
    QString err;
};

// The given variables are laid over the whole current environment, so tools keep PATH and the
// rest.
Run run(const QString &program, const QStringList &arguments, const QHash<QString, QString> &variables = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run result;
    // Five minutes, enough for the install.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString describe(const Run &r)
{
    return QStringLiteral("exit %1\n%2%3").arg(r.exitCode).arg(r.out, r.err);
}

// Option names ("-h", "--list") in a piece of text, ignoring what follows
// them (values such as OUT.pdf or tsv|csv|json).
QSet<QString> optionNames(const QString &text)
{
    // An option must start the text or follow whitespace, a comma, '|', '[', a quote or '('; its
    // first character must be a letter. "[--expand-all]" gives --expand-all, while "tsv|csv|json"
    // and a dash in the middle of a word give nothing.
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s,|\\[\"(])(--?[A-Za-z][A-Za-z0-9-]*)"));
    QSet<QString> names;
    for (auto it = option.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The options --help lists: the lines that begin, indented, with an option,
// up to the gap before their description.
QSet<QString> helpOptions(const QString &help)
{
    // The lazy capture stops at the first gap of two spaces, so "  --format tsv|csv|json  output
    // format" yields "--format tsv|csv|json" and then --format; lines that are not indented, such
    // as Usage, are skipped.
    static const QRegularExpression optionLine(QStringLiteral("^\\s+(-\\S.*?)(?:\\s{2,}|$)"));
    QSet<QString> names;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = optionLine.match(line);
        if (m.hasMatch())
            names += optionNames(m.captured(1));
    }
    return names;
}

// The options the manual page lists: the tag line of every .TP paragraph of
// its OPTIONS section.
QSet<QString> manPageOptions(const QString &roff)
{
    // Removes the font escapes \fB, \fI, \fR, \fP and \f[...], which would otherwise stick to the
    // option text.
    static const QRegularExpression fontEscape(QStringLiteral("\\\\f(?:[BIRP]|\\[[A-Z]*\\])"));
    QSet<QString> names;
    bool inOptions = false;
    bool tagNext = false;
    for (QString line : roff.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH"))) {
            // Any .SH heading ends the OPTIONS section or starts it, so mentions in SYNOPSIS or
            // EXAMPLES are not read.
            inOptions = line.contains(QLatin1String("OPTIONS"));
            continue;
        }
        if (!inOptions)
            continue;
        if (line.startsWith(QLatin1String(".TP"))) {
            tagNext = true;
            continue;
        }
        // Only the one line right after a .TP is its tag; body lines are skipped even when they
        // name an option.
        if (!tagNext)
            continue;
        tagNext = false;
        // ".BR \-h \", \" \-\-help" becomes "-h \", \" --help" once the macro is removed below,
        // giving -h and --help.
        line.replace(QLatin1String("\\-"), QLatin1String("-")).remove(fontEscape);
        line.remove(QRegularExpression(QStringLiteral("^\\.[A-Z]+\\s*")));
        names += optionNames(line);
    }
    return names;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsExactlyTheExpectedFiles();
    void programFindsItsWebEnginePlugin();
    void desktopEntry();
    void metainfo();
    void manPageRendersWithoutWarnings();
    void helpAndManPageListTheSameOptions();
    void readers_data();
    void readers();

private:
    // DESTDIR is put in front of the prefix, so files land under m_root/usr/local.
    QString installed(const QString &relative) const { return m_root.path() + kPrefix + QLatin1Char('/') + relative; }
    QString readInstalled(const QString &relative) const;

    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir m_root;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The install goes to the temporary folder through DESTDIR, while --prefix stays the final
    // one.
    const Run r = run(QStringLiteral(QUORLEX_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(QUORLEX_BUILD_DIR), QStringLiteral("--prefix"), kPrefix},
                      {{QStringLiteral("DESTDIR"), m_root.path()}});
    QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
}

QString TestInstall::readInstalled(const QString &relative) const
{
    QFile file(installed(relative));
    // Empty when the file cannot be read, so the content checks fail instead of crashing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestInstall::holdsExactlyTheExpectedFiles()
{
    QStringList files;
    // Hidden and system files are listed too, so any stray file makes the comparison fail.
    for (QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next().mid(m_root.path().size());
    files.sort();

    QStringList expected = {
        kPrefix + QStringLiteral("/bin/quorlex"),
        kPrefix + QStringLiteral("/" QUORLEX_PLUGIN_INSTALL_DIR "/quorlexwebengine.so"),
        kPrefix + QStringLiteral("/share/applications/") + kAppId + QStringLiteral(".desktop"),
        kPrefix + QStringLiteral("/share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg"),
        kPrefix + QStringLiteral("/share/man/man1/quorlex.1.gz"),
        kPrefix + QStringLiteral("/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"),
        kPrefix + QStringLiteral("/share/bash-completion/completions/quorlex"),
        kPrefix + QStringLiteral("/share/doc/quorlex/copyright"),
        kPrefix + QStringLiteral("/share/doc/quorlex/changelog.gz"),
    };
    // Both lists are sorted, so order does not matter and QCOMPARE shows the first difference.
    expected.sort();
    QCOMPARE(files, expected);
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/quorlex"))).isExecutable());
}

// Found from the program's own folder in the install, not from the build.
void TestInstall::programFindsItsWebEnginePlugin()
{
    const QString plugin = installed(QStringLiteral(QUORLEX_PLUGIN_INSTALL_DIR "/quorlexwebengine.so"));
    QVERIFY(QFileInfo::exists(plugin));
    // The probe is run from the installed bin folder, so it finds the plug-in relative to the
    // install.
    const InstalledViewer::Answer answer = InstalledViewer::ask(installed(QStringLiteral("bin")));
    QVERIFY2(answer.plugin == QFileInfo(plugin).canonicalFilePath(), qPrintable(answer.output));
}

void TestInstall::desktopEntry()
{
    const QString path = installed(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"));
    const Run r = run(QStringLiteral("desktop-file-validate"), {path});
    // The validator must be silent, not just exit with 0: any hint or warning fails.
    QVERIFY2(r.exitCode == 0 && r.out.isEmpty() && r.err.isEmpty(), qPrintable(describe(r)));

    const QStringList lines = readInstalled(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"))
                                  .split(QLatin1Char('\n'));
    // A file manager hands the folder (or a file) as one argument, and offers
    // the program in Open With for folders.
    QVERIFY(lines.contains(QStringLiteral("Exec=quorlex %f")));
    QVERIFY(lines.contains(QStringLiteral("MimeType=inode/directory;")));
    // The icon is found by the same id the program announces.
    QVERIFY(lines.contains(QStringLiteral("Icon=") + kAppId));
    QVERIFY(QFile::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg"))));
    // Each of these keys must be present and have a value.
    for (const QString &key : {QStringLiteral("Name[ja]="), QStringLiteral("Comment[ja]="), QStringLiteral("Categories=")}) {
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString &l) { return l.startsWith(key) && l.size() > key.size(); }),
                 qPrintable(key));
    }
}

void TestInstall::metainfo()
{
    const QString relative = QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml");
    const Run r = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--pedantic"),
                                                       QStringLiteral("--no-net"), installed(relative)});
    QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
    // The one remark left is the capital in the ID, kept on purpose: it is
    // the desktop file's and the icon's name (see the file).
    const QStringList remarks = r.out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^[EWIP]: ")));
    QVERIFY2(remarks.size() == 1 && remarks.first().contains(QLatin1String("cid-contains-uppercase-letter")),
             qPrintable(describe(r)));

    const QString xml = readInstalled(relative);
    QVERIFY(xml.contains(QStringLiteral("<id>") + kAppId + QStringLiteral("</id>")));
    QVERIFY(xml.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId + QStringLiteral(".desktop</launchable>")));
    // The release it announces is the one installed.
    const Run version = run(installed(QStringLiteral("bin/quorlex")), {QStringLiteral("--version")});
    // The installed program's --version must give this build's version, the same one the metainfo
    // release must carry.
    QCOMPARE(version.out.trimmed(), QStringLiteral("quorlex " QUORLEX_VERSION));
    QVERIFY2(xml.contains(QStringLiteral("<release version=\"" QUORLEX_VERSION "\"")), "release of this version");
    QVERIFY(xml.contains(QStringLiteral("<content_rating type=\"oars-1.1\"")));
    QVERIFY(xml.contains(QStringLiteral("<screenshot type=\"default\">")));
}

void TestInstall::manPageRendersWithoutWarnings()
{
    // MANPAGER=cat sends the page to standard output without a pager, MANWIDTH fixes the line
    // width, and --warnings reports formatting problems on standard error.
    const Run r = run(QStringLiteral("man"),
                      {QStringLiteral("--warnings"), QStringLiteral("-l"), installed(QStringLiteral("share/man/man1/quorlex.1.gz"))},
                      {{QStringLiteral("MANWIDTH"), QStringLiteral("80")}, {QStringLiteral("MANPAGER"), QStringLiteral("cat")}});
    QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(describe(r)));
    for (const QString &heading : {QStringLiteral("SYNOPSIS"), QStringLiteral("OPTIONS"), QStringLiteral("EXIT STATUS"),
                                   QStringLiteral("ENVIRONMENT"), QStringLiteral("FILES"), QStringLiteral("EXAMPLES")}) {
        // Each heading must stand on a line of its own.
        QVERIFY2(r.out.contains(QLatin1Char('\n') + heading + QLatin1Char('\n')), qPrintable(heading));
    }
    QVERIFY(r.out.contains(QStringLiteral("~/.config/Quorlex/Quorlex.pref")));
    QVERIFY(r.out.contains(QStringLiteral("Quorlex " QUORLEX_VERSION)));
}

void TestInstall::helpAndManPageListTheSameOptions()
{
    const Run help = run(installed(QStringLiteral("bin/quorlex")), {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // The page is read from the source tree as roff, not the installed gzip file.
    QFile page(QStringLiteral(QUORLEX_SOURCE_DIR "/resources/man/quorlex.1"));
    QVERIFY(page.open(QIODevice::ReadOnly));

    const QSet<QString> inHelp = helpOptions(help.out);
    const QSet<QString> inPage = manPageOptions(QString::fromUtf8(page.readAll()));
    // Without this check, two readers that found nothing would give equal empty sets and pass.
    QVERIFY2(inHelp.contains(QStringLiteral("--help")) && inHelp.contains(QStringLiteral("--list")),
             "the help's option lines were found");
    QStringList onlyHelp = (inHelp - inPage).values();
    QStringList onlyPage = (inPage - inHelp).values();
    // QSet values come out in no set order, so both are sorted for a stable message.
    onlyHelp.sort();
    onlyPage.sort();
    QVERIFY2(onlyHelp.isEmpty() && onlyPage.isEmpty(),
             qPrintable(QStringLiteral("only in --help: %1; only in the manual page: %2")
                            .arg(onlyHelp.join(QLatin1Char(' ')), onlyPage.join(QLatin1Char(' ')))));
}

// The comparison above rests on these two readers; they must see options in
// the shapes the help and the page write them, values and all.
void TestInstall::readers_data()
{
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("roff");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("plain") << "  --list          print the list\n"
                           << ".SH OPTIONS\n.TP\n.B \\-\\-list\nPrint.\n" << QStringList{"--list"};
    QTest::newRow("short and long") << "  -h, --help      show this help\n"
                                    << ".SH OPTIONS\n.TP\n.BR \\-h \", \" \\-\\-help\nShow.\n"
                                    << QStringList{"--help", "-h"};
    QTest::newRow("with values") << "  --format tsv|csv|json  output format\n  --pdf OUT.pdf   write a PDF\n"
                                 << ".SH OPTIONS\n.TP\n.BI \\-\\-format \" tsv|csv|json\"\nF.\n"
                                    ".TP\n\\fB\\-\\-pdf\\fR \\fIOUT.pdf\\fR\nP.\n"
                                 << QStringList{"--format", "--pdf"};
    // Usage is not indented and "with --list" comes after the gap; in the page, --list appears
    // only in SYNOPSIS and a body line, and --version under a .TP in EXAMPLES, so only
    // --expand-all counts.
    QTest::newRow("mentions in prose do not count")
        << "Usage: quorlex --list [--expand-all] FOLDER\n  --expand-all    with --list: open all\n"
        << ".SH SYNOPSIS\n.B quorlex \\-\\-list\n.SH OPTIONS\n.TP\n.B \\-\\-expand\\-all\nWith\n.B \\-\\-list\n"
           ".SH EXAMPLES\n.TP\n.B \\-\\-version\n"
        << QStringList{"--expand-all"};
}

void TestInstall::readers()
{
    QFETCH(QString, help);
    QFETCH(QString, roff);
    QFETCH(QStringList, options);

    // Sorted because QSet gives no order, and the expected lists are written in sorted order.
    QStringList fromHelp = helpOptions(help).values();
    QStringList fromPage = manPageOptions(roff).values();
    fromHelp.sort();
    fromPage.sort();
    QCOMPARE(fromHelp, options);
    QCOMPARE(fromPage, options);
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
