// Watches folders and tells which of them changed, gathered: saving a file or
// copying a few often comes as a burst of changes, and a folder is best read
// again once for all of them. Changes are told once the folders have been
// quiet for a moment, and at the latest a longest wait after the first of
// them, so that a folder written to without pause is still followed.
//
// On Linux the folders are watched with inotify, which also tells of writes
// to the files inside them (a file copied over another keeps its inode and
// leaves its folder unchanged); elsewhere QFileSystemWatcher does. A watched
// folder that is removed or moved away is told of as changed, and its path is
// awaited: when a folder appears there again (a new one, with its own device
// and inode), it is watched and told of as changed too.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class FolderWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultDelay = 200;       // milliseconds of quiet
    static constexpr int kDefaultLongestWait = 500; // milliseconds from the first change

    // Where watches are added: inotify_add_watch(2), or in a test a stand-in
    // that fails as the system does when its limit of watches is reached.
    class Source
    {
    public:
        virtual ~Source() = default;
        // As inotify_add_watch(2): a watch descriptor, or -1 with errno set.
        virtual int addWatch(int inotifyFd, const char *path, quint32 mask) = 0;
    };
    // Installs `source` (not owned) for every watch added from now on;
    // nullptr puts the system's call back.
    static void setSource(Source *source);

    explicit FolderWatch(QObject *parent = nullptr);
    ~FolderWatch() override;

    // Watches exactly these folders from now on. One that is not there is
    // awaited.
    void setFolders(const QStringList &paths);
    // The folders given that are watched now, and those awaited.
    QStringList folders() const;
    QStringList awaited() const;

    // How long the folders must be quiet before their changes are told, and
    // how long a change waits at most while more keep coming.
    void setDelay(int msecs) { m_quiet.setInterval(msecs); }
    int delay() const { return m_quiet.interval(); }
    void setLongestWait(int msecs) { m_longest.setInterval(msecs); }
    int longestWait() const { return m_longest.interval(); }

    // How folders are watched on this system.
    class Backend;

signals:
    // The folders that changed since the last time, each once, sorted.
    void foldersChanged(const QStringList &paths);
    // A folder given could not be watched (`error` is errno): its changes
    // will not be told.
    void watchFailed(const QString &path, int error);

private:
    struct Identity {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const Identity &) const = default;
    };
    static std::optional<Identity> identityOf(const QString &path);

    // What the backend tells: something in or of the folder watched at
    // `path` changed; or its watch has ended (the folder was removed or
    // moved away).
    void backendChanged(const QString &path);
    void backendEnded(const QString &path);

    // Watches `path` as a folder given, or else awaits it; true when watched.
    bool watch(const QString &path);
    void await(const QString &path);
    void unwatch(const QString &path);
    // Keeps the parents of the awaited folders watched, and no others.
    void updateParents();
    void noteChanged(const QString &path);
    void tell();

    std::unique_ptr<Backend> m_backend;
    QHash<QString, Identity> m_watched; // folders given, as they were when watched
    QSet<QString> m_awaited;
    QSet<QString> m_backendPaths; // the folders given and the parents of those awaited
    QSet<QString> m_failed;  // told of once, until they are no longer given
    QTimer m_quiet;
    QTimer m_longest;
    QSet<QString> m_changed;
};
