/*
 * Opens a file only after fstatat shows it is regular, then reads either a bounded head or a range
 * at an offset from the descriptor; readHead and readHeadAt hand the descriptor and its stat to
 * readHeadOf, which closes it.
 */
#include "files/regularfile.h"

#include "files/longpath.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace RegularFile {

namespace {

std::optional<QByteArray> readHeadOf(int fd, const struct stat &st, qsizetype bytes, qint64 largestFile)
{
    if (fd < 0)
        return std::nullopt;
    if (largestFile >= 0 && st.st_size > largestFile) {
        ::close(fd);
        return std::nullopt;
    }
    // The size is only a hint (the file may grow), but it spares a large
    // buffer for a small file.
    QByteArray data(std::clamp<qsizetype>(qsizetype(st.st_size), 0, bytes), Qt::Uninitialized);
    // With a 300-byte file and `bytes` of 1<<20, the buffer holds 300 bytes; a file that reports
    // size 0 yields an empty result without any read.
    qsizetype filled = 0;
    bool ok = true;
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

} // namespace

int openAt(int folderFd, const char *name, struct stat *st)
{
    struct stat own;
    if (!st)
        st = &own;
    // fstatat follows links, so a link to a regular file passes; an empty or null name fails at
    // once.
    if (!name || !*name || ::fstatat(folderFd, name, st, 0) != 0 || !S_ISREG(st->st_mode))
        return -1;
    // O_NONBLOCK keeps the open from waiting if a FIFO is swapped in after the check.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int open(const QByteArray &path, struct stat *st)
{
    return LongPath::at(path, [st](int folder, const char *rest) { return openAt(folder, rest, st); });
}

std::optional<QByteArray> readHead(const QByteArray &path, qsizetype bytes, qint64 largestFile)
{
    struct stat st;
    return readHeadOf(open(path, &st), st, bytes, largestFile);
}

std::optional<QByteArray> readHeadAt(int folderFd, const char *name, qsizetype bytes, qint64 largestFile)
{
    struct stat st;
    return readHeadOf(openAt(folderFd, name, &st), st, bytes, largestFile);
}

QByteArray readAt(int fd, qint64 offset, qint64 bytes)
{
    QByteArray data(qsizetype(bytes), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + got, size_t(data.size() - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        // An error and end of file both end the read, so the caller only sees a shorter array.
        if (n <= 0)
            break;
        got += n;
    }
    data.truncate(got);
    return data;
}

} // namespace RegularFile
