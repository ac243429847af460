// The creators of other documents through the real quorlex executable: its
// --list shows them in the Kind column, and --no-versions leaves them out.
#include "creatorfixtures.h"
#include "testdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

class TestCreatorListing : public QObject
{
    Q_OBJECT

private slots:
    void kindColumnNamesCreator();
};

void TestCreatorListing::kindColumnNamesCreator()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    if (!QFile::exists(program))
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    CreatorFixtures::Pdf spec;
    spec.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    dir.makeFile(QStringLiteral("top/flyer.pdf"), CreatorFixtures::pdf(spec));
    dir.makeFile(QStringLiteral("top/logo.png"), CreatorFixtures::png({}, "Inkscape 1.2"));

    QProcess p;
    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    QVERIFY2(out.contains("\tPDF from InDesign 2024 (19.0)"), out);
    QVERIFY2(out.contains("\tPNG from Inkscape 1.2"), out);

    p.start(program, {QStringLiteral("--list"), QStringLiteral("--no-versions"), dir.filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray plain = p.readAllStandardOutput();
    QVERIFY2(!plain.contains(" from "), plain);
}

QTEST_GUILESS_MAIN(TestCreatorListing)
#include "tst_creatorlisting.moc"
