#include "files/longpath.h"

#include "files/filedescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace LongPath {

int at(const QByteArray &path, const std::function<int(int folder, const char *rest)> &call)
{
    if (path.size() < PATH_MAX)
        return call(AT_FDCWD, path.constData());
    FileDescriptor folder;
    qsizetype start = 0;
    while (path.size() - start >= PATH_MAX) {
        // The longest leading part the system takes that ends before a slash.
        const qsizetype slash = path.lastIndexOf('/', start + PATH_MAX - 1);
        if (slash <= start) {
            errno = ENAMETOOLONG; // one name longer than any path
            return -1;
        }
        const QByteArray part = path.mid(start, slash - start);
        const int next = ::openat(folder.isOpen() ? folder.get() : AT_FDCWD, part.constData(),
                                  O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0)
            return -1;
        folder.reset(next);
        // What follows is relative to the part just opened, so it must not
        // start with a slash: "a//b" is "a/b".
        start = slash + 1;
        while (start < path.size() && path[start] == '/')
            ++start;
    }
    const char *rest = start < path.size() ? path.constData() + start : ".";
    return call(folder.get(), rest);
}

int open(const QByteArray &path, int flags, mode_t mode)
{
    return at(path, [&](int folder, const char *rest) { return ::openat(folder, rest, flags, mode); });
}

int stat(const QByteArray &path, struct stat *st, int flags)
{
    return at(path, [&](int folder, const char *rest) { return ::fstatat(folder, rest, st, flags); });
}

int access(const QByteArray &path, int mode, int flags)
{
    return at(path, [&](int folder, const char *rest) { return ::faccessat(folder, rest, mode, flags); });
}

} // namespace LongPath
