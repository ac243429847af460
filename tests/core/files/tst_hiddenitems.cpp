// Hidden items: dot-files and the names in a folder's `.hidden` file are left
// out of a listing and of the tree count, unless the listing's options ask
// for them; then they come in the same order as the rest, and the count that
// decides Expand All follows what is shown.
#include "files/listedentries.h"
#include "listing/listingtree.h"
#include "listing/treecount.h"
#include "testdir.h"

#include <QTest>

class TestHiddenItems : public QObject
{
    Q_OBJECT

private slots:
    void listedEntries_data();
    void listedEntries();
    void listingShowsThemInOrder();
    void countAtTheCeiling_data();
    void countAtTheCeiling();
};

void TestHiddenItems::listedEntries_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("listedWithHidden");
    QTest::newRow("plain") << QByteArray("plain") << true << true;
    QTest::newRow("dot-file") << QByteArray(".dot") << false << true;
    QTest::newRow("the list itself") << QByteArray(".hidden") << false << true;
    QTest::newRow("named in .hidden") << QByteArray("secret") << false << true;
}

void TestHiddenItems::listedEntries()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, listed);
    QFETCH(bool, listedWithHidden);
    TestDir dir;
    dir.makeFile(QStringLiteral(".hidden"), "secret\n");
    QCOMPARE(ListedEntries::ofFolder(dir.nativePath("")).isListed(name), listed);
    QCOMPARE(ListedEntries::ofFolder(dir.nativePath(""), true).isListed(name), listedWithHidden);
}

void TestHiddenItems::listingShowsThemInOrder()
{
    TestDir dir;
    for (const QString &name : {QStringLiteral("b"), QStringLiteral(".a"), QStringLiteral("secret"),
                                QStringLiteral("c")})
        dir.makeFile(QStringLiteral("top/") + name);
    dir.makeFile(QStringLiteral("top/.hidden"), "secret\n");
    auto names = [&dir](bool showHidden) {
        ListingTree tree;
        ListingOptions options;
        options.showHidden = showHidden;
        tree.setOptions(options);
        tree.reset(dir.item(QStringLiteral("top")));
        tree.fill(tree.root());
        tree.sortChildren(tree.root());
        QStringList shown;
        tree.forEachRow([&shown](const ListingNode &row) { shown << row.name; });
        return shown;
    };
    QCOMPARE(names(false), (QStringList{"b", "c"}));
    QCOMPARE(names(true), (QStringList{".a", ".hidden", "b", "c", "secret"}));
}

// 500 items are shown, with one more that is hidden: the count that offers
// Expand All is at the ceiling, and one past it once hidden items are shown.
void TestHiddenItems::countAtTheCeiling_data()
{
    QTest::addColumn<QString>("hiddenName");
    QTest::newRow("dot-file") << ".extra";
    QTest::newRow("named in .hidden") << "extra";
}

void TestHiddenItems::countAtTheCeiling()
{
    QFETCH(QString, hiddenName);
    TestDir dir;
    dir.makeFolder(QStringLiteral("top/sub"));
    for (int i = 0; i < 499; ++i)
        dir.makeFile(QStringLiteral("top/sub/f%1").arg(i));
    dir.makeFile(QStringLiteral("top/sub/") + hiddenName);
    if (!hiddenName.startsWith(QLatin1Char('.')))
        dir.makeFile(QStringLiteral("top/sub/.hidden"), hiddenName.toUtf8() + '\n');
    const qint64 ceiling = ListingTree::kRowCeiling;
    auto count = [&](bool showHidden) {
        ListingOptions options;
        options.showHidden = showHidden;
        qint64 n = 0;
        TreeCount(ceiling, options).countFolder(dir.item(QStringLiteral("top")), n);
        return n;
    };
    QCOMPARE(count(false), ceiling);
    // The count stops at the first item past the ceiling.
    QCOMPARE(count(true), ceiling + 1);
}

QTEST_GUILESS_MAIN(TestHiddenItems)
#include "tst_hiddenitems.moc"
