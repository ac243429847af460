// How long the listing takes: a drop of a 500-item folder to a sorted, fitted
// list, sorting 500 rows, Expand All up to the ceiling, and start-up, each
// beside a reference measured in the same run.
#include "fixtures.h"
#include "median.h"
#include "window/mypopover.h"
#include "widgets/listbox.h"
#include "shell/preferences.h"
#include "window/window1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// 450 documents of a dozen kinds and 50 folders of 10 files each.
void makeFlatFolder(const QString &root)
{
    // The 450 documents cycle through these 12 extensions, so the first six kinds get 38 files and
    // the other six get 37. Each file is 100 + i bytes, from 100 to 549, so no two are the same
    // size.
    const char *extensions[] = {"txt", "pdf", "jpg", "png", "psd", "ai", "indd", "eps", "tif", "docx", "zip", "html"};
    QDir().mkpath(root);
    for (int i = 0; i < 450; ++i)
        writeFile(QStringLiteral("%1/document %2.%3").arg(root).arg(i).arg(QLatin1String(extensions[i % 12])),
                  QByteArray(100 + i, 'x'));
    // These 50 folders bring the top level to 500 entries, the 500 rows of the drop. Their 10
    // files each sit one level down.
    for (int i = 0; i < 50; ++i) {
        const QString folder = QStringLiteral("%1/folder %2").arg(root).arg(i);
        QDir().mkpath(folder);
        for (int j = 0; j < 10; ++j)
            writeFile(QStringLiteral("%1/file %2.txt").arg(folder).arg(j), "x");
    }
}

// About 150 folders in three levels, with files enough to reach the ceiling.
void makeDeepTree(const QString &root)
{
    // This makes 6 × 5 × 4 = 120 leaf folders under 30 middle and 6 top folders, 156 folders in
    // all. Each leaf holds three files, 360 files in all.
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 5; ++b) {
            for (int c = 0; c < 4; ++c) {
                const QString folder = QStringLiteral("%1/a%2/b%3/c%4").arg(root).arg(a).arg(b).arg(c);
                QDir().mkpath(folder);
                writeFile(folder + QStringLiteral("/one.txt"), "1");
                writeFile(folder + QStringLiteral("/two.txt"), "2");
                writeFile(folder + QStringLiteral("/three.txt"), "3");
            }
        }
    }
}

// This is the reference for the drop: one readdir of the top level and an lstat of each entry, "."
// and ".." included, with no recursion and the results ignored. It is about the least file-system
// work a listing of the folder can do.
void statWalk(const QByteArray &root)
{
    DIR *dir = ::opendir(root.constData());
    if (!dir)
        return;
    struct stat st;
    while (dirent *e = ::readdir(dir)) {
        const QByteArray path = root + '/' + e->d_name;
        ::lstat(path.constData(), &st);
    }
    ::closedir(dir);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // This runs before any window is made, so every window in the run is built on these
    // preferences.
    Preferences::ResetToInitial();
    Preferences::SetDefault();
    QTemporaryDir tmp;
    const QString flat = tmp.filePath(QStringLiteral("flat"));
    const QString deep = tmp.filePath(QStringLiteral("deep"));
    makeFlatFolder(flat);
    makeDeepTree(deep);

    Window1 window;
    const int runs = 21;

    // Each run drops the same folder again, so the caches are warm after the first run; the median
    // of 21 runs leaves that first one out.
    const double drop = medianMs(runs, [] {}, [&] { window.openPath(flat); });
    const double walk = medianMs(runs, [] {}, [&] { statWalk(QFile::encodeName(flat)); });

    ListBox *list = window.ListBox1();
    const FileItem flatItem = FileItem::fromPath(flat);
    // The counting, filling and fitting are timed apart from one another, as parts of the drop.
    const double count = medianMs(runs, [] {}, [&] { Window1::CountAllItems(flatItem); });
    // The rows of a drop as the window's model reads them, without the sort.
    const double fill = medianMs(runs, [&] { list->removeAllRows(); }, [&] {
        list->listModel()->fill(-1, flatItem, 0, ListingTree::stopPast(ListingTree::kRowCeiling));
    });
    // This fits the columns of the list that the fill runs left behind.
    const double fit = medianMs(runs, [] {}, [&] { window._ViewAdjustColumn_Action(); });
    // The list is dropped again here, because the fill runs left it unsorted, and the sort is
    // timed on a real drop.
    window.openPath(flat);
    bool descending = false;
    const double sort = medianMs(
        runs,
        [&] {
            // The direction flips before each timed sort, so every sort reverses the order rather
            // than sorting rows that are already in order.
            descending = !descending;
            list->setColumnSortDirection(0, descending ? ListBox::SortDirection::Descending
                                                       : ListBox::SortDirection::Ascending);
        },
        [&] { list->sort(); });

    int expandedRows = 0;
    const double expandAll = medianMs(
        11, [&] { window.openPath(deep); },
        [&] {
            window._ViewExpandAll_Action();
            expandedRows = list->rowCount();
        });
    window.MyPopover1()->Close();

    // Each run makes a new window, shows it and handles the events that are waiting. The window is
    // destroyed when the lambda ends, so the timed part includes its teardown.
    const double windowOpen = medianMs(runs, [] {}, [] {
        Window1 w;
        w.show();
        QCoreApplication::processEvents();
    });

    // The program is looked for beside the bench's folder. If it is not there, `process` stays at
    // -1 and its line is not printed.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../quorlex");
    double process = -1;
    if (QFile::exists(program)) {
        // The leaf folder holds only three files, so nearly all of the time is the start-up of the
        // program.
        process = medianMs(11, [] {}, [&] { runQuietly(program, {QStringLiteral("--list"), deep + QStringLiteral("/a0/b0/c0")}); });
    }

    std::printf("%-44s %10s %12s\n", "measure", "median ms", "target ms");
    std::printf("%-44s %10.2f %12s\n", "drop to sorted, fitted list (500 rows)", drop, "<= 20");
    std::printf("%-44s %10.2f %12s\n", "  reference: bare stat walk of that folder", walk, "");
    // The ratio shows how much the listing costs beyond the bare file-system work.
    std::printf("%-44s %10.1f %12s\n", "  ratio drop / stat walk", drop / walk, "");
    std::printf("%-44s %10.2f %12s\n", "  of which: count the tree", count, "");
    std::printf("%-44s %10.2f %12s\n", "  of which: fill 500 rows", fill, "");
    std::printf("%-44s %10.2f %12s\n", "  of which: fit the columns", fit, "");
    std::printf("%-44s %10.2f %12s\n", "sort 500 rows by name", sort, "");
    std::printf("%-44s %10.2f %12s\n", "expand all to the ceiling (~150 folders)", expandAll, "<= 100");
    std::printf("%-44s %10d %12s\n", "  rows after expand all", expandedRows, "");
    std::printf("%-44s %10.2f %12s\n", "create and show the main window", windowOpen, "");
    if (process >= 0)
        std::printf("%-44s %10.2f %12s\n", "start-up: quorlex --list of a small folder", process, "<= 300");
    return 0;
}
