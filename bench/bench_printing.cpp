// How long printing takes: composing and writing the PDF of a 500-row list in
// process, and `quorlex --pdf` beside `quorlex --list` on the same folder,
// with the size of the PDF.
#include "median.h"
#include "listing/mypopover.h"
#include "platform/listbox.h"
#include "platform/printerpagesurface.h"
#include "settings/preferences.h"
#include "shell/window1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// 500 plain files of a few kinds of text.
void makeFolder(const QString &root)
{
    const char *extensions[] = {"txt", "csv", "log", "md"};
    QDir().mkpath(root);
    for (int i = 0; i < 500; ++i) {
        QFile f(QStringLiteral("%1/document %2.%3").arg(root).arg(i, 3, 10, QLatin1Char('0')).arg(QLatin1String(extensions[i % 4])));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(100 + i, 'x'));
    }
}

void writePdf(Window1 &window, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    PrinterPageSurface surface(writer, 1, PageSurface::kNoLastPage);
    window.MakePages(surface);
    surface.finish();
}

// Takes the drawing and forgets it: what composing costs by itself.
class NullSurface : public PageSurface
{
public:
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
    void drawText(const QString &, double, double, double) override {}
    double textWidth(const QString &) const override { return 0; }
    void erasePage() override {}
    void nextPage() override {}
};

double processMs(const QString &program, const QStringList &arguments)
{
    return medianMs(11, [] {}, [&] {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Preferences::ResetToInitial();
    Preferences::SetDefault();
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("job"));
    makeFolder(folder);

    Window1 window;
    window.openPath(folder);
    window.MyPopover1()->Close();
    const int rows = window.ListBox1()->rowCount();

    const QString inProcess = tmp.filePath(QStringLiteral("in-process.pdf"));
    const double compose = medianMs(21, [] {}, [&] { writePdf(window, inProcess); });
    // Processor time as well: on a machine shared with other work the wall
    // clock also counts the waits for a processor.
    double cpu = 0;
    {
        timespec start{}, end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        for (int i = 0; i < 10; ++i)
            writePdf(window, inProcess);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        cpu = ((end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6) / 10;
    }
    NullSurface null;
    const double composeOnly = medianMs(21, [] {}, [&] { window.MakePages(null); });

    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    const QString viaCommand = tmp.filePath(QStringLiteral("command.pdf"));
    double pdfProcess = -1;
    double listProcess = -1;
    if (QFile::exists(program)) {
        pdfProcess = processMs(program, {QStringLiteral("--pdf"), viaCommand, QStringLiteral("--paper"),
                                         QStringLiteral("A4"), folder});
        listProcess = processMs(program, {QStringLiteral("--list"), folder});
    }

    std::printf("%-48s %10s %12s\n", "measure", "median ms", "target");
    std::printf("%-48s %10.2f %12s\n", "compose and write the PDF in process", compose, "<= 50 ms");
    std::printf("%-48s %10.2f %12s\n", "  processor time of one (mean of 10)", cpu, "");
    std::printf("%-48s %10.2f %12s\n", "  of which: composing, drawing nothing", composeOnly, "");
    std::printf("%-48s %10d %12s\n", "  rows", rows, "500");
    std::printf("%-48s %10.1f %12s\n", "  PDF size (KB)", double(QFileInfo(inProcess).size()) / 1024, "<= 1024");
    if (pdfProcess >= 0) {
        std::printf("%-48s %10.2f %12s\n", "quorlex --pdf of that folder", pdfProcess, "");
        std::printf("%-48s %10.2f %12s\n", "  reference: quorlex --list of that folder", listProcess, "");
        std::printf("%-48s %10.2f %12s\n", "  ratio --pdf / --list", pdfProcess / listProcess, "<= 2");
        std::printf("%-48s %10.1f %12s\n", "  its PDF size (KB)", double(QFileInfo(viaCommand).size()) / 1024, "<= 1024");
    }
    return 0;
}
