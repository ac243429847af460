// The folder watch: changes to the folders it watches are told once the
// folders have been quiet, gathered, and at the latest after the longest
// wait while they keep coming; writes to the files inside count; folders no
// longer wanted are let go; a folder that goes is awaited and watched anew
// when made again; a watch the system refuses is told of once.
#include "files/folderwatch.h"
#include "limitedwatches.h"
#include "testdir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include <sys/stat.h>

namespace {

// The watches the system keeps for this process, where it tells (-1
// elsewhere): a folder let go of must not keep one, or the system's limit
// is reached in the end.
int systemWatches()
{
#ifdef Q_OS_LINUX
    // Each watch an inotify descriptor holds shows as one "inotify wd:" line in that descriptor's
    // fdinfo file; summing over every open descriptor counts all the process's watches, whoever
    // made them.
    int watches = 0;
    const QDir fdinfo(QStringLiteral("/proc/self/fdinfo"));
    for (const QString &fd : fdinfo.entryList(QDir::Files)) {
        QFile info(fdinfo.filePath(fd));
        // A descriptor that closes between listing and opening is skipped.
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : info.readAll().split('\n'))
            watches += line.startsWith("inotify wd:") ? 1 : 0;
    }
    return watches;
#else
    return -1;
#endif
}

// Each value is one way to change folder a or a file in it, picked by a changesInsideAreTold row.
enum class Change { WrittenOver, Appended, Attributes, DateSet, Made, Removed, Renamed, MovedOut, MovedIn, FolderMade };

} // namespace

class TestFolderWatch : public QObject
{
    Q_OBJECT

private slots:
    void changesOfSeveralFoldersComeTogether();
    void onlyTheFoldersGivenLastAreWatched();
    void aRemovedFolderIsToldOfAndLetGo();
    void changesInsideAreTold_data();
    void changesInsideAreTold();
    void steadyChangesAreToldWhileTheyLast();
    void aFolderMadeAgainIsWatchedAnew_data();
    void aFolderMadeAgainIsWatchedAnew();
    void aFolderNotThereIsAwaited();
    void aRefusedWatchIsToldOnce_data();
    void aRefusedWatchIsToldOnce();
};

void TestFolderWatch::changesOfSeveralFoldersComeTogether()
{
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    const QString b = dir.makeFolder(QStringLiteral("b"));
    const QString quiet = dir.makeFolder(QStringLiteral("quiet"));
    FolderWatch watch;
    // The quiet time in milliseconds that must pass after the last change before the folders are
    // told.
    QCOMPARE(watch.delay(), 200);
    // Given as b, a, quiet, yet told as {a, b}: the order given does not carry over, and a folder
    // with no change is left out.
    watch.setFolders({b, a, quiet});
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    dir.makeFile(QStringLiteral("b/one"));
    dir.makeFile(QStringLiteral("a/one"));
    dir.makeFile(QStringLiteral("b/two"));
    // The three files are made back to back, well inside the 200 ms quiet time, so they are
    // gathered into one signal naming each changed folder once.
    QVERIFY(told.wait());

    QCOMPARE(told.first().first().toStringList(), (QStringList{a, b}));
}

void TestFolderWatch::onlyTheFoldersGivenLastAreWatched()
{
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    const QString b = dir.makeFolder(QStringLiteral("b"));
    FolderWatch watch;
    // The empty path is not among the watched folders.
    watch.setFolders({a, b, QString()});
    const QStringList watched = watch.folders();
    // Compared as sets, since this test does not fix the order of folders().
    QCOMPARE(QSet<QString>(watched.cbegin(), watched.cend()), (QSet<QString>{a, b}));
    watch.setFolders({b});
    QCOMPARE(watch.folders(), QStringList{b});
    // systemWatches() gives -1 off Linux, so the count is only checked where the system reports
    // it; one watch left means a's watch was removed when a was no longer wanted.
    if (systemWatches() >= 0)
        QCOMPARE(systemWatches(), 1);
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    // a is no longer watched, so its change must not show up beside b's.
    dir.makeFile(QStringLiteral("a/new"));
    dir.makeFile(QStringLiteral("b/new"));
    QVERIFY(told.wait());
    QCOMPARE(told.first().first().toStringList(), QStringList{b});

    watch.setFolders({});
    QVERIFY(watch.folders().isEmpty());
    if (systemWatches() >= 0)
        QCOMPARE(systemWatches(), 0);
}

void TestFolderWatch::aRemovedFolderIsToldOfAndLetGo()
{
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    dir.makeFile(QStringLiteral("a/inside"));
    FolderWatch watch;
    watch.setFolders({a});
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    QVERIFY(QDir(a).removeRecursively());
    QVERIFY(told.wait());
    QVERIFY(told.first().first().toStringList().contains(a));
    // The removed folder may leave folders() only after the signal, hence the retrying check.
    QTRY_VERIFY(watch.folders().isEmpty());
}

void TestFolderWatch::changesInsideAreTold_data()
{
    QTest::addColumn<Change>("change");
    // A file written over in place keeps its inode and leaves its folder's
    // entries as they were.
    QTest::newRow("file written over") << Change::WrittenOver;
    QTest::newRow("file appended to") << Change::Appended;
    QTest::newRow("file's permissions") << Change::Attributes;
    QTest::newRow("file's date set") << Change::DateSet;
    QTest::newRow("file made") << Change::Made;
    QTest::newRow("file removed") << Change::Removed;
    QTest::newRow("file renamed") << Change::Renamed;
    QTest::newRow("file moved out") << Change::MovedOut;
    QTest::newRow("file moved in") << Change::MovedIn;
    QTest::newRow("folder made") << Change::FolderMade;
}

void TestFolderWatch::changesInsideAreTold()
{
#ifndef Q_OS_LINUX
    QSKIP("Only inotify tells of writes to the files in a folder");
#endif
    QFETCH(Change, change);
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    // "before" and "after!" are both six bytes, so writing over changes neither the size nor the
    // folder's entries; only the write itself can be noticed.
    const QString file = dir.makeFile(QStringLiteral("a/file"), "before");
    // The file made outside a lies in the test folder, so for MovedIn the only event a sees is the
    // file arriving.
    const QString outside = dir.makeFile(QStringLiteral("outside"), "x");
    FolderWatch watch;
    watch.setFolders({a});
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    switch (change) {
    case Change::WrittenOver: dir.makeFile(QStringLiteral("a/file"), "after!"); break;
    case Change::Appended: {
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        f.write("more");
        break;
    }
    // Only the file's metadata changes; its content and the folder's entries stay as they were.
    case Change::Attributes: QVERIFY(::chmod(QFile::encodeName(file).constData(), 0600) == 0); break;
    case Change::DateSet: dir.setModified(QStringLiteral("a/file"), QDateTime(QDate(2001, 2, 3), QTime(4, 5))); break;
    case Change::Made: dir.makeFile(QStringLiteral("a/new")); break;
    case Change::Removed: QVERIFY(QFile::remove(file)); break;
    case Change::Renamed: QVERIFY(QFile::rename(file, dir.filePath(QStringLiteral("a/renamed")))); break;
    case Change::MovedOut: QVERIFY(QFile::rename(file, dir.filePath(QStringLiteral("out")))); break;
    case Change::MovedIn: QVERIFY(QFile::rename(outside, dir.filePath(QStringLiteral("a/in")))); break;
    case Change::FolderMade: dir.makeFolder(QStringLiteral("a/sub")); break;
    }
    QVERIFY(told.wait());
    // Each case must be told as a change of a alone, and a stays watched afterwards even when a
    // file has left it.
    QCOMPARE(told.first().first().toStringList(), QStringList{a});
    QCOMPARE(watch.folders(), QStringList{a});
}

void TestFolderWatch::steadyChangesAreToldWhileTheyLast()
{
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    FolderWatch watch;
    // The default longest wait of 500 ms caps how long steady changes can hold back the signal.
    QCOMPARE(watch.longestWait(), 500);
    watch.setFolders({a});
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    // As a long copy: a new file more often than the folder could ever be
    // quiet for, and no end to it while the test waits.
    int made = 0;
    QTimer writer;
    // Half the delay is a new file every 100 ms, so the folder is never quiet for 200 ms and only
    // the longest wait can bring a signal.
    writer.setInterval(watch.delay() / 2);
    connect(&writer, &QTimer::timeout, &writer,
            [&] { dir.makeFile(QStringLiteral("a/f%1").arg(made++)); });
    writer.start();
    // Two signals while the writing goes on show the longest wait repeats rather than firing once;
    // at 500 ms apart the second is due about a second in, well inside 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(told.size() >= 2, 10000);
    QVERIFY(writer.isActive());
    QCOMPARE(told.first().first().toStringList(), QStringList{a});
}

void TestFolderWatch::aFolderMadeAgainIsWatchedAnew_data()
{
    QTest::addColumn<bool>("moved");  // moved away rather than removed
    QTest::addColumn<bool>("swapped"); // another moved in at once, with no gap
    QTest::newRow("removed, made again") << false << false;
    QTest::newRow("moved away, made again") << true << false;
    QTest::newRow("moved away, another moved in") << true << true;
}

void TestFolderWatch::aFolderMadeAgainIsWatchedAnew()
{
    QFETCH(bool, moved);
    QFETCH(bool, swapped);
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    const QString marker = dir.makeFolder(QStringLiteral("marker"));
    const QString away = dir.filePath(QStringLiteral("away"));
    const QString other = dir.makeFolder(QStringLiteral("other"));
    dir.makeFile(QStringLiteral("a/old"));
    FolderWatch watch;
    watch.setFolders({a, marker});
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    // Either way the path a stops naming the watched folder; a moved folder lives on at away and
    // could still report changes.
    if (moved)
        QVERIFY(QDir().rename(a, away));
    else
        QVERIFY(QDir(a).removeRecursively());
    // Another folder takes the path at once, so there may be no moment at which a is seen to be
    // missing.
    if (swapped) {
        QVERIFY(QDir().rename(other, a));
    } else {
        // The loss of a is told, a moves to awaited(), and only marker stays watched.
        QTRY_VERIFY(!told.isEmpty());
        QCOMPARE(told.last().first().toStringList(), QStringList{a});
        QCOMPARE(watch.awaited(), QStringList{a});
        QCOMPARE(watch.folders(), QStringList{marker});
        told.clear();
        // Making a again must end the wait and bring a signal naming a.
        dir.makeFolder(QStringLiteral("a"));
    }
    QTRY_VERIFY(!told.isEmpty() && told.last().first().toStringList().contains(a));
    QVERIFY(watch.awaited().isEmpty());
    QStringList watched = watch.folders();
    watched.sort();
    // Sorted, since the order of folders() is not fixed.
    QCOMPARE(watched, (QStringList{a, marker}));

    // The folder at the path is followed, not the one that went: a change
    // in the latter, then one in the marker folder, comes as the marker's
    // alone.
    told.clear();
    // The change in away comes first, so it would be gathered into the marker's signal if the old
    // folder were still followed.
    if (moved)
        dir.makeFile(QStringLiteral("away/later"));
    dir.makeFile(QStringLiteral("marker/later"));
    QVERIFY(told.wait());
    QCOMPARE(told.first().first().toStringList(), QStringList{marker});
    told.clear();
    dir.makeFile(QStringLiteral("a/new"));
    QVERIFY(told.wait());
    QCOMPARE(told.first().first().toStringList(), QStringList{a});
    // Nothing kept of the folder that went, nor of the wait for another.
    if (systemWatches() >= 0)
        QCOMPARE(systemWatches(), 2);
}

void TestFolderWatch::aFolderNotThereIsAwaited()
{
    TestDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString file = dir.makeFile(QStringLiteral("file"));
    FolderWatch watch;
    // A missing path and a path to a file both go to awaited() and not to folders(): only a folder
    // is watched.
    watch.setFolders({a, file});
    QVERIFY(watch.folders().isEmpty());
    QStringList awaited = watch.awaited();
    awaited.sort();
    QCOMPARE(awaited, (QStringList{a, file}));
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);
    QSignalSpy failed(&watch, &FolderWatch::watchFailed);

    // A change in the parent that does not make a must not be told as a.
    dir.makeFile(QStringLiteral("unrelated"));
    dir.makeFolder(QStringLiteral("a"));
    QVERIFY(told.wait());
    QCOMPARE(told.first().first().toStringList(), QStringList{a});
    QCOMPARE(watch.folders(), QStringList{a});
    // The file's path stays awaited: a path that exists but is not a folder is still waited for.
    QCOMPARE(watch.awaited(), QStringList{file});
    // Being awaited is not a failure, so no watchFailed comes.
    QCOMPARE(failed.size(), 0);

    watch.setFolders({});
    QVERIFY(watch.folders().isEmpty() && watch.awaited().isEmpty());
    // After an empty setFolders nothing is kept, neither a's watch nor anything used to await the
    // file.
    if (systemWatches() >= 0)
        QCOMPARE(systemWatches(), 0);
}

void TestFolderWatch::aRefusedWatchIsToldOnce_data()
{
    QTest::addColumn<int>("allowed");
    QTest::newRow("limit reached at once") << 0;
    QTest::newRow("limit reached at the second") << 1;
}

void TestFolderWatch::aRefusedWatchIsToldOnce()
{
#ifndef Q_OS_LINUX
    QSKIP("The stand-in refuses inotify's watches");
#endif
    QFETCH(int, allowed);
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    const QString b = dir.makeFolder(QStringLiteral("b"));
    FolderWatch watch;
    QSignalSpy failed(&watch, &FolderWatch::watchFailed);
    {
        // Inside this scope the test expects the system to grant allowed watches and refuse the
        // rest with ENOSPC, counting each refusal in limit.refused.
        LimitedWatches limit(allowed);
        watch.setFolders({a, b});
        // A refused folder is neither watched nor awaited.
        QCOMPARE(watch.folders().size(), allowed);
        QVERIFY(watch.awaited().isEmpty());
        // With 0 allowed both are refused and told, giving two signals; with 1 allowed, one.
        QCOMPARE(failed.size(), 2 - allowed);
        QCOMPARE(failed.first().at(1).toInt(), ENOSPC);
        // Which of a and b is refused first is not fixed.
        QVERIFY(failed.first().first().toString() == a || failed.first().first().toString() == b);
        // Tried again each time, told of once.
        watch.setFolders({a, b});
        QCOMPARE(failed.size(), 2 - allowed);
        // The second setFolders tries the refused folders again, so refusals double, for example 4
        // with none allowed, while watchFailed is not sent again.
        QCOMPARE(limit.refused, 2 * (2 - allowed));
    }
    // Watched once the system lets it.
    watch.setFolders({a, b});
    QCOMPARE(watch.folders().size(), 2);
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);
    dir.makeFile(QStringLiteral("a/new"));
    dir.makeFile(QStringLiteral("b/new"));
    QVERIFY(told.wait());
    QCOMPARE(told.first().first().toStringList(), (QStringList{a, b}));
    // Success after refusal sends no further watchFailed.
    QCOMPARE(failed.size(), 2 - allowed);
}

QTEST_MAIN(TestFolderWatch)
#include "tst_folderwatch.moc"
