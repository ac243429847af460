// Pages composed from the listing core come out as the window's own pages:
// the same rows, order, depths, icons, kinds and sort arrow, whether the
// folder is listed flat, opened whole, or stopped at the row ceiling.
#include "listing/listingtree.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "recordingdialogs.h"
#include "recordingpagesurface.h"
#include "shell/preferences.h"
#include "window/window1.h"
#include "testdir.h"

#include <QTest>

using Op = RecordingPageSurface::Op;

namespace {

// Every drawing step of every sheet, one line each, so that a difference
// shows where it is.
QStringList describe(const RecordingPageSurface &surface)
{
    QStringList lines;
    const QList<QList<Op>> sheets = surface.sheets();
    for (qsizetype page = 0; page < sheets.size(); ++page) {
        for (const Op &op : sheets[page]) {
            lines << QStringLiteral("p%1 k%2 '%3' '%4' %5,%6 %7,%8 fit %9 size %10 %11")
                         .arg(page + 1)
                         .arg(int(op.kind))
                         .arg(op.text, op.shown)
                         .arg(op.x)
                         .arg(op.y)
                         .arg(op.x2)
                         .arg(op.y2)
                         .arg(op.fitWidth)
                         .arg(op.size)
                         .arg(op.color.name());
        }
    }
    return lines;
}

} // namespace

class TestTreeListing : public QObject
{
    Q_OBJECT

private slots:
    void init() { Preferences::ResetToInitial(); }

    void sameAsTheWindow_data();
    void sameAsTheWindow();
    void unreadableFolder();
};

void TestTreeListing::sameAsTheWindow_data()
{
    QTest::addColumn<QList<int>>("folderSizes"); // files per subfolder
    QTest::addColumn<bool>("expandAll");
    QTest::addColumn<bool>("landscape");

    QTest::newRow("flat") << QList<int>{3, 0, 12} << false << false;
    QTest::newRow("expanded, several pages") << QList<int>{40, 0, 75} << true << false;
    QTest::newRow("expanded, landscape") << QList<int>{20, 30} << true << true;
    QTest::newRow("stopped at the ceiling") << QList<int>{100, 480} << true << false;
    QTest::newRow("later opening refused") << QList<int>{200, 200, 200, 10} << true << false;
}

void TestTreeListing::sameAsTheWindow()
{
    QFETCH(QList<int>, folderSizes);
    QFETCH(bool, expandAll);
    QFETCH(bool, landscape);

    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/Report 10.txt"), 1250);
    dir.makeFileOfSize(QStringLiteral("top/Report 9.pdf"), 40000);
    dir.makeFile(QStringLiteral("top/cover.indd"), "not really a document");
    dir.makeFile(QStringLiteral("top/.dotted"));
    dir.makeFile(QStringLiteral("top/Tool.app/Contents/x"));
    for (int f = 0; f < folderSizes.size(); ++f) {
        dir.makeFolder(QStringLiteral("top/folder%1").arg(f));
        for (int i = 0; i < folderSizes[f]; ++i)
            dir.makeFile(QStringLiteral("top/folder%1/file%2.txt").arg(f).arg(i));
        dir.makeFile(QStringLiteral("top/folder%1/deeper/inner.svg").arg(f));
    }
    const FileItem top = dir.item(QStringLiteral("top"));
    const double width = landscape ? 792 : 612;
    const double height = landscape ? 612 : 792;

    RecordingDialogs dialogs;
    Window1 window;
    window.Event_DropObject({top});
    if (expandAll)
        window._ViewExpandAll_Action();
    RecordingPageSurface fromWindow(width, height);
    window.MakePages(fromWindow);

    const std::unique_ptr<ListingTree> tree = TreeListing::listDropped(top, expandAll, Window1::listingOptions());
    QVERIFY(tree);
    const TreeListing listing(*tree);
    QCOMPARE(listing.title(), QStringLiteral("top"));
    RecordingPageSurface fromTree(width, height);
    const PageComposer::Result result = PageComposer(fromTree, listing).run();
    QVERIFY(result.printed);

    QVERIFY(!fromWindow.ofKind(Op::Icon).isEmpty());
    QCOMPARE(describe(fromTree), describe(fromWindow));
}

void TestTreeListing::unreadableFolder()
{
    // A folder that vanished before it was read is not listed as empty.
    TestDir dir;
    QVERIFY(!TreeListing::listDropped(dir.item(QStringLiteral("missing")), false, {}));
}

QTEST_MAIN(TestTreeListing)
#include "tst_treelisting.moc"
