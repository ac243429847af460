// Paths of any length: at the system's limit and past it a path still
// reaches its item, as the system itself would resolve it.
#include "files/longpath.h"
#include "files/regularfile.h"

#include "deepchain.h"
#include "testdir.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

class TestLongPath : public QObject
{
    Q_OBJECT

private slots:
    void lengthsAroundTheLimit_data();
    void lengthsAroundTheLimit();
    void resolvedAsTheSystemWould_data();
    void resolvedAsTheSystemWould();
    void failures_data();
    void failures();
};

void TestLongPath::lengthsAroundTheLimit_data()
{
    QTest::addColumn<int>("extra");

    // The path's length is PATH_MAX + extra; the system takes up to
    // PATH_MAX - 1.
    QTest::newRow("one below the limit") << -1;
    QTest::newRow("at the limit") << 0;
    QTest::newRow("one past") << 1;
    QTest::newRow("three times") << 2 * PATH_MAX;
}

// A chain of folders whose last file's path has exactly the length wanted:
// the file, opened, stat'ed and checked through its path, is the one made
// through descriptors.
void TestLongPath::lengthsAroundTheLimit()
{
    QFETCH(int, extra);
    TestDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    const qsizetype wanted = PATH_MAX + extra;
    const int levels = int((wanted - base.size()) / 101) - 1;
    DeepChain chain(base, QByteArray(100, 'f'), levels);
    QVERIFY(chain.isValid());
    const QByteArray fileName(wanted - chain.bottom().size() - 1, 'n');
    QVERIFY2(fileName.size() >= 1 && fileName.size() <= NAME_MAX, QByteArray::number(fileName.size()));
    QVERIFY(chain.makeFile(fileName, "content"));
    const QByteArray path = chain.bottom() + '/' + fileName;
    QCOMPARE(path.size(), wanted);

    struct stat st;
    QCOMPARE(LongPath::stat(path, &st, AT_SYMLINK_NOFOLLOW), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_size, off_t(7));
    QCOMPARE(LongPath::access(path, R_OK, AT_EACCESS), 0);
    QCOMPARE(RegularFile::readHead(path, 100), std::optional<QByteArray>("content"));
    const int fd = LongPath::open(path, O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    struct stat opened;
    QCOMPARE(::fstat(fd, &opened), 0);
    ::close(fd);
    QCOMPARE(opened.st_ino, st.st_ino);
    QCOMPARE(opened.st_dev, st.st_dev);
}

void TestLongPath::resolvedAsTheSystemWould_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<QByteArray>("between"); // what joins the folders
    QTest::addColumn<bool>("twice");         // each folder named as "c/../c"
    QTest::addColumn<bool>("link");          // the leaf reached through a link to its folder

    QTest::newRow("plain") << 40 << QByteArray("/") << false << false;
    QTest::newRow("double slashes") << 40 << QByteArray("//") << false << false;
    QTest::newRow("dot") << 40 << QByteArray("/./") << false << false;
    QTest::newRow("dot dot") << 40 << QByteArray("/") << true << false;
    // Deep enough for the path to be cut right after the link.
    QTest::newRow("a link") << 15 << QByteArray("/") << false << true;
}

// Slashes, "." and ".." and links can fall where a long path is cut: each
// is tried with the cuts in every place.
void TestLongPath::resolvedAsTheSystemWould()
{
    QFETCH(int, levels);
    QFETCH(QByteArray, between);
    QFETCH(bool, twice);
    QFETCH(bool, link);
    TestDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    const QByteArray name(250, 'c');
    DeepChain chain(base, name, levels);
    QVERIFY(chain.isValid());
    const QByteArray leafName(250, 'l');
    QVERIFY(chain.makeFile(leafName, "x"));
    QVERIFY(chain.makeLink("L", "."));
    const ino_t leaf = chain.inodeOf(leafName);
    QVERIFY(leaf != 0);

    QByteArray tail;
    for (int level = 0; level < levels; ++level)
        tail += between + (twice ? name + "/../" + name : name);
    tail += between + (link ? "L/" : "") + leafName;
    // Every place of the cuts within one period of the way written.
    for (int pad = 0; pad < 2 * 255 + 4; ++pad) {
        const QByteArray path = base + QByteArray(pad, '/') + tail;
        if (path.size() < PATH_MAX)
            continue;
        struct stat st;
        QVERIFY2(LongPath::stat(path, &st, 0) == 0, qPrintable(QString::number(pad) + ' ' + qt_error_string(errno)));
        QCOMPARE(st.st_ino, leaf);
    }
}

void TestLongPath::failures_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("error");

    QTest::newRow("missing at the bottom") << QByteArray("/missing") << ENOENT;
    QTest::newRow("a name too long") << "/" + QByteArray(NAME_MAX + 1, 'n') << ENAMETOOLONG;
    QTest::newRow("no slash for a whole path") << "/" + QByteArray(PATH_MAX + 10, 'n') << ENAMETOOLONG;
    QTest::newRow("through a file") << QByteArray("/file/below") << ENOTDIR;
}

void TestLongPath::failures()
{
    QFETCH(QByteArray, tail);
    QFETCH(int, error);
    TestDir dir;
    DeepChain chain(QFile::encodeName(dir.path()), QByteArray(250, 'c'), 20);
    QVERIFY(chain.isValid());
    QVERIFY(chain.makeFile("file"));
    const QByteArray path = chain.bottom() + tail;
    QVERIFY(path.size() > PATH_MAX);
    struct stat st;
    errno = 0;
    QCOMPARE(LongPath::stat(path, &st, 0), -1);
    QCOMPARE(errno, error);
    errno = 0;
    QCOMPARE(LongPath::open(path, O_RDONLY | O_CLOEXEC), -1);
    QCOMPARE(errno, error);
}

QTEST_GUILESS_MAIN(TestLongPath)
#include "tst_longpath.moc"
