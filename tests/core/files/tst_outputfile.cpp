// The output file: a file replaced whole or not at all (its permissions, its
// links, a full disk, an abandoned write), FIFOs and devices written into or
// refused but never replaced, interrupted writes, and names of any bytes.
#include "files/outputfile.h"

#include "fiforeader.h"
#include "outputtargets.h"
#include "testdir.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Repeats the letters 'a' to 'w', a cycle of 23. A piece of 1000 bytes written at the wrong offset
// does not line up with the cycle (1000 mod 23 is 11), so a misplaced or repeated piece changes
// the content.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

// A file that cannot be opened reads as the marker "(unreadable)", so a comparison against
// expected content fails with a visible value.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Hidden and system entries are listed too, so any leftover beside the target, dot-named or
// special, shows up. Only "." and ".." are left out.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The result of ::stat is not checked. A path that cannot be stat'ed yields the zeroed struct, so
// its mode and ids compare as 0.
struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Writes `bytes` in pieces of `piece`, as a stream writer would; false
// when any write was refused.
bool writeInPieces(QIODevice &device, const QByteArray &bytes, qsizetype piece = 1000)
{
    // The write comes before `&& ok`, so each piece is still offered after a refusal. For example,
    // 200000 bytes in pieces of 1000 always makes 200 writes.
    bool ok = true;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        ok = device.write(bytes.mid(at, piece)) >= 0 && ok;
    return ok;
}

} // namespace

// Each slot makes its own TestDir, so no slot sees another's files.
class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void replaces_data();
    void replaces();
    void setUserIdBitSurvivesAnOrdinaryUsersWrite();
    void ownerSurvivesRootsWrite();
    void ownerAndGroupKeptEachOnItsOwn_data();
    void ownerAndGroupKeptEachOnItsOwn();
    void groupKeptWhereTheOwnerCannotBe();
    void unusualModesKept_data();
    void unusualModesKept();
    void failedRenameLeavesNothingBehind();
    void abandonedWriteLeavesTheTargetAlone_data();
    void abandonedWriteLeavesTheTargetAlone();
    void targetsThatCannotBeWritten_data();
    void targetsThatCannotBeWritten();
    void nonRegularTargetsAreNeverReplaced_data();
    void nonRegularTargetsAreNeverReplaced();
    void fullDisk_data();
    void fullDisk();
    void interruptedWritesArriveWhole();
    void descriptorStaysOpen();
    void namesAreUsedAsTheirBytes();
};

void TestOutputFile::replaces_data()
{
    // In the "file" and "link" rows, `mode` is both what the earlier file is set to and what the
    // result must keep. For a new name it must match 0666 less the umask: 0666 & ~022 is 0644, and
    // 0666 & ~077 is 0600.
    QTest::addColumn<QString>("before"); // what has the name: "nothing", "file", "link", "dangling link"
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");

    QTest::newRow("new name") << "nothing" << 022 << 0644;
    QTest::newRow("new name, private umask") << "nothing" << 077 << 0600;
    QTest::newRow("file keeps its mode") << "file" << 022 << 0640;
    QTest::newRow("link to a file") << "link" << 022 << 0640;
    QTest::newRow("dangling link") << "dangling link" << 022 << 0644;
}

void TestOutputFile::replaces()
{
    QFETCH(QString, before);
    QFETCH(int, umask);
    QFETCH(int, mode);

    TestDir dir;
    const QString target = dir.filePath(QStringLiteral("data/out.pdf"));
    // `name` is what OutputFile is given. It becomes the link in the link rows, while `target`
    // stays the real file.
    QString name = target;
    dir.makeFolder(QStringLiteral("data"));
    if (before == QLatin1String("file") || before == QLatin1String("link")) {
        dir.makeFile(QStringLiteral("data/out.pdf"), "earlier");
        // The earlier file gets the row's mode so that keeping the mode can be told apart from
        // making a fresh one.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
    }
    if (before == QLatin1String("link") || before == QLatin1String("dangling link")) {
        // The link is made in the test folder's root, not in "data". In the "dangling link" row,
        // data/out.pdf does not exist yet, so the link points at nothing.
        name = dir.makeLink(QStringLiteral("link.pdf"), QStringLiteral("data/out.pdf"));
        QVERIFY(QFileInfo(name).isSymLink());
    }

    // The umask is changed only around open, since a new file's mode is fixed when it is made. It
    // is restored before the QVERIFY on the next lines, which could otherwise return with the
    // process umask still changed.
    const mode_t oldMask = ::umask(mode_t(umask));
    OutputFile file(QFile::encodeName(name), OutputFile::OtherTarget::Refuse);
    const bool opened = file.open(QIODevice::WriteOnly);
    ::umask(oldMask);
    QVERIFY2(opened, qPrintable(file.errorString()));
    const QByteArray content = pattern(200 * 1000);
    QVERIFY(writeInPieces(file, content));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    // The content is read through the real file's name, so in the link rows this checks what the
    // link points at.
    QCOMPARE(readFile(target), content);
    QCOMPARE(int(statOf(target).st_mode & 07777), mode);
    // "data" holding only out.pdf shows that no second file was left beside the target. The link
    // lives in the root, so it is not counted here.
    QCOMPARE(entries(dir.filePath(QStringLiteral("data"))), QStringList{QStringLiteral("out.pdf")});
    // The link is still a link, so the write went through it to the file it names rather than
    // replacing the link itself.
    if (name != target)
        QVERIFY(QFileInfo(name).isSymLink());
}

void TestOutputFile::setUserIdBitSurvivesAnOrdinaryUsersWrite()
{
    // Writing to a file clears its set-user-id bit unless root writes.
    TestDir dir;
    const QString target = dir.makeFile(QStringLiteral("tool"), "earlier");
    const QByteArray native = QFile::encodeName(target);
    // The folder becomes writable by everyone so that the unprivileged user can create and rename
    // entries in it.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    // Under root, the file is handed to the unprivileged user so that user owns it. Only then may
    // the set-user-id mode set next be kept by its writer.
    if (::geteuid() == 0)
        QCOMPARE(::chown(native.constData(), Unprivileged::kUserId, Unprivileged::kGroupId), 0);
    QCOMPARE(::chmod(native.constData(), 04755), 0);

    // The work runs as another user, and its results come back as strings that are checked here
    // afterwards.
    const Unprivileged::Outcome outcome = Unprivileged::run([&] {
        OutputFile file(native, OutputFile::OtherTarget::Refuse);
        const bool written = file.open(QIODevice::WriteOnly) && writeInPieces(file, pattern(100 * 1000)) && file.commit();
        // The mode is formatted in octal: 04755 becomes "4755".
        return QStringList{written ? QStringLiteral("written") : file.errorString(),
                           QString::number(statOf(target).st_mode & 07777, 8)};
    });
    // No user switch is possible here, so the test is skipped rather than failed.
    if (outcome.status == Unprivileged::Status::NotPossible)
        QSKIP(qPrintable(outcome.reason));
    QVERIFY2(outcome.status == Unprivileged::Status::Ran, qPrintable(outcome.reason));
    QCOMPARE(outcome.results, (QStringList{QStringLiteral("written"), QStringLiteral("4755")}));
    QCOMPARE(readFile(target), pattern(100 * 1000));
}

void TestOutputFile::ownerSurvivesRootsWrite()
{
    // Root saving over someone's file must not take it from them: a
    // settings file of mode 0600 would become unreadable to its owner.
    if (::geteuid() != 0)
        QSKIP("Only root can give a file to another user");
    TestDir dir;
    const QString target = dir.makeFile(QStringLiteral("out.pdf"), "earlier");
    const QByteArray native = QFile::encodeName(target);
    QCOMPARE(::chown(native.constData(), Unprivileged::kUserId, Unprivileged::kGroupId), 0);
    QCOMPARE(::chmod(native.constData(), 04640), 0);

    OutputFile file(native, OutputFile::OtherTarget::Refuse);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QVERIFY(writeInPieces(file, pattern(10 * 1000)));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    // Owner, group and the full mode, set-user-id bit included, must all match what the file had
    // before root wrote it.
    const struct stat st = statOf(target);
    QCOMPARE(st.st_uid, uid_t(Unprivileged::kUserId));
    QCOMPARE(st.st_gid, gid_t(Unprivileged::kGroupId));
    QCOMPARE(int(st.st_mode & 07777), 04640);
    QCOMPARE(readFile(target), pattern(10 * 1000));
}

void TestOutputFile::ownerAndGroupKeptEachOnItsOwn_data()
{
    // In every row the owner and the group differ, so a result that copies one into the other or
    // swaps them shows. The last two rows use the same numbers both ways round.
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<QString>("noticed");

    QTest::newRow("another owner, root's group") << uint(Unprivileged::kUserId) << 0u
                                                 << "the owner locked out of their own file";
    QTest::newRow("root's own, another group") << 0u << uint(Unprivileged::kGroupId)
                                               << "the group locked out of a shared file";
    QTest::newRow("owner and group of different numbers") << 1234u << 5678u << "owner and group mixed up";
    QTest::newRow("the same, the other way round") << 5678u << 1234u << "owner and group mixed up";
}

void TestOutputFile::ownerAndGroupKeptEachOnItsOwn()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(QString, noticed);
    if (::geteuid() != 0)
        QSKIP("Only root can give a file to another owner and group");

    TestDir dir;
    const QString target = dir.makeFile(QStringLiteral("out.pdf"), "earlier");
    const QByteArray native = QFile::encodeName(target);
    QCOMPARE(::chown(native.constData(), uid_t(owner), gid_t(group)), 0);
    // 0660 gives the group write access, so losing the group is a real loss of access.
    QCOMPARE(::chmod(native.constData(), 0660), 0);

    OutputFile file(native, OutputFile::OtherTarget::Refuse);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QVERIFY(writeInPieces(file, pattern(5000)));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    const struct stat st = statOf(target);
    // The failure message carries the row's description and the ids found, as uid:gid.
    QVERIFY2(st.st_uid == uid_t(owner) && st.st_gid == gid_t(group),
             qPrintable(noticed + QStringLiteral(": %1:%2").arg(st.st_uid).arg(st.st_gid)));
    QCOMPARE(int(st.st_mode & 07777), 0660);
    QCOMPARE(readFile(target), pattern(5000));
}

void TestOutputFile::groupKeptWhereTheOwnerCannotBe()
{
    // An ordinary user replacing a file of root's in a shared folder cannot
    // give the new file to root, but can keep the file's group, which is
    // theirs; the folder would otherwise hand it its own group.
    if (::geteuid() != 0)
        QSKIP("Needs root to set up a file of another owner in a folder of another group");
    TestDir dir;
    const QString folder = dir.makeFolder(QStringLiteral("shared"));
    // 0755 lets the unprivileged user pass through the test folder to reach "shared".
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // 02777 makes "shared" writable by everyone and sets its set-group-id bit, so new entries made
    // in it take the folder's group.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02777), 0);
    const QString target = dir.makeFile(QStringLiteral("shared/out.pdf"), "earlier");
    const QByteArray native = QFile::encodeName(target);
    // The file belongs to root but to the unprivileged user's group, with 0664 so that group can
    // write.
    QCOMPARE(::chown(native.constData(), 0, Unprivileged::kGroupId), 0);
    QCOMPARE(::chmod(native.constData(), 0664), 0);

    const Unprivileged::Outcome outcome = Unprivileged::run([&] {
        OutputFile file(native, OutputFile::OtherTarget::Refuse);
        const bool written = file.open(QIODevice::WriteOnly) && writeInPieces(file, pattern(5000)) && file.commit();
        const struct stat st = statOf(target);
        return QStringList{written ? QStringLiteral("written") : file.errorString(), QString::number(st.st_uid),
                           QString::number(st.st_gid)};
    });
    if (outcome.status == Unprivileged::Status::NotPossible)
        QSKIP(qPrintable(outcome.reason));
    QVERIFY2(outcome.status == Unprivileged::Status::Ran, qPrintable(outcome.reason));
    // The expected owner is the unprivileged user, since the file cannot be given to root. The
    // group must still be the file's earlier group.
    QCOMPARE(outcome.results, (QStringList{QStringLiteral("written"), QString::number(Unprivileged::kUserId),
                                           QString::number(Unprivileged::kGroupId)}));
    QCOMPARE(readFile(target), pattern(5000));
}

void TestOutputFile::unusualModesKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("noticed");

    QTest::newRow("0000") << 0 << "a file nobody was to read opened to everyone";
    QTest::newRow("0200") << 0200 << "a drop box opened for reading";
    QTest::newRow("0400") << 0400 << "a read-only file made writable";
    QTest::newRow("0777") << 0777 << "a shared file closed to the others";
    QTest::newRow("sticky") << 01644 << "a mode bit lost";
    QTest::newRow("set-group-id") << 02755 << "a tool that no longer runs as its group";
}

void TestOutputFile::unusualModesKept()
{
    QFETCH(int, mode);
    QFETCH(QString, noticed);

    TestDir dir;
    const QString target = dir.makeFile(QStringLiteral("out.pdf"), "earlier");
    const QByteArray native = QFile::encodeName(target);
    // Modes 0000 and 0200 leave the earlier file unreadable to a non-root owner, yet the write
    // must still succeed and keep the mode.
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);

    OutputFile file(native, OutputFile::OtherTarget::Refuse);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QVERIFY(writeInPieces(file, pattern(5000)));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    const int kept = int(statOf(target).st_mode & 07777);
    // The failure message shows the mode found as four octal digits, for example 0644.
    QVERIFY2(kept == mode, qPrintable(noticed + QStringLiteral(": %1").arg(kept, 4, 8, QLatin1Char('0'))));
    // Only out.pdf remains: nothing was left beside it under another name.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
    // The mode is opened up before reading, so the rows of 0000 and 0200 can still be checked for
    // content.
    QCOMPARE(::chmod(native.constData(), 0600), 0);
    QCOMPARE(readFile(target), pattern(5000));
}

void TestOutputFile::failedRenameLeavesNothingBehind()
{
    // The file is complete and named beside the target when the rename
    // fails: a folder has taken the target's name meanwhile.
    TestDir dir;
    const QString target = dir.makeFile(QStringLiteral("out.pdf"), "earlier");
    OutputFile file(QFile::encodeName(target), OutputFile::OtherTarget::Refuse);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QVERIFY(writeInPieces(file, pattern(5000)));
    // Between open and commit, the target is removed and a folder holding a file takes its name. A
    // rename onto a non-empty folder then fails.
    QVERIFY(QFile::remove(target));
    dir.makeFile(QStringLiteral("out.pdf/inside"), "in the way");

    QVERIFY(!file.commit());
    QVERIFY(!file.errorString().isEmpty());
    // The data written is not left under another name: only the folder is in the test folder.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
    // The folder that took the name is untouched and still holds only "inside".
    QCOMPARE(entries(target), QStringList{QStringLiteral("inside")});
}

void TestOutputFile::abandonedWriteLeavesTheTargetAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("destroyed") << "destroyed";
    QTest::newRow("closed") << "closed";
    QTest::newRow("cancelled") << "cancelled";
}

void TestOutputFile::abandonedWriteLeavesTheTargetAlone()
{
    QFETCH(QString, how);

    TestDir dir;
    const QString target = dir.makeFile(QStringLiteral("out.pdf"), "earlier");
    {
        // WriteInto is used here, yet the target is a regular file. Its content staying "earlier"
        // after 300 KB shows it is still not written in place.
        OutputFile file(QFile::encodeName(target), OutputFile::OtherTarget::WriteInto);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeInPieces(file, pattern(300 * 1000)));
        if (how == QLatin1String("closed"))
            file.close();
        else if (how == QLatin1String("cancelled"))
            file.cancel();
        // The "destroyed" row never calls commit. After close or cancel, commit must fail.
        QVERIFY(how == QLatin1String("destroyed") || !file.commit());
    }
    QCOMPARE(readFile(target), QByteArray("earlier"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

void TestOutputFile::targetsThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a folder") << "folder" << "Is a directory";
    QTest::newRow("a link to a folder") << "to-folder" << "Is a directory";
    QTest::newRow("in a missing folder") << "missing/out.pdf" << "No such file or directory";
    QTest::newRow("under a file") << "file/out.pdf" << "Not a directory";
    QTest::newRow("a loop of links") << "loop-a" << "Too many levels of symbolic links";
    // An empty name is passed as an empty QByteArray rather than as a path to the test folder.
    QTest::newRow("no name") << "" << "No such file or directory";
}

void TestOutputFile::targetsThatCannotBeWritten()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    TestDir dir;
    dir.makeFolder(QStringLiteral("folder"));
    dir.makeLink(QStringLiteral("to-folder"), QStringLiteral("folder"));
    dir.makeFile(QStringLiteral("file"), "x");
    // The two links point at each other, so resolving either never ends.
    dir.makeLink(QStringLiteral("loop-a"), QStringLiteral("loop-b"));
    dir.makeLink(QStringLiteral("loop-b"), QStringLiteral("loop-a"));
    // The listing taken before the attempt must be unchanged after it, so a failed open creates
    // nothing.
    const QStringList before = entries(dir.path());

    OutputFile file(name.isEmpty() ? QByteArray() : QFile::encodeName(dir.filePath(name)),
                    OutputFile::OtherTarget::WriteInto);
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QCOMPARE(file.errorString(), reason);
    // Commit after a failed open also fails.
    QVERIFY(!file.commit());
    QCOMPARE(entries(dir.path()), before);
    // Nothing was created inside the folder, not even through the link to it.
    QVERIFY(entries(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

void TestOutputFile::nonRegularTargetsAreNeverReplaced_data()
{
    addNonRegularNodeRows();
}

void TestOutputFile::nonRegularTargetsAreNeverReplaced()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);

    TestDir dir;
    const QString node = dir.filePath(QStringLiteral("node"));
    // makeNonRegularNode returns an empty string on success, or a reason the node cannot be made
    // here, which becomes the skip message.
    if (const QString whyNot = makeNonRegularNode(node, kind); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    // The node's identity is recorded before both writes, so the check at the end shows it was
    // never replaced.
    const QString before = nodeIdentity(node);
    const QString name = throughLink ? dir.makeLink(QStringLiteral("link"), QStringLiteral("node")) : node;
    const QByteArray content = pattern(300 * 1000);

    // Written into as it is.
    {
        // A FIFO needs a reader. Without one, opening it for writing blocks or fails, so the
        // reader is started before the open.
        std::unique_ptr<FifoReader> reader;
        if (kind == QLatin1String("FIFO"))
            reader = std::make_unique<FifoReader>(node);
        OutputFile file(QFile::encodeName(name), OutputFile::OtherTarget::WriteInto);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
        QVERIFY(writeInPieces(file, content));
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
        // The reader must receive all 300 KB, whole and in order.
        if (reader)
            QCOMPARE(reader->finish(), content);
    }
    // Or refused.
    {
        // With Refuse, the same node is turned away at open with this exact message.
        OutputFile file(QFile::encodeName(name), OutputFile::OtherTarget::Refuse);
        QVERIFY(!file.open(QIODevice::WriteOnly));
        QCOMPARE(file.errorString(), QStringLiteral("Not a regular file"));
    }

    QCOMPARE(nodeIdentity(node), before);
    if (throughLink)
        QVERIFY(QFileInfo(name).isSymLink());
    // Only the node and, in link rows, the link remain: nothing was left beside them.
    QCOMPARE(entries(dir.path()).size(), throughLink ? 2 : 1);
}

void TestOutputFile::fullDisk_data()
{
    // The disk holds three pages, one of them taken by the earlier file. The first two rows are
    // larger than the two free pages by 100 bytes and by a single byte.
    QTest::addColumn<qint64>("size");

    // The disk holds the earlier file (one page) and two more pages.
    QTest::newRow("only the last part fails") << qint64(2 * SmallDisk::kPage + 100);
    QTest::newRow("only the last byte fails") << qint64(2 * SmallDisk::kPage + 1);
    QTest::newRow("an earlier part fails") << qint64(300 * 1000);
}

void TestOutputFile::fullDisk()
{
    QFETCH(qint64, size);

    TestDir dir;
    const QString folder = dir.makeFolder(QStringLiteral("disk"));
    // whyNot() is non-empty when the small disk cannot be made here, and the test is skipped.
    SmallDisk disk(folder, 3 * SmallDisk::kPage);
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    const QString target = dir.makeFile(QStringLiteral("disk/out.pdf"), "earlier");
    // The free blocks are recorded with only the earlier file on the disk. They are compared again
    // at the end.
    struct statvfs empty;
    QCOMPARE(::statvfs(QFile::encodeName(folder).constData(), &empty), 0);

    // What fits exactly goes in whole: the disk is as full as it seems.
    {
        // Exactly two pages must commit, which shows the free space is what the rows assume. The
        // file is removed again so the disk is back to the state recorded in `empty`.
        OutputFile fits(QFile::encodeName(dir.filePath(QStringLiteral("disk/fits"))), OutputFile::OtherTarget::Refuse);
        QVERIFY(fits.open(QIODevice::WriteOnly));
        QVERIFY(writeInPieces(fits, pattern(2 * SmallDisk::kPage)));
        QVERIFY2(fits.commit(), qPrintable(fits.errorString()));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("disk/fits"))));
    }

    OutputFile file(QFile::encodeName(target), OutputFile::OtherTarget::Refuse);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // At least one piece must be refused for lack of space.
    QVERIFY(!writeInPieces(file, pattern(size)));
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), QStringLiteral("No space left on device"));

    QCOMPARE(readFile(target), QByteArray("earlier"));
    QCOMPARE(entries(folder), QStringList{QStringLiteral("out.pdf")});
    // Nor is there a nameless remnant taking up the space.
    struct statvfs after;
    QCOMPARE(::statvfs(QFile::encodeName(folder).constData(), &after), 0);
    // The free block count matches the one taken before, so no removed but still open file is
    // holding space.
    QCOMPARE(after.f_bfree, empty.f_bfree);
}

void TestOutputFile::interruptedWritesArriveWhole()
{
    // A signal that does not restart system calls cuts writes into a slow
    // FIFO short, or interrupts them before they start.
    struct sigaction action = {};
    // sa_flags stays zero, without SA_RESTART, so an interrupted write returns early rather than
    // being restarted.
    action.sa_handler = [](int) {};
    struct sigaction previous;
    QCOMPARE(::sigaction(SIGUSR1, &action, &previous), 0);

    TestDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(makeNonRegularNode(fifo, QStringLiteral("FIFO")), QString());
    FifoReader reader(fifo, 20);

    // The signal is sent to this thread, the one doing the writes, every 100 µs until writing
    // ends.
    const pthread_t writer = ::pthread_self();
    std::atomic<bool> writing = true;
    std::thread nagger([&] {
        while (writing) {
            ::pthread_kill(writer, SIGUSR1);
            ::usleep(100);
        }
    });

    // 2 MiB is far more than the reader takes at once, so the writes block and are interrupted.
    const QByteArray large = pattern(2 * 1024 * 1024);
    OutputFile file(QFile::encodeName(fifo), OutputFile::OtherTarget::WriteInto);
    bool ok = file.open(QIODevice::WriteOnly);
    // First come pieces of 333 bytes, then one write of the whole 2 MiB, which must report its
    // full size even when cut short underneath.
    ok = ok && writeInPieces(file, large.left(100 * 1000), 333) && file.write(large) == large.size();
    ok = ok && file.commit();
    // The signals stop before the earlier handler is restored. A SIGUSR1 arriving under the
    // default action would end the process.
    writing = false;
    nagger.join();
    ::sigaction(SIGUSR1, &previous, nullptr);

    QVERIFY2(ok, qPrintable(file.errorString()));
    // The reader must get both writes, whole and in order, with nothing lost or repeated.
    QCOMPARE(reader.finish(), large.left(100 * 1000) + large);
}

void TestOutputFile::descriptorStaysOpen()
{
    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    {
        // OutputFile is built on the caller's descriptor, which it must leave open when it is
        // destroyed.
        OutputFile file(pipe[1]);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeInPieces(file, "through the pipe"));
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
    }
    // Still the caller's to write to and close.
    QCOMPARE(::write(pipe[1], "!", 1), ssize_t(1));
    QCOMPARE(::close(pipe[1]), 0);
    char buffer[64];
    // The write end is closed, so one read gets all 17 bytes.
    const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
    ::close(pipe[0]);
    QCOMPARE(QByteArray(buffer, int(n)), QByteArray("through the pipe!"));
}

void TestOutputFile::namesAreUsedAsTheirBytes()
{
    TestDir dir;
    // The two names differ in one byte only. Turning them into text could give both the same name,
    // and the second file would then overwrite the first.
    for (const QByteArray &name : {QByteArray("bad\xff.pdf"), QByteArray("bad\xfe.pdf")}) {
        OutputFile file(dir.nativePath(name), OutputFile::OtherTarget::Refuse);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeInPieces(file, name));
        QVERIFY(file.commit());
    }
    for (const QByteArray &name : {QByteArray("bad\xff.pdf"), QByteArray("bad\xfe.pdf")}) {
        QFile file;
        // Each file is opened with ::open on the raw bytes, so the check does not depend on Qt's
        // name encoding.
        const int fd = ::open(dir.nativePath(name).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.readAll(), name);
    }
    // Nothing else, such as a name made of the two decoded.
    QByteArrayList names;
    DIR *folder = ::opendir(QFile::encodeName(dir.path()).constData());
    QVERIFY(folder);
    // readdir gives the raw names, with no decoding in between.
    while (const dirent *entry = ::readdir(folder)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names << entry->d_name;
    }
    ::closedir(folder);
    // Sorting makes the check independent of readdir's order. The 0xfe name sorts before the 0xff
    // one.
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (QByteArrayList{"bad\xfe.pdf", "bad\xff.pdf"}));
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
