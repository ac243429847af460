// How long printing takes: composing and writing the PDF of a 500-row list in
// process, from the listing core as `quorlex --pdf` does and from the window
// as Print does, and `quorlex --pdf` beside `quorlex --list` on the same
// folder, with the size of the PDF; and the job sheet of that folder,
// `quorlex --sheet`, beside `quorlex --pdf`.
#include "fixtures.h"
#include "median.h"
#include "listing/listingtree.h"
#include "window/mypopover.h"
#include "widgets/listbox.h"
#include "drawing/printerpagesurface.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "shell/preferences.h"
#include "window/window1.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// 500 plain files of a few kinds of text.
void makeFolder(const QString &root)
{
    // The four kinds get 125 files each. The numbers are padded to three digits, so name order
    // matches number order. The sizes run from 100 to 599 bytes.
    const char *extensions[] = {"txt", "csv", "log", "md"};
    QDir().mkpath(root);
    for (int i = 0; i < 500; ++i)
        writeFile(QStringLiteral("%1/document %2.%3").arg(root).arg(i, 3, 10, QLatin1Char('0')).arg(QLatin1String(extensions[i % 4])),
                  QByteArray(100 + i, 'x'));
}

// The page is A4 portrait with zero margins, the same size that NullSurface reports. The surface
// is given 1 and kNoLastPage as its page bounds, and finish runs after composing, before the
// writer goes out of scope.
void writePdf(const QString &path, const std::function<void(PageSurface &)> &compose)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    PrinterPageSurface surface(writer, 1, PageSurface::kNoLastPage);
    compose(surface);
    surface.finish();
}

// This is the processor time of the whole process, summed over all threads. For example, 1 s and
// 500000000 ns gives 1500 ms.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Takes the drawing and forgets it: what composing costs by itself.
class NullSurface : public PageSurface
{
public:
    // These are the points of an A4 page, the page of writePdf, so the composer lays out the same
    // pages. Since textWidth returns 0, text never needs eliding, and the layout may differ from
    // real output.
    double width() const override { return 595.28; }
    double height() const override { return 841.89; }
    int firstPage() const override { return 1; }
    int lastPage() const override { return kNoLastPage; }
    void setFontName(const QString &) override {}
    void setFontSize(float) override {}
    void setPenWidth(double) override {}
    void setColor(const QColor &) override {}
    void drawLine(double, double, double, double) override {}
    void drawPicture(const Picture &, double, double) override {}
    void drawPicture(const VectorPicture &, double, double) override {}
    void drawText(const QString &, double, double, double, Qt::TextElideMode) override {}
    double textWidth(const QString &) const override { return 0; }
    void erasePage() override {}
    void nextPage() override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Preferences::ResetToInitial();
    Preferences::SetDefault();
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("job"));
    makeFolder(folder);

    // The tree is listed once, outside every timing. The listing holds a reference to it, so the
    // tree must outlive the listing; both live until main returns.
    const std::unique_ptr<ListingTree> tree = TreeListing::listDropped(FileItem::fromPath(folder), false, Window1::listingOptions());
    const TreeListing listing(*tree);
    // Each call builds a new PageComposer, so no run reuses the layout of another.
    auto fromCore = [&listing](PageSurface &surface) { PageComposer(surface, listing).run(); };

    const QString inProcess = tmp.filePath(QStringLiteral("in-process.pdf"));
    // Every run writes over the same file. The size printed later is that of the last write of
    // this file, which the loop of 10 below makes.
    const double core = medianMs(21, [] {}, [&] { writePdf(inProcess, fromCore); });
    // Processor time as well: on a machine shared with other work the wall
    // clock also counts the waits for a processor.
    const double cpuStart = cpuMs();
    for (int i = 0; i < 10; ++i)
        writePdf(inProcess, fromCore);
    // This divides the processor time of ten writes by ten, to give a mean rather than a median.
    const double cpu = (cpuMs() - cpuStart) / 10;
    NullSurface null;
    // Against the null surface, only the layout work is timed. Drawing and PDF output are left
    // out, and the difference from `core` is their cost.
    const double composeOnly = medianMs(21, [] {}, [&] { fromCore(null); });

    Window1 window;
    // The window is opened on the same folder, so its pages cover the same 500 rows as the core
    // listing.
    window.openPath(folder);
    window.MyPopover1()->Close();
    const QString fromWindowPdf = tmp.filePath(QStringLiteral("window.pdf"));
    const double fromWindow = medianMs(21, [] {}, [&] {
        // MakePages draws from the window's own list, the path that Print takes, into the same
        // kind of PDF writer.
        writePdf(fromWindowPdf, [&window](PageSurface &surface) { window.MakePages(surface); });
    });

    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    const QString viaCommand = tmp.filePath(QStringLiteral("command.pdf"));
    double pdfProcess = -1;
    double listProcess = -1;
    double sheetProcess = -1;
    const QString viaSheet = tmp.filePath(QStringLiteral("sheet.pdf"));
    // If the program is not beside the bench's folder, all three times stay at -1 and the lines
    // for the commands are not printed.
    if (QFile::exists(program)) {
        const QStringList pdf{QStringLiteral("--pdf"), viaCommand, QStringLiteral("--paper"), QStringLiteral("A4"), folder};
        const QStringList list{QStringLiteral("--list"), folder};
        const QStringList sheet{QStringLiteral("--sheet"), viaSheet, QStringLiteral("--paper"), QStringLiteral("A4"),
                                folder};
        // Taken in turns, so that a busy spell weighs on all alike.
        std::vector<double> pdfTimes;
        std::vector<double> listTimes;
        std::vector<double> sheetTimes;
        // Each command runs once untimed, so the first timed run does not pay for cold caches.
        runQuietly(program, pdf); // warms the caches for all
        runQuietly(program, list);
        runQuietly(program, sheet);
        // The three commands take turns in each of the 11 rounds, so a slow spell lands on all of
        // them rather than on one.
        for (int i = 0; i < 11; ++i) {
            pdfTimes.push_back(timeMs([&] { runQuietly(program, pdf); }));
            listTimes.push_back(timeMs([&] { runQuietly(program, list); }));
            sheetTimes.push_back(timeMs([&] { runQuietly(program, sheet); }));
        }
        // The median of 11 times is the sixth value in order, so a few outliers on either side do
        // not move it.
        pdfProcess = median(pdfTimes);
        listProcess = median(listTimes);
        sheetProcess = median(sheetTimes);
    }

    std::printf("%-48s %10s %12s\n", "measure", "median ms", "target");
    std::printf("%-48s %10.2f %12s\n", "compose and write the PDF in process", core, "<= 50 ms");
    std::printf("%-48s %10.2f %12s\n", "  processor time of one (mean of 10)", cpu, "");
    std::printf("%-48s %10.2f %12s\n", "  of which: composing, drawing nothing", composeOnly, "");
    // The row count checks that the listing really holds the 500 files. A different count would
    // make the times compare different work.
    std::printf("%-48s %10d %12s\n", "  rows", listing.rowCount(), "500");
    std::printf("%-48s %10.1f %12s\n", "  PDF size (KB)", double(QFileInfo(inProcess).size()) / 1024, "<= 1024");
    std::printf("%-48s %10.2f %12s\n", "the same from the window (Print)", fromWindow, "");
    if (pdfProcess >= 0) {
        std::printf("%-48s %10.2f %12s\n", "quorlex --pdf of that folder", pdfProcess, "");
        std::printf("%-48s %10.2f %12s\n", "  reference: quorlex --list of that folder", listProcess, "");
        // Both ratios compare times taken in the same rounds, so a busy machine raises the two
        // sides alike.
        std::printf("%-48s %10.2f %12s\n", "  ratio --pdf / --list", pdfProcess / listProcess, "<= 2");
        std::printf("%-48s %10.1f %12s\n", "  its PDF size (KB)", double(QFileInfo(viaCommand).size()) / 1024, "<= 1024");
        std::printf("%-48s %10.2f %12s\n", "quorlex --sheet of that folder (job sheet)", sheetProcess, "");
        std::printf("%-48s %10.2f %12s\n", "  ratio --sheet / --pdf", sheetProcess / pdfProcess, "<= 2");
        std::printf("%-48s %10.1f %12s\n", "  its PDF size (KB)", double(QFileInfo(viaSheet).size()) / 1024, "");
    }
    return 0;
}
