// Symbolic links are listed as themselves: a plain row, never opened, whose
// Kind names the last part of the path the link holds, in either language,
// whether anything is there or not.
#include "files/linktarget.h"
#include "listing/itemattributes.h"
#include "listing/listingtree.h"
#include "text/localized.h"
#include "text/texts.h"
#include "testdir.h"

#include <QTest>

class TestLinkTarget : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls cleanup after each test function and each data row, so the language that kind()
    // sets does not carry into the next row or test.
    void cleanup() { Texts::setInterfaceLanguage({}); }
    void kind_data();
    void kind();
    void notALink();
    void linkToAFolderIsAPlainRow();
};

void TestLinkTarget::kind_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::newRow("file") << "file.txt" << "file.txt" << "en";
    // Only the last part is named, with the trailing slash dropped: "../folder/" gives "folder",
    // while "/" stays "/".
    QTest::newRow("folder with a slash") << "../folder/" << "folder" << "en";
    QTest::newRow("dangling") << "/no/such/place" << "place" << "en";
    QTest::newRow("root") << "/" << "/" << "en";
    QTest::newRow("dangling, Japanese") << "gone/away" << "away" << "ja";
}

void TestLinkTarget::kind()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(QString, language);
    TestDir dir;
    dir.makeFile(QStringLiteral("file.txt"), "text");
    dir.makeFolder(QStringLiteral("folder"));
    dir.makeFolder(QStringLiteral("sub"));
    // The targets are read from sub, where "file.txt" and "gone/away" are missing, so several rows
    // are dangling and the Kind must not depend on the target existing.
    dir.makeLink(QStringLiteral("sub/link"), target);
    const FileItem link = dir.item(QStringLiteral("sub/link"));
    // The stored target comes back as its bytes unchanged, trailing slash included.
    QCOMPARE(LinkTarget::of(link), std::optional<QByteArray>(target.toUtf8()));
    Texts::setInterfaceLanguage(language);
    const QString kind = ItemAttributes::kindText(link, ListingOptions());
    QCOMPARE(kind, Localized::kSymbolicLinkTo(language).arg(name));
    // Fails if the localized text drops its argument or is just the bare name.
    QVERIFY2(kind.contains(name) && kind != name, qPrintable(kind));
}

void TestLinkTarget::notALink()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("file"));
    // Neither an ordinary file nor a missing path has a target.
    QVERIFY(!LinkTarget::of(dir.item(QStringLiteral("file"))));
    QVERIFY(!LinkTarget::of(dir.item(QStringLiteral("missing"))));
    QVERIFY(!ItemAttributes::kindText(dir.item(QStringLiteral("file")), ListingOptions()).contains(QLatin1String("link")));
}

void TestLinkTarget::linkToAFolderIsAPlainRow()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/folder/inside"));
    // The target "folder" is relative to top, so the link points at top/folder.
    dir.makeLink(QStringLiteral("top/to-folder"), QStringLiteral("folder"));
    ListingTree tree;
    tree.reset(dir.item(QStringLiteral("top")));
    QVERIFY(tree.fill(tree.root()));
    tree.sortChildren(tree.root());
    QCOMPARE(tree.rowCount(), qint64(2));
    // After sorting, "folder" is row 0 and the link is row 1.
    const ListingNode &link = *tree.root()->children[1];
    QCOMPARE(link.name, QStringLiteral("to-folder"));
    QVERIFY(!link.isFolder);
    QVERIFY(!link.isFolderRow);
    // The Kind names the target's last part, which is "folder", and the row is still not a folder.
    QCOMPARE(link.kindText, QStringLiteral("Symbolic link to folder"));
    QVERIFY(tree.expandAllWithin(ListingTree::kRowCeiling));
    // Expand All opens only the real folder; the link is not opened, so "inside" is added once,
    // making 3 rows.
    QCOMPARE(tree.rowCount(), qint64(3)); // the folder's item, once
}

QTEST_GUILESS_MAIN(TestLinkTarget)
#include "tst_linktarget.moc"
