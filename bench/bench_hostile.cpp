// The creator readers on a folder of 50 hostile documents, each made to
// stall or bloat a reader: a gigabyte of EPS without a creator, a JPEG of
// 400 ICC pieces, TIFF and PSD files whose XMP is megabytes of nested
// elements, a PDF whose metadata is megabytes of unclosed tags, a PNG of a
// million text chunks, an IDML of two million entries, and a damaged 2 GB
// PDF that qpdf would scan whole. Read by a few workers under the
// one-second limit, the folder must take at most files × limit ÷ workers
// plus a tenth, in at most 300 MB. The reading runs in a child process, so
// that its peak memory is the readers' own and not the making's.
#include "creatorfixtures.h"

#include "files/fileitem.h"
#include "versions/creators.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDocuments = 50;
constexpr int kWorkers = 2;
constexpr qint64 kLimitSecs = 1;
constexpr qint64 kMostMemoryMb = 300;

bool writeFile(const QString &path, const QByteArray &content, qint64 size = -1)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size()
        && (size < 0 || file.resize(size));
}

QByteArray nestedXmp(qsizetype bytes)
{
    return "<?xpacket begin=\"\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\">"
        + QByteArray("<a>").repeated(bytes / 3);
}

QByteArray le(quint64 value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        out[i] = char((value >> (8 * i)) & 0xff);
    return out;
}

// A Zip64 archive of `entries` empty stored entries, written as it goes.
bool writeManyEntries(const QString &path, qint64 entries)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray central;
    QByteArray local;
    qint64 at = 0;
    for (qint64 i = 0; i < entries; ++i) {
        const QByteArray name = i == 0 ? QByteArray("designmap.xml") : "Stories/Story_u" + QByteArray::number(i) + ".xml";
        const QByteArray common = le(20, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(0, 4)
            + le(0, 4) + le(quint64(name.size()), 2) + le(0, 2);
        local += "PK\x03\x04" + common + name;
        central += "PK\x01\x02" + le(20, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4)
            + le(quint64(at), 4) + name;
        at += 30 + name.size();
        if (local.size() > (1 << 20)) {
            file.write(local);
            local.clear();
        }
    }
    file.write(local);
    const qint64 centralAt = at;
    const qint64 zip64At = centralAt + central.size();
    QByteArray end = "PK\x06\x06" + le(44, 8) + le(45, 2) + le(45, 2) + le(0, 4) + le(0, 4) + le(quint64(entries), 8)
        + le(quint64(entries), 8) + le(quint64(central.size()), 8) + le(quint64(centralAt), 8);
    end += "PK\x06\x07" + le(0, 4) + le(quint64(zip64At), 8) + le(1, 4);
    end += "PK\x05\x06" + le(0, 2) + le(0, 2) + le(0xFFFF, 2) + le(0xFFFF, 2) + le(0xFFFFFFFF, 4)
        + le(0xFFFFFFFF, 4) + le(0, 2);
    return file.write(central) == central.size() && file.write(end) == end.size();
}

struct Shape {
    const char *what;
    QString name;
};

// The hostile documents, one of each shape; the folder holds them again
// and again under other names (hard links), as a job folder holds copies.
void makeShapes(const QString &folder)
{
    using namespace CreatorFixtures;
    auto check = [](const char *what, bool ok) {
        if (!ok) {
            std::fprintf(stderr, "could not write %s\n", what);
            std::exit(1);
        }
    };
    check("1 GB EPS without creator",
        writeFile(folder + QStringLiteral("/eps.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n", qint64(1) << 30));
    {
        QList<std::pair<quint8, QByteArray>> segments;
        for (int i = 0; i < 400; ++i)
            segments.append({0xE2, QByteArray("ICC_PROFILE\0", 12) + char(i % 255 + 1) + char(255)
                                       + QByteArray(65000, 'i')});
        check("JPEG of 400 ICC pieces",
            writeFile(folder + QStringLiteral("/icc.jpg"), jpeg(segments)));
    }
    check("TIFF of 4 MB nested XMP",
        writeFile(folder + QStringLiteral("/nested.tif"), tiff(nestedXmp(4 << 20), {})));
    check("PSD of 4 MB nested XMP",
        writeFile(folder + QStringLiteral("/nested.psd"), photoshop(nestedXmp(4 << 20))));
    {
        Pdf spec;
        spec.metadata = nestedXmp(4 << 20);
        check("PDF of 4 MB unclosed tags",
            writeFile(folder + QStringLiteral("/unclosed.pdf"), pdf(spec)));
    }
    {
        QByteArray chunks;
        const QByteArray one = pngChunk("tEXt", QByteArray("Comment\0x", 9));
        chunks.reserve(one.size() * 1000000);
        for (int i = 0; i < 1000000; ++i)
            chunks += one;
        check("PNG of 1 M text chunks",
            writeFile(folder + QStringLiteral("/texts.png"), png({chunks})));
    }
    check("IDML of 2 M entries",
        writeManyEntries(folder + QStringLiteral("/entries.idml"), 2000000));
    check("damaged 2 GB PDF",
        writeFile(folder + QStringLiteral("/damaged.pdf"), "%PDF-1.7\n", qint64(2) << 30));
}

double peakMb()
{
    rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// In a process of its own: each shape alone, then the folder with the
// workers.
int readAll(int argc, char **argv, const QString &folder, const std::vector<Shape> &shapes)
{
    QCoreApplication app(argc, argv);
    ListingOptions options;
    options.otherCreators = true;
    options.illustratorTimeLimitSecs = kLimitSecs;

    std::printf("%-34s %10s  %s\n", "document", "ms", "creator");
    for (const Shape &shape : shapes) {
        QElapsedTimer timer;
        timer.start();
        const auto found = Creators::read(FileItem(QFile::encodeName(folder + QLatin1Char('/') + shape.name)), options);
        std::printf("%-34s %10.1f  %s\n", shape.what, double(timer.nsecsElapsed()) / 1e6,
                    found ? qPrintable(found->shown) : "(none)");
    }

    std::vector<FileItem> items;
    for (int i = 0; i < kDocuments; ++i)
        items.emplace_back(QFile::encodeName(folder + QStringLiteral("/doc%1-").arg(i, 2, 10, QLatin1Char('0'))
                                             + shapes[size_t(i) % shapes.size()].name));
    std::atomic<int> next = 0;
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (int i = next++; i < kDocuments; i = next++)
                Creators::read(items[size_t(i)], options);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double boundMs = kDocuments * kLimitSecs * 1000.0 / kWorkers * 1.1;
    const double mb = peakMb();
    std::printf("\n%-34s %10s  %-14s %s\n", "case", "measured", "bound", "");
    std::printf("%-34s %10.0f  %-14.0f %s\n", "50 hostile documents, 2 workers, ms", ms, boundMs,
                ms <= boundMs ? "ok" : "SLOW");
    std::printf("%-34s %10.0f  %-14lld %s\n", "peak memory of the reading, MB", mb, kMostMemoryMb,
                mb <= kMostMemoryMb ? "ok" : "OVER");
    return ms <= boundMs && mb <= kMostMemoryMb ? 0 : 2;
}

const std::vector<Shape> kShapes = {
    {"1 GB EPS without creator", QStringLiteral("eps.eps")},
    {"JPEG of 400 ICC pieces", QStringLiteral("icc.jpg")},
    {"TIFF of 4 MB nested XMP", QStringLiteral("nested.tif")},
    {"PSD of 4 MB nested XMP", QStringLiteral("nested.psd")},
    {"PDF of 4 MB unclosed tags", QStringLiteral("unclosed.pdf")},
    {"PNG of 1 M text chunks", QStringLiteral("texts.png")},
    {"IDML of 2 M entries", QStringLiteral("entries.idml")},
    {"damaged 2 GB PDF", QStringLiteral("damaged.pdf")},
};

} // namespace

int main(int argc, char **argv)
{
    // Started again by itself to read the folder it made.
    if (argc == 3 && QByteArray(argv[1]) == "--read")
        return readAll(1, argv, QFile::decodeName(argv[2]), kShapes);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString folder = dir.filePath(QStringLiteral("hostile"));
    QDir().mkpath(folder);
    makeShapes(folder);
    for (int i = 0; i < kDocuments; ++i) {
        const QString &name = kShapes[size_t(i) % kShapes.size()].name;
        const QString link = folder + QStringLiteral("/doc%1-").arg(i, 2, 10, QLatin1Char('0')) + name;
        if (::link(QFile::encodeName(folder + QLatin1Char('/') + name).constData(),
                   QFile::encodeName(link).constData())
            != 0) {
            std::fprintf(stderr, "could not link %s\n", qPrintable(link));
            return 1;
        }
    }
    std::fflush(stdout);
    const QByteArray native = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        char read[] = "--read";
        char *arguments[] = {argv[0], read, const_cast<char *>(native.constData()), nullptr};
        ::execv("/proc/self/exe", arguments);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
