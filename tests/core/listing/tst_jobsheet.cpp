// What a job sheet tells of a folder: the listing its pages print, with
// every folder row opened within the ceiling, the totals of the whole tree,
// the rows the ceiling leaves out, and the documents counted exactly as
// --summary counts them.
#include "ceilingtrees.h"
#include "creatorfixtures.h"
#include "listing/jobsheet.h"
#include "listing/listingexport.h"
#include "listing/listingtree.h"
#include "testdir.h"

#include <QProcess>
#include <QTest>

namespace {

// The same options go to both JobSheet::list and walked, so the two counts compare like for like.
ListingOptions reading()
{
    ListingOptions options{true, true, 0, true};
    return options;
}

// What --summary counts in the folder: the whole tree walked, each row once.
struct Walked {
    qint64 files = 0;
    qint64 folders = 0;
    quint64 bytes = 0;
    QList<ListingExport::VersionCount> versions;
};
// Fills the root of a fresh tree and walks it down to `depthLimit`, counting each node once as it
// opens. Files add their length to the bytes, and every node goes to the version tally.
Walked walked(const FileItem &folder, const ListingOptions &options, int depthLimit)
{
    ListingTree tree;
    tree.setOptions(options);
    tree.reset(folder);
    tree.fill(tree.root());
    ListingExport::VersionTally tally(options);
    Walked w;
    tree.walkAll(
        [&](const ListingNode &node, ListingTree::Step step) {
            // A folder is visited again when it closes; counting that visit would count each
            // folder twice.
            if (step == ListingTree::Step::Close)
                return true;
            tally.add(node);
            (node.isFolder ? w.folders : w.files) += 1;
            if (!node.isFolder)
                w.bytes += node.length;
            return true;
        },
        depthLimit);
    w.versions = tally.counts();
    return w;
}

// The first arg fills %1 to %3 with the three strings and the second fills %4 with the count,
// giving one "kind|application|version|count" line per entry. Comparing these lines shows a
// readable difference on failure.
QStringList described(const QList<ListingExport::VersionCount> &counts)
{
    QStringList lines;
    for (const ListingExport::VersionCount &c : counts)
        lines << QStringLiteral("%1|%2|%3|%4").arg(c.kind, c.application, c.version).arg(c.count);
    return lines;
}

} // namespace

class TestJobSheet : public QObject
{
    Q_OBJECT

private slots:
    void rowsLeftOutAtTheCeiling_data();
    void rowsLeftOutAtTheCeiling();
    void countsAsTheSummaryCounts_data();
    void countsAsTheSummaryCounts();
    void stopEndsTheWork();
    void userName();
};

void TestJobSheet::rowsLeftOutAtTheCeiling_data()
{
    CeilingTrees::addRows();
}

void TestJobSheet::rowsLeftOutAtTheCeiling()
{
    // Each entry of `folders` is the number of files in folder f<index>; `listed` is how many rows
    // the ceiling lets the tree hold.
    QFETCH(QList<int>, folders);
    QFETCH(int, listed);
    QFETCH(bool, cut);
    TestDir dir;
    CeilingTrees::make(dir, QStringLiteral("top"), folders);

    const auto job = JobSheet::list(dir.item(QStringLiteral("top")), {}, 0, ListingTree::kRowCeiling);
    QVERIFY(job);
    QCOMPARE(job->tree->rowCount(), qint64(listed));
    qint64 files = 0;
    for (const int count : folders)
        files += count;
    QCOMPARE(job->totals.files, files);
    QCOMPARE(job->totals.folders, qint64(folders.size()));
    // Everything in the tree minus what was listed: for example, folders {3, 4} hold 7 files, and
    // with 2 folders that makes 9 rows; if 6 are listed, 3 are left out.
    QCOMPARE(job->totals.rowsLeftOut, files + folders.size() - listed);
    QCOMPARE(job->totals.rowsLeftOut > 0, cut);
    // In name order, its folder rows opened from the last one up, as far as
    // the ceiling lets them.
    QCOMPARE(job->tree->sortOrder().column, int(ListingTree::ByName));
    // The last folder, f(n-1), is opened first, so it must be expanded whatever the ceiling cut.
    QCOMPARE(job->tree->root()->children.back()->name, QStringLiteral("f%1").arg(folders.size() - 1));
    QVERIFY(job->tree->root()->children.back()->expanded);
}

void TestJobSheet::countsAsTheSummaryCounts_data()
{
    // With 600 fillers, the files go to links/0 through links/5, 100 in each folder.
    QTest::addColumn<int>("filler"); // plain files beside the documents, in folders of 100
    QTest::addColumn<int>("depth");

    QTest::newRow("within the ceiling") << 0 << 0;
    QTest::newRow("past the ceiling") << 600 << 0;
    QTest::newRow("past the ceiling, two levels") << 600 << 2;
    QTest::newRow("one level") << 0 << 1;
}

void TestJobSheet::countsAsTheSummaryCounts()
{
    QFETCH(int, filler);
    QFETCH(int, depth);
    TestDir dir;
    const QByteArray ai24 = "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 24.0.1\n";
    const QByteArray ai28 = "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 28.0\n";
    dir.makeFile(QStringLiteral("job/a.ai"), ai24);
    dir.makeFile(QStringLiteral("job/art/b.ai"), ai24);
    dir.makeFile(QStringLiteral("job/art/deep/c.ai"), ai28);
    // An Illustrator header without a creator line, so one document has no version to tally.
    dir.makeFile(QStringLiteral("job/art/deep/unknown.ai"), "%!PS-Adobe-3.0\n");
    CreatorFixtures::Pdf pdf;
    pdf.infoCreator = "Adobe InDesign 19.0 (Macintosh)";
    dir.makeFile(QStringLiteral("job/print/proof.pdf"), CreatorFixtures::pdf(pdf));
    dir.makeFileOfSize(QStringLiteral("job/print/big.bin"), 123456);
    for (int i = 0; i < filler; ++i)
        dir.makeFile(QStringLiteral("job/links/%1/f%2.txt").arg(i / 100).arg(i), "x");

    const FileItem folder = dir.item(QStringLiteral("job"));
    const auto job = JobSheet::list(folder, reading(), depth, ListingTree::kRowCeiling);
    QVERIFY(job);
    // The plain walk is the reference the job sheet's totals must match, row for row.
    const Walked expected = walked(folder, reading(), depth);
    QCOMPARE(job->totals.files, expected.files);
    QCOMPARE(job->totals.folders, expected.folders);
    QCOMPARE(job->totals.bytes, expected.bytes);
    QCOMPARE(described(job->totals.versions), described(expected.versions));
    QCOMPARE(job->totals.rowsLeftOut, expected.files + expected.folders - job->tree->rowCount());
    // The expected result is that rows are left out only when the fillers push the tree past the
    // ceiling at depth 0.
    QCOMPARE(job->totals.rowsLeftOut > 0, filler > 0 && depth == 0);
    if (depth == 0) {
        QVERIFY(job->totals.bytes >= 123456 + 4 * 40);
        // a.ai and art/b.ai both say 24.0.1. They must be tallied together under version 24.0 with
        // a count of 2; the match spans the application, version and count fields.
        QVERIFY2(described(job->totals.versions).join(u'\n').contains(QStringLiteral("Illustrator|24.0|2")),
                 qPrintable(described(job->totals.versions).join(u'\n')));
    }
    // Every row of the pages has its kind read, none a guess.
    job->tree->forEachRow([](const ListingNode &node) { QVERIFY(!node.kindUnread); });
}

void TestJobSheet::stopEndsTheWork()
{
    TestDir dir;
    // Past the ceiling, so that the totals walk the whole tree.
    for (int i = 0; i < 600; ++i)
        dir.makeFile(QStringLiteral("job/sub%1/f%2.txt").arg(i / 100).arg(i), "x");
    const FileItem folder = dir.item(QStringLiteral("job"));
    // A stop check that always answers no lets the listing finish, while one that answers yes at
    // once gives back no job.
    QVERIFY(JobSheet::list(folder, {}, 0, ListingTree::kRowCeiling, [] { return false; }));
    QVERIFY(!JobSheet::list(folder, {}, 0, ListingTree::kRowCeiling, [] { return true; }));
    // Asked between the rows of the walk, it ends there.
    int asked = 0;
    // The check answers yes on its 51st call. The final count must land between 51 and 59, which
    // shows the check is asked during the walk and that the work ends within a few rows of a yes.
    QVERIFY(!JobSheet::list(folder, {}, 0, ListingTree::kRowCeiling, [&asked] { return ++asked > 50; }));
    QVERIFY2(asked > 50 && asked < 60, qPrintable(QString::number(asked)));
}

void TestJobSheet::userName()
{
    QProcess id;
    // `id -un` gives the login name; userName must be that name alone, or a longer name ending in
    // "(login)".
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    QVERIFY(id.waitForFinished(10000));
    const QString login = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    QVERIFY(!login.isEmpty());
    const QString name = JobSheet::userName();
    QVERIFY2(name == login || name.endsWith(QStringLiteral(" (") + login + QLatin1Char(')')), qPrintable(name));
}

QTEST_MAIN(TestJobSheet)
#include "tst_jobsheet.moc"
