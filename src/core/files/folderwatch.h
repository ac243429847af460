// Watches folders and tells which of them changed once they have been quiet
// for a moment: saving a file or copying a few often comes as a burst of
// changes, and a folder is best read again once for all of them.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class FolderWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultDelay = 200; // milliseconds

    explicit FolderWatch(QObject *parent = nullptr);

    // Watches exactly these folders from now on. A folder that is removed
    // stops being watched by itself; it is told of as changed first.
    void setFolders(const QStringList &paths);
    QStringList folders() const { return m_watcher.directories(); }

    // How long the folders must be quiet before their changes are told.
    void setDelay(int msecs) { m_timer.setInterval(msecs); }
    int delay() const { return m_timer.interval(); }

signals:
    // The folders that changed since the last time, each once, sorted.
    void foldersChanged(const QStringList &paths);

private:
    void onDirectoryChanged(const QString &path);
    void onQuiet();

    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    QSet<QString> m_changed;
};
