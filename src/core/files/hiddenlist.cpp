#include "files/hiddenlist.h"

#include "files/regularfile.h"

namespace HiddenList {

namespace {

// Only a plain file of sensible size is read; a link to a FIFO or a device
// is never even opened.
constexpr qsizetype kLargest = 1 << 20;

QSet<QByteArray> parse(const std::optional<QByteArray> &content)
{
    QSet<QByteArray> names;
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

} // namespace

QSet<QByteArray> forFolder(const QByteArray &folderPath)
{
    if (folderPath.isEmpty())
        return {};
    const QByteArray file = (folderPath.endsWith('/') ? folderPath : folderPath + '/') + ".hidden";
    return parse(RegularFile::readHead(file, kLargest, kLargest));
}

QSet<QByteArray> forFolderAt(int folderFd)
{
    return parse(RegularFile::readHeadAt(folderFd, ".hidden", kLargest, kLargest));
}

} // namespace HiddenList
