// The creator readers on files that real producers wrote: ImageMagick,
// Ghostscript and cairo make the documents, exiftool writes the strings
// real applications write into them, and exiftool reads them back as the
// oracle that each creator or producer must equal.
#include "testdir.h"

#include "versions/creatorname.h"
#include "versions/creators.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Runs `program` and gives its standard output; empty when it fails.
QByteArray run(const QString &program, const QStringList &arguments)
{
    // Waits up to 60 seconds. A timeout, a crash or a non-zero exit all give empty output, and the
    // QVERIFY2 after cleaning then reports it.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// A line stroked on one page, giving Ghostscript a minimal document to write in any format.
const QString kPostScript = QStringLiteral("newpath 0 0 moveto 10 10 lineto stroke showpage");

} // namespace

class TestCreatorOracle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesExiftool_data();
    void matchesExiftool();

private:
    // The folder tree the rows create their documents in. Each row gets a folder named after its
    // data tag.
    TestDir m_dir;
    // Found once in initTestCase and used for both writing and reading metadata.
    QString m_exiftool;
};

void TestCreatorOracle::initTestCase()
{
    // A QSKIP in initTestCase skips every row of the test case, not just one.
    m_exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (m_exiftool.isEmpty())
        QSKIP("exiftool is not installed (scripts/install-deps.sh installs libimage-exiftool-perl)");
}

void TestCreatorOracle::matchesExiftool_data()
{
    // How the document is made ("convert", "gs" with its device, or
    // "pdftocairo" over Ghostscript's PDF), the name it gets, what exiftool
    // writes into it, the tag exiftool reads back, and which of our fields
    // must equal it.
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("field");
    // Written as XMP in several rows, so each format's XMP reader is checked against the same
    // value.
    const QString photoshop = QStringLiteral("-XMP-xmp:CreatorTool=Adobe Photoshop 25.0 (Macintosh)");
    const QString creatorTool = QStringLiteral("-XMP-xmp:CreatorTool");
    const QString exifSoftware = QStringLiteral("-EXIF:Software");
    // Long enough that exiftool compresses it into a zTXt chunk.
    const QString longSoftware = QStringLiteral("digiKam-8.0.0 ") + QString(300, QLatin1Char('x'));

    QTest::newRow("JPEG EXIF") << "convert" << "a.jpg" << QStringList{"-Software=GIMP 2.10.34"} << exifSoftware
                               << "creator";
    // Both EXIF Software and XMP CreatorTool are written, but the oracle is the XMP tag. The
    // reader must therefore prefer XMP over EXIF.
    QTest::newRow("JPEG XMP over EXIF") << "convert" << "a.jpg" << QStringList{"-Software=Other 1.0", photoshop}
                                        << creatorTool << "creator";
    QTest::newRow("PNG text") << "convert" << "a.png" << QStringList{"-PNG:Software=Inkscape 1.2"}
                              << "-PNG:Software" << "creator";
    // The "-z" option asks exiftool to write compressed text.
    QTest::newRow("PNG compressed text") << "convert" << "a.png"
                                         << QStringList{"-z", "-PNG:Software=" + longSoftware} << "-PNG:Software"
                                         << "creator";
    QTest::newRow("PNG XMP") << "convert" << "a.png" << QStringList{photoshop} << creatorTool << "creator";
    QTest::newRow("PNG EXIF") << "convert" << "a.png" << QStringList{"-EXIF:Software=Pixelmator Pro 3.5"}
                              << exifSoftware << "creator";
    QTest::newRow("TIFF Software") << "convert" << "a.tif" << QStringList{"-Software=Adobe Photoshop CS6 (Windows)"}
                                   << exifSoftware << "creator";
    QTest::newRow("TIFF XMP") << "convert" << "a.tif" << QStringList{photoshop} << creatorTool << "creator";
    // Nothing is written by exiftool here. The XMP packet is embedded by convert when it creates
    // the file.
    QTest::newRow("BigTIFF XMP") << "convert-bigtiff" << "a.tif" << QStringList{} << creatorTool << "creator";
    QTest::newRow("PSD XMP") << "convert" << "a.psd" << QStringList{photoshop} << creatorTool << "creator";
    QTest::newRow("PSD EXIF") << "convert" << "a.psd" << QStringList{"-EXIF:Software=Adobe Photoshop 25.0 (Windows)"}
                              << exifSoftware << "creator";
    // Ghostscript writes its own Creator DSC comment, and that is what the reader must report.
    QTest::newRow("EPS DSC") << "gs:eps2write" << "a.eps" << QStringList{} << "-PostScript:Creator" << "creator";
    // Even with XMP CreatorTool added, the expected value is still the DSC Creator.
    QTest::newRow("EPS DSC over XMP") << "gs:eps2write" << "a.eps" << QStringList{photoshop} << "-PostScript:Creator"
                                      << "creator";
    // "-XMP:all=" deletes any XMP, so only the Info dictionary's Creator is left to read.
    QTest::newRow("PDF Info") << "gs:pdfwrite" << "a.pdf"
                              << QStringList{"-PDF:Creator=Adobe InDesign 19.0 (Macintosh)", "-XMP:all="}
                              << "-PDF:Creator" << "creator";
    QTest::newRow("PDF XMP over Info") << "gs:pdfwrite" << "a.pdf"
                                       << QStringList{"-PDF:Creator=Other 1.0",
                                                      "-XMP-xmp:CreatorTool=Adobe InDesign 19.0 (Macintosh)"}
                                       << creatorTool << "creator";
    // Only this row checks the producer field rather than the creator.
    QTest::newRow("PDF producer of cairo") << "pdftocairo" << "a.pdf" << QStringList{} << "-PDF:Producer"
                                           << "producer";
}

void TestCreatorOracle::matchesExiftool()
{
    QFETCH(QString, maker);
    QFETCH(QString, name);
    QFETCH(QStringList, writes);
    QFETCH(QString, oracle);
    QFETCH(QString, field);
    // A folder per data tag keeps rows that share a file name, such as "a.pdf", from overwriting
    // each other.
    const QString folder = m_dir.makeFolder(QString::fromLatin1(QTest::currentDataTag()));
    const QString path = folder + QLatin1Char('/') + name;

    // Returns an empty path when the program is not on PATH, which leads to a skip rather than a
    // failure.
    auto need = [](const char *program) { return QStandardPaths::findExecutable(QLatin1String(program)); };
    // Covers both "convert" and "convert-bigtiff".
    if (maker.startsWith(QLatin1String("convert"))) {
        const QString convert = need("convert");
        if (convert.isEmpty())
            QSKIP("ImageMagick's convert is not installed");
        // An 8x8 canvas of one colour. For the ordinary rows the output format follows the
        // extension of path.
        QStringList arguments{QStringLiteral("-size"), QStringLiteral("8x8"), QStringLiteral("xc:#336699")};
        if (maker == QLatin1String("convert-bigtiff")) {
            // ImageMagick embeds an XMP profile from a file as it is.
            const QString packet = m_dir.makeFile(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("/x.xmp"),
                                                  "<?xpacket begin=\"\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                                                  "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                                                  "rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                                                  "xmp:CreatorTool=\"Adobe Photoshop 25.0 (Macintosh)\"/></rdf:RDF>"
                                                  "</x:xmpmeta><?xpacket end=\"w\"?>");
            // The "TIFF64:" prefix makes ImageMagick write BigTIFF whatever the extension is, and
            // "-profile XMP:" attaches the packet file.
            arguments << QStringLiteral("-profile") << QStringLiteral("XMP:") + packet << QStringLiteral("TIFF64:") + path;
        } else {
            arguments << path;
        }
        QVERIFY(QProcess::execute(convert, arguments) == 0);
    } else {
        const QString gs = need("gs");
        if (gs.isEmpty())
            QSKIP("Ghostscript is not installed");
        // "gs:eps2write" gives the device "eps2write". The pdftocairo row has no "gs:" prefix and
        // uses pdfwrite.
        const QString device = maker.startsWith(QLatin1String("gs:")) ? maker.mid(3) : QStringLiteral("pdfwrite");
        // For pdftocairo, Ghostscript writes to "a.pdf.gs.pdf" and pdftocairo then rewrites it to
        // a.pdf. The file that gets read therefore carries cairo's producer.
        const QString made = maker == QLatin1String("pdftocairo") ? path + QStringLiteral(".gs.pdf") : path;
        QVERIFY(QProcess::execute(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                       QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=") + device,
                                       QStringLiteral("-sOutputFile=") + made, QStringLiteral("-c"), kPostScript})
                == 0);
        if (maker == QLatin1String("pdftocairo")) {
            const QString cairo = need("pdftocairo");
            if (cairo.isEmpty())
                QSKIP("pdftocairo (poppler-utils) is not installed");
            QVERIFY(QProcess::execute(cairo, {QStringLiteral("-pdf"), made, path}) == 0);
        }
    }
    // An empty list leaves the maker's own metadata untouched.
    if (!writes.isEmpty())
        QVERIFY(QProcess::execute(m_exiftool, QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")}
                                                  + writes + QStringList{path})
                == 0);

    // "-s3" prints only the tag's value. The value goes through CreatorName::cleaned before it is
    // compared with the reader's result.
    const QString expected = CreatorName::cleaned(
        QString::fromUtf8(run(m_exiftool, {QStringLiteral("-s3"), QStringLiteral("-charset"),
                                           QStringLiteral("UTF8"), oracle, path})));
    QVERIFY2(!expected.isEmpty(), qPrintable(oracle + QStringLiteral(" is empty")));
    ListingOptions options;
    options.otherCreators = true;
    // The reader is given the same relative path the document was made at.
    const std::optional<Creators::Creator> found = Creators::read(m_dir.item(QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char('/') + name), options);
    QVERIFY(found);
    // The field column chooses which member of the Creator is compared with the oracle.
    QCOMPARE(field == QLatin1String("producer") ? found->producer : found->creator, expected);
}

QTEST_GUILESS_MAIN(TestCreatorOracle)
#include "tst_creatororacle.moc"
