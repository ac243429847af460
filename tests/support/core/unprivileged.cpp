/*
 * Runs an action as kUserId and kGroupId when the test runs as root, and directly otherwise. run()
 * forks a child that gives up root, runs the action and sends back over a pipe one tag byte, then
 * either a reason or the results streamed with QDataStream. The parent reads until the pipe
 * closes, reaps the child and turns the reply into an Outcome. kindsOfReadableAndLockedCopies
 * builds on run() and first checks that permissions really keep that user out. rerunCurrentTest
 * runs the current test again from a copy of the test program under setpriv and reads its verdict
 * from the output.
 */
#include "unprivileged.h"

#include "testdir.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Unprivileged {

namespace {

// What the child sends back: one tag byte, then the text or the results.
constexpr char kRan = 'R';
constexpr char kNotPossible = 'N';
constexpr char kFailed = 'F';

// Reads errno, so it must come straight after the failing call.
QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A short write carries on from where it stopped, until every byte is written.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Any other error or a zero-length write ends it silently, and the parent then sees a
        // reply that is cut short.
        if (n <= 0)
            return;
        done += n;
    }
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file comes once every write end is closed, which for the pipe is when the child
        // exits.
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

QByteArray encode(const QStringList &results)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The same QDataStream format is read back in run() with `in >> outcome.results`.
    out << results;
    return bytes;
}

// Gives up root for good: groups first, while it is still allowed.
QString dropRoot()
{
    // Order matters: setgroups and setgid both need root, so they must come before setuid gives it
    // up.
    if (::setgroups(0, nullptr) != 0)
        return systemError("setgroups");
    if (::setgid(kGroupId) != 0)
        return systemError("setgid(65534)");
    if (::setuid(kUserId) != 0)
        return systemError("setuid(65534)");
    // Checks the effective uid and that setuid(0) now fails; if it succeeds, root was not given up
    // for good.
    if (::geteuid() != kUserId || ::setuid(0) == 0)
        return QStringLiteral("root could not be given up");
    return {};
}

[[noreturn]] void childRuns(int fd, const std::function<QStringList()> &action)
{
    // Runs in the forked child and never returns into the copied test code; every path ends in
    // _exit.
    const QString refused = dropRoot();
    if (!refused.isEmpty()) {
        // The tag byte goes first, then the reason as UTF-8.
        writeAll(fd, kNotPossible + refused.toUtf8());
        ::_exit(0);
    }
    try {
        // Catching here keeps an exception from unwinding through the parent's test code copied
        // into the child.
        writeAll(fd, kRan + encode(action()));
    } catch (const std::exception &e) {
        writeAll(fd, kFailed + QByteArray("the action threw: ") + e.what());
    } catch (...) {
        writeAll(fd, kFailed + QByteArray("the action threw"));
    }
    // No exit handlers: they belong to the parent's test run.
    ::_exit(0);
}

Outcome failed(const QString &reason)
{
    return {Status::Failed, reason, {}};
}

} // namespace

Outcome run(const std::function<QStringList()> &action)
{
    // Without root there is nothing to give up, so the action runs here and its exceptions become
    // the same Failed outcomes as in the child.
    if (::geteuid() != 0) {
        try {
            return {Status::Ran, {}, action()};
        } catch (const std::exception &e) {
            return failed(QStringLiteral("the action threw: ") + QString::fromLocal8Bit(e.what()));
        } catch (...) {
            return failed(QStringLiteral("the action threw"));
        }
    }

    int fds[2];
    // With O_CLOEXEC neither end passes into a program that is executed later, so the pipe closes
    // when the child exits.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {Status::NotPossible, systemError("pipe"), {}};
    // Output still buffered would otherwise be written twice.
    std::fflush(nullptr);
    // Only the calling thread exists in the child, so the action must not wait on other threads of
    // the test.
    const pid_t pid = ::fork();
    if (pid < 0) {
        const QString reason = systemError("fork");
        ::close(fds[0]);
        ::close(fds[1]);
        return {Status::NotPossible, reason, {}};
    }
    if (pid == 0) {
        ::close(fds[0]);
        childRuns(fds[1], action);
    }

    ::close(fds[1]);
    // The parent closed its own write end first; otherwise this read would never see the end of
    // the pipe.
    const QByteArray reply = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    // Retried on EINTR, so a signal does not leave the child unreaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    // Checked before the reply, since a child killed part-way may have sent only part of it.
    if (WIFSIGNALED(status))
        return failed(QStringLiteral("the child was ended by signal %1 (%2)")
                          .arg(WTERMSIG(status))
                          .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status)))));
    // Nothing at all means the child's first write did not get through.
    if (reply.isEmpty())
        return failed(QStringLiteral("the child exited with status %1 and sent nothing").arg(WEXITSTATUS(status)));
    // The body is everything after the tag byte.
    const QByteArray body = reply.mid(1);
    switch (reply.at(0)) {
    case kNotPossible:
        return {Status::NotPossible, QString::fromUtf8(body), {}};
    case kRan: {
        Outcome outcome{Status::Ran, {}, {}};
        QDataStream in(body);
        in >> outcome.results;
        // A stream that ends before the whole list is decoded leaves the status not Ok.
        if (in.status() != QDataStream::Ok)
            return failed(QStringLiteral("the child's results were cut short"));
        return outcome;
    }
    default:
        // kFailed and any unknown tag both land here, with the body as the reason.
        return failed(QString::fromUtf8(body));
    }
}

Outcome kindsOfReadableAndLockedCopies(const QString &extension, const QByteArray &content,
                                       const std::function<QString(const FileItem &)> &kindOf)
{
    // TestDir removes both copies when this function returns, after the child is done.
    TestDir dir;
    if (!dir.isValid())
        return failed(QStringLiteral("no temporary folder"));
    // QTemporaryDir lets only its owner in; the ordinary user must reach the
    // copies, or the locked one would be unreadable for the wrong reason.
    const QFile::Permissions enterable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Both copies hold the same bytes and differ only in their permissions.
    const QString readable = dir.makeFile(QStringLiteral("readable.") + extension, content);
    const QString locked = dir.makeFile(QStringLiteral("locked.") + extension, content);
    // The folder becomes 0755 and the readable copy 0644; the locked copy gets no permission for
    // anyone.
    if (!QFile::setPermissions(dir.path(), enterable)
        || !QFile::setPermissions(readable, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
        || !QFile::setPermissions(locked, {}))
        return failed(QStringLiteral("the permissions of %1 could not be set").arg(dir.path()));

    // Only for the messages below: the uid the action runs as.
    const uid_t user = ::geteuid() == 0 ? kUserId : ::geteuid();
    // The lambda captures by reference; in the child these references point into the child's copy
    // of this frame.
    Outcome outcome = run([&] {
        // Asked of the system, not of the code under test.
        auto opens = [](const QString &path) {
            // A plain open tests the permissions directly, without going through the code under
            // test.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return QStringLiteral("no");
            ::close(fd);
            return QStringLiteral("yes");
        };
        const FileItem readableItem = FileItem::fromPath(readable);
        const FileItem lockedItem = FileItem::fromPath(locked);
        // Five results: the two open probes, the two kinds, and the locked item's systemKind.
        return QStringList{opens(readable), opens(locked), kindOf(readableItem), kindOf(lockedItem),
                           lockedItem.systemKind()};
    });
    if (outcome.status != Status::Ran)
        return outcome;
    if (outcome.results.size() != 5)
        return failed(QStringLiteral("the child sent %1 results").arg(outcome.results.size()));
    // If the readable copy does not open, the folder is out of reach and the kinds tell nothing.
    if (outcome.results.at(0) != QLatin1String("yes"))
        return {Status::NotPossible,
                QStringLiteral("uid %1 cannot reach the temporary folder %2").arg(user).arg(dir.path()), {}};
    // If the locked copy opens, its permissions do not apply to this user, so an unreadable kind
    // could not be tested.
    if (outcome.results.at(1) != QLatin1String("no"))
        return {Status::NotPossible, QStringLiteral("permissions do not stop uid %1 from reading").arg(user), {}};
    // The caller gets the last three: both kinds, then the locked item's systemKind.
    outcome.results = outcome.results.mid(2);
    return outcome;
}

Rerun rerunCurrentTest()
{
    Rerun result;
    // Not root: needed stays false, and the caller runs the test as it is.
    if (::geteuid() != 0)
        return result;
    result.needed = true;

    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        result.skipped = true;
        result.output = QStringLiteral("runs as root and setpriv is missing to run it as another user");
        return result;
    }
    // The build folder may lie where nobody may not go (root's home), so the
    // program runs from a copy in a folder that everyone can enter.
    QTemporaryDir place;
    // The folder gets 0755 and the copy 0555, so the other user can reach and run it.
    const QString copy = place.filePath(QStringLiteral("test-program"));
    if (!place.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), copy)
        || !QFile::setPermissions(place.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                                    | QFile::ExeGroup)
        || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                            | QFile::ReadGroup | QFile::ExeGroup)) {
        result.skipped = true;
        result.output = QStringLiteral("runs as root and could not place a copy of the test program for nobody");
        return result;
    }

    // "function:tag" is the argument with which a QTest program runs just that one row.
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag())
        test += QLatin1Char(':') + QString::fromLatin1(tag);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of root's may be read or written by the child.
    env.insert(QStringLiteral("HOME"), place.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), place.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), place.filePath(QStringLiteral("cache")));
    // Removed, as root's runtime folder is not one the child could use.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));

    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(place.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    // --reuid and --regid set both the real and the effective ids, and --clear-groups drops the
    // supplementary groups.
    child.start(setpriv, {QStringLiteral("--reuid=%1").arg(kUserId),
                          QStringLiteral("--regid=%1").arg(kGroupId), QStringLiteral("--clear-groups"),
                          copy, test});
    // After 240 s the child is killed; needed is set, but neither passed nor skipped.
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
        result.output = QStringLiteral("the run as nobody did not end");
        return result;
    }
    result.output = QString::fromLocal8Bit(child.readAll());
    // The test program counts its failures in its exit code; the line of the
    // test function itself tells that it ran.
    const QString function = QStringLiteral("::") + QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('(');
    auto reported = [&](const char *verdict) {
        for (const QString &line : result.output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String(verdict)) && line.contains(function))
                return true;
        }
        return false;
    };
    // A nonzero exit code means some function failed, so the run then counts as neither passed nor
    // skipped.
    const bool ended = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    result.skipped = ended && reported("SKIP   : ");
    result.passed = ended && reported("PASS   : ");
    // Output that did not pass is prefixed with the test it came from, for the caller's failure
    // message.
    if (!result.passed)
        result.output = QStringLiteral("as nobody (") + test + QStringLiteral("):\n") + result.output;
    return result;
}

} // namespace Unprivileged
