/*
 * Opens a folder by path or relative to another folder's descriptor, wraps it in a DIR stream, and
 * gives its names one by one through the current Source, skipping "." and "..". The first failure,
 * of the open, of fdopendir() or of a read, is kept and stops all further reads.
 */
#include "files/folderreader.h"

#include "files/longpath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

class SystemSource : public FolderReader::Source
{
public:
    dirent *next(DIR *dir) override { return ::readdir(dir); }
};

} // namespace

template<>
FolderReader::Source &Seam<FolderReader::Source>::real()
{
    static SystemSource system;
    return system;
}

FolderReader::FolderReader(const QByteArray &path)
{
    adopt(LongPath::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderReader::FolderReader(int folderFd, const char *name)
{
    adopt(::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

void FolderReader::adopt(int fd)
{
    if (fd < 0) {
        // Even with errno at zero the failure is recorded, as EIO, so a reader that failed to open
        // never reports 0.
        m_error = errno != 0 ? errno : EIO;
        return;
    }
    m_dir = ::fdopendir(fd);
    if (!m_dir) {
        m_error = errno != 0 ? errno : EIO;
        ::close(fd);
    }
}

FolderReader::~FolderReader()
{
    if (m_dir)
        ::closedir(m_dir);
}

int FolderReader::descriptor() const
{
    return m_dir ? ::dirfd(m_dir) : -1;
}

const char *FolderReader::next()
{
    if (!m_dir || m_error != 0)
        return nullptr;
    for (;;) {
        // readdir() tells the end from an error only by errno.
        errno = 0;
        const dirent *entry = Source::current().next(m_dir);
        if (!entry) {
            m_error = errno;
            return nullptr;
        }
        const char *n = entry->d_name;
        if (!(n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))))
            return n;
    }
}
