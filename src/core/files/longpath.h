// Paths of any length for the system calls that take one. The system refuses
// a path of PATH_MAX bytes or more ("File name too long"), though a folder
// tree may go far deeper; such a path is reached part by part, each part
// opened relative to the one before, and the call is made on what is left,
// relative to the last folder opened. A shorter path goes to the call as it
// is, with nothing opened. Links met on the way are followed exactly as the
// system follows them in a whole path.
#pragma once

#include <QByteArray>

#include <functional>

#include <sys/stat.h>

namespace LongPath {

// Returns `call(folder, rest)`, where `rest` names `path` relative to the
// folder open as `folder` (AT_FDCWD when the path is short enough as it is);
// -1 with errno set when a leading part cannot be opened.
int at(const QByteArray &path, const std::function<int(int folder, const char *rest)> &call);

// As open(2), fstatat(2) with AT_FDCWD, and faccessat(2) with AT_FDCWD: -1
// with errno set on failure.
int open(const QByteArray &path, int flags, mode_t mode = 0);
int stat(const QByteArray &path, struct stat *st, int flags);
int access(const QByteArray &path, int mode, int flags);

} // namespace LongPath
