// `make package`: CPack builds a Debian package from this build that holds the
// installed files under /usr, among them the web-engine plug-in where the
// program finds it, and depends on the Qt libraries the program and the
// plug-in link, as dpkg-shlibdeps finds them, and on the SVG plug-ins it loads.
#include "installedviewer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString output(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    *exitCode = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void buildsADebianPackage();
};

void TestPackage::buildsADebianPackage()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    int exitCode = 0;
    const QString log = output(QStringLiteral(QUORLEX_CPACK),
                               {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out.path(),
                                QStringLiteral("--config"), QStringLiteral(QUORLEX_BUILD_DIR "/CPackConfig.cmake")},
                               &exitCode);
    QVERIFY2(exitCode == 0, qPrintable(log));
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    QVERIFY(debs.first().startsWith(QStringLiteral("quorlex_" QUORLEX_VERSION "_")));
    const QString deb = out.filePath(debs.first());

    const QString contents = output(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb}, &exitCode);
    QCOMPARE(exitCode, 0);
    const QString id = QStringLiteral(QUORLEX_APP_ID);
    for (const QString &file : {QStringLiteral("./usr/bin/quorlex"),
                                QStringLiteral("./usr/share/applications/") + id + QStringLiteral(".desktop"),
                                QStringLiteral("./usr/share/icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg"),
                                QStringLiteral("./usr/share/metainfo/") + id + QStringLiteral(".metainfo.xml"),
                                QStringLiteral("./usr/share/man/man1/quorlex.1.gz"),
                                QStringLiteral("./usr/share/bash-completion/completions/quorlex"),
                                QStringLiteral("./usr/share/doc/quorlex/copyright"),
                                QStringLiteral("./usr/share/doc/quorlex/changelog.gz"),
                                QStringLiteral("./usr/" QUORLEX_PLUGIN_INSTALL_DIR "/quorlexwebengine.so")}) {
        QVERIFY2(contents.contains(QLatin1Char(' ') + file + QLatin1Char('\n')), qPrintable(file + QLatin1Char('\n') + contents));
    }
    QVERIFY2(!contents.contains(QStringLiteral("/usr/local")), qPrintable(contents));

    const QString depends = output(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, QStringLiteral("Depends")},
                                   &exitCode);
    QCOMPARE(exitCode, 0);
    // The engine's libraries come from the plug-in alone: the program does
    // not link them.
    for (const QString &package : {QStringLiteral("libqt6widgets6"), QStringLiteral("libqt6printsupport6"),
                                   QStringLiteral("libc6"), QStringLiteral("libqt6svg6"),
                                   QStringLiteral("libqt6webenginewidgets6"), QStringLiteral("libqt6webenginecore6")})
        QVERIFY2(depends.contains(package), qPrintable(package + QStringLiteral(" in ") + depends));
    // Each package once: the program links the SVG library that also brings
    // the plug-ins it loads, so it must not be named by hand as well.
    QStringList names;
    for (const QString &entry : depends.trimmed().split(QLatin1Char(',')))
        names << entry.trimmed().section(QLatin1Char(' '), 0, 0);
    QCOMPARE(names.count(QStringLiteral("libqt6svg6")), 1);
    QCOMPARE(names.removeDuplicates(), 0);

    // Unpacked, the program finds the plug-in the package put beside it.
    QTemporaryDir unpacked;
    QVERIFY(unpacked.isValid());
    output(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, unpacked.path()}, &exitCode);
    QCOMPARE(exitCode, 0);
    // Debian's documents: the copyright file in the machine-readable format,
    // and the change log as the project keeps it, compressed without a time.
    QFile copyright(unpacked.filePath(QStringLiteral("usr/share/doc/quorlex/copyright")));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QByteArray copyrightText = copyright.readAll();
    QVERIFY(copyrightText.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    for (const QByteArray &field : {QByteArray("\nFiles: *\n"), QByteArray("\nCopyright: "), QByteArray("\nLicense: ")})
        QVERIFY2(copyrightText.contains(field), field.constData());
    const QString changelog = unpacked.filePath(QStringLiteral("usr/share/doc/quorlex/changelog.gz"));
    QFile source(QStringLiteral(QUORLEX_SOURCE_DIR "/CHANGELOG.md"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(output(QStringLiteral("zcat"), {changelog}, &exitCode).toUtf8(), source.readAll());
    QCOMPARE(exitCode, 0);
    QVERIFY2(output(QStringLiteral("file"), {changelog}, &exitCode).contains(QLatin1String("max compression")),
             "gzip -9");

    const QString plugin = unpacked.filePath(QStringLiteral("usr/" QUORLEX_PLUGIN_INSTALL_DIR "/quorlexwebengine.so"));
    const InstalledViewer::Answer answer = InstalledViewer::ask(unpacked.filePath(QStringLiteral("usr/bin")));
    QVERIFY2(!answer.plugin.isEmpty() && answer.plugin == QFileInfo(plugin).canonicalFilePath(),
             qPrintable(answer.output));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
