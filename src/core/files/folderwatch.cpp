#include "files/folderwatch.h"

#include <algorithm>

FolderWatch::FolderWatch(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultDelay);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::onDirectoryChanged);
    connect(&m_timer, &QTimer::timeout, this, &FolderWatch::onQuiet);
}

void FolderWatch::setFolders(const QStringList &paths)
{
    const QStringList watched = m_watcher.directories();
    const QSet<QString> wanted(paths.cbegin(), paths.cend());
    const QSet<QString> had(watched.cbegin(), watched.cend());
    QStringList gone;
    for (const QString &path : watched) {
        if (!wanted.contains(path))
            gone << path;
    }
    QStringList added;
    for (const QString &path : wanted) {
        if (!path.isEmpty() && !had.contains(path))
            added << path;
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}

void FolderWatch::onDirectoryChanged(const QString &path)
{
    m_changed.insert(path);
    m_timer.start();
}

void FolderWatch::onQuiet()
{
    QStringList paths(m_changed.cbegin(), m_changed.cend());
    m_changed.clear();
    std::sort(paths.begin(), paths.end());
    emit foldersChanged(paths);
}
