#include "versions/pngcreator.h"

#include "versions/imagecreator.h"
#include "versions/xmppacket.h"

#include <QtEndian>

#include <algorithm>

#include <zlib.h>

namespace PngCreator {

namespace {

// A keyword is at most 79 bytes and ends in a NUL.
constexpr qint64 kKeywordRoom = 80;
// The Software text of a chunk: an application's name is short, and more
// of it is never shown.
constexpr qint64 kLargestSoftware = 64 * 1024;

// The text of a tEXt, zTXt or iTXt chunk whose keyword has been taken
// off; empty when the chunk is malformed.
QString textOf(const QByteArray &type, QByteArrayView body, qint64 limit)
{
    if (type == "tEXt")
        return QString::fromLatin1(body);
    if (type == "zTXt") {
        // The compression method, 0 for zlib.
        if (body.isEmpty() || body[0] != 0)
            return {};
        return QString::fromLatin1(inflated(body.sliced(1), limit));
    }
    // iTXt: compression flag and method, language tag, translated keyword.
    if (body.size() < 2 || quint8(body[0]) > 1 || body[1] != 0)
        return {};
    const qsizetype language = body.indexOf('\0', 2);
    const qsizetype translated = language < 0 ? -1 : body.indexOf('\0', language + 1);
    if (translated < 0)
        return {};
    const QByteArrayView text = body.sliced(translated + 1);
    return QString::fromUtf8(body[0] == 1 ? inflated(text, limit) : text.first(std::min(text.size(), qsizetype(limit))));
}

} // namespace

QByteArray inflated(QByteArrayView data, qint64 limit)
{
    QByteArray out(qsizetype(std::max<qint64>(limit, 0)), Qt::Uninitialized);
    z_stream stream = {};
    if (out.isEmpty() || inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    // One call: all the input is there, and the output stops at the limit.
    inflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return out;
}

QString read(BoundedFile &file)
{
    const ReaderLimits &limits = file.limits();
    QByteArray xmp;
    QString tool;
    QByteArray exif;
    QString software;
    int texts = 0;
    qint64 at = 8;
    for (int part = 0; part < limits.imageParts; ++part) {
        const QByteArray header = file.read(at, 8);
        if (header.size() < 8)
            break;
        const qint64 size = qFromBigEndian<quint32>(header.constData());
        const QByteArray type = header.mid(4, 4);
        if (type == "IEND" || size > 0x7fffffff)
            break;
        const qint64 dataAt = at + 8;
        at = dataAt + size + 4;
        if (type == "eXIf") {
            if (exif.isEmpty() && size <= ImageCreator::kLargestExif)
                exif = file.read(dataAt, size);
            continue;
        }
        if (type != "tEXt" && type != "zTXt" && type != "iTXt")
            continue;
        if (++texts > limits.pngTextChunks)
            break;
        const QByteArray start = file.read(dataAt, std::min(size, kKeywordRoom));
        const qsizetype nul = start.indexOf('\0');
        if (nul <= 0)
            continue;
        const QByteArray keyword = start.left(nul);
        const qint64 bodyAt = dataAt + nul + 1;
        const qint64 bodySize = size - nul - 1;
        if (keyword == "XML:com.adobe.xmp" && type == "iTXt" && xmp.isEmpty()) {
            // The packet, compressed or not, within the packet's own cap.
            const QByteArray body = file.read(bodyAt, std::min(bodySize, limits.xmpBytes));
            xmp = textOf(type, body, limits.xmpBytes).toUtf8();
            tool = XmpPacket::property(xmp, XmpPacket::kXmpBasic, u"CreatorTool", file.deadline(), limits);
            if (!tool.trimmed().isEmpty())
                return tool;
        } else if (keyword == "Software" && software.isEmpty()) {
            const QByteArray body = file.read(bodyAt, std::min(bodySize, kLargestSoftware));
            software = textOf(type, body, std::min(limits.inflatedText, kLargestSoftware));
        }
    }
    file.check();
    const QString exifSoftware = ImageCreator::exifSoftware(exif);
    return exifSoftware.trimmed().isEmpty() ? software : exifSoftware;
}

} // namespace PngCreator
