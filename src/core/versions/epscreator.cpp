#include "versions/epscreator.h"

#include "versions/creatortext.h"
#include "versions/xmppacket.h"

#include <QByteArray>
#include <QtEndian>

namespace EpsCreator {

namespace {

// The header comments come first and are short; a creator further in is
// not in the header.
constexpr qint64 kHeaderBytes = 32 * 1024;

struct PostScript {
    qint64 at = 0;
    qint64 length = 0;
};

// Where the PostScript is: the whole file, or the part a DOS binary EPS
// header names (C5 D0 D3 C6, then its start and length, little-endian).
PostScript postScriptOf(BoundedFile &file)
{
    const QByteArray head = file.read(0, 12);
    if (head.size() >= 12 && head.startsWith("\xC5\xD0\xD3\xC6"))
        return {qFromLittleEndian<quint32>(head.constData() + 4), qFromLittleEndian<quint32>(head.constData() + 8)};
    return {0, file.size()};
}

} // namespace

QString dscCreator(BoundedFile &file)
{
    const PostScript ps = postScriptOf(file);
    const QByteArray head = file.read(ps.at, qMin(kHeaderBytes, ps.length));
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

QString read(BoundedFile &file)
{
    const QString creator = dscCreator(file);
    if (!creator.trimmed().isEmpty())
        return creator;
    // Applications write the packet after the header comments and the
    // prolog; one past the packet cap's reach would be cut anyway.
    const PostScript ps = postScriptOf(file);
    const QByteArray start = file.read(ps.at, qMin(file.limits().xmpBytes, ps.length));
    if (!start.startsWith("%!"))
        return {};
    return XmpPacket::property(XmpPacket::find(start), XmpPacket::kXmpBasic, u"CreatorTool", file.deadline(),
                               file.limits());
}

} // namespace EpsCreator
