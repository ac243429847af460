// The listing core: which items become rows, their order per folder, opening
// under the row ceiling, and whole trees without it.
#include "listing/itemattributes.h"
#include "listing/listingtree.h"
#include "deepchain.h"
#include "failingfolder.h"
#include "listedtree.h"
#include "openfilelimit.h"
#include "outputtargets.h"
#include "testdir.h"

#include <QTest>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

using ListedTree::listed;
using ListedTree::rowNames;

class TestListingTree : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfAFolder();
    void sortOrders_data();
    void sortOrders();
    void wholeTreePastTheCeiling();
    void walkingAllAsItIsRead();
    void closingDropsDescendants();
    void ownAncestorIsNotEntered();
    void readErrorMakesAnUnreadableFolder_data();
    void readErrorMakesAnUnreadableFolder();
    void deepChainListedWhole();
    void openingRowsPastPathMax();
};

void TestListingTree::rowsOfAFolder()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/file10"));
    dir.makeFile(QStringLiteral("top/file2"));
    dir.makeFile(QStringLiteral("top/Report"));
    dir.makeFile(QStringLiteral("top/.dotted"));
    dir.makeFile(QStringLiteral("top/secret"));
    dir.makeFile(QStringLiteral("top/.hidden"), "secret\n");
    dir.makeFile(QStringLiteral("top/Tool.app/Contents/x"));
    dir.makeFile(QStringLiteral("top/sub/inner"));
    dir.makeLink(QStringLiteral("top/link"), dir.filePath(QStringLiteral("top/sub")));

    ListingTree tree;
    listed(tree, dir.item(QStringLiteral("top")));
    QCOMPARE(rowNames(tree), (QStringList{"file2", "file10", "link", "Report", "sub", "Tool.app"}));
    QCOMPARE(tree.rowCount(), 6);

    QStringList folderRows;
    tree.forEachRow([&](const ListingNode &row) {
        if (row.isFolderRow)
            folderRows << row.name;
    });
    // A package and a link to a folder are plain rows.
    QCOMPARE(folderRows, QStringList{"sub"});
}

void TestListingTree::sortOrders_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("names");

    // a and c are the same size and minute; b is larger and older.
    QTest::newRow("name") << int(ListingTree::ByName) << false << QStringList{"a10.txt", "b2.pdf", "c.txt"};
    QTest::newRow("name descending") << int(ListingTree::ByName) << true << QStringList{"c.txt", "b2.pdf", "a10.txt"};
    QTest::newRow("size, ties by name") << int(ListingTree::BySize) << false
                                        << QStringList{"a10.txt", "c.txt", "b2.pdf"};
    QTest::newRow("size descending") << int(ListingTree::BySize) << true << QStringList{"b2.pdf", "c.txt", "a10.txt"};
    QTest::newRow("date") << int(ListingTree::ByDate) << false << QStringList{"b2.pdf", "a10.txt", "c.txt"};
    QTest::newRow("kind") << int(ListingTree::ByKind) << false << QStringList{"b2.pdf", "a10.txt", "c.txt"};
}

void TestListingTree::sortOrders()
{
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, names);
    TestDir dir;
    dir.makeFileOfSize(QStringLiteral("top/a10.txt"), 100);
    dir.makeFileOfSize(QStringLiteral("top/b2.pdf"), 5000);
    dir.makeFileOfSize(QStringLiteral("top/c.txt"), 100);
    const QDateTime minute(QDate(2024, 3, 5), QTime(9, 7));
    dir.setModified(QStringLiteral("top/a10.txt"), minute.addSecs(5));
    dir.setModified(QStringLiteral("top/c.txt"), minute.addSecs(40));
    dir.setModified(QStringLiteral("top/b2.pdf"), minute.addDays(-1));

    ListingTree tree;
    listed(tree, dir.item(QStringLiteral("top")));
    tree.setSortOrder({column, descending});
    tree.sortAll();
    QCOMPARE(rowNames(tree), names);
}

void TestListingTree::wholeTreePastTheCeiling()
{
    TestDir dir;
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < 250; ++i)
            dir.makeFile(QStringLiteral("top/f%1/n%2").arg(f).arg(i));
    }
    dir.makeFile(QStringLiteral("top/f1/deep/er/still"));

    ListingTree tree;
    listed(tree, dir.item(QStringLiteral("top")));

    // Every folder's rows in Finder order, right under their folder.
    const FinderOrder order;
    // The name of the row before, per folder on the way down.
    QStringList previousInFolder{QString()};
    qint64 visited = 0;
    QStringList misplaced;
    QStringList f1;
    tree.walkAll([&](const ListingNode &row, ListingTree::Step step) {
        if (step == ListingTree::Step::Close) {
            previousInFolder.removeLast();
            return true;
        }
        ++visited;
        const QString &previous = previousInFolder.last();
        if (!previous.isNull() && order.compare(previous, row.name) >= 0)
            misplaced << previous + QLatin1Char(' ') + row.name;
        previousInFolder.last() = row.name;
        if (step == ListingTree::Step::Open)
            previousInFolder << QString();
        if (!row.parent || row.depth != row.parent->depth + 1)
            misplaced << row.name;
        else if (row.parent->name == QLatin1String("f1"))
            f1 << row.name;
        return true;
    });
    QCOMPARE(misplaced, QStringList());
    QCOMPARE(visited, 3 + 750 + 3);
    QCOMPARE(f1.mid(0, 3), (QStringList{"deep", "n0", "n1"}));
    QCOMPARE(f1.last(), QStringLiteral("n249"));
}

// Walking the whole tree while it is read must give the very steps of a
// tree read whole and then walked, while holding no more than the way down.
void TestListingTree::walkingAllAsItIsRead()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/b/x2"));
    dir.makeFile(QStringLiteral("top/b/x10"));
    dir.makeFile(QStringLiteral("top/a/deeper/still/leaf"));
    dir.makeFolder(QStringLiteral("top/a/empty"));
    dir.makeFile(QStringLiteral("top/file"));
    dir.makeFolder(QStringLiteral("top/c.app"));

    auto steps = [](QStringList &into) {
        return [&into](const ListingNode &node, ListingTree::Step step) {
            static const char *const names[] = {"row", "open", "close"};
            into << QStringLiteral("%1 %2 %3").arg(QLatin1String(names[int(step)])).arg(node.depth).arg(node.name);
            return true;
        };
    };
    // Read whole first, as the window's Expand All reads a tree this small.
    QStringList whole;
    ListingTree read;
    listed(read, dir.item(QStringLiteral("top")));
    QVERIFY(read.expandAllWithin(ListingTree::kRowCeiling));
    read.walk(steps(whole));

    QStringList walked;
    qint64 mostHeld = 0;
    ListingTree walking;
    listed(walking, dir.item(QStringLiteral("top")));
    qint64 lastProgress = 0;
    walking.setProgressHandler([&lastProgress](qint64 rows) { lastProgress = rows; });
    walking.walkAll([&](const ListingNode &node, ListingTree::Step step) {
        mostHeld = std::max(mostHeld, walking.rowCount());
        return steps(walked)(node, step);
    });
    QCOMPARE(walked, whole);
    QCOMPARE(walked.first(), QStringLiteral("open 1 a"));
    QVERIFY(walked.contains(QStringLiteral("row 1 c.app")));
    QVERIFY(walked.contains(QStringLiteral("close 2 empty")));
    QCOMPARE(lastProgress, read.rowCount());
    QVERIFY2(mostHeld < read.rowCount(), qPrintable(QString::number(mostHeld)));
    QCOMPARE(walking.rowCount(), qint64(walking.root()->children.size()));
}

void TestListingTree::closingDropsDescendants()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/b/c"));
    ListingTree tree;
    listed(tree, dir.item(QStringLiteral("top")));
    QVERIFY(tree.expandAllWithin(ListingTree::kRowCeiling));
    QCOMPARE(tree.rowCount(), 3);
    tree.removeChildren(tree.root()->children[0].get());
    QCOMPARE(tree.rowCount(), 1);
    QCOMPARE(rowNames(tree), QStringList{"a"});
}

// A folder mounted inside itself is one of its own ancestors: a whole tree
// lists it as a row and does not go into it, where the walk would never end.
void TestListingTree::ownAncestorIsNotEntered()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/file"));
    dir.makeFolder(QStringLiteral("top/a/loop"));
    const BindMount mount(dir.filePath(QStringLiteral("top")), dir.filePath(QStringLiteral("top/a/loop")));
    if (!mount.whyNot().isEmpty())
        QSKIP(qPrintable(mount.whyNot()));

    ListingTree tree;
    listed(tree, dir.item(QStringLiteral("top")));
    QStringList walked;
    tree.walkAll([&walked](const ListingNode &node, ListingTree::Step step) {
        static const char *const names[] = {"row", "open", "close"};
        walked << QStringLiteral("%1 %2").arg(QLatin1String(names[int(step)]), node.name);
        // Ends a walk that went round the loop.
        return node.depth < 8;
    });
    QCOMPARE(walked, (QStringList{"open a", "row file", "row loop", "close a"}));
}

void TestListingTree::readErrorMakesAnUnreadableFolder_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("opened as the window does") << QStringLiteral("open");
    QTest::newRow("expand all as the window does") << QStringLiteral("expandAllWithin");
    QTest::newRow("whole tree walked") << QStringLiteral("walkAll");
}

// A folder whose reading fails part-way is a folder that cannot be read: none
// of the names read before the error are taken for its rows.
void TestListingTree::readErrorMakesAnUnreadableFolder()
{
    QFETCH(QString, how);
    TestDir dir;
    dir.makeFile(QStringLiteral("top/a/x"));
    for (int i = 0; i < 10; ++i)
        dir.makeFile(QStringLiteral("top/bad/f%1").arg(i));
    dir.makeFile(QStringLiteral("top/bad/sub/deeper"));
    dir.makeFile(QStringLiteral("top/c/y"));
    const FailingFolder failing(dir.nativePath("top/bad"), 6);

    ListingTree tree;
    QStringList told;
    tree.setUnreadableHandler([&told](const ListingNode &node, int error) {
        told << node.name + QLatin1Char(' ') + QString::number(error);
    });
    listed(tree, dir.item(QStringLiteral("top")));
    // The folder rows as each is opened: name, open, unreadable.
    QStringList folders;
    auto noteFolder = [&folders](const ListingNode &node) {
        folders << QStringLiteral("%1 %2 %3").arg(node.name).arg(int(node.open)).arg(int(node.unreadable));
    };
    QStringList walked;
    if (how == QLatin1String("walkAll")) {
        // The rows are let go as the walk goes on: each is looked at as it comes.
        tree.walkAll([&](const ListingNode &node, ListingTree::Step step) {
            if (step != ListingTree::Step::Close)
                walked << QString((node.depth - 1) * 2, QLatin1Char(' ')) + node.name;
            if (step == ListingTree::Step::Open)
                noteFolder(node);
            return true;
        });
    } else {
        if (how == QLatin1String("open")) {
            for (const auto &row : tree.root()->children)
                QVERIFY(tree.openWithin(row.get(), ListingTree::kRowCeiling));
        } else {
            QVERIFY(tree.expandAllWithin(ListingTree::kRowCeiling));
        }
        walked = rowNames(tree);
        for (const auto &row : tree.root()->children)
            noteFolder(*row);
    }
    QCOMPARE(told, QStringList{QStringLiteral("bad %1").arg(EIO)});
    QCOMPARE(failing.failures, 1);
    QCOMPARE(walked, (QStringList{"a", "  x", "bad", "c", "  y"}));
    QCOMPARE(folders, (QStringList{"a 1 0", "bad 1 1", "c 1 0"}));
}

// The whole tree goes deeper than any path the system takes, and its folders
// are read through descriptors without one held per level.
void TestListingTree::deepChainListedWhole()
{
    TestDir dir;
    DeepChain chain(QFile::encodeName(dir.path()), "d", 3000);
    QVERIFY(chain.isValid());
    QVERIFY(chain.makeFile("doc", "%PDF-1.4\n"));
    const OpenFileLimit limit(256);

    ListingTree tree;
    QStringList told;
    tree.setUnreadableHandler([&told](const ListingNode &node, int error) {
        told << node.item.fullPath().right(20) + QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(error));
    });
    listed(tree, FileItem(chain.top()));
    qint64 rows = 0;
    QString last;
    tree.walkAll([&](const ListingNode &row, ListingTree::Step step) {
        if (step == ListingTree::Step::Close)
            return true;
        ++rows;
        last = QStringLiteral("%1 %2 %3").arg(row.depth).arg(row.name, row.kindText);
        return true;
    });
    QCOMPARE(told, QStringList());
    QCOMPARE(rows, 3000);
    QCOMPARE(last, QStringLiteral("3000 doc PDF document"));
}

// The window lists at most 500 rows, but 20 levels of long names already
// make paths longer than the system takes; each folder row still opens.
void TestListingTree::openingRowsPastPathMax()
{
    TestDir dir;
    DeepChain chain(QFile::encodeName(dir.path()), QByteArray(255, 'n'), 20);
    QVERIFY(chain.isValid());
    QVERIFY(chain.bottom().size() > PATH_MAX);
    QVERIFY(chain.makeFile("doc", "%PDF-1.4\n"));
    QVERIFY(chain.makeFile("hidden doc", "%PDF-1.4\n"));
    QVERIFY(chain.makeFile(".hidden", "hidden doc\n"));
    QVERIFY(chain.makeFifo("pipe"));
    QVERIFY(dir.makeNotAFile(QStringLiteral("short pipe"), TestDir::NotAFile::Fifo));

    ListingTree tree;
    listed(tree, FileItem(chain.top()).parent());
    ListingNode *row = tree.root()->children.front().get();
    while (row->isFolderRow) {
        QVERIFY(tree.openWithin(row, ListingTree::kRowCeiling));
        QVERIFY2(!row->unreadable && !row->children.empty(), qPrintable(QString::number(row->depth)));
        row = row->children.front().get();
    }
    // The short pipe, 20 folders, the document and the long pipe.
    QCOMPARE(tree.rowCount(), 23);
    const ListingNode &bottom = *row->parent;
    QCOMPARE(bottom.children.size(), size_t(2));
    QCOMPARE(bottom.children[0]->name, QStringLiteral("doc"));
    QCOMPARE(bottom.children[0]->sizeText, QStringLiteral("0 KB"));
    QCOMPARE(bottom.children[0]->kindText, QStringLiteral("PDF document"));
    QCOMPARE(bottom.children[1]->name, QStringLiteral("pipe"));
    const QString pipeKind = ItemAttributes::kindText(dir.item(QStringLiteral("short pipe")), tree.options());
    QVERIFY(!pipeKind.isEmpty());
    QCOMPARE(bottom.children[1]->kindText, pipeKind);
}

QTEST_MAIN(TestListingTree)
#include "tst_listingtree.moc"
