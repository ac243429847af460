// The folder watch: changes to the folders it watches are told once the
// folders have been quiet, gathered; folders no longer wanted are let go.
#include "files/folderwatch.h"
#include "testdir.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

class TestFolderWatch : public QObject
{
    Q_OBJECT

private slots:
    void changesOfSeveralFoldersComeTogether();
    void onlyTheFoldersGivenLastAreWatched();
    void aRemovedFolderIsToldOfAndLetGo();
};

void TestFolderWatch::changesOfSeveralFoldersComeTogether()
{
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    const QString b = dir.makeFolder(QStringLiteral("b"));
    const QString quiet = dir.makeFolder(QStringLiteral("quiet"));
    FolderWatch watch;
    QCOMPARE(watch.delay(), 200);
    watch.setFolders({b, a, quiet});
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    dir.makeFile(QStringLiteral("b/one"));
    dir.makeFile(QStringLiteral("a/one"));
    dir.makeFile(QStringLiteral("b/two"));
    QVERIFY(told.wait());

    QCOMPARE(told.first().first().toStringList(), (QStringList{a, b}));
}

void TestFolderWatch::onlyTheFoldersGivenLastAreWatched()
{
    TestDir dir;
    const QString a = dir.makeFolder(QStringLiteral("a"));
    const QString b = dir.makeFolder(QStringLiteral("b"));
    FolderWatch watch;
    watch.setFolders({a, b, QString()});
    const QStringList watched = watch.folders();
    QCOMPARE(QSet<QString>(watched.cbegin(), watched.cend()), (QSet<QString>{a, b}));
    watch.setFolders({b});
    QCOMPARE(watch.folders(), QStringList{b});
    QSignalSpy told(&watch, &FolderWatch::foldersChanged);

    dir.makeFile(QStringLiteral("a/new"));
    dir.makeFile(QStringLiteral("b/new"));
    QVERIFY(told.wait());
    QCOMPARE(told.first().first().toStringList(), QStringList{b});

    watch.setFolders({});
    QVERIFY(watch.folders().isEmpty());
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
    QTRY_VERIFY(watch.folders().isEmpty());
}

QTEST_MAIN(TestFolderWatch)
#include "tst_folderwatch.moc"
