// The creators of other documents in the Kind column: how each format is
// read, how creators are named, and how damaged files, FIFOs and the switch
// leave the system's kind; then the creator and producer in export and the
// summary.
#include "creatorfixtures.h"
#include "testdir.h"

#include "listing/itemattributes.h"
#include "listing/listingexport.h"
#include "listing/listingtree.h"
#include "text/localized.h"
#include "text/texts.h"
#include "versions/creatorname.h"
#include "versions/creators.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace CreatorFixtures;

namespace {

ListingOptions creatorsOn(bool illustrator = false)
{
    ListingOptions options;
    options.illustratorVersions = illustrator;
    options.otherCreators = true;
    return options;
}

QString kindOf(const TestDir &dir, const QString &name, const ListingOptions &options = creatorsOn())
{
    return ItemAttributes::kindText(dir.item(name), options);
}

} // namespace

class TestCreators : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Texts::setInterfaceLanguage({}); }

    void naming_data();
    void naming();
    void longCreatorIsCut_data();
    void longCreatorIsCut();
    void documents_data();
    void documents();
    void incrementalUpdateWins();
    void damagedFilesShowSystemKind_data();
    void damagedFilesShowSystemKind();
    void fifoIsNeverOpened();
    void switchOffReadsNothing();
    void epsOfIllustratorKeepsItsVersion();
    void japaneseWordOrder();
    void exportCarriesCreatorAndProducer();
    void exportCutsLongFields_data();
    void exportCutsLongFields();
    void summaryCountsCreators();
    void readersRunOnManyThreads();
};

void TestCreators::naming_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("shown");
    QTest::newRow("InDesign number") << "Adobe InDesign 19.0 (Macintosh)" << "InDesign 2024 (19.0)";
    QTest::newRow("InDesign CC 2018") << "Adobe InDesign CC 13.0 (Windows)" << "InDesign CC 2018 (13)";
    QTest::newRow("InDesign CS6 number") << "Adobe InDesign 8.0" << "InDesign CS6 (8)";
    QTest::newRow("InDesign 18.5") << "Adobe InDesign 18.5 (Windows)" << "InDesign 2023 (18.5)";
    QTest::newRow("InDesign CS6 name") << "Adobe InDesign CS6 (Macintosh)" << "InDesign CS6";
    QTest::newRow("InDesign CC 2017 name") << "Adobe InDesign CC 2017 (Windows)" << "InDesign CC 2017";
    QTest::newRow("Illustrator") << "Adobe Illustrator 28.0 (Macintosh)" << "Illustrator 2024 (28)";
    QTest::newRow("Illustrator (R)") << "Adobe Illustrator(R) 24.0" << "Illustrator 2020 (24)";
    QTest::newRow("Illustrator CC") << "Adobe Illustrator CC 22.1 (Windows)" << "Illustrator CC 2018 (22)";
    QTest::newRow("Illustrator CS6 name") << "Adobe Illustrator CS6 (Macintosh)" << "Illustrator CS6";
    QTest::newRow("Photoshop 7") << "Adobe Photoshop 7.0" << "Photoshop 7.0";
    QTest::newRow("Photoshop 8") << "Adobe Photoshop 8.0" << "Photoshop CS (8.0)";
    QTest::newRow("Photoshop 13") << "Adobe Photoshop 13.0 (Windows)" << "Photoshop CS6 (13.0)";
    QTest::newRow("Photoshop 14") << "Adobe Photoshop 14.2" << "Photoshop CC (14.2)";
    QTest::newRow("Photoshop 17") << "Adobe Photoshop 17.0" << "Photoshop CC 2015.5 (17.0)";
    QTest::newRow("Photoshop 20") << "Adobe Photoshop 20.0 (Windows)" << "Photoshop CC 2019 (20.0)";
    QTest::newRow("Photoshop 21") << "Adobe Photoshop 21.0 (Windows)" << "Photoshop 2020 (21.0)";
    QTest::newRow("Photoshop 25") << "Adobe Photoshop 25.0 (Macintosh)" << "Photoshop 2024 (25.0)";
    QTest::newRow("Photoshop three parts") << "Adobe Photoshop 22.4.1 (Windows)" << "Photoshop 2021 (22.4)";
    QTest::newRow("Photoshop CC 2019 name") << "Adobe Photoshop CC 2019 (Windows)" << "Photoshop CC 2019";
    QTest::newRow("Photoshop CS6 name") << "Adobe Photoshop CS6 (Windows)" << "Photoshop CS6";
    QTest::newRow("Photoshop CC 2015.5 name") << "Adobe Photoshop CC 2015.5 (Macintosh)" << "Photoshop CC 2015.5";
    QTest::newRow("another Adobe product") << "Adobe Photoshop Lightroom 6.0 (Macintosh)"
                                           << "Adobe Photoshop Lightroom 6.0 (Macintosh)";
    QTest::newRow("other") << "QuarkXPress(R) 18.0" << "QuarkXPress(R) 18.0";
    QTest::newRow("controls and spaces") << "  Affinity\tPublisher\x01  2 \n" << "Affinity Publisher 2";
    QTest::newRow("empty") << " \t " << "";
}

void TestCreators::naming()
{
    QFETCH(QString, creator);
    QFETCH(QString, shown);
    QCOMPARE(CreatorName::shown(creator), shown);
}

void TestCreators::longCreatorIsCut_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("shown");
    const QString fortyEight = QString(47, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("47") << fortyEight.left(47) << fortyEight.left(47);
    QTest::newRow("48") << fortyEight << fortyEight;
    QTest::newRow("49") << fortyEight + QLatin1Char('c') << fortyEight + QChar(0x2026);
    // A character outside the BMP counts once and is never split.
    const QString wide = QString(47, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("48 with a pair") << wide << wide;
    QTest::newRow("49 with a pair") << wide + QLatin1Char('z') << wide + QChar(0x2026);
}

void TestCreators::longCreatorIsCut()
{
    QFETCH(QString, creator);
    QFETCH(QString, shown);
    QCOMPARE(CreatorName::shown(creator), shown);
}

void TestCreators::documents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");

    const QByteArray inDesign = "Adobe InDesign 19.0 (Macintosh)";
    const QString fromInDesign = QStringLiteral(" from InDesign 2024 (19.0)");
    Pdf spec;
    spec.xmpCreator = inDesign;
    spec.infoProducer = "Adobe PDF Library 17.0";
    QTest::newRow("PDF XMP") << "a.pdf" << pdf(spec) << "PDF" + fromInDesign;
    spec.infoCreator = "Adobe Illustrator 28.0 (Macintosh)";
    QTest::newRow("PDF XMP beside another Info creator") << "a.pdf" << pdf(spec) << "PDF" + fromInDesign;
    spec.xmpCreator.clear();
    QTest::newRow("PDF Info creator") << "a.pdf" << pdf(spec) << "PDF from Illustrator 2024 (28)";
    spec.infoCreator.clear();
    spec.infoProducer = "Acrobat Distiller 23.0 (Windows)";
    QTest::newRow("PDF producer") << "a.pdf" << pdf(spec) << "PDF from Acrobat Distiller 23.0 (Windows)";
    Pdf packed;
    packed.infoCreator = "Adobe InDesign CS6 (Macintosh)";
    packed.xmpCreator = "";
    packed.objectStreams = true;
    QTest::newRow("PDF object streams") << "a.pdf" << pdf(packed) << "PDF from InDesign CS6";
    packed.xmpCreator = inDesign;
    QTest::newRow("PDF object streams XMP") << "a.pdf" << pdf(packed) << "PDF" + fromInDesign;
    Pdf locked;
    locked.xmpCreator = inDesign;
    locked.infoCreator = "Adobe InDesign 19.0 (Macintosh)";
    locked.encrypted = true;
    QTest::newRow("PDF encrypted") << "a.pdf" << pdf(locked) << "PDF" + fromInDesign;
    locked.xmpCreator.clear();
    QTest::newRow("PDF encrypted Info") << "a.pdf" << pdf(locked) << "PDF" + fromInDesign;
    QTest::newRow("PDF upper case") << "A.PDF" << pdf(spec) << "PDF from Acrobat Distiller 23.0 (Windows)";

    QTest::newRow("EPS DSC") << "a.eps" << eps("%%Creator: (QuarkXPress 2024)") << "EPS from QuarkXPress 2024";
    QTest::newRow("EPS DOS binary") << "a.eps" << eps("%%Creator: Adobe Photoshop 25.0 (Windows)", true)
                                    << "EPS from Photoshop 2024 (25.0)";

    const QByteArray photoshop25 = "Adobe Photoshop 25.0 (Macintosh)";
    QTest::newRow("PSD") << "a.psd" << photoshop(xmp(photoshop25)) << "PSD from Photoshop 2024 (25.0)";
    QTest::newRow("PSB") << "a.psb" << photoshop(xmp(photoshop25, true), true) << "PSB from Photoshop 2024 (25.0)";

    QTest::newRow("TIFF XMP") << "a.tif" << tiff(xmp(photoshop25), "Other 1.0") << "TIFF from Photoshop 2024 (25.0)";
    QTest::newRow("TIFF Software") << "a.tiff" << tiff({}, "Adobe Photoshop CS6 (Windows)")
                                   << "TIFF from Photoshop CS6";
    QTest::newRow("JPEG XMP") << "a.jpg" << jpegWithXmp(xmp(photoshop25)) << "JPEG from Photoshop 2024 (25.0)";
    QTest::newRow("JPEG EXIF Software") << "a.jpeg" << jpegWithSoftware("GIMP 2.10.34")
                                        << "JPEG from GIMP 2.10.34";
    QTest::newRow("PNG XMP") << "a.png" << png(xmp(photoshop25), "Other") << "PNG from Photoshop 2024 (25.0)";
    QTest::newRow("PNG tEXt Software") << "a.png" << png({}, "Inkscape 1.2") << "PNG from Inkscape 1.2";
    QTest::newRow("PNG iTXt Software") << "a.png" << png({}, "Krita 5.1", true) << "PNG from Krita 5.1";
    QTest::newRow("PNG zTXt Software") << "a.png"
                                       << png({pngChunk("zTXt", QByteArray("Software\0\0", 10) + zlib("ImageMagick 6.9.11"))})
                                       << "PNG from ImageMagick 6.9.11";
    QTest::newRow("PNG compressed iTXt Software")
        << "a.png" << png({pngChunk("iTXt", QByteArray("Software\0\x01\0\0\0", 13) + zlib("digiKam-8.0"))})
        << "PNG from digiKam-8.0";
    QTest::newRow("PNG compressed XMP")
        << "a.png"
        << png({pngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\x01\0\0\0", 22) + zlib(xmp(photoshop25))),
                pngChunk("tEXt", QByteArray("Software\0Other", 14))})
        << "PNG from Photoshop 2024 (25.0)";
    // Text chunks that are no text: no keyword's end, an unknown compression
    // flag or method, damaged zlib data. The Software after them counts.
    QTest::newRow("PNG Software after malformed texts")
        << "a.png"
        << png({pngChunk("tEXt", "Broken"), pngChunk("iTXt", QByteArray("Software\0\x05\0\0\0x", 14)),
                pngChunk("zTXt", QByteArray("Software\0\x07x", 11)),
                pngChunk("zTXt", QByteArray("Software\0\0", 10) + "not zlib"),
                pngChunk("tEXt", QByteArray("Software\0GIMP 2.10", 18))})
        << "PNG from GIMP 2.10";
    QTest::newRow("PNG eXIf Software") << "a.png" << png({pngChunk("eXIf", tiff({}, "Pixelmator Pro 3.5"))})
                                       << "PNG from Pixelmator Pro 3.5";
    QTest::newRow("TIFF big-endian") << "a.tif" << tiff(xmp(photoshop25), "Other", false, true)
                                     << "TIFF from Photoshop 2024 (25.0)";
    QTest::newRow("BigTIFF XMP") << "a.tif" << tiff(xmp(photoshop25), "Other", true)
                                 << "TIFF from Photoshop 2024 (25.0)";
    QTest::newRow("BigTIFF Software") << "a.tif" << tiff({}, "GIMP 2.10.34", true) << "TIFF from GIMP 2.10.34";
    QTest::newRow("BigTIFF big-endian") << "a.tif" << tiff({}, "GIMP 2.10.34", true, true)
                                        << "TIFF from GIMP 2.10.34";
    QTest::newRow("BigTIFF short Software in its entry") << "a.tif" << tiff({}, "Abc", true) << "TIFF from Abc";
    // The content decides how a document is read, its name what it is called.
    QTest::newRow("TIFF named JPEG") << "a.jpg" << tiff({}, "GIMP 2.10.34") << "JPEG from GIMP 2.10.34";
    QTest::newRow("EPS named TIFF") << "a.tif" << eps("%%Creator: (QuarkXPress 2024)") << "TIFF from QuarkXPress 2024";
}

void TestCreators::documents()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    TestDir dir;
    dir.makeFile(name, content);
    QCOMPARE(kindOf(dir, name), kind);
}

void TestCreators::incrementalUpdateWins()
{
    Pdf spec;
    spec.infoCreator = "Old Tool 1.0";
    const QByteArray original = pdf(spec);
    TestDir dir;
    dir.makeFile(QStringLiteral("old.pdf"), original);
    dir.makeFile(QStringLiteral("new.pdf"), withNewInfoCreator(original, "Adobe InDesign 19.0 (Windows)"));
    QCOMPARE(kindOf(dir, QStringLiteral("old.pdf")), QStringLiteral("PDF from Old Tool 1.0"));
    QCOMPARE(kindOf(dir, QStringLiteral("new.pdf")), QStringLiteral("PDF from InDesign 2024 (19.0)"));

    // IDML too: its designmap names the version.
    QVERIFY(writeIdml(dir.filePath(QStringLiteral("a.idml")), designmap("19.0")));
    QCOMPARE(kindOf(dir, QStringLiteral("a.idml")), QStringLiteral("IDML from InDesign 2024 (19.0)"));
    QVERIFY(writeIdml(dir.filePath(QStringLiteral("b.idml")), designmap("8.0")));
    QCOMPARE(kindOf(dir, QStringLiteral("b.idml")), QStringLiteral("IDML from InDesign CS6 (8)"));
}

void TestCreators::damagedFilesShowSystemKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    Pdf spec;
    spec.infoCreator = "Adobe InDesign 19.0 (Windows)";
    const QByteArray whole = pdf(spec);
    QTest::newRow("PDF header only") << "a.pdf" << whole.left(20);
    QTest::newRow("PDF garbage") << "a.pdf" << QByteArray("%PDF-1.7\n1 0 obj << /Creator (x) ");
    QTest::newRow("PDF empty") << "a.pdf" << QByteArray();
    QTest::newRow("PDF wrong password") << "a.pdf" << [] {
        QPDF doc;
        doc.emptyPDF();
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        info.replaceKey("/Creator", QPDFObjectHandle::newString("Secret Tool"));
        doc.getTrailer().replaceKey("/Info", doc.makeIndirectObject(info));
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.setR6EncryptionParameters("user", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    }();
    const QByteArray packet = xmp("Adobe Photoshop 25.0 (Macintosh)");
    QTest::newRow("JPEG cut") << "a.jpg" << jpegWithXmp(packet).left(30);
    QTest::newRow("TIFF cut") << "a.tif" << tiff(packet, "x").left(20);
    QTest::newRow("PNG cut") << "a.png" << png(packet, {}).left(40);
    QTest::newRow("PSD cut") << "a.psd" << photoshop(packet).left(40);
    QTest::newRow("PSB cut") << "a.psb" << photoshop(packet, true).left(30);
    QTest::newRow("EPS no creator") << "a.eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n%%Creator: late\n");
    QTest::newRow("EPS DOS header pointing past the end")
        << "a.eps" << QByteArray("\xC5\xD0\xD3\xC6\xff\xff\xff\x7f\xff\xff\xff\x7f", 12);
    QTest::newRow("IDML not a zip") << "a.idml" << QByteArray("PK\x03\x04 not really");
}

void TestCreators::damagedFilesShowSystemKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    TestDir dir;
    dir.makeFile(name, content);
    QCOMPARE(kindOf(dir, name), dir.item(name).systemKind());
    QVERIFY(!Creators::read(dir.item(name), creatorsOn()));
}

void TestCreators::fifoIsNeverOpened()
{
    TestDir dir;
    QVERIFY(dir.makeNotAFile(QStringLiteral("x.pdf"), TestDir::NotAFile::Fifo));
    // Opening a FIFO for reading would block here until a writer came.
    QVERIFY(!Creators::read(dir.item(QStringLiteral("x.pdf")), creatorsOn()));
    QCOMPARE(kindOf(dir, QStringLiteral("x.pdf")), dir.item(QStringLiteral("x.pdf")).systemKind());
}

void TestCreators::switchOffReadsNothing()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("a.png"), png({}, "Inkscape 1.2"));
    QCOMPARE(kindOf(dir, QStringLiteral("a.png")), QStringLiteral("PNG from Inkscape 1.2"));
    ListingOptions off = creatorsOn(true);
    off.inDesignVersions = true;
    off.otherCreators = false;
    QCOMPARE(kindOf(dir, QStringLiteral("a.png"), off), dir.item(QStringLiteral("a.png")).systemKind());
}

void TestCreators::epsOfIllustratorKeepsItsVersion()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("ai.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Adobe Illustrator(R) 24.0\n"
                                           "%%AI8_CreatorVersion: 28.0.1\n%%EndComments\n");
    dir.makeFile(QStringLiteral("other.eps"), eps("%%Creator: Adobe Illustrator(R) 24.0"));
    QCOMPARE(kindOf(dir, QStringLiteral("ai.eps"), creatorsOn(true)), QStringLiteral("Illustrator 2024 (28.0)"));
    QCOMPARE(kindOf(dir, QStringLiteral("other.eps"), creatorsOn(true)),
             QStringLiteral("EPS from Illustrator 2020 (24)"));
    QCOMPARE(kindOf(dir, QStringLiteral("other.eps"), creatorsOn(false)),
             QStringLiteral("EPS from Illustrator 2020 (24)"));
}

void TestCreators::japaneseWordOrder()
{
    TestDir dir;
    Pdf spec;
    spec.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    dir.makeFile(QStringLiteral("a.pdf"), pdf(spec));
    Texts::setInterfaceLanguage(QStringLiteral("ja"));
    QCOMPARE(kindOf(dir, QStringLiteral("a.pdf")), QString::fromUtf8("InDesign 2024 (19.0) で作成された PDF"));
}

void TestCreators::exportCarriesCreatorAndProducer()
{
    TestDir dir;
    Pdf special;
    special.infoCreator = "Tool, \"Pro\"\nEdition";
    special.infoProducer = "=Lib, 1";
    dir.makeFile(QStringLiteral("top/a.pdf"), pdf(special));
    dir.makeFile(QStringLiteral("top/b.txt"), "plain");

    ListingTree tree;
    tree.setOptions(creatorsOn());
    tree.reset(dir.item(QStringLiteral("top")));
    tree.fill(tree.root());
    tree.sortChildren(tree.root());
    QByteArray csv;
    QByteArray json;
    ListingExport::CsvWriter csvWriter(csv);
    ListingExport::JsonWriter jsonWriter(json);
    tree.walk([&](const ListingNode &node, ListingTree::Step step) {
        csvWriter.write(node, step);
        jsonWriter.write(node, step);
        return true;
    });
    jsonWriter.finish(*tree.root());

    const QList<QByteArray> lines = csv.split('\n');
    QVERIFY(lines[0].endsWith(",path_base64,creator,producer\r"));
    // The line break became a space; the comma and quotes are quoted, and the
    // producer that would start a formula gets its apostrophe.
    QVERIFY2(lines[1].endsWith(",false,,\"Tool, \"\"Pro\"\" Edition\",\"'=Lib, 1\"\r"), lines[1]);
    QVERIFY2(lines[2].endsWith(",false,,,\r"), lines[2]);

    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray rows = root.value(QLatin1String("children")).toArray();
    QCOMPARE(rows.size(), 2);
    const QJsonObject a = rows[0].toObject();
    QCOMPARE(a.value(QLatin1String("creator")).toString(), QStringLiteral("Tool, \"Pro\" Edition"));
    QCOMPARE(a.value(QLatin1String("producer")).toString(), QStringLiteral("=Lib, 1"));
    QCOMPARE(a.value(QLatin1String("kind")).toString(), QStringLiteral("PDF from Tool, \"Pro\" Edition"));
    QVERIFY(!rows[1].toObject().contains(QLatin1String("creator")));
    // The writer's text is the object's own, keys in order.
    QCOMPARE(json, ListingExport::jsonText(root));
}

void TestCreators::exportCutsLongFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("exported");
    const QString thousand = QString(999, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("1000") << thousand << thousand;
    QTest::newRow("1001") << thousand + QLatin1Char('c') << thousand + QChar(0x2026);
    // A character outside the BMP counts once and is never split.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("1000 ending in a pair") << thousand.left(999) + pair << thousand.left(999) + pair;
    QTest::newRow("1001 with a pair at the cut") << thousand.left(999) + pair + QLatin1Char('z')
                                                 << thousand.left(999) + pair + QChar(0x2026);
}

// A creator or producer of megabytes would make a record that spreadsheets
// and scripts refuse; export cuts both at 1,000 characters.
void TestCreators::exportCutsLongFields()
{
    QFETCH(QString, field);
    QFETCH(QString, exported);
    TestDir dir;
    Pdf spec;
    spec.infoCreator = field.toUtf8();
    spec.infoProducer = field.toUtf8();
    dir.makeFile(QStringLiteral("top/a.pdf"), pdf(spec));
    ListingTree tree;
    tree.setOptions(creatorsOn());
    tree.reset(dir.item(QStringLiteral("top")));
    tree.fill(tree.root());
    QByteArray csv;
    QByteArray json;
    ListingExport::CsvWriter csvWriter(csv);
    ListingExport::JsonWriter jsonWriter(json);
    ListingExport::VersionTally tally(tree.options());
    tree.walk([&](const ListingNode &node, ListingTree::Step step) {
        csvWriter.write(node, step);
        jsonWriter.write(node, step);
        if (step != ListingTree::Step::Close)
            tally.add(node);
        return true;
    });
    jsonWriter.finish(*tree.root());
    const QString row = QString::fromUtf8(csv.split('\n').value(1)).trimmed();
    QVERIFY2(row.endsWith(QLatin1Char(',') + exported + QLatin1Char(',') + exported), qPrintable(row.right(40)));
    const QJsonObject a = QJsonDocument::fromJson(json).object().value(QLatin1String("children")).toArray()[0].toObject();
    QCOMPARE(a.value(QLatin1String("creator")).toString(), exported);
    QCOMPARE(a.value(QLatin1String("producer")).toString(), exported);
    QCOMPARE(tally.counts().value(0).version, exported);
}

void TestCreators::summaryCountsCreators()
{
    TestDir dir;
    Pdf inDesign;
    inDesign.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    dir.makeFile(QStringLiteral("top/a.pdf"), pdf(inDesign));
    dir.makeFile(QStringLiteral("top/b.pdf"), pdf(inDesign));
    dir.makeFile(QStringLiteral("top/c.png"), png({}, "Inkscape 1.2"));
    dir.makeFile(QStringLiteral("top/d.pdf"), "not a pdf");

    ListingTree tree;
    tree.setOptions(creatorsOn());
    tree.reset(dir.item(QStringLiteral("top")));
    tree.fill(tree.root());
    ListingExport::VersionTally tally(tree.options());
    tree.walk([&](const ListingNode &node, ListingTree::Step) {
        tally.add(node);
        return true;
    });
    QCOMPARE(ListingExport::summaryText(tally.counts()),
             QStringLiteral("PDF from InDesign 2024 (19.0)  2\nPNG from Inkscape 1.2          1\n"));

    ListingOptions off = creatorsOn();
    off.otherCreators = false;
    ListingExport::VersionTally none(off);
    tree.walk([&](const ListingNode &node, ListingTree::Step) {
        none.add(node);
        return true;
    });
    QVERIFY(none.counts().isEmpty());
}

// The readers run on a thread pool: the same documents read on several
// threads at once give the same kinds as on one.
void TestCreators::readersRunOnManyThreads()
{
    TestDir dir;
    Pdf spec;
    spec.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    spec.objectStreams = true;
    dir.makeFile(QStringLiteral("a.pdf"), pdf(spec));
    dir.makeFile(QStringLiteral("b.jpg"), jpegWithXmp(xmp("Adobe Photoshop 25.0 (Macintosh)")));
    dir.makeFile(QStringLiteral("c.psb"), photoshop(xmp("Adobe Photoshop CS6 (Windows)"), true));
    dir.makeFile(QStringLiteral("d.png"), png({}, "Inkscape 1.2"));
    QVERIFY(writeIdml(dir.filePath(QStringLiteral("e.idml")), designmap("18.5")));
    const QStringList names = {"a.pdf", "b.jpg", "c.psb", "d.png", "e.idml"};
    QStringList expected;
    for (const QString &name : names)
        expected << Creators::read(dir.item(name), creatorsOn()).value_or(Creators::Creator()).shown;
    QVERIFY(!expected.contains(QString()));

    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                for (qsizetype i = 0; i < names.size(); ++i) {
                    const auto found = Creators::read(dir.item(names[i]), creatorsOn());
                    if (!found || found->shown != expected[i])
                        ++wrong;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

QTEST_GUILESS_MAIN(TestCreators)
#include "tst_creators.moc"
