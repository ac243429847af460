// Whether the window keeps answering: the longest time its thread is away
// from the event loop while a dozen slow documents are read (a timer ticking
// every 2 ms records the gaps between its ticks), a drop of a 500-row folder
// to the first painted rows, and the memory that watching 100 open folders
// takes.
#include "fixtures.h"
#include "median.h"
#include "files/folderwatch.h"
#include "widgets/listbox.h"
#include "shell/preferences.h"
#include "window/window1.h"

#if __has_include("listing/kindreader.h")
#include "models/listingmodel.h"
#define QUORLEX_KINDS_APART 1
#endif

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

// Sparse documents larger than a reader gets through in its time limit.
void makeSlowDocuments(const QString &root, int count)
{
    QDir().mkpath(root);
    for (int i = 0; i < count; ++i) {
        QFile f(QStringLiteral("%1/large %2.ai").arg(root).arg(i));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("%!PS-Adobe-3.0\n");
            f.resize(qint64(4) << 30);
        }
    }
}

void makeFlatFolder(const QString &root)
{
    const char *extensions[] = {"txt", "pdf", "jpg", "png", "psd", "ai", "indd", "eps", "tif", "docx"};
    QDir().mkpath(root);
    for (int i = 0; i < 500; ++i)
        writeFile(QStringLiteral("%1/document %2.%3").arg(root).arg(i).arg(QLatin1String(extensions[i % 10])),
                  QByteArray(100 + i, 'x'));
}

bool kindsAllRead(const Window1 &window)
{
#ifdef QUORLEX_KINDS_APART
    return window.ListBox1()->listModel()->kindsLeft() == 0;
#else
    Q_UNUSED(window);
    return true; // read before the drop returned
#endif
}

// Runs the event loop until every kind is in.
void untilKindsRead(const Window1 &window)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (kindsAllRead(window))
            loop.quit();
    });
    poll.start(10);
    loop.exec();
}

qint64 threadCpuNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Records the longest gap between the ticks of a fast timer.
class GapMeter : public QObject
{
public:
    GapMeter()
    {
        m_timer.setInterval(2);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 gap = m_clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            if (gap > m_longest) {
                m_longest = gap;
                m_longestEnded = m_since.nsecsElapsed();
                m_longestCpu = cpu - m_lastCpu;
            }
            m_lastCpu = cpu;
            m_clock.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_lastCpu = threadCpuNs();
        m_since.start();
        m_clock.start();
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        // The time since the last tick counts too.
        return double(qMax(m_longest, m_clock.nsecsElapsed())) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    qint64 m_longestEnded = 0;
    qint64 m_longestCpu = 0;
    qint64 m_lastCpu = 0;

public:
    // When the longest gap ended, from the start.
    double longestEndedMs() const { return double(m_longestEnded) / 1e6; }
    // How much of the longest gap the thread spent on a processor; the rest
    // it waited, for a lock or for a processor.
    double longestCpuMs() const { return double(m_longestCpu) / 1e6; }
};

class FirstPaint : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Preferences::ResetToInitial();
    Preferences::SetDefault();
    Preferences::pIsDisplayVerAi = true;
    Preferences::pTimeOutSecAi = 1;
    QTemporaryDir tmp;

    // A dozen slow documents.
    const QString slow = tmp.filePath(QStringLiteral("slow"));
    makeSlowDocuments(slow, 12);
    for (int round = 0; round < 2; ++round) {
        Window1 window;
        window.show();
        GapMeter gaps;
        QElapsedTimer all;
        all.start();
        gaps.start();
        QElapsedTimer call;
        call.start();
        // The drop comes from the event loop, as a real one does.
        QTimer::singleShot(0, &window, [&] { window.openPath(slow); });
        QApplication::processEvents();
        const double dropMs = double(call.nsecsElapsed()) / 1e6;
        untilKindsRead(window);
        const double longest = gaps.stop();
        std::printf("%s drop, 12 slow documents: longest time away from the event loop %.1f ms (target at most 50 ms), "
                    "first events handled after %.1f ms, every kind in after %.0f ms (the longest gap ended at %.0f ms "
                    "and had %.1f ms on a processor)\n",
                    round == 0 ? "first" : "second", longest, dropMs, double(all.nsecsElapsed()) / 1e6,
                    gaps.longestEndedMs(), gaps.longestCpuMs());
    }

    // A drop of 500 rows to the first painted rows.
    const QString flat = tmp.filePath(QStringLiteral("flat"));
    makeFlatFolder(flat);
    {
        Window1 window;
        window.show();
        QApplication::processEvents();
        FirstPaint paint;
        window.ListBox1()->viewport()->installEventFilter(&paint);
        std::vector<double> times;
        for (int run = 0; run < 24; ++run) {
            window.ListBox1()->removeAllRows();
            QApplication::processEvents();
            paint.painted = false;
            QElapsedTimer t;
            t.start();
            window.openPath(flat);
            while (!paint.painted)
                QApplication::processEvents();
            if (run >= 3)
                times.push_back(double(t.nsecsElapsed()) / 1e6);
            // What is read apart is let finish, so every run starts alike.
            untilKindsRead(window);
        }
        std::printf("drop of 500 rows to the first painted rows: %.1f ms (median of %zu)\n", median(times),
                    times.size());
    }

    // Watching 100 open folders.
    {
        QStringList folders;
        for (int i = 0; i < 100; ++i) {
            folders << tmp.filePath(QStringLiteral("watched/folder %1").arg(i));
            QDir().mkpath(folders.last());
        }
        FolderWatch watch;
        const long before = residentKb();
        watch.setFolders(folders);
        QApplication::processEvents();
        const long after = residentKb();
        std::printf("watching 100 folders: %ld KB more resident memory (target under 5120 KB), %lld folders "
                    "watched\n",
                    after - before, qint64(watch.folders().size()));
    }
    return 0;
}
