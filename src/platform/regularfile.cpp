/*
 * Opens and reads only regular files. open checks the path with stat, opens it read-only and
 * non-blocking, then checks the open descriptor again, so a path swapped for something else in
 * between is refused. readHead uses open to read at most a given number of leading bytes.
 */
#include "platform/regularfile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace RegularFile {

int open(const QByteArray &path, struct stat *st)
{
    struct stat own;
    if (!st)
        st = &own;
    // An empty path, a missing entry or anything other than a regular file gives -1 before
    // anything is opened.
    if (path.isEmpty() || ::stat(path.constData(), st) != 0 || !S_ISREG(st->st_mode))
        return -1;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> readHead(const QByteArray &path, qsizetype bytes, qint64 largestFile)
{
    struct stat st;
    const int fd = open(path, &st);
    if (fd < 0)
        return std::nullopt;
    if (largestFile >= 0 && st.st_size > largestFile) {
        ::close(fd);
        return std::nullopt;
    }
    // The size is only a hint (the file may grow), but it spares a large
    // buffer for a small file.
    QByteArray data(std::clamp<qsizetype>(qsizetype(st.st_size), 0, bytes), Qt::Uninitialized);
    qsizetype filled = 0;
    bool ok = true;
    // Reads until the buffer is full or read returns 0. An interrupted read is retried; any other
    // error discards the whole result.
    while (filled < data.size()) {
        const ssize_t n = ::read(fd, data.data() + filled, size_t(data.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        filled += n;
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    data.truncate(filled);
    return data;
}

} // namespace RegularFile
