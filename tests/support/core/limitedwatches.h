// The system's folder watches up to a limit, as when inotify's limit of
// watches is reached, at once or part-way; installed for the lifetime of the
// object.
#pragma once

#include "files/folderwatch.h"

#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

class LimitedWatches : public FolderWatch::Source
{
public:
    explicit LimitedWatches(int allowed) : m_allowed(allowed) { FolderWatch::setSource(this); }
    ~LimitedWatches() override { FolderWatch::setSource(nullptr); }
    LimitedWatches(const LimitedWatches &) = delete;
    LimitedWatches &operator=(const LimitedWatches &) = delete;

    int addWatch(int inotifyFd, const char *path, quint32 mask) override
    {
#ifdef Q_OS_LINUX
        if (m_allowed > 0) {
            --m_allowed;
            return ::inotify_add_watch(inotifyFd, path, mask);
        }
#endif
        ++refused;
        errno = ENOSPC;
        return -1;
    }

    int refused = 0;

private:
    int m_allowed;
};
