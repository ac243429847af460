// The creator readers against documents made to stall, bloat or crash
// them: each is stopped by its cap or its deadline, reads only bytes it
// owns, and survives a file that shrinks under it. Caps are lowered where a
// small file shows the same fault as a huge one.
#include "creatorfixtures.h"
#include "testdir.h"

#include "files/filedescriptor.h"
#include "files/regularfile.h"
#include "versions/boundedfile.h"
#include "versions/creators.h"
#include "versions/pngcreator.h"
#include "versions/xmppacket.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace CreatorFixtures;

Q_DECLARE_METATYPE(ReaderLimits)

namespace {

struct Read {
    std::optional<Creators::Creator> creator;
    qint64 spent = 0;
};

// Reads `path` as a document of `type`, as if it had been `size` bytes long
// when opened (its real size when negative).
Read readAs(const QString &path, const QString &type, const ReaderLimits &limits = {},
            const Deadline &deadline = Deadline(0), qint64 size = -1)
{
    struct stat st;
    const FileDescriptor fd(RegularFile::open(QFile::encodeName(path), &st));
    if (!fd.isOpen())
        return {};
    BoundedFile file(fd.get(), size >= 0 ? size : qint64(st.st_size), deadline, limits);
    Read result;
    result.creator = Creators::read(type, file);
    result.spent = file.spent();
    return result;
}

QString shown(const Read &read)
{
    return read.creator ? read.creator->shown : QString();
}

// A clock that has passed any limit from its second reading on.
Illustrator::Clock jumpingClock()
{
    auto calls = std::make_shared<int>(0);
    return [calls] { return (*calls)++ == 0 ? qint64(0) : qint64(3600) * 1000000; };
}

QByteArray nested(int depth)
{
    return "<?xpacket begin=\"\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\">"
        + QByteArray("<a>").repeated(depth);
}

// A description at the top of the packet with `before` other properties
// ahead of the creator tool.
QByteArray wideXmp(int before, const QByteArray &tool)
{
    QByteArray properties;
    for (int i = 0; i < before; ++i)
        properties += "<dc:p" + QByteArray::number(i) + ">x</dc:p" + QByteArray::number(i) + ">";
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
        + properties + "<xmp:CreatorTool>" + tool + "</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>";
}

// A PDF whose cross-references point nowhere, so that qpdf must rebuild
// them by scanning the file, with `junk` bytes of lines in front of its
// objects. (Lines of comments would make qpdf rescan the rest of the file
// from every line: the byte budget ends that too.)
QByteArray pdfToRebuild(qsizetype junk, bool comments = false)
{
    Pdf spec;
    spec.infoCreator = "Rebuilt Tool";
    QByteArray whole = pdf(spec);
    const qsizetype body = whole.indexOf('\n') + 1;
    QByteArray lines;
    while (lines.size() < junk)
        lines += comments ? "% a line of comment\n" : "q 1 0 0 1 0 0 cm /Im0 Do Q BT /F1 12 Tf (text) Tj ET\n";
    whole.insert(body, lines);
    const qsizetype start = whole.lastIndexOf("startxref");
    return whole.left(start) + "startxref\n999999999\n%%EOF\n";
}

QByteArray jpegWithIcc(int pieces, int pieceBytes, const QByteArray &software)
{
    QList<std::pair<quint8, QByteArray>> segments;
    for (int i = 0; i < pieces; ++i)
        segments.append({0xE2, QByteArray("ICC_PROFILE\0", 12) + char(i + 1) + char(pieces) + QByteArray(pieceBytes, 'i')});
    segments.append({0xE1, exifPayload(software)});
    return jpeg(segments);
}

QByteArray pngWithTexts(int texts, const QByteArray &software)
{
    QList<QByteArray> chunks;
    for (int i = 0; i < texts; ++i)
        chunks << pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray::number(i));
    chunks << pngChunk("tEXt", QByteArray("Software\0", 9) + software);
    return png(chunks);
}

ReaderLimits with(void (*lower)(ReaderLimits &))
{
    ReaderLimits limits;
    lower(limits);
    return limits;
}

} // namespace

class TestHostileDocuments : public QObject
{
    Q_OBJECT

private slots:
    void capsHold_data();
    void capsHold();
    void hugeEpsWithoutCreator();
    void archiveEntries();
    void truncatedWhileHeld_data();
    void truncatedWhileHeld();
    void shrinkingWhileReadByOthers();
    void shrinkingPdfWithoutLimit();
    void deadlineStopsEveryReader_data();
    void deadlineStopsEveryReader();
    void xmpLoopKeepsTheDeadline();
    void xmpCaps_data();
    void xmpCaps();
    void xmpOwnPropertiesOnly_data();
    void xmpOwnPropertiesOnly();
    void inflateIsCapped();
    void invalidPdfObjectIsNoCreator_data();
    void invalidPdfObjectIsNoCreator();

private:
    TestDir m_dir;
};

// Each hostile shape beside the same document within the caps: what is
// found, and how many bytes were read at most.
void TestHostileDocuments::capsHold_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ReaderLimits>("limits");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("mostBytes");
    const ReaderLimits none;

    // Segments before the EXIF are stepped over by their lengths.
    const QByteArray icc = jpegWithIcc(400, 1000, "GIMP 2.10.34");
    QTest::newRow("JPEG 400 ICC pieces") << "JPEG" << icc << none << "JPEG from GIMP 2.10.34" << qint64(400 * 4 + 1024);
    QTest::newRow("JPEG pieces past the cap")
        << "JPEG" << icc << with([](ReaderLimits &l) { l.imageParts = 100; }) << "" << qint64(100 * 4 + 8);

    // Nesting past the cap gives the packet up; the Software tag remains.
    QTest::newRow("TIFF XMP nested deep") << "TIFF" << tiff(nested(200000), "Fallback 1.0") << none
                                         << "TIFF from Fallback 1.0" << qint64(700000);
    QTest::newRow("PSD XMP nested deep") << "PSD" << photoshop(nested(200000)) << none << "" << qint64(700000);
    Pdf unclosed;
    unclosed.metadata = nested(200000);
    unclosed.infoCreator = "Info Tool";
    QTest::newRow("PDF metadata of unclosed tags") << "PDF" << pdf(unclosed) << none << "PDF from Info Tool"
                                                   << qint64(2 << 20);

    // A packet cut at the cap still gives what comes before the cut.
    const QByteArray wide = wideXmp(2000, "Early Tool");
    QTest::newRow("JPEG XMP within the cap") << "JPEG" << jpegWithXmp(wide) << none << "JPEG from Early Tool"
                                             << qint64(64 << 10);
    QTest::newRow("JPEG XMP past the cap") << "JPEG" << jpegWithXmp(wide)
                                           << with([](ReaderLimits &l) { l.xmpBytes = 1000; }) << ""
                                           << qint64(64 << 10);

    const QByteArray texts = pngWithTexts(20, "Inkscape 1.2");
    QTest::newRow("PNG texts within the cap") << "PNG" << texts << none << "PNG from Inkscape 1.2" << qint64(4096);
    QTest::newRow("PNG texts past the cap")
        << "PNG" << texts << with([](ReaderLimits &l) { l.pngTextChunks = 10; }) << "" << qint64(4096);

    const QByteArray rebuild = pdfToRebuild(512 * 1024);
    QTest::newRow("PDF rebuilt") << "PDF" << rebuild << none << "PDF from Rebuilt Tool" << qint64(4 << 20);
    QTest::newRow("PDF rebuilt past the byte budget")
        << "PDF" << rebuild << with([](ReaderLimits &l) { l.documentBytes = 128 * 1024; }) << ""
        << qint64(128 * 1024);
    QTest::newRow("PDF rebuilt from comment lines") << "PDF" << pdfToRebuild(512 * 1024, true) << none << ""
                                                    << none.documentBytes;
}

void TestHostileDocuments::capsHold()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    QFETCH(ReaderLimits, limits);
    QFETCH(QString, kind);
    QFETCH(qint64, mostBytes);
    const QString path = m_dir.makeFile(QStringLiteral("caps/") + QTest::currentDataTag(), content);
    const Read read = readAs(path, type, limits);
    QCOMPARE(shown(read), kind);
    QVERIFY2(read.spent <= mostBytes, qPrintable(QString::number(read.spent)));
}

// A gigabyte of EPS without a creator, mostly a hole in the file: the DSC
// header and the packet's reach are read, the rest never.
void TestHostileDocuments::hugeEpsWithoutCreator()
{
    const QString path = m_dir.makeFile(QStringLiteral("huge.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(qint64(1) << 30));
    }
    const ReaderLimits limits;
    const Read read = readAs(path, QStringLiteral("EPS"), limits);
    QVERIFY(!read.creator);
    QVERIFY2(read.spent <= limits.xmpBytes + 64 * 1024, qPrintable(QString::number(read.spent)));
    // The same in a file named like a JPEG: the content decides.
    QVERIFY(!readAs(path, QStringLiteral("JPEG"), limits).creator);
}

void TestHostileDocuments::archiveEntries()
{
    const QString path = m_dir.filePath(QStringLiteral("many.idml"));
    QVERIFY(writeIdml(path, designmap("19.0"), 20));
    QCOMPARE(shown(readAs(path, QStringLiteral("IDML"))), QStringLiteral("IDML from InDesign 2024 (19.0)"));
    ReaderLimits limits;
    limits.archiveEntries = 22; // the mimetype, the designmap and 20 stories
    QCOMPARE(shown(readAs(path, QStringLiteral("IDML"), limits)), QStringLiteral("IDML from InDesign 2024 (19.0)"));
    limits.archiveEntries = 21;
    const Read refused = readAs(path, QStringLiteral("IDML"), limits);
    QVERIFY(!refused.creator);
    // Only the end record was looked at.
    QVERIFY2(refused.spent <= 64 * 1024 + 22, qPrintable(QString::number(refused.spent)));
}

void TestHostileDocuments::truncatedWhileHeld_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    Pdf spec;
    spec.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    spec.infoCreator = "Other";
    QTest::newRow("PDF") << "PDF" << pdf(spec);
    QTest::newRow("PDF rebuilt") << "PDF" << pdfToRebuild(64 * 1024);
    const QByteArray packet = xmp("Adobe Photoshop 25.0 (Macintosh)");
    QTest::newRow("EPS") << "EPS" << eps("%%Creator: Quark") + packet;
    QTest::newRow("EPS as JPEG") << "JPEG" << eps("%%Creator: Quark") + packet;
    QTest::newRow("TIFF") << "TIFF" << tiff(packet, "Other");
    QTest::newRow("TIFF as JPEG") << "JPEG" << tiff(packet, "Other");
    QTest::newRow("BigTIFF") << "TIFF" << tiff(packet, "Other", true);
    QTest::newRow("JPEG") << "JPEG" << jpegWithXmp(packet);
    QTest::newRow("PNG") << "PNG" << png(packet, "Other");
    QTest::newRow("PSD") << "PSD" << photoshop(packet);
}

// The file shrinks between its opening and its reading, as when a designer
// copies over it: no reader maps it, so nothing crashes, and the reader that
// reaches the missing part stops.
void TestHostileDocuments::truncatedWhileHeld()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    for (const qint64 keep : {qint64(0), qint64(content.size() / 2)}) {
        const QString path = m_dir.makeFile(QStringLiteral("cut/") + QTest::currentDataTag(), content);
        struct stat st;
        const FileDescriptor fd(RegularFile::open(QFile::encodeName(path), &st));
        QVERIFY(fd.isOpen());
        QVERIFY(::truncate(QFile::encodeName(path).constData(), keep) == 0);
        const Deadline none(0);
        const ReaderLimits limits;
        BoundedFile file(fd.get(), qint64(st.st_size), none, limits);
        const std::optional<Creators::Creator> found = Creators::read(type, file);
        if (keep == 0)
            QVERIFY(!found);
        else if (found)
            QVERIFY(found->shown.startsWith(type + QLatin1String(" from ")));
    }
}

// A file copied over again and again while other threads read it: a reader
// that mapped it would die of SIGBUS here.
void TestHostileDocuments::shrinkingWhileReadByOthers()
{
    const QByteArray packet = xmp("Adobe Photoshop 25.0 (Macintosh)");
    const QList<std::pair<QString, QByteArray>> documents = {
        {QStringLiteral("eps.jpg"), eps("%%Creator: Quark") + QByteArray(256 * 1024, ' ') + packet},
        {QStringLiteral("tiff.jpg"), tiff(packet + QByteArray(256 * 1024, ' '), "Other")},
        {QStringLiteral("a.pdf"), pdfToRebuild(256 * 1024)},
    };
    for (const auto &[name, content] : documents) {
        const QString path = m_dir.makeFile(QStringLiteral("live/") + name, content);
        std::atomic<bool> done = false;
        std::thread writer([&] {
            while (!done) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    file.write(content.left(content.size() / 3));
                    file.close();
                }
                QFile again(path);
                if (again.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    again.write(content);
            }
        });
        ListingOptions options;
        options.otherCreators = true;
        options.illustratorTimeLimitSecs = 0;
        for (int i = 0; i < 300; ++i)
            Creators::read(m_dir.item(QStringLiteral("live/") + name), options);
        done = true;
        writer.join();
    }
}

// Without a time limit, a damaged PDF that shrinks while qpdf rebuilds its
// cross-references: the rebuild ends at the missing bytes instead of
// waiting for them for ever.
void TestHostileDocuments::shrinkingPdfWithoutLimit()
{
    const QString path = m_dir.makeFile(QStringLiteral("shrinking.pdf"), pdfToRebuild(1 << 20));
    const qint64 size = QFileInfo(path).size();
    QVERIFY(::truncate(QFile::encodeName(path).constData(), 4096) == 0);
    const Read read = readAs(path, QStringLiteral("PDF"), ReaderLimits(), Deadline(0), size);
    QVERIFY(!read.creator);
}

void TestHostileDocuments::deadlineStopsEveryReader_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    Pdf spec;
    spec.infoCreator = "Adobe InDesign 19.0 (Macintosh)";
    QTest::newRow("PDF") << "PDF" << pdf(spec);
    const QByteArray packet = xmp("Adobe Photoshop 25.0 (Macintosh)");
    QTest::newRow("EPS") << "EPS" << eps("%%Creator: Quark");
    QTest::newRow("TIFF") << "TIFF" << tiff(packet, "Other");
    QTest::newRow("JPEG") << "JPEG" << jpegWithXmp(packet);
    QTest::newRow("PNG") << "PNG" << png(packet, "Other");
    QTest::newRow("PSD") << "PSD" << photoshop(packet);
    QTest::newRow("IDML") << "IDML" << QByteArray();
}

// A limit already passed when the reading starts: every reader looks at the
// deadline before it hands anything to a library, and none answers.
void TestHostileDocuments::deadlineStopsEveryReader()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("late/") + QTest::currentDataTag());
    if (type == QLatin1String("IDML")) {
        m_dir.makeFolder(QStringLiteral("late"));
        QVERIFY(writeIdml(path, designmap("19.0")));
    } else {
        m_dir.makeFile(QStringLiteral("late/") + QTest::currentDataTag(), content);
    }
    QVERIFY(readAs(path, type).creator);
    const Read late = readAs(path, type, ReaderLimits(), Deadline(1, jumpingClock()));
    QVERIFY(!late.creator);
    QCOMPARE(late.spent, qint64(0));
}

// The packet parser's own loop looks at the clock: a packet that takes too
// many steps to reach its creator gives up, one that takes few does not.
void TestHostileDocuments::xmpLoopKeepsTheDeadline()
{
    auto steps = [](int limit) {
        auto calls = std::make_shared<int>(0);
        // Passes the one-second limit after `limit` readings.
        return Deadline(1, [calls, limit] { return (*calls)++ >= limit ? qint64(2000000) : qint64(0); });
    };
    QCOMPARE(XmpPacket::property(wideXmp(10, "Tool"), XmpPacket::kXmpBasic, u"CreatorTool", steps(20)),
             QStringLiteral("Tool"));
    QCOMPARE(XmpPacket::property(wideXmp(10000, "Tool"), XmpPacket::kXmpBasic, u"CreatorTool", steps(20)), QString());
    QCOMPARE(XmpPacket::property(wideXmp(10000, "Tool"), XmpPacket::kXmpBasic, u"CreatorTool", Deadline(0)),
             QStringLiteral("Tool"));
}

// Each cap of the packet parser on its boundary: the creator tool after
// elements nested to the deepest level allowed and one past it, and a
// packet cut just after the tool's end and one byte before.
void TestHostileDocuments::xmpCaps_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<ReaderLimits>("limits");
    QTest::addColumn<QString>("tool");
    // x:xmpmeta, rdf:RDF and the description take three levels.
    auto deepThenTool = [](int levels) {
        return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
            + QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels)
            + "<xmp:CreatorTool>Tool</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>";
    };
    const ReaderLimits none;
    QTest::newRow("deepest allowed") << deepThenTool(61) << none << "Tool";
    QTest::newRow("one deeper") << deepThenTool(62) << none << "";
    const QByteArray wide = wideXmp(100, "Tool");
    const qsizetype end = wide.indexOf("</xmp:CreatorTool>") + 18;
    QTest::newRow("cut after the tool") << wide << with([](ReaderLimits &) {}) << "Tool";
    ReaderLimits cut;
    cut.xmpBytes = end;
    QTest::newRow("cut at the tool's end") << wide << cut << "Tool";
    cut.xmpBytes = end - 1;
    QTest::newRow("cut a byte before") << wide << cut << "";
}

void TestHostileDocuments::xmpCaps()
{
    QFETCH(QByteArray, packet);
    QFETCH(ReaderLimits, limits);
    QFETCH(QString, tool);
    QCOMPARE(XmpPacket::property(packet, XmpPacket::kXmpBasic, u"CreatorTool", Deadline(0), limits), tool);
}

void TestHostileDocuments::xmpOwnPropertiesOnly_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("tool");
    const QByteArray own = "<xmp:CreatorTool>Own App</xmp:CreatorTool>";
    const QByteArray pantry = "<xmpMM:Pantry><rdf:Bag><rdf:li><rdf:Description><xmp:CreatorTool>Placed App"
                              "</xmp:CreatorTool></rdf:Description></rdf:li></rdf:Bag></xmpMM:Pantry>";
    const QByteArray pantryAttribute = "<xmpMM:Pantry><rdf:Bag><rdf:li><rdf:Description xmp:CreatorTool=\"Placed App\"/>"
                                       "</rdf:li></rdf:Bag></xmpMM:Pantry>";
    const QByteArray derived = "<xmpMM:DerivedFrom rdf:parseType=\"Resource\"><xmp:CreatorTool>Source App"
                               "</xmp:CreatorTool></xmpMM:DerivedFrom>";
    const QByteArray history = "<xmpMM:History><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><xmp:CreatorTool>Old App"
                               "</xmp:CreatorTool></rdf:li></rdf:Seq></xmpMM:History>";
    auto description = [](const QByteArray &inside, const QByteArray &attributes = {}) {
        return "<rdf:Description rdf:about=\"\" " + attributes + ">" + inside + "</rdf:Description>";
    };
    QTest::newRow("pantry first") << description(pantry + own) << "Own App";
    QTest::newRow("pantry attribute first") << description(pantryAttribute + own) << "Own App";
    QTest::newRow("derived first") << description(derived + own) << "Own App";
    QTest::newRow("history first") << description(history + own) << "Own App";
    QTest::newRow("nested only") << description(pantry + derived + history) << "";
    QTest::newRow("second description") << description(pantry) + description(own) << "Own App";
    QTest::newRow("attribute") << description({}, "xmp:CreatorTool=\"Own App\"") << "Own App";
    QTest::newRow("alternative") << description("<xmp:CreatorTool><rdf:Alt><rdf:li xml:lang=\"x-default\">Own App"
                                                "</rdf:li></rdf:Alt></xmp:CreatorTool>")
                                 << "Own App";
    QTest::newRow("description outside rdf:RDF") << QByteArray() << "";
}

void TestHostileDocuments::xmpOwnPropertiesOnly()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, tool);
    const QByteArray namespaces = "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                                  "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\"";
    const QByteArray packet = body.isEmpty()
        ? "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" " + namespaces
            + "><rdf:Description rdf:about=\"\" xmp:CreatorTool=\"Loose App\"/></x:xmpmeta>"
        : "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF " + namespaces + ">" + body + "</rdf:RDF></x:xmpmeta>";
    QCOMPARE(XmpPacket::property(packet, XmpPacket::kXmpBasic, u"CreatorTool", Deadline(0)), tool);
}

// A compression bomb in a text chunk inflates to the cap and no further.
void TestHostileDocuments::inflateIsCapped()
{
    const QByteArray bomb = zlib(QByteArray(8 << 20, 'A'));
    QVERIFY(bomb.size() < 64 * 1024);
    QCOMPARE(PngCreator::inflated(bomb, 100), QByteArray(100, 'A'));
    QCOMPARE(PngCreator::inflated(zlib("Short"), 100), QByteArray("Short"));
    // What came before damage is kept.
    QCOMPARE(PngCreator::inflated(zlib("Damaged at the end").chopped(6), 100).left(7), QByteArray("Damaged"));

    ReaderLimits limits;
    limits.inflatedText = 100;
    const QString path = m_dir.makeFile(QStringLiteral("bomb.png"),
                                        png({pngChunk("zTXt", QByteArray("Software\0\0", 10) + bomb)}));
    const Read read = readAs(path, QStringLiteral("PNG"), limits);
    QVERIFY(read.creator);
    QCOMPARE(read.creator->creator, QString(100, QLatin1Char('A')));
}

void TestHostileDocuments::invalidPdfObjectIsNoCreator_data()
{
    QTest::addColumn<QByteArray>("creator");
    QTest::addColumn<QString>("kind");
    QTest::newRow("bad token") << QByteArray("** 0 R") << "PDF from Real Producer";
    QTest::newRow("bad token alone") << QByteArray("**") << "PDF from Real Producer";
    QTest::newRow("string of the same text") << QByteArray("(**)") << "PDF from **";
    QTest::newRow("name") << QByteArray("/Tool") << "PDF from Real Producer";
}

// qpdf recovers a token that is no object as a string of its text; that
// string names no creator, and the producer is shown instead.
void TestHostileDocuments::invalidPdfObjectIsNoCreator()
{
    QFETCH(QByteArray, creator);
    QFETCH(QString, kind);
    const QByteArray content = "%PDF-1.7\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                               "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                               "3 0 obj\n<< /Creator " + creator + " /Producer (Real Producer) >>\nendobj\n"
                               "trailer\n<< /Size 4 /Root 1 0 R /Info 3 0 R >>\n%%EOF\n";
    const QString path = m_dir.makeFile(QStringLiteral("invalid/") + QTest::currentDataTag() + ".pdf", content);
    QCOMPARE(shown(readAs(path, QStringLiteral("PDF"))), kind);
}

QTEST_GUILESS_MAIN(TestHostileDocuments)
#include "tst_hostiledocuments.moc"
