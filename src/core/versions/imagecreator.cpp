#include "versions/imagecreator.h"

#include "versions/creatortext.h"
#include "versions/epscreator.h"
#include "versions/pngcreator.h"
#include "versions/tiffcreator.h"
#include "versions/xmppacket.h"

#include <exiv2/exiv2.hpp>

#include <QtEndian>

#include <algorithm>

namespace ImageCreator {

namespace {

// Exiv2 would write its complaints about damaged files to stderr.
void muteOnce()
{
    static const bool done = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        return true;
    }();
    Q_UNUSED(done);
}

QString creatorTool(QByteArrayView xmp, BoundedFile &file)
{
    return XmpPacket::property(xmp, XmpPacket::kXmpBasic, u"CreatorTool", file.deadline(), file.limits());
}

QString toolOrSoftware(const QByteArray &xmp, const QByteArray &exif, BoundedFile &file)
{
    const QString tool = creatorTool(xmp, file);
    if (!tool.trimmed().isEmpty())
        return tool;
    file.check();
    return exifSoftware(exif);
}

// The segments before the image data: the first EXIF and the first XMP
// APP1 segment. Others, such as hundreds of ICC profile pieces, are
// stepped over by their lengths without being read.
QString readJpeg(BoundedFile &file)
{
    static const QByteArray kExif("Exif\0\0", 6);
    static const QByteArray kXmp("http://ns.adobe.com/xap/1.0/\0", 29);
    QByteArray exif;
    QByteArray xmp;
    qint64 at = 2;
    for (int part = 0; part < file.limits().imageParts; ++part) {
        const QByteArray marker = file.read(at, 4);
        if (marker.size() < 2 || quint8(marker[0]) != 0xFF)
            break;
        const quint8 type = quint8(marker[1]);
        // Fill bytes, and markers that stand alone.
        if (type == 0xFF) {
            ++at;
            continue;
        }
        if (type == 0x01 || (type >= 0xD0 && type <= 0xD8)) {
            at += 2;
            continue;
        }
        // The image data, or its end: no metadata after that is read.
        if (type == 0xDA || type == 0xD9 || marker.size() < 4)
            break;
        const quint16 length = qFromBigEndian<quint16>(marker.constData() + 2);
        if (length < 2)
            break;
        if (type == 0xE1 && (exif.isEmpty() || xmp.isEmpty())) {
            const QByteArray body = file.read(at + 4, length - 2);
            if (exif.isEmpty() && body.startsWith(kExif))
                exif = body.mid(kExif.size());
            else if (xmp.isEmpty() && body.startsWith(kXmp))
                xmp = body.mid(kXmp.size());
        }
        at += 2 + length;
    }
    return toolOrSoftware(xmp, exif, file);
}

// The header (26 bytes), the colour mode data and the image resources,
// each section after its 32-bit length; PSB differs only further on. The
// resources are walked by their headers, and only XMP (0x0424) and EXIF
// (0x0422) are read.
QString readPhotoshop(BoundedFile &file)
{
    constexpr qint64 kHeader = 26;
    const QByteArray head = file.read(0, kHeader + 4);
    if (head.size() < kHeader + 4 || !head.startsWith("8BPS"))
        return {};
    const qint64 resourcesAt = kHeader + 4 + qFromBigEndian<quint32>(head.constData() + kHeader);
    const QByteArray length = file.read(resourcesAt, 4);
    if (length.size() < 4)
        return {};
    const qint64 end = std::min(resourcesAt + 4 + qFromBigEndian<quint32>(length.constData()), file.size());
    QByteArray xmp;
    QByteArray exif;
    qint64 at = resourcesAt + 4;
    for (int part = 0; part < file.limits().imageParts && at + 12 <= end; ++part) {
        // Signature, id, a Pascal name padded to an even length, the size.
        const QByteArray start = file.read(at, 7);
        if (start.size() < 7)
            break;
        const quint16 id = qFromBigEndian<quint16>(start.constData() + 4);
        const qint64 nameBytes = (1 + quint8(start[6]) + 1) & ~qint64(1);
        const QByteArray sizeBytes = file.read(at + 6 + nameBytes, 4);
        if (sizeBytes.size() < 4)
            break;
        const qint64 size = qFromBigEndian<quint32>(sizeBytes.constData());
        const qint64 dataAt = at + 6 + nameBytes + 4;
        if (id == 0x0424 && xmp.isEmpty())
            xmp = file.read(dataAt, std::min(size, file.limits().xmpBytes));
        else if (id == 0x0422 && exif.isEmpty() && size <= kLargestExif)
            exif = file.read(dataAt, size);
        at = dataAt + ((size + 1) & ~qint64(1));
    }
    return toolOrSoftware(xmp, exif, file);
}

} // namespace

QString exifSoftware(const QByteArray &exif)
{
    if (exif.isEmpty())
        return {};
    muteOnce();
    Exiv2::ExifData data;
    const QByteArray bounded = exif.left(kLargestExif);
    Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte *>(bounded.constData()),
                              uint32_t(bounded.size()));
    const auto software = data.findKey(Exiv2::ExifKey("Exif.Image.Software"));
    return software == data.end() ? QString()
                                  : CreatorText::decoded(QByteArray::fromStdString(software->toString()),
                                                         CreatorText::Legacy::Latin1OrMacRoman);
}

QString read(BoundedFile &file)
{
    const QByteArray head = file.read(0, 8);
    if (head.startsWith("\xFF\xD8\xFF"))
        return readJpeg(file);
    if (head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return PngCreator::read(file);
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4))
        || head.startsWith(QByteArray("II+\0", 4)) || head.startsWith(QByteArray("MM\0+", 4)))
        return TiffCreator::read(file);
    if (head.startsWith("8BPS"))
        return readPhotoshop(file);
    if (head.startsWith("%!") || head.startsWith("\xC5\xD0\xD3\xC6"))
        return EpsCreator::read(file);
    return {};
}

} // namespace ImageCreator
