// Speed of the version readers, each against a reference measured in the same
// run: the Illustrator scan of a large document with its comment at the very
// end against grep on the same file, and the InDesign reader over a folder of
// five hundred documents.
#include "files/fileitem.h"
#include "versions/illustrator.h"
#include "versions/indesign.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kDocumentSize = 512 * kMiB;
constexpr int kRuns = 7;
// The scanner has to find this comment as the file's last line.
const QByteArray kComment = "%%AI8_CreatorVersion: 28.5.0";
// This is the kind GetKind must return for that comment, checked after each scan.
const QString kExpectedKind = QStringLiteral("Illustrator 2024 (28.5)");

// Times `runs` calls with no warm-up and returns the middle sorted value. runs must be at least 1,
// or the empty vector is indexed.
double medianMs(int runs, const std::function<void()> &action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Binary content without line-end bytes, broken into lines of 40 to 230 bytes
// by `lineEnd`, then the comment as the last line.
bool writeDocument(const QString &path, const QByteArray &lineEnd)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // This is a xorshift step with a fixed nonzero seed. Every run writes the same bytes, and a
    // zero state would stay zero forever.
    quint64 state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // The body is sized so that body, two line ends and the comment fill exactly kDocumentSize.
    // With LF that is 512 MiB minus 28 minus 2.
    const qint64 body = kDocumentSize - kComment.size() - 2 * lineEnd.size();
    QByteArray chunk;
    qint64 written = 0;
    qint64 untilLineEnd = 40;
    while (written < body) {
        // The file is written in chunks of at most 4 MiB, with a shorter last chunk.
        chunk.resize(qsizetype(std::min<qint64>(4 * kMiB, body - written)));
        // Each generator word fills 8 bytes, lowest byte first. The inner bound stops at the chunk
        // end when its size is not a multiple of 8.
        for (qsizetype i = 0; i < chunk.size(); i += 8) {
            quint64 word = next();
            for (int b = 0; b < 8 && i + b < chunk.size(); ++b, word >>= 8) {
                char c = char(word & 0xff);
                // Stray line-end bytes are removed, so the only line breaks are the ones placed
                // below.
                if (c == '\n' || c == '\r')
                    c = ' ';
                chunk[i + b] = c;
            }
        }
        // untilLineEnd carries over from chunk to chunk, so a line can span a chunk boundary. The
        // first break lands on the 40th byte, and later lines are 40 + (0..190) bytes long.
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            if (--untilLineEnd == 0) {
                // Both variants have a one-byte line end, so the last byte is the whole line end.
                chunk[i] = lineEnd.back();
                untilLineEnd = 40 + qint64(next() % 191);
            }
        }
        if (file.write(chunk) != chunk.size())
            return false;
        written += chunk.size();
    }
    // Wrapping the comment in line ends makes it a line of its own at the very end of the file.
    return file.write(lineEnd + kComment + lineEnd) > 0 && file.flush();
}

// LC_ALL=C makes grep match bytes, not locale characters. -a searches the binary content as text,
// and -m1 stops at the first match. matched reflects the last timed run, with exit code 0 meaning
// a line was found.
double grepMs(const QString &path, bool *matched)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return medianMs(kRuns, [&] {
        QProcess grep;
        grep.setProcessEnvironment(environment);
        grep.setStandardOutputFile(QProcess::nullDevice());
        grep.start(QStringLiteral("grep"),
                   {QStringLiteral("-a"), QStringLiteral("-m1"), QStringLiteral("%%AI8_CreatorVersion:"), path});
        grep.waitForFinished(-1);
        *matched = grep.exitStatus() == QProcess::NormalExit && grep.exitCode() == 0;
    });
}

// Builds a 4096-byte header: 16 bytes of 0x5a, "DOCUMENT", then 1 for little-endian or 2 for
// big-endian. After that come three 32-bit words, a fixed value then major then minor, in that
// byte order, and zeros pad the rest.
QByteArray inDesignHeader(int major, int minor, bool little)
{
    QByteArray bytes(16, '\x5a');
    bytes += "DOCUMENT";
    bytes += char(little ? 1 : 2);
    char word[4];
    for (const quint32 value : {quint32(0xF70), quint32(major), quint32(minor)}) {
        if (little)
            qToLittleEndian(value, word);
        else
            qToBigEndian(value, word);
        bytes += QByteArray(word, 4);
    }
    bytes += QByteArray(4096 - bytes.size(), '\0');
    return bytes;
}

void printRow(const char *name, double ms, const QString &reference, const QString &ratio, const QString &rate,
              const char *target)
{
    std::printf("%-34s %10.2f  %-16s %-8s %-10s %s\n", name, ms, qPrintable(reference), qPrintable(ratio),
                qPrintable(rate), target);
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QGuiApplication start without a display, while a platform the
    // caller already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }

    std::printf("%-34s %10s  %-16s %-8s %-10s %s\n", "case", "median ms", "reference ms", "ratio", "GB/s",
                "target");

    // ok collects every result and target. Any miss ends the run with status 2, and setup failures
    // return 1 earlier.
    bool ok = true;
    const struct {
        const char *name;
        QByteArray lineEnd;
    } variants[] = {{"Illustrator scan, 512 MiB, LF", "\n"}, {"Illustrator scan, 512 MiB, CR", "\r"}};
    for (const auto &variant : variants) {
        // Both variants reuse one path, and it is removed after each, so only one 512 MiB file
        // exists at a time.
        const QString path = dir.filePath(QStringLiteral("document.ai"));
        if (!writeDocument(path, variant.lineEnd)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        const FileItem item = FileItem::fromPath(path);
        QString kind = Illustrator::GetKind(item, QStringLiteral("ai"), 0); // warms the page cache
        // kind is overwritten by each timed run, and the value checked below is the last one.
        const double scan = medianMs(kRuns, [&] { kind = Illustrator::GetKind(item, QStringLiteral("ai"), 0); });
        bool matched = false;
        const double grep = grepMs(path, &matched);
        // A wrong kind or a grep miss fails the run even when the timing meets its target.
        if (kind != kExpectedKind || !matched) {
            std::fprintf(stderr, "wrong result: kind \"%s\", grep %s\n", qPrintable(kind),
                         matched ? "matched" : "did not match");
            ok = false;
        }
        // A ratio below 1 means the scan beat grep. The rate is in decimal GB/s: 536 870 912 bytes
        // in 150 ms gives about 3.58 GB/s.
        const double ratio = scan / grep;
        const double rate = double(kDocumentSize) / 1e9 / (scan / 1e3);
        printRow(variant.name, scan, QStringLiteral("%1 (grep)").arg(grep, 0, 'f', 2),
                 QString::number(ratio, 'f', 2), QString::number(rate, 'f', 2), "ratio <= 1.5, >= 3 GB/s");
        ok = ok && ratio <= 1.5 && rate >= 3.0;
        QFile::remove(path);
    }

    const QString folder = dir.filePath(QStringLiteral("indesign"));
    QDir().mkpath(folder);
    // Majors run from 3 to 19 (3 + i % 17) and minors from 0 to 2, and odd i is little-endian. A
    // file that cannot be written ends the benchmark with status 1.
    for (int i = 0; i < 500; ++i) {
        QFile file(QStringLiteral("%1/document %2.indd").arg(folder).arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(inDesignHeader(3 + i % 17, i % 3, i % 2)) < 0)
            return 1;
    }
    // The folder is listed once, outside every timing.
    const QList<FileItem> items = FileItem::fromPath(folder).items();
    int named = 0;
    // named is reset on each run, so the count checked afterwards comes from the last run only.
    const double inDesign = medianMs(11, [&] {
        named = 0;
        for (const FileItem &item : items)
            named += InDesign::GetKind(item, QStringLiteral("indd")).startsWith(QStringLiteral("InDesign "));
    });
    if (named != 500) {
        std::fprintf(stderr, "only %d of 500 InDesign documents named\n", named);
        ok = false;
    }
    // The floor: the same 48-byte reads with nothing made of them.
    const double rawReads = medianMs(11, [&] {
        char header[48];
        for (const FileItem &item : items) {
            // A file that fails to open is skipped, and a failed read is only reported, so this
            // floor never stops the run.
            const int fd = ::open(item.nativePath().constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                if (::read(fd, header, sizeof header) < 0)
                    std::fprintf(stderr, "read failed\n");
                ::close(fd);
            }
        }
    });
    // The ratio shows the reader's cost over bare reads. There is no byte rate for this case,
    // hence "-".
    printRow("InDesign GetKind, 500 documents", inDesign, QStringLiteral("%1 (raw reads)").arg(rawReads, 0, 'f', 2),
             QString::number(inDesign / rawReads, 'f', 2), QStringLiteral("-"), "<= 10 ms for all");
    // The target applies to the median time for all 500 documents together, not to each one.
    ok = ok && inDesign <= 10.0;

    std::printf("%s\n", ok ? "all targets met" : "TARGET MISSED");
    return ok ? 0 : 2;
}
