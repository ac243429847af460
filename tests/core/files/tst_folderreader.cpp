// Reading a folder's names: every name once, the folder opened by path or in
// another folder without following a link, and a reading that fails part-way
// told apart from the end of the folder.
#include "files/folderreader.h"

#include "deepchain.h"
#include "failingfolder.h"
#include "testdir.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

QByteArrayList readAll(FolderReader &reader)
{
    QByteArrayList names;
    while (const char *n = reader.next())
        names << QByteArray(n);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class TestFolderReader : public QObject
{
    Q_OBJECT

private slots:
    void everyNameOnce();
    void openings_data();
    void openings();
    void errorPartWay_data();
    void errorPartWay();
    void failedCallBetweenNamesIsNoError();
    void folderPastPathMax();
};

// Each of the three named entry kinds (dot-file, plain file, folder) must come back, so no filter
// drops names that begin with a dot.
void TestFolderReader::everyNameOnce()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/.dotted"));
    dir.makeFile(QStringLiteral("top/plain"));
    dir.makeFolder(QStringLiteral("top/folder"));
    // A name that is not valid UTF-8 is made from native bytes, so the reader must pass names
    // through as raw bytes and not as decoded text.
    dir.makeNativeFile("top/bad\xff");
    // A dangling link still has an entry of its own and must be counted even though nothing is at
    // its target.
    dir.makeLink(QStringLiteral("top/link"), QStringLiteral("nowhere"));
    // Many names, so a name lost or repeated anywhere in a long read shows in the count.
    for (int i = 0; i < 300; ++i)
        dir.makeFile(QStringLiteral("top/many%1").arg(i));

    FolderReader reader(dir.nativePath("top"));
    QVERIFY(reader.isOpen());
    const QByteArrayList names = readAll(reader);
    QCOMPARE(reader.error(), 0);
    // 305 is the 300 "many" files plus .dotted, plain, folder, bad\xff and link, with "." and ".."
    // left out.
    QCOMPARE(names.size(), 305);
    QVERIFY(names.contains(QByteArray(".dotted")));
    QVERIFY(names.contains(QByteArray("bad\xff")));
    QVERIFY(!names.contains(QByteArray(".")) && !names.contains(QByteArray("..")));
    // Past the end it stays at the end.
    QCOMPARE(reader.next(), nullptr);
    QCOMPARE(reader.error(), 0);
}

void TestFolderReader::openings_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("inFolder");
    QTest::addColumn<int>("error");

    QTest::newRow("folder by path") << QByteArray("folder") << false << 0;
    QTest::newRow("folder in its folder") << QByteArray("folder") << true << 0;
    QTest::newRow("link to a folder by path is followed") << QByteArray("link") << false << 0;
    QTest::newRow("link to a folder in its folder is not") << QByteArray("link") << true << ENOTDIR;
    QTest::newRow("file") << QByteArray("file") << false << ENOTDIR;
    QTest::newRow("file in its folder") << QByteArray("file") << true << ENOTDIR;
    QTest::newRow("missing") << QByteArray("missing") << false << ENOENT;
    QTest::newRow("missing in its folder") << QByteArray("missing") << true << ENOENT;
}

void TestFolderReader::openings()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, inFolder);
    QFETCH(int, error);
    TestDir dir;
    dir.makeFile(QStringLiteral("folder/inside"));
    dir.makeFile(QStringLiteral("file"));
    dir.makeLink(QStringLiteral("link"), dir.filePath(QStringLiteral("folder")));

    // A descriptor of the test folder is the parent for the rows opened inside a folder; the inner
    // block ends the reader before this descriptor is closed.
    const int top = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(top >= 0);
    {
        // By path a link to a folder is followed, but opened in its folder the same link gives
        // ENOTDIR, as the data rows set out.
        FolderReader reader = inFolder ? FolderReader(top, name.constData()) : FolderReader(dir.nativePath(name));
        // isOpen(), error() and descriptor() must agree: error 0 exactly when the reader is open
        // with a non-negative descriptor, and a reader that failed to open reads no names.
        QCOMPARE(reader.isOpen(), error == 0);
        QCOMPARE(reader.error(), error);
        QCOMPARE(reader.descriptor() >= 0, error == 0);
        QCOMPARE(readAll(reader), error == 0 ? QByteArrayList{"inside"} : QByteArrayList());
    }
    ::close(top);
}

void TestFolderReader::errorPartWay_data()
{
    QTest::addColumn<int>("entries");

    QTest::newRow("at once") << 0;
    QTest::newRow("after three") << 3;
    QTest::newRow("after eight") << 8;
}

void TestFolderReader::errorPartWay()
{
    QFETCH(int, entries);
    TestDir dir;
    for (int i = 0; i < 10; ++i)
        dir.makeFile(QStringLiteral("top/n%1").arg(i));
    // The test expects reading this path to fail with EIO once the given number of entries has
    // been read, and expects the guard to count each failure it causes.
    const FailingFolder failing(dir.nativePath("top"), entries);

    FolderReader reader(dir.nativePath("top"));
    QVERIFY(reader.isOpen());
    const QByteArrayList read = readAll(reader);
    QCOMPARE(reader.error(), EIO);
    // "." and ".." come through readdir too, wherever the file system puts
    // them.
    QVERIFY2(read.size() <= entries && read.size() >= entries - 2, QByteArray::number(read.size()));
    // An error ends the reading for good.
    QCOMPARE(reader.next(), nullptr);
    // Exactly one failure, so the extra next() after the error must not read the folder again.
    QCOMPARE(failing.failures, 1);
}

// readdir() leaves errno alone at the end of a folder, so an errno that a
// caller's call left between two names must not be taken for an error.
void TestFolderReader::failedCallBetweenNamesIsNoError()
{
    TestDir dir;
    for (int i = 0; i < 5; ++i)
        dir.makeFile(QStringLiteral("top/n%1").arg(i));
    FolderReader reader(dir.nativePath("top"));
    int names = 0;
    while (reader.next()) {
        ++names;
        // readdir() gives null both at the end and on error, telling them apart only by errno, so
        // the reader has to clear errno itself before each call or this ENOENT would be taken for
        // an error.
        errno = ENOENT;
    }
    QCOMPARE(names, 5);
    QCOMPARE(reader.error(), 0);
}

void TestFolderReader::folderPastPathMax()
{
    TestDir dir;
    // Fifty nested folders of 200-byte names make a path of over 10000 bytes, more than twice
    // PATH_MAX, so a single open() of the whole path would fail with ENAMETOOLONG, yet the reader
    // must open and read it.
    DeepChain chain(QFile::encodeName(dir.path()), QByteArray(200, 'd'), 50);
    QVERIFY(chain.isValid());
    QVERIFY(chain.bottom().size() > 2 * PATH_MAX);
    QVERIFY(chain.makeFile("bottom"));

    FolderReader reader(chain.bottom());
    QCOMPARE(reader.error(), 0);
    QCOMPARE(readAll(reader), QByteArrayList{"bottom"});
}

QTEST_GUILESS_MAIN(TestFolderReader)
#include "tst_folderreader.moc"
