// Whole trees for scripts: `quorlex --list --expand-all --all --format json`
// on 100 000 files in 5 000 folders beside `tree -a -J -s -D` on the same
// tree, with the peak memory of each from /usr/bin/time -v, and `--list` of a
// 500-row folder. Set QUORLEX_BEFORE to another quorlex executable (an older
// build) to see its `--list` time in the same run.
#include "fixtures.h"
#include "median.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The tree's size comes from these three constants alone, and main derives the printed file and
// folder counts from them, not from what was written to disk.
constexpr int kTopFolders = 50;
constexpr int kSubFolders = 99;  // per top folder: 50 + 50 * 99 = 5 000 folders
constexpr int kFilesPerFolder = 20; // 100 000 files

// Builds a 48-byte InDesign-style header: 16 bytes of 0xa5, the text "DOCUMENT", a byte 1, four
// fixed bytes, the major number as one byte, then zeros. That makes 37 bytes, and the last line
// pads it with 11 zeros.
QByteArray inDesignHeader(int major)
{
    QByteArray bytes(16, '\xa5');
    bytes += "DOCUMENT";
    bytes += char(1);
    bytes += QByteArray("\x70\x0f\x00\x00", 4);
    bytes += char(major);
    bytes += QByteArray(7, '\0');
    return bytes + QByteArray(48 - bytes.size(), '\0');
}

// Names with digits and accents, a document every fortieth file.
void fillFolder(const QString &folder, int serial)
{
    // Stems are picked by n % 8 and plain extensions by n % 5, so neighbouring files differ in
    // both.
    static const char *const stems[] = {"Épreuve", "café", "naïve", "Ångström", "plan", "Überblick", "résumé",
                                        "photo"};
    static const char *const extensions[] = {"txt", "pdf", "jpg", "tif", "png"};
    for (int i = 0; i < kFilesPerFolder; ++i) {
        // n counts files across the whole tree, not just this folder. For example, serial 2 and i
        // 5 give n 45, stem "Überblick" (45 % 8 = 5) and the name "Überblick 5-45".
        const int n = serial * kFilesPerFolder + i;
        const QString stem = QStringLiteral("%1 %2-%3").arg(QString::fromUtf8(stems[n % 8])).arg(i).arg(n % 97);
        // serial * 20 is a multiple of 40 or 20 more than one, so only i = 0 can hit these cases.
        // Each folder's first file is an .indd for even serials and an .ai for odd ones, with
        // major 13..19 or creator version 24..28. Every other file is n % 300 bytes of 'x'.
        if (n % 40 == 0)
            writeFile(QStringLiteral("%1/%2.indd").arg(folder, stem), inDesignHeader(13 + n % 7));
        else if (n % 40 == 20)
            writeFile(QStringLiteral("%1/%2.ai").arg(folder, stem),
                      "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: " + QByteArray::number(24 + n % 5) + ".0\n");
        else
            writeFile(QStringLiteral("%1/%2.%3").arg(folder, stem, QLatin1String(extensions[n % 5])),
                      QByteArray(n % 300, 'x'));
    }
}

void makeBigTree(const QString &root)
{
    // Folders are numbered in creation order, top folder before its subfolders, so each one gets
    // its own run of n.
    int serial = 0;
    for (int a = 0; a < kTopFolders; ++a) {
        const QString top = QStringLiteral("%1/Job %2 Échantillon").arg(root).arg(a);
        // The folder must exist first, because writeFile only skips a file it cannot open.
        QDir().mkpath(top);
        fillFolder(top, serial++);
        for (int b = 0; b < kSubFolders; ++b) {
            const QString sub = QStringLiteral("%1/part %2 é").arg(top).arg(b);
            QDir().mkpath(sub);
            fillFolder(sub, serial++);
        }
    }
}

// -1 in either field means "not measured". peakKb stays -1 when /usr/bin/time is absent or its
// report has no peak line.
struct Run {
    double medianMs = -1;
    qint64 peakKb = -1;
};

// An empty or missing program path leaves both fields at -1. This covers tree not being on PATH
// and QUORLEX_BEFORE being unset. Otherwise, one untimed run warms the caches, the timed runs
// follow, and one more run under /usr/bin/time measures memory.
Run measure(const QString &program, const QStringList &arguments, int runs)
{
    Run result;
    if (program.isEmpty() || !QFile::exists(program))
        return result;
    runQuietly(program, arguments); // warms the caches
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timeMs([&] { runQuietly(program, arguments); }));
    // The median picks the middle of the sorted times: index 2 of 5 runs, index 5 of 11.
    result.medianMs = median(times);

    if (QFile::exists(QStringLiteral("/usr/bin/time"))) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        // `time -v` writes its report to standard error, so only standard output is discarded and
        // standard error is parsed.
        p.start(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-v"), program} + arguments);
        p.waitForFinished(-1);
        const QRegularExpression peak(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)"));
        const QRegularExpressionMatch m = peak.match(QString::fromLocal8Bit(p.readAllStandardError()));
        if (m.hasMatch())
            result.peakKb = m.captured(1).toLongLong();
    }
    return result;
}

// Peak memory is printed in MB, as kB divided by 1024. An unmeasured run prints "n/a" and leaves
// the memory column blank.
void row(const char *what, const Run &run, const char *target)
{
    if (run.medianMs < 0) {
        std::printf("%-52s %10s %10s %s\n", what, "n/a", "", target);
        return;
    }
    std::printf("%-52s %10.1f %10.1f %s\n", what, run.medianMs, run.peakKb / 1024.0, target);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The benchmark executables are expected one folder below the quorlex executable. If it is
    // missing, the run ends with status 0 instead of failing.
    const QString quorlex = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    if (!QFile::exists(quorlex)) {
        std::printf("the quorlex executable is not beside the benchmarks\n");
        return 0;
    }
    // The temporary folder, with both test trees, is removed when main returns.
    QTemporaryDir tmp;
    const QString big = tmp.filePath(QStringLiteral("big"));
    QElapsedTimer made;
    made.start();
    makeBigTree(big);
    std::printf("generated %d files in %d folders in %.1f s\n", kTopFolders * (kSubFolders + 1) * kFilesPerFolder,
                kTopFolders * (kSubFolders + 1), double(made.elapsed()) / 1000);

    // The large tree gets 5 timed runs, and the 500-row folder gets 11 in the calls below.
    const int runs = 5;
    const Run json = measure(quorlex, {"--list", "--expand-all", "--all", "--format", "json", big}, runs);
    const Run csv = measure(quorlex, {"--list", "--expand-all", "--all", "--format", "csv", big}, runs);
    const Run tree = measure(QStandardPaths::findExecutable(QStringLiteral("tree")), {"-a", "-J", "-s", "-D", big},
                             runs);

    // One folder of 500 plain files, as a drop would list it.
    const QString flat = tmp.filePath(QStringLiteral("flat"));
    QDir().mkpath(flat);
    for (int i = 0; i < 500; ++i)
        writeFile(QStringLiteral("%1/document %2.txt").arg(flat).arg(i), QByteArray(i, 'x'));
    const Run list = measure(quorlex, {"--list", flat}, 11);
    // If QUORLEX_BEFORE is empty, measure returns unmeasured, and both its row and the ratio line
    // come out empty.
    const Run before = measure(qEnvironmentVariable("QUORLEX_BEFORE"), {"--list", flat}, 11);

    std::printf("%-52s %10s %10s %s\n", "measure", "median ms", "peak MB", "target");
    row("quorlex --list --expand-all --all --format json", json, "<= 2 x tree, <= 300 MB");
    row("quorlex --list --expand-all --all --format csv", csv, "");
    row("reference: tree -a -J -s -D", tree, "");
    // A ratio is printed only when both sides were measured.
    if (json.medianMs > 0 && tree.medianMs > 0)
        std::printf("%-52s %10.2f\n", "  ratio json / tree", json.medianMs / tree.medianMs);
    row("quorlex --list of a 500-row folder", list, "not slower than before");
    row("  the same with QUORLEX_BEFORE", before, "");
    if (list.medianMs > 0 && before.medianMs > 0)
        std::printf("%-52s %10.2f\n", "  ratio now / before", list.medianMs / before.medianMs);
    // The targets are printed for reading only; no result changes the exit status.
    return 0;
}
