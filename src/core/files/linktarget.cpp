#include "files/linktarget.h"

#include "files/longpath.h"

#include <unistd.h>

#include <cerrno>

namespace LinkTarget {

std::optional<QByteArray> of(const FileItem &item)
{
    if (item.isNull())
        return std::nullopt;
    // A link holds at most PATH_MAX bytes on Linux; a larger buffer is tried
    // only for a file system that allows more.
    for (qsizetype size = 4096; size <= (qsizetype(1) << 20); size *= 4) {
        QByteArray buffer(size, Qt::Uninitialized);
        const int length = LongPath::at(item.nativePath(), [&buffer](int folder, const char *rest) {
            return int(::readlinkat(folder, rest, buffer.data(), size_t(buffer.size())));
        });
        if (length < 0)
            return std::nullopt;
        if (length < buffer.size()) {
            buffer.truncate(length);
            return buffer;
        }
    }
    return std::nullopt;
}

QString nameOf(const QByteArray &target)
{
    return FileItem(target).name();
}

} // namespace LinkTarget
