#include "files/outputfile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// Where `path` leads once the links that make up its last part are followed:
// the target is what gets replaced, and the links stay links. Empty, with
// errno set, for a loop.
QByteArray followLinks(QByteArray path)
{
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return path;
        if (length >= target.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        target.truncate(length);
        if (!target.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            if (slash >= 0)
                target.prepend(path.left(slash + 1));
        }
        path = target;
    }
    errno = ELOOP;
    return {};
}

// A name beside `name` for the file while it is written; hidden, and short
// enough for any name the folder allows.
QByteArray temporaryName(const QByteArray &name)
{
    return '.' + name.left(200) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
}

} // namespace

OutputFile::OutputFile(const QByteArray &path, OtherTarget otherTarget, QObject *parent)
    : QIODevice(parent)
    , m_path(path)
    , m_otherTarget(otherTarget)
{
}

OutputFile::OutputFile(int descriptor, QObject *parent)
    : QIODevice(parent)
    , m_fd(descriptor)
    , m_ownsFd(false)
{
}

OutputFile::~OutputFile()
{
    cancel();
}

bool OutputFile::open(OpenMode mode)
{
    if (isOpen())
        return false;
    m_failed = false;
    if (mode.testFlag(ReadOnly) || !mode.testFlag(WriteOnly))
        return failWith(QStringLiteral("Only writing is possible"));
    if (m_ownsFd && !openTarget()) {
        release();
        return false;
    }
    return QIODevice::open(mode);
}

bool OutputFile::openTarget()
{
    if (m_path.isEmpty())
        return fail(ENOENT);
    struct stat st;
    if (::stat(m_path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (m_otherTarget == OtherTarget::Refuse)
            return failWith(QStringLiteral("Not a regular file"));
        // Opened as it is: no truncation, and a terminal does not become the
        // program's controlling one. A FIFO waits here for its reader.
        do
            m_fd = ::open(m_path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
            return fail(errno);
        if (::fstat(m_fd, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
            return failWith(QStringLiteral("Replaced while it was opened"));
        return true;
    }

    const QByteArray target = followLinks(m_path);
    if (target.isEmpty())
        return fail(errno);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    m_name = target.mid(slash + 1);
    if (m_name.isEmpty())
        return fail(EISDIR);
    m_folder = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return fail(errno);
    struct stat existing;
    const bool exists = ::fstatat(m_folder, m_name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return fail(errno);
    if (exists && !S_ISREG(existing.st_mode))
        return S_ISDIR(existing.st_mode) ? fail(EISDIR) : failWith(QStringLiteral("Replaced while it was opened"));
    // A new file gets what the umask leaves of 0666, as any other program's
    // would; a replaced one keeps its permissions.
    m_permissions = exists ? int(existing.st_mode & 07777) : -1;
    if (exists) {
        m_owner = existing.st_uid;
        m_group = existing.st_gid;
    }
    m_replacing = true;
    return openTemporary();
}

bool OutputFile::openTemporary()
{
    // Nameless until it is complete, where the file system can do that, so
    // that nothing is left behind whatever happens to the program.
    m_fd = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0)
        return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return fail(errno);
    return takeTemporaryName([this](const QByteArray &candidate) {
        m_fd = ::openat(m_folder, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return m_fd >= 0;
    });
}

bool OutputFile::nameTemporary()
{
    // A nameless file gets one for the rename: through /proc, which any user
    // may link from, or where that is not mounted, from the descriptor,
    // which needs a privilege.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    return takeTemporaryName([&](const QByteArray &candidate) {
        if (::linkat(AT_FDCWD, self.constData(), m_folder, candidate.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        return errno == ENOENT && ::linkat(m_fd, "", m_folder, candidate.constData(), AT_EMPTY_PATH) == 0;
    });
}

bool OutputFile::takeTemporaryName(const std::function<bool(const QByteArray &)> &make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = temporaryName(m_name);
        if (make(candidate)) {
            m_temporaryName = candidate;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool OutputFile::commit()
{
    if (!isOpen())
        return failWith(QStringLiteral("Not open"));
    // The replaced file's owner and group stay, as far as this user may give
    // them (root may, others only a group they belong to); before the
    // permissions, for a change of owner clears a set-user-id bit. The
    // permissions are set once the file is written, for writing clears it
    // too.
    if (!m_failed && m_owner != uid_t(-1) && ::fchown(m_fd, m_owner, m_group) != 0)
        ::fchown(m_fd, uid_t(-1), m_group);
    bool ok = !m_failed && (m_permissions < 0 || ::fchmod(m_fd, mode_t(m_permissions)) == 0 || fail(errno))
        && sync(m_fd);
    if (ok && m_replacing && m_temporaryName.isEmpty())
        ok = nameTemporary();
    // The file system may report a failed write only now.
    if (m_ownsFd && ::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR && ok)
        ok = fail(errno);
    if (ok && m_replacing) {
        if (::renameat(m_folder, m_temporaryName.constData(), m_folder, m_name.constData()) != 0) {
            ok = fail(errno);
        } else {
            m_temporaryName.clear();
            // Without this, the rename may not outlive a crash.
            ok = sync(m_folder);
        }
    }
    QIODevice::close();
    release();
    return ok;
}

void OutputFile::cancel()
{
    if (isOpen())
        QIODevice::close();
    release();
}

void OutputFile::close()
{
    cancel();
}

qint64 OutputFile::readData(char *, qint64)
{
    return -1;
}

// Every piece goes to the system as it comes: QPdfWriter hands over one
// object of the file at a time, a few hundred for a listing, and a buffer
// here saves no measurable time.
qint64 OutputFile::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    return writeOut(data, size) ? size : -1;
}

bool OutputFile::writeOut(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A descriptor shared with a program that made it non-blocking.
            pollfd ready{m_fd, POLLOUT, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        if (written < 0)
            return fail(errno);
        if (written == 0)
            return fail(EIO);
        data += written;
        size -= written;
    }
    return true;
}

bool OutputFile::sync(int fd)
{
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // A FIFO, a terminal or a file system that has nothing to sync.
    if (result == 0 || errno == EINVAL || errno == EOPNOTSUPP)
        return true;
    return fail(errno);
}

bool OutputFile::fail(int error)
{
    return failWith(qt_error_string(error));
}

bool OutputFile::failWith(const QString &reason)
{
    if (!m_failed)
        setErrorString(reason);
    m_failed = true;
    return false;
}

void OutputFile::release()
{
    if (m_ownsFd && m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (m_folder >= 0) {
        if (!m_temporaryName.isEmpty())
            ::unlinkat(m_folder, m_temporaryName.constData(), 0);
        ::close(std::exchange(m_folder, -1));
    }
    m_temporaryName.clear();
    m_replacing = false;
    m_permissions = -1;
    m_owner = uid_t(-1);
    m_group = gid_t(-1);
}
