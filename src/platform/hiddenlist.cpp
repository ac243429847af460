#include "platform/hiddenlist.h"

#include "platform/regularfile.h"

namespace HiddenList {

QSet<QByteArray> forFolder(const QByteArray &folderPath)
{
    QSet<QByteArray> names;
    if (folderPath.isEmpty())
        return names;
    const QByteArray file = (folderPath.endsWith('/') ? folderPath : folderPath + '/') + ".hidden";
    // Only a plain file of sensible size is read; a link to a FIFO or a
    // device is never even opened.
    constexpr qsizetype kLargest = 1 << 20;
    const std::optional<QByteArray> content = RegularFile::readHead(file, kLargest, kLargest);
    if (!content)
        return names;
    for (QByteArray line : content->split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names.insert(line);
    }
    return names;
}

} // namespace HiddenList
