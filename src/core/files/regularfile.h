// Opening a file that is named like something worth reading but may be a
// FIFO, a device or a link to one: opening those would block the window or
// have side effects (a tape rewinds, a terminal becomes ours).
#pragma once

#include <QByteArray>

#include <optional>

#include <sys/stat.h>

namespace RegularFile {

// A read-only descriptor for `path` (of any length) when it is a regular
// file (links are followed), or -1. The type is checked before the open, so
// nothing else is ever touched, and once more on the descriptor in case the
// item was swapped in between. `st`, when given, receives the descriptor's
// stat.
int open(const QByteArray &path, struct stat *st = nullptr);
// The same for `name` in the folder open as `folderFd`.
int openAt(int folderFd, const char *name, struct stat *st = nullptr);

// The first `bytes` bytes of a regular file (fewer when it is shorter).
// Nothing when it is no regular file, cannot be read, or is larger than
// `largestFile` bytes (when that is not negative).
std::optional<QByteArray> readHead(const QByteArray &path, qsizetype bytes, qint64 largestFile = -1);
// The same for `name` in the folder open as `folderFd`.
std::optional<QByteArray> readHeadAt(int folderFd, const char *name, qsizetype bytes, qint64 largestFile = -1);

// Up to `bytes` bytes of the open file `fd` from `offset`, without moving
// its position; fewer at its end or on an error.
QByteArray readAt(int fd, qint64 offset, qint64 bytes);

} // namespace RegularFile
