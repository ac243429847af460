#include "versions/tiffcreator.h"

#include "versions/creatortext.h"
#include "versions/xmppacket.h"

#include <QtEndian>

#include <algorithm>

namespace TiffCreator {

namespace {

// Real directories hold a few dozen entries.
constexpr qint64 kMostEntries = 4096;
// The Software text: an application's name is short, and more of it is
// never shown.
constexpr qint64 kLargestSoftware = 64 * 1024;

constexpr quint16 kSoftware = 305;
constexpr quint16 kXmp = 700;

// A TIFF's numbers in its own byte order.
struct Order {
    bool little = true;
    quint64 get(const char *at, int bytes) const
    {
        switch (bytes) {
        case 2: return little ? qFromLittleEndian<quint16>(at) : qFromBigEndian<quint16>(at);
        case 4: return little ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
        default: return little ? qFromLittleEndian<quint64>(at) : qFromBigEndian<quint64>(at);
        }
    }
};

} // namespace

QString read(BoundedFile &file)
{
    const QByteArray head = file.read(0, 16);
    if (head.size() < 8 || (!head.startsWith("II") && !head.startsWith("MM")))
        return {};
    const Order order{head.startsWith("II")};
    const quint64 magic = order.get(head.constData() + 2, 2);
    // Classic TIFF: 32-bit offsets, 12-byte entries. BigTIFF: 64-bit
    // offsets and counts, 20-byte entries.
    const bool big = magic == 43;
    if (magic != 42 && !(big && head.size() >= 16 && order.get(head.constData() + 4, 2) == 8))
        return {};
    const int word = big ? 8 : 4;
    const qint64 countBytes = big ? 8 : 2;
    const qint64 entryBytes = big ? 20 : 12;
    const quint64 directory = order.get(head.constData() + (big ? 8 : 4), word);
    if (directory > quint64(file.size()))
        return {};
    const QByteArray countData = file.read(qint64(directory), countBytes);
    if (countData.size() < countBytes)
        return {};
    const qint64 entries = qint64(std::min<quint64>(order.get(countData.constData(), int(countBytes)), kMostEntries));
    const QByteArray table = file.read(qint64(directory) + countBytes, entries * entryBytes);

    QByteArray software;
    QByteArray xmp;
    for (qint64 i = 0; i + 1 <= table.size() / entryBytes; ++i) {
        const char *entry = table.constData() + i * entryBytes;
        const quint16 tag = quint16(order.get(entry, 2));
        const quint16 type = quint16(order.get(entry + 2, 2));
        // BYTE, ASCII or UNDEFINED: one byte per count.
        if ((tag != kSoftware && tag != kXmp) || (type != 1 && type != 2 && type != 7))
            continue;
        const quint64 count = order.get(entry + 4, word);
        const qint64 cap = tag == kXmp ? file.limits().xmpBytes : kLargestSoftware;
        const qint64 size = qint64(std::min<quint64>(count, quint64(cap)));
        // A value that fits the entry's last field is written in it.
        const QByteArray value = count <= quint64(word)
            ? QByteArray(entry + 4 + word, qsizetype(size))
            : file.read(qint64(std::min<quint64>(order.get(entry + 4 + word, word), quint64(file.size()))), size);
        (tag == kXmp ? xmp : software) = value;
    }
    const QString tool = XmpPacket::property(xmp, XmpPacket::kXmpBasic, u"CreatorTool", file.deadline(),
                                             file.limits());
    if (!tool.trimmed().isEmpty())
        return tool;
    const qsizetype nul = software.indexOf('\0');
    return CreatorText::decoded(nul < 0 ? software : software.left(nul), CreatorText::Legacy::Latin1OrMacRoman);
}

} // namespace TiffCreator
