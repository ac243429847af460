#include "platform/hiddenlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HiddenList {

QSet<QByteArray> forFolder(const QByteArray &folderPath)
{
    QSet<QByteArray> names;
    if (folderPath.isEmpty())
        return names;
    const QByteArray file = (folderPath.endsWith('/') ? folderPath : folderPath + '/') + ".hidden";
    const int fd = ::open(file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return names;
    struct stat st;
    // Only a plain file of sensible size is read; anything else is ignored.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20)) {
        ::close(fd);
        return names;
    }
    QByteArray content(qsizetype(st.st_size), Qt::Uninitialized);
    const ssize_t n = ::read(fd, content.data(), size_t(content.size()));
    ::close(fd);
    if (n <= 0)
        return names;
    content.truncate(n);
    for (QByteArray line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names.insert(line);
    }
    return names;
}

} // namespace HiddenList
