#include "files/folderwatch.h"

#include "files/longpath.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <climits>
#include <sys/inotify.h>
#else
#include <QFileSystemWatcher>
#endif

namespace {

FolderWatch::Source *s_source = nullptr;

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

void FolderWatch::setSource(Source *source)
{
    s_source = source;
}

// Watches folders by path and tells the FolderWatch of what happens to them.
class FolderWatch::Backend
{
public:
    explicit Backend(FolderWatch &watch)
        : m_watch(watch)
    {
    }
    virtual ~Backend() = default;
    // 0 once the folder is watched, errno otherwise.
    virtual int add(const QString &path) = 0;
    virtual void remove(const QString &path) = 0;

protected:
    void changed(const QString &path) { m_watch.backendChanged(path); }
    void ended(const QString &path) { m_watch.backendEnded(path); }

private:
    FolderWatch &m_watch;
};

namespace {

#ifdef Q_OS_LINUX

// inotify watches inodes: it tells of writes to the files in a folder, and a
// folder's watch follows it when it is moved away, so that is taken as the
// end of the watch of its path.
class InotifyBackend : public FolderWatch::Backend
{
public:
    static constexpr quint32 kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE
                                     | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

    explicit InotifyBackend(FolderWatch &watch)
        : Backend(watch)
        , m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd < 0) {
            m_initError = errno;
            return;
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
    }

    ~InotifyBackend() override
    {
        m_notifier.reset();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int add(const QString &path) override
    {
        if (m_fd < 0)
            return m_initError;
        const QByteArray native = QFile::encodeName(path);
        int wd = -1;
        if (native.size() < PATH_MAX) {
            wd = addWatch(native.constData());
        } else {
            // Too long for the call: the folder is named by a descriptor.
            const int folder = LongPath::open(native, O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder < 0)
                return errno;
            wd = addWatch(QByteArray("/proc/self/fd/" + QByteArray::number(folder)).constData());
            const int error = errno;
            ::close(folder);
            errno = error;
        }
        if (wd < 0)
            return errno;
        m_wds.insert(path, wd);
        QStringList &paths = m_paths[wd];
        if (!paths.contains(path))
            paths << path;
        return 0;
    }

    void remove(const QString &path) override
    {
        const auto it = m_wds.constFind(path);
        if (it == m_wds.cend())
            return;
        const int wd = *it;
        m_wds.erase(it);
        QStringList &paths = m_paths[wd];
        paths.removeAll(path);
        if (paths.isEmpty()) {
            m_paths.remove(wd);
            ::inotify_rm_watch(m_fd, wd);
        }
    }

private:
    int addWatch(const char *path) const
    {
        return s_source ? s_source->addWatch(m_fd, path, kMask) : ::inotify_add_watch(m_fd, path, kMask);
    }

    void readEvents()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return; // EAGAIN: all read
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                take(*event);
            }
        }
    }

    void take(const inotify_event &event)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            // Events were lost: any folder may have changed.
            for (const QString &path : m_wds.keys())
                changed(path);
            return;
        }
        const auto it = m_paths.constFind(event.wd);
        if (it == m_paths.cend())
            return; // a watch let go of already
        const QStringList paths = *it;
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
            // A folder moved away keeps its watch; what is at the path now
            // is another folder, if any.
            m_paths.remove(event.wd);
            for (const QString &path : paths)
                m_wds.remove(path);
            ::inotify_rm_watch(m_fd, event.wd);
            for (const QString &path : paths)
                ended(path);
            return;
        }
        for (const QString &path : paths)
            changed(path);
    }

    int m_fd = -1;
    int m_initError = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QHash<QString, int> m_wds;
    QHash<int, QStringList> m_paths; // one inode may be watched by several paths
};

using SystemBackend = InotifyBackend;

#else

// Tells of changes to the folder's entries only, not to the files in it.
class WatcherBackend : public FolderWatch::Backend
{
public:
    explicit WatcherBackend(FolderWatch &watch)
        : Backend(watch)
    {
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_watcher, [this](const QString &path) {
            // A folder that has gone is let go of by the watcher itself.
            if (m_watcher.directories().contains(path))
                changed(path);
            else
                ended(path);
        });
    }

    int add(const QString &path) override
    {
        if (s_source && s_source->addWatch(-1, QFile::encodeName(path).constData(), 0) < 0)
            return errno;
        return m_watcher.addPath(path) ? 0 : ENOSPC;
    }

    void remove(const QString &path) override { m_watcher.removePath(path); }

private:
    QFileSystemWatcher m_watcher;
};

using SystemBackend = WatcherBackend;

#endif

} // namespace

FolderWatch::FolderWatch(QObject *parent)
    : QObject(parent)
    , m_backend(std::make_unique<SystemBackend>(*this))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kDefaultDelay);
    m_longest.setSingleShot(true);
    m_longest.setInterval(kDefaultLongestWait);
    connect(&m_quiet, &QTimer::timeout, this, &FolderWatch::tell);
    connect(&m_longest, &QTimer::timeout, this, &FolderWatch::tell);
}

FolderWatch::~FolderWatch() = default;

QStringList FolderWatch::folders() const
{
    return m_watched.keys();
}

QStringList FolderWatch::awaited() const
{
    return QStringList(m_awaited.cbegin(), m_awaited.cend());
}

std::optional<FolderWatch::Identity> FolderWatch::identityOf(const QString &path)
{
    struct stat st;
    if (LongPath::stat(QFile::encodeName(path), &st, 0) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return Identity{quint64(st.st_dev), quint64(st.st_ino)};
}

void FolderWatch::setFolders(const QStringList &paths)
{
    QSet<QString> wanted(paths.cbegin(), paths.cend());
    wanted.remove(QString());
    for (const QString &path : m_watched.keys()) {
        if (!wanted.contains(path))
            unwatch(path);
    }
    for (auto it = m_awaited.begin(); it != m_awaited.end();)
        it = wanted.contains(*it) ? std::next(it) : m_awaited.erase(it);
    for (auto it = m_failed.begin(); it != m_failed.end();)
        it = wanted.contains(*it) ? std::next(it) : m_failed.erase(it);
    for (const QString &path : wanted) {
        if (!m_watched.contains(path))
            watch(path);
    }
    updateParents();
}

bool FolderWatch::watch(const QString &path)
{
    const std::optional<Identity> identity = identityOf(path);
    if (!identity) {
        await(path);
        return false;
    }
    if (!m_backendPaths.contains(path)) {
        if (const int error = m_backend->add(path)) {
            if (error == ENOENT || error == ENOTDIR) {
                await(path); // gone in the meantime
                return false;
            }
            m_awaited.remove(path);
            if (!m_failed.contains(path)) {
                m_failed.insert(path);
                emit watchFailed(path, error);
            }
            return false;
        }
        m_backendPaths.insert(path);
    }
    m_awaited.remove(path);
    m_watched.insert(path, *identity);
    return true;
}

void FolderWatch::await(const QString &path)
{
    m_watched.remove(path);
    m_awaited.insert(path);
}

void FolderWatch::unwatch(const QString &path)
{
    m_watched.remove(path);
    if (m_backendPaths.remove(path))
        m_backend->remove(path);
}

void FolderWatch::updateParents()
{
    QSet<QString> parents;
    for (const QString &path : std::as_const(m_awaited)) {
        const QString parent = parentOf(path);
        if (!parent.isEmpty() && parent != path)
            parents.insert(parent);
    }
    for (const QString &path : QSet<QString>(m_backendPaths)) {
        if (!m_watched.contains(path) && !parents.contains(path)) {
            m_backendPaths.remove(path);
            m_backend->remove(path);
        }
    }
    // A parent that cannot be watched leaves its folder awaited in vain,
    // which Reload still mends.
    for (const QString &parent : std::as_const(parents)) {
        if (!m_backendPaths.contains(parent) && m_backend->add(parent) == 0)
            m_backendPaths.insert(parent);
    }
}

void FolderWatch::backendChanged(const QString &path)
{
    if (m_watched.contains(path))
        noteChanged(path);
    bool appeared = false;
    for (const QString &awaited : QSet<QString>(m_awaited)) {
        if (parentOf(awaited) == path && watch(awaited)) {
            noteChanged(awaited);
            appeared = true;
        }
    }
    if (appeared)
        updateParents();
}

void FolderWatch::backendEnded(const QString &path)
{
    m_backendPaths.remove(path);
    if (m_watched.contains(path)) {
        noteChanged(path);
        m_watched.remove(path);
        // Made again already, or awaited.
        watch(path);
    }
    updateParents();
}

void FolderWatch::noteChanged(const QString &path)
{
    m_changed.insert(path);
    m_quiet.start();
    // Not restarted by later changes, so that steady ones are told too.
    if (!m_longest.isActive())
        m_longest.start();
}

void FolderWatch::tell()
{
    m_quiet.stop();
    m_longest.stop();
    if (m_changed.isEmpty())
        return;
    QStringList paths(m_changed.cbegin(), m_changed.cend());
    m_changed.clear();
    // A folder that stands at its path now may not be the one watched (one
    // moved away and another made in its place between two looks).
    bool rewatched = false;
    for (const QString &path : std::as_const(paths)) {
        const auto it = m_watched.constFind(path);
        if (it != m_watched.cend() && identityOf(path) != *it) {
            unwatch(path);
            watch(path);
            rewatched = true;
        }
    }
    if (rewatched)
        updateParents();
    std::sort(paths.begin(), paths.end());
    emit foldersChanged(paths);
}
