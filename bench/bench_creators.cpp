// Speed of the creator readers of other documents: the kinds of 500
// documents (PDFs of several megabytes with their metadata at the start, at
// the end and in an object stream, and images, EPS and IDML files) against
// `exiftool -fast2 -CreatorTool` on the same files when it is installed, and
// one 2 GB PDF whose middle must never be read.
#include "creatorfixtures.h"
#include "median.h"

#include "files/fileitem.h"
#include "versions/creators.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr int kDocuments = 500;

// A PDF of `size` bytes written as text: the metadata objects, a stream of
// `size` bytes that is a hole in the file, and the cross-references. With
// `metadataFirst` the objects come before the stream, otherwise after it;
// with `objectStream` the Info dictionary sits in an object stream and the
// cross-references are a stream.
bool writePdf(const QString &path, qint64 size, bool metadataFirst, bool objectStream, const QByteArray &creator)
{
    const QByteArray xmp = CreatorFixtures::xmp(creator);
    QList<qint64> offsets(8, 0);
    QByteArray out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    qint64 at = 0; // bytes written to the file before `out`
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    auto object = [&](int number, const QByteArray &body) {
        offsets[number] = at + out.size();
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    auto filler = [&] {
        offsets[5] = at + out.size();
        out += "5 0 obj\n<< /Length " + QByteArray::number(size) + " >>\nstream\n";
        file.write(out);
        at += out.size();
        out.clear();
        at += size;
        file.seek(at);
        out += "\nendstream\nendobj\n";
    };
    auto metadata = [&] {
        object(1, "<< /Type /Catalog /Pages 2 0 R" + QByteArray(objectStream ? "" : " /Metadata 4 0 R")
                      + " /Filler 5 0 R >>");
        object(2, "<< /Type /Pages /Kids [] /Count 0 >>");
        if (objectStream) {
            const QByteArray info = "<< /Creator (" + creator + ") /Producer (Bench) >>";
            const QByteArray header = "3 0 ";
            object(6, "<< /Type /ObjStm /N 1 /First " + QByteArray::number(header.size()) + " /Length "
                          + QByteArray::number(header.size() + info.size()) + " >>\nstream\n" + header + info
                          + "\nendstream");
        } else {
            object(3, "<< /Creator (Other) /Producer (Bench) >>");
            object(4, "<< /Type /Metadata /Subtype /XML /Length " + QByteArray::number(xmp.size()) + " >>\nstream\n"
                          + xmp + "\nendstream");
        }
    };
    if (metadataFirst) {
        metadata();
        filler();
    } else {
        filler();
        metadata();
    }
    const qint64 xrefAt = at + out.size();
    if (objectStream) {
        // Type 1 entries at offsets, type 2 for object 3 in stream 6.
        QByteArray rows;
        auto row = [&rows](int type, qint64 a, int b) {
            rows += char(type);
            for (int shift = 24; shift >= 0; shift -= 8)
                rows += char((a >> shift) & 0xff);
            rows += char((b >> 8) & 0xff);
            rows += char(b & 0xff);
        };
        row(0, 0, 0xffff);
        row(1, offsets[1], 0);
        row(1, offsets[2], 0);
        row(2, 6, 0);
        row(0, 0, 0);
        row(1, offsets[5], 0);
        row(1, offsets[6], 0);
        row(1, xrefAt, 0);
        out += "7 0 obj\n<< /Type /XRef /Size 8 /W [1 4 2] /Root 1 0 R /Info 3 0 R /Length "
            + QByteArray::number(rows.size()) + " >>\nstream\n" + rows + "\nendstream\nendobj\n";
    } else {
        out += "xref\n0 6\n0000000000 65535 f \n";
        for (int i = 1; i <= 5; ++i)
            out += QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size 6 /Root 1 0 R /Info 3 0 R >>\n";
    }
    out += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return file.write(out) == out.size();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QByteArray inDesign = "Adobe InDesign 19.0 (Macintosh)";
    const QByteArray photoshop = "Adobe Photoshop 25.0 (Macintosh)";
    const QString folder = dir.filePath(QStringLiteral("docs"));
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < kDocuments; ++i) {
        const QString base = folder + QStringLiteral("/d%1.").arg(i, 3, 10, QLatin1Char('0'));
        bool ok = true;
        QString path;
        switch (i % 10) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            path = base + QStringLiteral("pdf");
            ok = writePdf(path, (2 + i % 5) * kMiB, i % 3 == 0, i % 3 == 2, inDesign);
            break;
        case 6:
            path = base + QStringLiteral("jpg");
            ok = writeFile(path, CreatorFixtures::jpegWithXmp(CreatorFixtures::xmp(photoshop)));
            break;
        case 7:
            path = base + QStringLiteral("png");
            ok = writeFile(path, CreatorFixtures::png(CreatorFixtures::xmp(photoshop), {}));
            break;
        case 8:
            path = base + (i % 20 == 8 ? QStringLiteral("tif") : QStringLiteral("psd"));
            ok = writeFile(path, i % 20 == 8 ? CreatorFixtures::tiff(CreatorFixtures::xmp(photoshop), {})
                                             : CreatorFixtures::photoshop(CreatorFixtures::xmp(photoshop)));
            break;
        default:
            path = base + (i % 20 == 9 ? QStringLiteral("eps") : QStringLiteral("idml"));
            ok = i % 20 == 9 ? writeFile(path, CreatorFixtures::eps("%%Creator: " + photoshop))
                             : CreatorFixtures::writeIdml(path, CreatorFixtures::designmap("19.0"));
            break;
        }
        if (!ok) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        paths << path;
    }

    ListingOptions options;
    options.otherCreators = true;
    options.illustratorTimeLimitSecs = 0;
    std::vector<FileItem> items;
    for (const QString &path : paths)
        items.emplace_back(QFile::encodeName(path));
    int named = 0;
    const double ours = medianMs(5, [] {}, [&] {
        named = 0;
        for (const FileItem &item : items)
            named += Creators::read(item, options).has_value();
    });
    if (named != kDocuments) {
        std::fprintf(stderr, "only %d of %d documents named\n", named, kDocuments);
        return 1;
    }

    std::printf("%-34s %10s  %-14s %s\n", "case", "median ms", "reference ms", "ratio");
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty()) {
        std::printf("%-34s %10.2f  %-14s %s\n", "500 documents", ours, "(no exiftool)", "-");
    } else {
        const double theirs = medianMs(3, [] {}, [&] {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(exiftool, QStringList{QStringLiteral("-fast2"), QStringLiteral("-q"), QStringLiteral("-q"),
                                          QStringLiteral("-CreatorTool")} + paths);
            p.waitForFinished(-1);
        });
        std::printf("%-34s %10.2f  %-14.2f %.3f (at most 0.2)\n", "500 documents vs exiftool -fast2", ours, theirs,
                    ours / theirs);
    }

    // 2 GB of stream between the objects at the start and the end; the file
    // is a hole there, and reading it would show in the time.
    const QString huge = dir.filePath(QStringLiteral("huge.pdf"));
    if (!writePdf(huge, 2048 * kMiB, true, false, inDesign)) {
        std::fprintf(stderr, "could not write the 2 GB PDF\n");
        return 1;
    }
    const FileItem hugeItem(QFile::encodeName(huge));
    bool found = false;
    const double hugeMs = medianMs(21, [] {}, [&] { found = Creators::read(hugeItem, options).has_value(); });
    if (!found) {
        std::fprintf(stderr, "the 2 GB PDF was not named\n");
        return 1;
    }
    std::printf("%-34s %10.3f  %-14s %s\n", "one 2 GB PDF", hugeMs, "2 ms at most", hugeMs <= 2 ? "ok" : "SLOW");
    return 0;
}
