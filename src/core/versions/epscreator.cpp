#include "versions/epscreator.h"

#include "files/regularfile.h"
#include "versions/creatortext.h"

#include <QByteArray>
#include <QtEndian>

namespace EpsCreator {

namespace {

// The header comments come first and are short; a creator further in is
// not in the header.
constexpr qsizetype kHeaderBytes = 32 * 1024;

} // namespace

QString dscCreator(int fd)
{
    QByteArray head = RegularFile::readAt(fd, 0, kHeaderBytes);
    // A DOS binary EPS header: C5 D0 D3 C6, then where the PostScript
    // starts and how long it is, little-endian.
    if (head.size() >= 12 && head.startsWith("\xC5\xD0\xD3\xC6")) {
        const quint32 start = qFromLittleEndian<quint32>(head.constData() + 4);
        const quint32 length = qFromLittleEndian<quint32>(head.constData() + 8);
        head = RegularFile::readAt(fd, start, qMin<qsizetype>(kHeaderBytes, length));
    }
    if (!head.startsWith("%!"))
        return {};
    qsizetype from = 0;
    while (from < head.size()) {
        qsizetype end = from;
        while (end < head.size() && head[end] != '\n' && head[end] != '\r')
            ++end;
        const QByteArray line = head.mid(from, end - from);
        // The header ends at its end comment or at the first line that is
        // no comment.
        if (line.startsWith("%%EndComments") || (!line.isEmpty() && !line.startsWith('%')))
            break;
        if (line.startsWith("%%Creator:"))
            return CreatorText::fromDsc(line.mid(10));
        from = end + 1;
    }
    return {};
}

} // namespace EpsCreator
