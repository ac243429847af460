// Documents made at test time by real producers (ImageMagick, Ghostscript,
// cairo through pdftocairo and Python, exiftool writing the creator strings
// that Adobe's applications and cameras write), read as the Kind column
// reads them and compared with what exiftool reports for each: the creator
// under the read precedence of each format, and the Kind's label.
#include "testdir.h"

#include "listing/itemattributes.h"
#include "versions/creatorname.h"
#include "versions/creators.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// The exiftool fields each type's creator is read from, the first that
// answers winning, as the readers do. A PDF's producer answers last.
const QHash<QString, QStringList> kPrecedence = {
    {"PDF", {"XMP-xmp:CreatorTool", "PDF:Creator", "PDF:Producer"}},
    {"EPS", {"PostScript:Creator", "XMP-xmp:CreatorTool"}},
    {"PSD", {"XMP-xmp:CreatorTool"}},
    {"TIFF", {"XMP-xmp:CreatorTool", "IFD0:Software"}},
    {"JPEG", {"XMP-xmp:CreatorTool", "IFD0:Software"}},
    {"PNG", {"XMP-xmp:CreatorTool", "PNG:Software"}},
};

// What exiftool writes into a copy of a producer's file, and the label the
// Kind column must show for it.
struct Written {
    const char *name;
    const char *from; // the producer's file it is a copy of
    QList<QPair<const char *, const char *>> tags;
    const char *label; // after "TYPE from "
};

const QList<Written> kWritten = {
    {"ps-cs3.jpg", "im.jpg", {{"IFD0:Software", "Adobe Photoshop CS3 Macintosh"}}, "Photoshop CS3 (10.0)"},
    {"ps-cs51.jpg", "im.jpg", {{"IFD0:Software", "Adobe Photoshop CS5.1 Macintosh"}}, "Photoshop CS5.1 (12.1)"},
    {"ps-2022.jpg", "im.jpg", {{"IFD0:Software", "Adobe Photoshop 2022 Macintosh"}}, "Photoshop 2022 (23.0)"},
    {"ps-cs2.jpg", "im.jpg", {{"IFD0:Software", "Adobe Photoshop CS2 Windows"}}, "Photoshop CS2 (9.0)"},
    {"ps-build.jpg", "im.jpg",
     {{"IFD0:Software", "Adobe Photoshop Version 12.0.2x20101122 [20101122.r.1101 2010/11/22:02:00:00 cutoff; r "
                        "branch] (Macintosh)"}},
     "Photoshop CS5 (12.0)"},
    // XMP before EXIF, where the two disagree.
    {"xmp-over-exif.jpg", "im.jpg",
     {{"XMP-xmp:CreatorTool", "Adobe Photoshop CC 2019 (Windows)"}, {"IFD0:Software", "GIMP 2.10.34"}},
     "Photoshop CC 2019 (20.0)"},
    {"exif-alone.jpg", "im.jpg", {{"IFD0:Software", "GIMP 2.10.34"}}, "GIMP 2.10.34"},
    {"camera.jpg", "im.jpg", {{"IFD0:Software", "1.00"}}, "1.00"},
    {"ps-cs6.tif", "im.tif", {{"IFD0:Software", "Adobe Photoshop CS6 (Macintosh)"}}, "Photoshop CS6 (13.0)"},
    {"xmp-over-software.tif", "im.tif",
     {{"XMP-xmp:CreatorTool", "Adobe Photoshop 25.0 (Macintosh)"}, {"IFD0:Software", "Adobe Photoshop 24.0 (Windows)"}},
     "Photoshop 2024 (25.0)"},
    {"ai.png", "im.png", {{"XMP-xmp:CreatorTool", "Adobe Illustrator 28.0 (Macintosh)"}}, "Illustrator 2024 (28.0)"},
    {"software.png", "im.png", {{"PNG:Software", "Adobe ImageReady"}}, "Adobe ImageReady"},
    {"ps.psd", "im.psd", {{"XMP-xmp:CreatorTool", "Adobe Photoshop CC 2015.5 (Macintosh)"}},
     "Photoshop CC 2015.5 (17.0)"},
    {"id-cs3.pdf", "pc.pdf", {{"PDF:Creator", "Adobe InDesign CS3 (5.0.4)"}, {"PDF:Producer", "Adobe PDF Library 8.0"}},
     "InDesign CS3 (5)"},
    // XMP before the Info dictionary, where the two disagree.
    {"xmp-over-info.pdf", "pc.pdf",
     {{"XMP-xmp:CreatorTool", "Adobe InDesign CS6 (Macintosh)"}, {"PDF:Creator", "Adobe InDesign 2.0.2"}},
     "InDesign CS6 (8)"},
    {"id-2.pdf", "pc.pdf", {{"PDF:Creator", "Adobe InDesign 2.0.2"}}, "InDesign 2.0 (2)"},
    {"id-cs5.pdf", "pc.pdf", {{"PDF:Creator", "Adobe InDesign CS5 (7.0)"}}, "InDesign CS5 (7)"},
    {"id-cc2014.pdf", "pc.pdf", {{"PDF:Creator", "Adobe InDesign CC 2014 (Macintosh)"}}, "InDesign CC 2014 (10)"},
    {"id-cc2015.pdf", "pc.pdf", {{"PDF:Creator", "Adobe InDesign CC 2015 (Windows)"}}, "InDesign CC 2015 (11)"},
    {"id-cc2017.pdf", "pc.pdf", {{"PDF:Creator", "Adobe InDesign CC 2017 (Macintosh)"}}, "InDesign CC 2017 (12)"},
    {"id-cc2018.pdf", "pc.pdf", {{"PDF:Creator", "Adobe InDesign CC 2018 (Windows)"}}, "InDesign CC 2018 (13)"},
    {"id-19.pdf", "gs.pdf", {{"XMP-xmp:CreatorTool", "Adobe InDesign 19.0 (Macintosh)"}}, "InDesign 2024 (19.0)"},
    {"ai-tm.pdf", "pc.pdf", {{"PDF:Creator", "Adobe Illustrator(TM) 5.5"}}, "Illustrator 5.5"},
    {"ai-cs4.pdf", "pc.pdf", {{"PDF:Creator", "Adobe Illustrator CS4"}}, "Illustrator CS4 (14.0)"},
    {"ai-24.pdf", "pc.pdf", {{"XMP-xmp:CreatorTool", "Adobe Illustrator 24.0 (Windows)"}}, "Illustrator 2020 (24.0)"},
    // exiftool writes a DSC creator as a PostScript string with escapes.
    {"ai-r.eps", "pc.eps", {{"PostScript:Creator", "Adobe Illustrator(R) 8.0"}}, "Illustrator 8 (8.0)"},
    {"ps-escaped.eps", "pc.eps", {{"PostScript:Creator", "Adobe Photoshop 25.0 (Macintosh)"}}, "Photoshop 2024 (25.0)"},
    // XMP alone, in an EPS file that names no creator in its comments.
    {"xmp-alone.eps", "bare.eps", {{"XMP-xmp:CreatorTool", "Adobe Illustrator CS6 (Macintosh)"}},
     "Illustrator CS6 (16.0)"},
    // The DSC comment before XMP, where the two disagree.
    {"dsc-over-xmp.eps", "gs.eps", {{"XMP-xmp:CreatorTool", "Adobe Illustrator CS6 (Macintosh)"}},
     "GPL Ghostscript 10000 (eps2write)"},
};

// Runs a program; true when it ran and ended with 0.
bool run(const QString &program, const QStringList &arguments, const QString &folder, QByteArray *out = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return false;
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// ImageMagick's convert; Debian's policy keeps it from writing PDF and EPS,
// so it makes the images only. A program of that name that is not
// ImageMagick does not count.
QString imageMagick()
{
    QStringList candidates;
    for (const QString &name : {QStringLiteral("magick"), QStringLiteral("convert")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            candidates << found;
    }
    candidates << QStringLiteral("/usr/bin/convert");
    for (const QString &candidate : candidates) {
        QByteArray version;
        if (QFile::exists(candidate) && run(candidate, {QStringLiteral("-version")}, QDir::tempPath(), &version)
            && version.contains("ImageMagick"))
            return candidate;
    }
    return {};
}

// A Python that has the cairo bindings.
QString pythonWithCairo()
{
    for (const QString &python : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (!python.isEmpty() && QFile::exists(python)
            && run(python, {QStringLiteral("-c"), QStringLiteral("import cairo")}, QDir::tempPath()))
            return python;
    }
    return {};
}

constexpr char kCairoScript[] = R"(
import cairo
s = cairo.PDFSurface('cairo.pdf', 10, 10); cairo.Context(s).paint(); s.finish()
s = cairo.PDFSurface('scribus.pdf', 10, 10)
s.set_metadata(cairo.PDFMetadata.CREATOR, 'Scribus 1.5.8')
cairo.Context(s).paint(); s.finish()
s = cairo.PSSurface('cairo.eps', 10, 10); s.set_eps(True); cairo.Context(s).paint(); s.finish()
cairo.ImageSurface(cairo.FORMAT_ARGB32, 4, 4).write_to_png('cairo.png')
)";

constexpr char kPostScript[] = "newpath 0 0 moveto 10 10 lineto stroke showpage";

} // namespace

class TestRealProducers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void creatorsAsExiftoolReadsThem_data();
    void creatorsAsExiftoolReadsThem();

private:
    TestDir m_dir;
    // Per file name, exiftool's value of each field it reported.
    QHash<QString, QHash<QString, QString>> m_oracle;
    QStringList m_files;
};

void TestRealProducers::initTestCase()
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty())
        QSKIP("exiftool is the oracle here and is not installed (Debian: libimage-exiftool-perl)");
    // The documents alone in their folder; exiftool's instructions beside it.
    const QString folder = m_dir.makeFolder(QStringLiteral("docs"));
    const auto doc = [this](const QString &name) { return m_dir.filePath("docs/" + name); };
    QStringList missing;

    const QString magick = imageMagick();
    if (!magick.isEmpty()) {
        QVERIFY(run(magick, {"-size", "8x8", "xc:red", "im.png"}, folder));
        for (const char *to : {"im.jpg", "im.tif", "im.psd"})
            QVERIFY(run(magick, {"im.png", QString::fromLatin1(to)}, folder));
    } else {
        missing << "ImageMagick";
    }
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (!gs.isEmpty()) {
        for (const char *device : {"pdfwrite", "eps2write"}) {
            const QString out = QString::fromLatin1(device) == "pdfwrite" ? "gs.pdf" : "gs.eps";
            QVERIFY(run(gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=" + QString::fromLatin1(device),
                             "-o", out, "-c", kPostScript},
                        folder));
        }
    } else {
        missing << "Ghostscript";
    }
    const QString pdftocairo = QStandardPaths::findExecutable(QStringLiteral("pdftocairo"));
    if (!pdftocairo.isEmpty() && QFile::exists(doc("gs.pdf"))) {
        QVERIFY(run(pdftocairo, {"-pdf", "gs.pdf", "pc.pdf"}, folder));
        QVERIFY(run(pdftocairo, {"-eps", "gs.pdf", "pc.eps"}, folder));
    } else {
        missing << "pdftocairo";
    }
    const QString python = pythonWithCairo();
    if (!python.isEmpty())
        QVERIFY(run(python, {"-c", QString::fromLatin1(kCairoScript)}, folder));
    else
        missing << "Python's cairo bindings";
    // An EPS file without a creator comment, for exiftool to add XMP to.
    m_dir.makeFile(QStringLiteral("docs/bare.eps"),
                   "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n%%EndComments\nshowpage\n%%EOF\n");
    if (!missing.isEmpty())
        qInfo("Not installed, so their documents are left out: %s", qPrintable(missing.join(", ")));

    // Everything exiftool writes goes through one run of it.
    QByteArray arguments;
    for (const Written &w : kWritten) {
        if (!QFile::exists(doc(w.from)))
            continue;
        QVERIFY(QFile::copy(doc(w.from), doc(w.name)));
        arguments += "-overwrite_original\n";
        for (const auto &[tag, value] : w.tags)
            arguments += QByteArray("-") + tag + "=" + value + "\n";
        arguments += QByteArray(w.name) + "\n-execute\n";
    }
    if (!arguments.isEmpty())
        QVERIFY(run(exiftool, {"-q", "-@", m_dir.makeFile(QStringLiteral("write.args"), arguments)}, folder));

    m_files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QVERIFY2(!m_files.isEmpty(), "no producer made a document");

    // One field per line, "name<TAB>field<TAB>value", so that no value is
    // taken for a number or split.
    QByteArray format;
    QStringList fields;
    for (const QStringList &list : kPrecedence)
        fields << list;
    fields.removeDuplicates();
    for (const QString &field : fields)
        format += "$FileName\t" + field.toUtf8() + "\t${" + field.toUtf8() + "}\n";
    QByteArray report;
    QVERIFY(run(exiftool, {"-q", "-q", "-m", "-p", m_dir.makeFile(QStringLiteral("oracle.fmt"), format), "."}, folder,
                &report));
    for (const QByteArray &line : report.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 3 && !parts[2].isEmpty())
            m_oracle[QString::fromUtf8(parts[0])][QString::fromUtf8(parts[1])] = QString::fromUtf8(parts[2]);
    }
}

void TestRealProducers::creatorsAsExiftoolReadsThem_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : m_files)
        QTest::newRow(qPrintable(name)) << name;
}

void TestRealProducers::creatorsAsExiftoolReadsThem()
{
    QFETCH(QString, name);
    const QString type = Creators::typeFor(QFileInfo(name).suffix().toLower()).toString();
    QVERIFY(!type.isEmpty());
    QString expected;
    for (const QString &field : kPrecedence.value(type)) {
        expected = CreatorName::cleaned(m_oracle.value(name).value(field));
        if (!expected.isEmpty())
            break;
    }

    ListingOptions options;
    options.otherCreators = true;
    const FileItem item = m_dir.item("docs/" + name);
    const std::optional<Creators::Creator> found = Creators::read(item, options);
    const QString read = !found ? QString() : found->creator.isEmpty() ? found->producer : found->creator;
    QCOMPARE(read, expected);

    QString label;
    for (const Written &w : kWritten) {
        if (name == QLatin1String(w.name))
            label = QString::fromUtf8(w.label);
    }
    // What exiftool wrote, it reads back.
    QVERIFY2(label.isEmpty() || !expected.isEmpty(), "exiftool reports no creator");
    if (label.isEmpty())
        label = CreatorName::shown(expected);
    const QString kind = ItemAttributes::kindText(item, options);
    QCOMPARE(kind, expected.isEmpty() ? item.systemKind() : Creators::kindText(type, label));
}

QTEST_GUILESS_MAIN(TestRealProducers)
#include "tst_realproducers.moc"
