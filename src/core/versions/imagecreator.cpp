#include "versions/imagecreator.h"

#include "files/regularfile.h"
#include "versions/creatortext.h"
#include "versions/xmppacket.h"

#include <exiv2/exiv2.hpp>

#include <QtEndian>

#include <cerrno>
#include <mutex>
#include <string>

#include <unistd.h>

namespace ImageCreator {

namespace {

void lockXmp(void *mutex, bool lock)
{
    if (lock)
        static_cast<std::mutex *>(mutex)->lock();
    else
        static_cast<std::mutex *>(mutex)->unlock();
}

// The XMP toolkit must be set up once before any thread decodes a packet,
// and Exiv2 would write its complaints about damaged files to stderr.
void setUpOnce()
{
    static const bool done = [] {
        static std::mutex xmpMutex;
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        return Exiv2::XmpParser::initialize(lockXmp, &xmpMutex);
    }();
    Q_UNUSED(done);
}

// Image resources beyond this are no metadata worth reading.
constexpr quint32 kLargestResources = 16u << 20;
// A PNG's text chunk of more than this is no application's name.
constexpr quint32 kLargestPngText = 64u << 10;
constexpr int kMostPngChunks = 4096;


QString creatorOf(Exiv2::Image &image)
{
    image.readMetadata();
    const std::string &packet = image.xmpPacket();
    const QString tool = XmpPacket::property(QByteArrayView(packet.data(), qsizetype(packet.size())),
                                             XmpPacket::kXmpBasic, u"CreatorTool");
    if (!tool.trimmed().isEmpty())
        return tool;
    // Some formats hand over the decoded properties without the packet.
    const Exiv2::XmpData &xmp = image.xmpData();
    const auto decoded = xmp.findKey(Exiv2::XmpKey("Xmp.xmp.CreatorTool"));
    if (decoded != xmp.end() && !decoded->toString().empty())
        return QString::fromStdString(decoded->toString());
    const Exiv2::ExifData &exif = image.exifData();
    const auto software = exif.findKey(Exiv2::ExifKey("Exif.Image.Software"));
    return software == exif.end() ? QString()
                                  : CreatorText::decoded(QByteArray::fromStdString(software->toString()),
                                                         CreatorText::Legacy::Latin1OrMacRoman);
}

} // namespace

QString read(int fd)
{
    setUpOnce();
    // Exiv2 opens by name: this one is the file already checked and open.
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path, false);
    if (!image.get())
        return {};
    return creatorOf(*image);
}

QString readPhotoshop(int fd)
{
    // The header (26 bytes), the colour mode data and the image resources,
    // each section after its 32-bit length; PSB differs only further on.
    constexpr qint64 kHeader = 26;
    QByteArray head = RegularFile::readAt(fd, 0, kHeader + 4);
    if (head.size() < kHeader + 4 || !head.startsWith("8BPS"))
        return {};
    const quint32 colourData = qFromBigEndian<quint32>(head.constData() + kHeader);
    if (colourData > kLargestResources)
        return {};
    const qint64 resourcesAt = kHeader + 4 + colourData;
    const QByteArray length = RegularFile::readAt(fd, resourcesAt, 4);
    if (length.size() < 4)
        return {};
    const quint32 resources = qFromBigEndian<quint32>(length.constData());
    if (resources > kLargestResources)
        return {};
    QByteArray document = RegularFile::readAt(fd, 0, resourcesAt + 4 + resources);
    if (document.size() < resourcesAt + 4 + resources)
        return {};
    // Version 1 (PSD) for Exiv2, and an empty layer section after.
    document[5] = 1;
    document.append(4, '\0');

    setUpOnce();
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte *>(document.constData()), long(document.size()));
    if (!image.get())
        return {};
    return creatorOf(*image);
}

QString pngSoftware(int fd)
{
    qint64 at = 8;
    if (RegularFile::readAt(fd, 0, 8) != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return {};
    for (int chunks = 0; chunks < kMostPngChunks; ++chunks) {
        const QByteArray header = RegularFile::readAt(fd, at, 8);
        if (header.size() < 8)
            return {};
        const quint32 size = qFromBigEndian<quint32>(header.constData());
        const QByteArray type = header.mid(4, 4);
        if (type == "IEND" || size > 0x7fffffffu)
            return {};
        if ((type == "tEXt" || type == "iTXt") && size <= kLargestPngText) {
            const QByteArray data = RegularFile::readAt(fd, at + 8, size);
            if (data.startsWith(QByteArray("Software\0", 9))) {
                QByteArray text = data.mid(9);
                if (type == "iTXt") {
                    // Compression flag and method, language tag, translated
                    // keyword; compressed text is left alone.
                    if (text.size() < 2 || text[0] != 0)
                        return {};
                    const qsizetype language = text.indexOf('\0', 2);
                    const qsizetype translated = language < 0 ? -1 : text.indexOf('\0', language + 1);
                    if (translated < 0)
                        return {};
                    return QString::fromUtf8(text.mid(translated + 1));
                }
                return QString::fromLatin1(text);
            }
        }
        at += 12 + qint64(size);
    }
    return {};
}

} // namespace ImageCreator
