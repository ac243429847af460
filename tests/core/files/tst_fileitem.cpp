// File items: what the listing asks of the file system about one item, and
// the file items that a drop carries.
#include "files/dropitems.h"
#include "files/fileitem.h"
#include "files/hiddenlist.h"

#include "deepchain.h"
#include "failingfolder.h"
#include "opencounter.h"
#include "testdir.h"
#include "unprivileged.h"

#include <QMimeDatabase>

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Qt Test fixture: each private slot is one test, and a slot ending in _data fills the rows that
// the slot of the same name without the suffix is run once for.
class TestFileItem : public QObject
{
    Q_OBJECT

private slots:
    void basicAttributes();
    void pathForms();
    void visibility_data();
    void visibility();
    void packages_data();
    void packages();
    void linkToAFolderIsNotAFolder();
    void danglingAndChainedLinks();
    void itemCountIncludesInvisibleItems();
    void itemCountUpToStopsPastTheLimit_data();
    void itemCountUpToStopsPastTheLimit();
    void nameThatIsNotUtf8RoundTrips();
    void dropUrlsGiveTheirItems_data();
    void dropUrlsGiveTheirItems();
    void dropSkipsWhatIsNotALocalFile();
    void vanishedItem();
    void kindOfANameWithItsOwnRuleStaysItsOwn_data();
    void kindOfANameWithItsOwnRuleStaysItsOwn();
    void hiddenListIsReadOnlyFromARegularFile_data();
    void hiddenListIsReadOnlyFromARegularFile();
    void unreadableFileIsNotCalledEmpty();
    void itemsPastPathMax();
    void countTellsAReadError();
};

void TestFileItem::basicAttributes()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    // The size and a fixed modification time are set explicitly, so the checks below do not depend
    // on when or how the file was written.
    dir.makeFileOfSize(QStringLiteral("report 1.txt"), 1234);
    dir.makeFolder(QStringLiteral("folder"));
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 59));
    dir.setModified(QStringLiteral("report 1.txt"), when);

    const FileItem file = dir.item(QStringLiteral("report 1.txt"));
    QVERIFY(file.exists());
    QCOMPARE(file.name(), QStringLiteral("report 1.txt"));
    QCOMPARE(file.displayName(), QStringLiteral("report 1.txt"));
    QCOMPARE(file.fullPath(), dir.filePath(QStringLiteral("report 1.txt")));
    QCOMPARE(file.length(), std::uint64_t(1234));
    QCOMPARE(file.modificationDate(), when);
    QVERIFY(!file.isFolder());
    QVERIFY(!file.isLink());
    QVERIFY(file.isVisible());
    // The item reached through the parent's child() must compare equal to the one made from the
    // path, so equality cannot depend on which route built the item.
    QCOMPARE(file.parent(), dir.item());
    QCOMPARE(dir.item().child("report 1.txt"), file);
    // A plain file is not a folder, so its item list is empty rather than an error; both the
    // emptiness and the size are checked.
    QVERIFY(file.items().isEmpty());
    QCOMPARE(file.items().size(), 0);

    const FileItem folder = dir.item(QStringLiteral("folder"));
    QVERIFY(folder.isFolder());
    QVERIFY(!folder.isPackage());
    // A folder reports a length of its own, which sorting by size uses.
    QCOMPARE(folder.length(), std::uint64_t(QFileInfo(folder.fullPath()).size()));
}

void TestFileItem::pathForms()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFolder(QStringLiteral("folder"));
    const QByteArray path = dir.nativePath("folder");
    // Trailing slashes are dropped: a doubled slash gives an item equal to the bare path, and the
    // name ignores a single trailing one.
    QCOMPARE(FileItem(path + "//"), FileItem(path));
    QCOMPARE(FileItem(path + '/').name(), QStringLiteral("folder"));

    // The root keeps "/" as its path, has a null parent, and joins children without doubling the
    // slash ("/tmp", not "//tmp").
    const FileItem root("/");
    QVERIFY(root.exists());
    QVERIFY(root.isFolder());
    QCOMPARE(root.fullPath(), QStringLiteral("/"));
    QVERIFY(root.parent().isNull());
    QCOMPARE(root.child("tmp"), FileItem("/tmp"));
    QCOMPARE(FileItem("/tmp").parent(), root);

    // A default-built item is null; it neither exists nor counts as visible.
    QVERIFY(FileItem().isNull());
    QVERIFY(!FileItem().exists());
    QVERIFY(!FileItem().isVisible());
}

// Rows give the item's path inside the test folder, whether it is a folder, the contents of the
// top folder's .hidden, and the expected visibility. Read together they fix the rules: a leading
// dot always hides; list lines match whole names, case-sensitively; a final newline is optional
// and a CR before it is dropped, but a trailing space is kept; only the list in the item's own
// folder counts.
void TestFileItem::visibility_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QByteArray>("hiddenList"); // the top folder's .hidden; null: no such file
    QTest::addColumn<bool>("visible");

    QTest::newRow("plain file") << "plain.txt" << false << QByteArray() << true;
    QTest::newRow("plain folder") << "plain" << true << QByteArray() << true;
    QTest::newRow("dot file") << ".profile" << false << QByteArray() << false;
    QTest::newRow("dot folder") << ".cache" << true << QByteArray() << false;
    QTest::newRow("dot file even if listed") << ".x" << false << QByteArray(".x\n") << false;
    QTest::newRow("the list itself") << ".hidden" << false << QByteArray("a\n") << false;
    QTest::newRow("listed file") << "listed.txt" << false << QByteArray("other\nlisted.txt\n") << false;
    QTest::newRow("listed folder") << "listed folder" << true << QByteArray("listed folder\n") << false;
    QTest::newRow("last line without newline") << "last" << false << QByteArray("a\nlast") << false;
    QTest::newRow("CRLF lines") << "crlf.txt" << false << QByteArray("a\r\ncrlf.txt\r\n") << false;
    QTest::newRow("listed Japanese name") << "日本語.txt" << false << QByteArray("日本語.txt\n") << false;
    QTest::newRow("not listed") << "free.txt" << false << QByteArray("listed.txt\n") << true;
    QTest::newRow("longer name listed") << "pre" << false << QByteArray("prefix\n") << true;
    QTest::newRow("shorter name listed") << "prefix" << false << QByteArray("pre\n") << true;
    QTest::newRow("listed with a trailing space") << "spaced" << false << QByteArray("spaced \n") << true;
    QTest::newRow("letter case counts") << "Case.txt" << false << QByteArray("case.txt\n") << true;
    // An empty but non-null list makes an empty .hidden file, unlike the null QByteArray of other
    // rows, which means no list at all.
    QTest::newRow("empty list") << "any" << false << QByteArray("") << true;
    // The top folder's list names listed.txt, yet the item lives in sub, whose own folder has no
    // list, so it stays visible.
    QTest::newRow("list of another folder") << "sub/listed.txt" << false << QByteArray("listed.txt\n") << true;
}

void TestFileItem::visibility()
{
    QFETCH(QString, path);
    QFETCH(bool, folder);
    QFETCH(QByteArray, hiddenList);
    QFETCH(bool, visible);

    TestDir dir;
    QVERIFY(dir.isValid());
    // QByteArray() is null while QByteArray("") is not, so only the empty-list row creates an
    // empty file here.
    if (!hiddenList.isNull())
        dir.makeFile(QStringLiteral(".hidden"), hiddenList);
    // For the ".hidden" row the item is the list file itself, already written above, so it must
    // not be overwritten with "x".
    if (folder)
        dir.makeFolder(path);
    else if (path != QLatin1String(".hidden"))
        dir.makeFile(path, "x");

    const FileItem item = dir.item(path);
    QVERIFY(item.exists());
    QCOMPARE(item.isVisible(), visible);
}

// Rows show that a package is a real folder whose last extension is one of app, bundle, framework
// or plugin in any letter case, with some name before the dot; a file or a link with such a name
// is not one.
void TestFileItem::packages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // folder, file or link (to a folder)
    QTest::addColumn<bool>("package");

    QTest::newRow("application") << "Tool.app" << "folder" << true;
    QTest::newRow("capitals") << "Tool.APP" << "folder" << true;
    QTest::newRow("bundle") << "Plug.bundle" << "folder" << true;
    QTest::newRow("framework") << "Kit.framework" << "folder" << true;
    QTest::newRow("plugin") << "Ext.plugin" << "folder" << true;
    QTest::newRow("with dots in the name") << "My.Tool 2.0.app" << "folder" << true;
    QTest::newRow("file named like a bundle") << "Tool.app" << "file" << false;
    QTest::newRow("link to a bundle") << "Link.app" << "link" << false;
    QTest::newRow("extension only") << ".app" << "folder" << false;
    QTest::newRow("longer extension") << "Tool.apps" << "folder" << false;
    QTest::newRow("no dot") << "Toolapp" << "folder" << false;
    QTest::newRow("bundle extension in the middle") << "Tool.app.old" << "folder" << false;
    QTest::newRow("plain folder") << "Documents" << "folder" << false;
}

void TestFileItem::packages()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, package);

    TestDir dir;
    QVERIFY(dir.isValid());
    if (kind == QLatin1String("folder")) {
        dir.makeFolder(name);
        // A file inside gives the folder one item, so the check at the end can tell that a package
        // still lists its contents.
        dir.makeFile(name + QStringLiteral("/inside"), "x");
    } else if (kind == QLatin1String("file")) {
        dir.makeFile(name, "x");
    } else {
        // The link points at a folder that is itself a package, so a "false" result shows that the
        // link is judged on its own, not by its target.
        dir.makeFolder(QStringLiteral("Real.app"));
        dir.makeLink(name, dir.filePath(QStringLiteral("Real.app")));
    }

    const FileItem item = dir.item(name);
    QVERIFY(item.exists());
    QCOMPARE(item.isPackage(), package);
    // Only a real folder answers isFolder; the link row must answer false even though its target
    // is a folder.
    QCOMPARE(item.isFolder(), kind == QLatin1String("folder"));
    // Whether a package or not, a folder still has its items.
    if (kind == QLatin1String("folder"))
        QCOMPARE(item.items().size(), 1);
}

// A link to a folder reports as a link and not as a folder; only resolved() turns it into the
// folder it names.
void TestFileItem::linkToAFolderIsNotAFolder()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFolder(QStringLiteral("target"));
    dir.makeFile(QStringLiteral("target/inside.txt"), "x");
    dir.makeLink(QStringLiteral("shortcut"), dir.filePath(QStringLiteral("target")));

    const FileItem link = dir.item(QStringLiteral("shortcut"));
    QVERIFY(link.exists());
    QVERIFY(link.isLink());
    QVERIFY(!link.isFolder());
    QVERIFY(!link.isPackage());
    QVERIFY(link.isVisible());
    QCOMPARE(link.name(), QStringLiteral("shortcut"));

    const FileItem target = link.resolved();
    // canonicalFilePath also resolves any links in the test folder's own path, so resolved() must
    // give a fully resolved path, not just the link's text.
    QCOMPARE(target.fullPath(), QFileInfo(dir.filePath(QStringLiteral("target"))).canonicalFilePath());
    QVERIFY(target.isFolder());
    QVERIFY(!target.isLink());
    QCOMPARE(target.items().size(), 1);
    // resolved() on something that is not a link returns an equal item.
    QCOMPARE(dir.item(QStringLiteral("target")).resolved(), dir.item(QStringLiteral("target")));
}

void TestFileItem::danglingAndChainedLinks()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeLink(QStringLiteral("dangling"), dir.filePath(QStringLiteral("nowhere")));
    dir.makeFile(QStringLiteral("file.txt"), "12345");
    dir.makeLink(QStringLiteral("first"), dir.filePath(QStringLiteral("file.txt")));
    dir.makeLink(QStringLiteral("second"), dir.filePath(QStringLiteral("first")));

    const FileItem dangling = dir.item(QStringLiteral("dangling"));
    // statTarget() of a dangling link is empty, and resolved() falls back to the link itself
    // instead of to a missing item.
    QVERIFY(dangling.exists()); // the link is there, though its target is not
    QVERIFY(dangling.isLink());
    QVERIFY(!dangling.statTarget());
    QCOMPARE(dangling.resolved(), dangling);

    const FileItem second = dir.item(QStringLiteral("second"));
    QVERIFY(second.isLink());
    // "second" points at "first", which points at file.txt, so both resolved() and statTarget()
    // must follow two hops; the length 5 is that of "12345".
    QCOMPARE(second.resolved().fullPath(),
             QFileInfo(dir.filePath(QStringLiteral("file.txt"))).canonicalFilePath());
    QCOMPARE(second.resolved().length(), std::uint64_t(5));
    QCOMPARE(second.statTarget()->length, std::uint64_t(5));
}

// The count takes every direct entry, whatever its visibility: a, .b, .hidden, c and the dangling
// link d make 5, while c/deeper sits one level down and is not counted.
void TestFileItem::itemCountIncludesInvisibleItems()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFile(QStringLiteral("a"));
    dir.makeFile(QStringLiteral(".b"));
    dir.makeFile(QStringLiteral(".hidden"), "a\n");
    dir.makeFolder(QStringLiteral("c"));
    dir.makeFile(QStringLiteral("c/deeper"));
    // The relative target names nothing, so d is a dangling link that must still be counted.
    dir.makeLink(QStringLiteral("d"), QStringLiteral("nowhere"));
    QCOMPARE(dir.item().itemCountUpTo(500), 5);
    QCOMPARE(dir.item().items().size(), 5);

    dir.makeFolder(QStringLiteral("empty"));
    QCOMPARE(dir.item(QStringLiteral("empty")).itemCountUpTo(500), 0);
    QVERIFY(dir.item(QStringLiteral("empty")).items().isEmpty());
}

// itemCountUpTo stops as soon as it has seen limit + 1 entries, so a count above the limit only
// means "more than limit": 600 entries with limit 500 give 501, and 3 entries with limit 0 give 1.
// At or under the limit the count is exact.
void TestFileItem::itemCountUpToStopsPastTheLimit_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("under the limit") << 10 << qint64(500) << qint64(10);
    QTest::newRow("at the limit") << 10 << qint64(10) << qint64(10);
    QTest::newRow("one over") << 11 << qint64(10) << qint64(11);
    QTest::newRow("far over stops at limit + 1") << 600 << qint64(500) << qint64(501);
    QTest::newRow("exactly 500") << 500 << qint64(500) << qint64(500);
    QTest::newRow("501") << 501 << qint64(500) << qint64(501);
    QTest::newRow("empty folder") << 0 << qint64(500) << qint64(0);
    QTest::newRow("limit 0") << 3 << qint64(0) << qint64(1);
}

void TestFileItem::itemCountUpToStopsPastTheLimit()
{
    QFETCH(int, entries);
    QFETCH(qint64, limit);
    QFETCH(qint64, expected);

    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFolder(QStringLiteral("f"));
    // Files 0, 3, 6, … get a leading dot, so the expected counts prove that invisible entries are
    // counted too; items() is not bounded and must list all of them.
    for (int i = 0; i < entries; ++i)
        dir.makeFile(QStringLiteral("f/%1%2").arg(i % 3 == 0 ? "." : "").arg(i));
    const FileItem folder = dir.item(QStringLiteral("f"));
    QCOMPARE(folder.itemCountUpTo(limit), expected);
    QCOMPARE(folder.items().size(), qsizetype(entries));
}

void TestFileItem::nameThatIsNotUtf8RoundTrips()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    // The name's bytes are not valid UTF-8, so only the raw bytes, not a QString, name this file
    // exactly.
    const QByteArray rawName("caf\xe9 \xff.txt");
    const QByteArray full = dir.makeNativeFile(rawName, "abc");

    const FileItem item(full);
    QVERIFY(item.exists());
    QCOMPARE(item.nativeName(), rawName);
    QCOMPARE(item.length(), std::uint64_t(3));
    QVERIFY(item.isVisible());
    // Only the ASCII start and end of the display name are checked; the bytes in between have no
    // required rendering.
    QVERIFY(!item.name().isEmpty());
    QVERIFY(item.name().startsWith(QLatin1String("caf")));
    QVERIFY(item.name().endsWith(QLatin1String(".txt")));

    // The folder walk hands out the same bytes.
    const QList<FileItem> entries = dir.item().items();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().nativePath(), full);
    QVERIFY(entries.first().exists());

    // A drop names it with percent escapes of the raw bytes.
    const QByteArray encoded = "file://" + full.toPercentEncoding("/");
    // toPercentEncoding leaves '/' alone and escapes the other non-unreserved bytes, so the 0xFF
    // byte must appear as %FF; fileItemOf must decode the escapes back to raw bytes, not to text.
    QVERIFY(encoded.contains("%FF"));
    const QUrl url = QUrl::fromEncoded(encoded);
    QVERIFY(url.isValid());
    const FileItem dropped = DropItems::fileItemOf(url);
    QCOMPARE(dropped.nativePath(), full);
    QVERIFY(dropped.exists());
    QCOMPARE(dropped.length(), std::uint64_t(3));

    QMimeData data;
    data.setUrls({url});
    QVERIFY(DropItems::hasFileItems(&data));
    const QList<FileItem> items = DropItems::fileItems(&data);
    QCOMPARE(items.size(), 1);
    // The item from the drop must equal the one built from the raw path.
    QCOMPARE(items.first(), item);

    // The .hidden file lists names by their bytes too.
    dir.makeNativeFile(".hidden", rawName + '\n');
    // The same item, built before the list existed, now answers hidden, so visibility is read from
    // the file system each time it is asked.
    QVERIFY(!item.isVisible());

    // QTemporaryDir cannot name this file to remove it.
    QCOMPARE(::unlink(full.constData()), 0);

    // A byte order mark that begins a name is part of it: the two names
    // below must not show alike.
    const FileItem plain(dir.makeNativeFile("x", ""));
    const FileItem marked(dir.makeNativeFile("\xEF\xBB\xBFx", ""));
    QCOMPARE(plain.name(), QStringLiteral("x"));
    QCOMPARE(marked.name(), QStringLiteral("\uFEFFx"));
    // Encoding the display name back gives the native bytes, so the leading mark survives the
    // decode into name() instead of being dropped.
    QCOMPARE(QFile::encodeName(marked.name()), marked.nativeName());
}

// Names hold characters that a URL must escape, or text that already looks like escapes; "%41%FF"
// passes only if it is escaped once into the URL and decoded once out of it.
void TestFileItem::dropUrlsGiveTheirItems_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "plain.txt";
    QTest::newRow("space") << "with space";
    QTest::newRow("percent sign") << "100% done";
    QTest::newRow("hash and question mark") << "a#b?c";
    QTest::newRow("Japanese") << "日本語のフォルダ";
    QTest::newRow("newline and tab") << "line\nbreak\ttab";
    QTest::newRow("escape-like text") << "%41%FF";
}

void TestFileItem::dropUrlsGiveTheirItems()
{
    QFETCH(QString, name);
    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFolder(name);
    const FileItem expected = dir.item(name);
    QVERIFY(expected.isFolder());

    // All three URL forms (plain, with a trailing slash, and reparsed from its encoded bytes) must
    // give the same folder item.
    const QUrl url = QUrl::fromLocalFile(expected.fullPath());
    QCOMPARE(DropItems::fileItemOf(url), expected);
    // Some file managers send folders with a trailing slash.
    QCOMPARE(DropItems::fileItemOf(QUrl::fromLocalFile(expected.fullPath() + QLatin1Char('/'))), expected);
    // ...and some send the URL as text that Qt parses.
    QCOMPARE(DropItems::fileItemOf(QUrl::fromEncoded(url.toEncoded())), expected);
}

// Only local file URLs count. hasFileItems is true when at least one is present, fileItems keeps
// those in the order given, plain text that happens to be a path is not a file item, and a null
// QMimeData gives nothing.
void TestFileItem::dropSkipsWhatIsNotALocalFile()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFolder(QStringLiteral("first"));
    dir.makeFolder(QStringLiteral("second"));

    QMimeData web;
    // A non-file URL yields no item, and fileItemOf on it gives a null item.
    web.setUrls({QUrl(QStringLiteral("https://example.com/first"))});
    QVERIFY(!DropItems::hasFileItems(&web));
    QVERIFY(DropItems::fileItems(&web).isEmpty());
    QVERIFY(DropItems::fileItemOf(QUrl(QStringLiteral("https://example.com/first"))).isNull());

    QMimeData mixed;
    mixed.setUrls({QUrl(QStringLiteral("https://example.com/x")),
                   QUrl::fromLocalFile(dir.filePath(QStringLiteral("first"))),
                   QUrl::fromLocalFile(dir.filePath(QStringLiteral("second")))});
    QVERIFY(DropItems::hasFileItems(&mixed));
    const QList<FileItem> items = DropItems::fileItems(&mixed);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0), dir.item(QStringLiteral("first")));
    QCOMPARE(items.at(1), dir.item(QStringLiteral("second")));

    QMimeData text;
    text.setText(dir.filePath(QStringLiteral("first")));
    QVERIFY(!DropItems::hasFileItems(&text));
    QVERIFY(DropItems::fileItems(nullptr).isEmpty());
    QVERIFY(!DropItems::hasFileItems(nullptr));
}

// Both items are built while their files exist and asked again after removal; every answer must
// reflect the removal, while name() still comes from the path alone.
void TestFileItem::vanishedItem()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFileOfSize(QStringLiteral("gone.txt"), 100);
    dir.makeFolder(QStringLiteral("gone"));
    dir.makeFile(QStringLiteral("gone/inside"));
    const FileItem file = dir.item(QStringLiteral("gone.txt"));
    const FileItem folder = dir.item(QStringLiteral("gone"));
    QVERIFY(file.exists());
    QCOMPARE(folder.items().size(), 1);

    QVERIFY(QFile::remove(file.fullPath()));
    QVERIFY(QDir(folder.fullPath()).removeRecursively());

    // Nothing is remembered from before.
    QVERIFY(!file.exists());
    QCOMPARE(file.length(), std::uint64_t(0));
    QVERIFY(!file.modificationDate().isValid());
    QVERIFY(!folder.exists());
    QVERIFY(!folder.isFolder());
    QVERIFY(!folder.isPackage());
    QCOMPARE(folder.items().size(), 0);
    QVERIFY(folder.items().isEmpty());
    QCOMPARE(folder.resolved(), folder);
    QCOMPARE(folder.name(), QStringLiteral("gone"));
}

// Each row pairs a name whose type is fixed by its whole name, by a two-part extension or by
// letter case with two ordinary names of the same last extension, such as "archive.tar.gz" against
// "single.gz" and "another.gz".
void TestFileItem::kindOfANameWithItsOwnRuleStaysItsOwn_data()
{
    QTest::addColumn<QString>("ruled");
    QTest::addColumn<QString>("ordinary");
    QTest::addColumn<QString>("another");

    QTest::newRow("whole name") << "CMakeLists.txt" << "notes.txt" << "more notes.txt";
    QTest::newRow("whole name, xml") << "pom.xml" << "data.xml" << "other data.xml";
    QTest::newRow("two-part extension") << "archive.tar.gz" << "single.gz" << "another.gz";
    QTest::newRow("letter case of the extension") << "prog.C" << "prog.c" << "other.c";
}

void TestFileItem::kindOfANameWithItsOwnRuleStaysItsOwn()
{
    // Kinds are looked up once per type; a name whose type is not that of
    // its extension must neither borrow nor lend the extension's kind.
    QFETCH(QString, ruled);
    QFETCH(QString, ordinary);
    QFETCH(QString, another);

    TestDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : {ruled, ordinary, another})
        dir.makeFile(name, "some text\n");

    const QString ordinaryKind = dir.item(ordinary).systemKind();
    const QString ruledKind = dir.item(ruled).systemKind();
    const QString anotherKind = dir.item(another).systemKind();
    QVERIFY(!ordinaryKind.isEmpty());
    QVERIFY(!ruledKind.isEmpty());
    // The ruled name must get a kind of its own, the two ordinary names must share one, and asking
    // again for the ruled name must give the same answer.
    QVERIFY2(ruledKind != ordinaryKind, qPrintable(ruledKind));
    QCOMPARE(anotherKind, ordinaryKind);
    QCOMPARE(dir.item(ruled).systemKind(), ruledKind);
}

// Rows say what .hidden is and whether its names should be honoured: only a regular file, reached
// directly or through a link, is read.
void TestFileItem::hiddenListIsReadOnlyFromARegularFile_data()
{
    QTest::addColumn<QString>("hidden"); // what .hidden is
    QTest::addColumn<bool>("honoured");

    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a link to a file") << "link to file" << true;
    QTest::newRow("a FIFO") << "fifo" << false;
    QTest::newRow("a link to a FIFO") << "link to fifo" << false;
    QTest::newRow("a link to a device") << "link to device" << false;
}

void TestFileItem::hiddenListIsReadOnlyFromARegularFile()
{
    QFETCH(QString, hidden);
    QFETCH(bool, honoured);
    TestDir dir;
    // Creating top/secret also gives top, the folder whose list is tested; "list" and "pipe" sit
    // outside it as link targets.
    dir.makeFile(QStringLiteral("top/secret"));
    dir.makeFile(QStringLiteral("list"), "secret\n");
    QVERIFY(dir.makeNotAFile(QStringLiteral("pipe"), TestDir::NotAFile::Fifo));
    // The list's path is what the open count watches.
    const QString list = dir.filePath(QStringLiteral("top/.hidden"));
    if (hidden == QLatin1String("file"))
        dir.makeFile(QStringLiteral("top/.hidden"), "secret\n");
    else if (hidden == QLatin1String("link to file"))
        dir.makeLink(QStringLiteral("top/.hidden"), dir.filePath(QStringLiteral("list")));
    else if (hidden == QLatin1String("fifo"))
        QVERIFY(dir.makeNotAFile(QStringLiteral("top/.hidden"), TestDir::NotAFile::Fifo));
    else if (hidden == QLatin1String("link to fifo"))
        dir.makeLink(QStringLiteral("top/.hidden"), dir.filePath(QStringLiteral("pipe")));
    else
        dir.makeLink(QStringLiteral("top/.hidden"), QStringLiteral("/dev/zero"));

    // Opening a FIFO is already harm: it wakes whoever waits to write.
    QSet<QByteArray> names;
    // countOpens gives how many times list was opened while HiddenList::forFolder read the top
    // folder.
    const int opens = countOpens(list, [&] { names = HiddenList::forFolder(dir.nativePath("top")); });
    QCOMPARE(names.contains("secret"), honoured);
    // For the link to a device only the outcome is checked, not the opens.
    if (!honoured && hidden != QLatin1String("link to device"))
        QCOMPARE(opens, 0);
    // The hidden name must be invisible exactly when the list is honoured.
    QCOMPARE(dir.item(QStringLiteral("top/secret")).isVisible(), !honoured);
}

void TestFileItem::unreadableFileIsNotCalledEmpty()
{
    // Named "readable." and "locked.": no extension says what they are, so
    // only their content could.
    const Unprivileged::Outcome outcome = Unprivileged::kindsOfReadableAndLockedCopies(
        QString(), "plain words\n", [](const FileItem &item) { return item.systemKind(); });
    // Without an ordinary user to read as, the unreadable copy cannot be made, so the test is
    // skipped, not failed.
    if (outcome.status == Unprivileged::Status::NotPossible)
        QSKIP(qPrintable(QStringLiteral("no ordinary user to read as: ") + outcome.reason));
    QVERIFY2(outcome.status == Unprivileged::Status::Ran, qPrintable(outcome.reason));

    QMimeDatabase db;
    // The expected kind is the MIME type's comment with its first letter capitalised, the form
    // that systemKind is compared in.
    auto kindOf = [&](const char *type) {
        QString comment = db.mimeTypeForName(QLatin1String(type)).comment();
        comment[0] = comment[0].toUpper();
        return comment;
    };
    QCOMPARE(outcome.results.at(0), kindOf("text/plain"));
    // The locked copy cannot be read, so it must not be called empty; it falls to the generic
    // binary type, while the readable copy's content makes it plain text.
    QVERIFY2(outcome.results.at(1) != kindOf("application/x-zerosize"), qPrintable(outcome.results.at(1)));
    QCOMPARE(outcome.results.at(1), kindOf("application/octet-stream"));
}

// A tree may go deeper than any path the system takes in one piece; its
// items must still answer every question.
void TestFileItem::itemsPastPathMax()
{
    TestDir dir;
    // Twenty nested folders each named by 255 bytes make a bottom path of over 5000 bytes, which
    // the next check requires to exceed PATH_MAX.
    DeepChain chain(QFile::encodeName(dir.path()), QByteArray(255, 'p'), 20);
    QVERIFY(chain.isValid());
    QVERIFY(chain.bottom().size() > PATH_MAX);
    QVERIFY(chain.makeFile("file.txt", "12345"));
    QVERIFY(chain.makeLink("link", "file.txt"));
    QVERIFY(chain.makeFile(".hidden", "file.txt\n"));

    const FileItem bottom(chain.bottom());
    QVERIFY(bottom.exists());
    QVERIFY(bottom.isFolder());
    QVERIFY(bottom.isReadableFolder());
    // The bottom holds file.txt, link and .hidden; asked twice, the count must not change.
    QCOMPARE(bottom.items().size(), 3);
    QCOMPARE(bottom.items().size(), 3);

    const FileItem file = bottom.child("file.txt");
    QCOMPARE(file.length(), std::uint64_t(5));
    QVERIFY(file.modificationDate().isValid());
    // The inode from stat() must match the one the chain records for the same name.
    QCOMPARE(file.stat()->inode, std::uint64_t(chain.inodeOf("file.txt")));
    const FileItem link = bottom.child("link");
    QVERIFY(link.isLink());
    // The link's relative target is followed from inside the deep folder to file.txt.
    QCOMPARE(link.statTarget()->inode, std::uint64_t(chain.inodeOf("file.txt")));
    // The .hidden list names the file.
    QVERIFY(!file.isVisible());
    // The list names only file.txt, so the link stays visible.
    QVERIFY(link.isVisible());
    QVERIFY(!bottom.child("gone").exists());
}

void TestFileItem::countTellsAReadError()
{
    TestDir dir;
    for (int i = 0; i < 20; ++i)
        dir.makeFile(QStringLiteral("top/n%1").arg(i));
    const FileItem folder = dir.item(QStringLiteral("top"));
    // Starting at -1 shows that itemCountUpTo writes the error even on success.
    int error = -1;
    QCOMPARE(folder.itemCountUpTo(500, &error), 20);
    QCOMPARE(error, 0);
    // Stopping at the limit is no error, whatever lies beyond.
    const FailingFolder failing(dir.nativePath("top"), 12);
    QCOMPARE(folder.itemCountUpTo(5, &error), 6);
    QCOMPARE(error, 0);
    const qint64 counted = folder.itemCountUpTo(500, &error);
    QVERIFY(counted < 20);
    QCOMPARE(error, EIO);
    // A missing folder counts as 0, and the error tells why.
    QCOMPARE(dir.item(QStringLiteral("missing")).itemCountUpTo(500, &error), 0);
    QCOMPARE(error, ENOENT);
}

// QTEST_MAIN supplies main(); the .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFileItem)
#include "tst_fileitem.moc"
