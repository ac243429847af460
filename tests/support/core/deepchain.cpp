/*
 * Builds a chain of same-named folders one level at a time: each folder is made with mkdirat in
 * the one above and opened with openat, so no call needs the whole path. The deepest descriptor
 * stays open, and file, link, fifo and inode calls all work relative to it. The destructor closes
 * that descriptor and removes the chain from its top.
 */
#include "deepchain.h"

#include "files/fileitem.h"
#include "settings/removeentirefolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DeepChain::DeepChain(const QByteArray &base, const QByteArray &name, int levels)
    : m_base(base)
    , m_name(name)
    , m_levels(levels)
{
    int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Stops at the first folder that cannot be made or opened, including one that already exists;
    // the bottom is then -1 and isValid() is false.
    for (int level = 0; fd >= 0 && level < levels; ++level) {
        const int next = ::mkdirat(fd, name.constData(), 0755) == 0
            ? ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
            : -1;
        ::close(fd);
        fd = next;
    }
    m_bottom = fd;
}

DeepChain::~DeepChain()
{
    if (m_bottom >= 0)
        ::close(m_bottom);
    Preferences::RemoveEntireFolder(FileItem(top()), true);
}

QByteArray DeepChain::top() const
{
    return m_base + '/' + m_name;
}

QByteArray DeepChain::bottom() const
{
    QByteArray path = m_base;
    path.reserve(m_base.size() + m_levels * (m_name.size() + 1));
    for (int level = 0; level < m_levels; ++level)
        path += '/' + m_name;
    return path;
}

bool DeepChain::makeFile(const QByteArray &name, const QByteArray &content)
{
    const int fd = ::openat(m_bottom, name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

bool DeepChain::makeLink(const QByteArray &name, const QByteArray &target)
{
    return ::symlinkat(target.constData(), m_bottom, name.constData()) == 0;
}

bool DeepChain::makeFifo(const QByteArray &name)
{
    return ::mkfifoat(m_bottom, name.constData(), 0644) == 0;
}

ino_t DeepChain::inodeOf(const QByteArray &name) const
{
    struct stat st;
    // The item is not followed, so a link reports its own inode.
    return ::fstatat(m_bottom, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_ino : 0;
}
