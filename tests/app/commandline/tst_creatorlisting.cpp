// The creators of other documents through the real quorlex executable: its
// --list shows them in the Kind column, an Illustrator EPS as EPS with its
// creator in CSV, a font named .otf as a font, and --no-versions leaves the
// creators out.
#include "creatorfixtures.h"
#include "testdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

// Runs the built executable as a separate process and reads its --list output.
class TestCreatorListing : public QObject
{
    Q_OBJECT

private slots:
    void kindColumnNamesCreator();
};

void TestCreatorListing::kindColumnNamesCreator()
{
    // The executable is looked for one folder above the test binary's own.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    // Skipped, not failed, when the executable is not built there.
    if (!QFile::exists(program))
        QSKIP("the quorlex executable is not beside the tests");
    TestDir dir;
    CreatorFixtures::Pdf spec;
    // The PDF's creator comes from the XMP metadata field set here.
    spec.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    dir.makeFile(QStringLiteral("top/flyer.pdf"), CreatorFixtures::pdf(spec));
    dir.makeFile(QStringLiteral("top/logo.png"), CreatorFixtures::png({}, "Inkscape 1.2"));
    // An EPS header with a creator-version comment; the expected Kind shows 28.0 from "28.0.1".
    dir.makeFile(QStringLiteral("top/art.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%AI8_CreatorVersion: 28.0.1\n");
    // Four bytes padded with zeros to 512, so the file has some size beyond its first bytes.
    dir.makeFile(QStringLiteral("top/font.otf"), QByteArray("OTTO").leftJustified(512, '\0'));

    QProcess p;
    p.start(program, {QStringLiteral("--list"), dir.filePath(QStringLiteral("top"))});
    // The listing may take up to 60 s before the check fails.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    // The tab before each expected text ties it to the start of the Kind column.
    QVERIFY2(out.contains("\tPDF from InDesign 2024 (19.0)"), out);
    QVERIFY2(out.contains("\tPNG from Inkscape 1.2"), out);
    QVERIFY2(out.contains("\tEPS from Illustrator 2024 (28.0)"), out);
    QVERIFY2(out.contains("\tOpenType font"), out);

    // The same QProcess is reused; each start follows a finished run.
    p.start(program, {QStringLiteral("--list"), QStringLiteral("--format"), QStringLiteral("csv"),
                      dir.filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray csv = p.readAllStandardOutput();
    // One CSV line, ending in CRLF, holds the Kind text and also the full "28.0.1".
    QVERIFY2(csv.contains(",EPS from Illustrator 2024 (28.0),false,,28.0.1,\r\n"), csv);

    p.start(program, {QStringLiteral("--list"), QStringLiteral("--no-versions"), dir.filePath(QStringLiteral("top"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray plain = p.readAllStandardOutput();
    // No Kind text may contain " from " once --no-versions is given, while plain kinds such as the
    // font's stay.
    QVERIFY2(!plain.contains(" from "), plain);
    QVERIFY2(plain.contains("\tOpenType font"), plain);
}

QTEST_GUILESS_MAIN(TestCreatorListing)
#include "tst_creatorlisting.moc"
