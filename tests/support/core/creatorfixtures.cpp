/*
 * Builds small test documents in memory: PDFs through qpdf, TIFF, JPEG, PNG, Photoshop and EPS
 * byte by byte, and IDML packages on disk through libzip. The endian helpers lay out each binary
 * format's fields. tiffBody serves both TIFF files and the EXIF payload of JPEGs, and pngChunk
 * with crc32 serves both PNG builders.
 */
#include "creatorfixtures.h"

#include <QRegularExpression>
#include <QtEndian>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <zip.h>

namespace CreatorFixtures {

namespace {

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray be16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A bitwise CRC-32 without a table, as PNG chunks carry it. `0u - (crc & 1u)` is all ones when the
// low bit is set and zero otherwise, so the polynomial is XORed in only after a set bit.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A TIFF whose first directory holds a 1×1 image's size and the given
// ASCII and byte tags: classic or BigTIFF, in either byte order.
QByteArray tiffBody(const QByteArray &packet, const QByteArray &software, bool big = false, bool bigEndian = false)
{
    // Byte i of v goes to position i in little-endian order and to bytes-1-i in big-endian, so
    // num(42, 2) gives 2A 00 or 00 2A.
    auto num = [bigEndian](quint64 v, int bytes) {
        QByteArray b(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            b[bigEndian ? bytes - 1 - i : i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    struct Entry {
        quint16 tag, type;
        QByteArray data;
    };
    // The two leading entries hold the 1×1 size; the optional ASCII and byte entries follow,
    // keeping the tags in ascending order.
    QList<Entry> entries = {{0x0100, 3, num(1, 2)}, {0x0101, 3, num(1, 2)}};
    if (!software.isEmpty())
        entries.append({0x0131, 2, software + '\0'});
    if (!packet.isEmpty())
        entries.append({0x02BC, 1, packet});
    const int word = big ? 8 : 4;
    QByteArray out = (bigEndian ? QByteArray("MM") : QByteArray("II"));
    // Either header is followed at once by the directory: its offset is 8 for classic TIFF and 16
    // for BigTIFF.
    out += big ? num(43, 2) + num(8, 2) + num(0, 2) + num(16, 8) : num(42, 2) + num(8, 4);
    const quint64 directoryAt = quint64(out.size());
    // Longer values start right after the directory's count, entries and next-directory offset.
    // Classic with four entries gives 8 + 2 + 12×4 + 4 = 62; BigTIFF with four gives 16 + 8 + 20×4
    // + 8 = 112.
    const quint64 dataAt = directoryAt + (big ? 8 : 2) + (big ? 20 : 12) * quint64(entries.size()) + word;
    QByteArray data;
    out += num(quint64(entries.size()), big ? 8 : 2);
    for (const Entry &e : entries) {
        out += num(e.tag, 2) + num(e.type, 2);
        const quint64 count = e.type == 3 ? 1 : quint64(e.data.size());
        out += num(count, word);
        // A value that fits in the word is stored in the entry, zero-padded; a longer one goes
        // after the directory at an even offset, and the entry holds that offset.
        if (e.data.size() <= word) {
            out += e.data + QByteArray(word - e.data.size(), '\0');
        } else {
            out += num(dataAt + quint64(data.size()), word);
            data += e.data;
            if (data.size() % 2)
                data += '\0';
        }
    }
    out += num(0, word);
    return out + data;
}

} // namespace

QByteArray xmp(const QByteArray &creatorTool, bool asAttribute)
{
    // Escaping keeps quotes, angle brackets and ampersands in the name from breaking the attribute
    // or element.
    const QByteArray escaped = QString::fromUtf8(creatorTool).toHtmlEscaped().toUtf8();
    QByteArray description = asAttribute
        ? "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreatorTool=\"" + escaped
            + "\"/>"
        : "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"><xmp:CreatorTool>" + escaped
            + "</xmp:CreatorTool></rdf:Description>";
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        + description + "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

QByteArray pdf(const Pdf &spec)
{
    QPDF doc;
    // Starts from qpdf's empty document and appends spec.pages blank 100×100 pages; a count of
    // zero or less leaves it without pages.
    doc.emptyPDF();
    QPDFPageDocumentHelper pages(doc);
    for (int i = 0; i < spec.pages; ++i) {
        QPDFObjectHandle page = doc.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 100 100] >>"));
        pages.addPage(page, false);
    }
    if (!spec.filler.isEmpty()) {
        // Hung from the catalog so that the stream is reachable and gets written among the
        // objects.
        QPDFObjectHandle filler = QPDFObjectHandle::newStream(&doc, spec.filler.toStdString());
        doc.getRoot().replaceKey("/QuorlexFiller", filler);
    }
    if (!spec.infoCreator.isEmpty() || !spec.infoProducer.isEmpty()) {
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        if (!spec.infoCreator.isEmpty())
            info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(spec.infoCreator.toStdString()));
        if (!spec.infoProducer.isEmpty())
            info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(spec.infoProducer.toStdString()));
        doc.getTrailer().replaceKey("/Info", doc.makeIndirectObject(info));
    }
    if (!spec.xmpCreator.isEmpty() || !spec.metadata.isEmpty()) {
        // spec.metadata, when set, goes in unchanged and xmpCreator is ignored.
        const QByteArray packet = spec.metadata.isEmpty() ? xmp(spec.xmpCreator) : spec.metadata;
        QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&doc, packet.toStdString());
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        doc.getRoot().replaceKey("/Metadata", metadata);
    }
    QPDFWriter writer(doc);
    writer.setOutputMemory();
    writer.setStaticID(true);
    // Generating object streams also makes qpdf write a cross-reference stream in place of a plain
    // trailer.
    if (spec.objectStreams)
        writer.setObjectStreamMode(qpdf_o_generate);
    if (spec.encrypted)
        writer.setR6EncryptionParameters("", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

QByteArray withNewInfoCreator(const QByteArray &pdf, const QByteArray &creator)
{
    // Appends an incremental update by hand. It reads the first /Root reference, the first /Size
    // and the final startxref offset as text, so it expects a plain trailer; a pattern that finds
    // nothing leaves an empty capture, and objects becomes 0.
    const QRegularExpression trailer(QStringLiteral("/Root (\\d+ \\d+ R)"));
    const QRegularExpression size(QStringLiteral("/Size (\\d+)"));
    const QRegularExpression start(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QString text = QString::fromLatin1(pdf);
    const QString root = trailer.match(text).captured(1);
    const int objects = size.match(text).captured(1).toInt();
    const QString previous = start.match(text).captured(1);
    QByteArray out = pdf;
    // The new object must start on its own line; objectAt is taken after this, so it points at the
    // object's first digit.
    if (!out.endsWith('\n'))
        out += '\n';
    const qsizetype objectAt = out.size();
    // The new Info takes the old /Size as its number. With /Size 7, this writes object 7 0, an
    // xref subsection "7 1" and /Size 8. `creator` goes between the parentheses as given.
    out += QByteArray::number(objects) + " 0 obj\n<< /Creator (" + creator + ") >>\nendobj\n";
    const qsizetype xrefAt = out.size();
    // Each xref entry takes exactly 20 bytes: a ten-digit offset, a five-digit generation, a type
    // and a two-byte line end.
    out += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(objects) + " 1\n"
        + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Prev chains to the old cross-reference, so readers keep the earlier objects and take the
    // new /Info.
    out += "trailer\n<< /Size " + QByteArray::number(objects + 1) + " /Root " + root.toLatin1() + " /Info "
        + QByteArray::number(objects) + " 0 R /Prev " + previous.toLatin1() + " >>\nstartxref\n"
        + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // The length counts only the data, and the CRC covers type and data, so IEND is 12 bytes.
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

QByteArray zlib(const QByteArray &data)
{
    // qCompress writes the length in front of the zlib stream.
    return qCompress(data).mid(4);
}

QByteArray exifPayload(const QByteArray &software)
{
    return QByteArray("Exif\0\0", 6) + tiffBody({}, software);
}

QByteArray jpeg(const QList<std::pair<quint8, QByteArray>> &segments)
{
    QByteArray out("\xFF\xD8", 2);
    for (const auto &[marker, payload] : segments)
        out += QByteArray(1, char(0xFF)) + char(marker) + be16(quint16(payload.size() + 2)) + payload;
    return out + QByteArray("\xFF\xD9", 2);
}

QByteArray jpegWithXmp(const QByteArray &packet)
{
    // The identifier has 28 characters; the count 29 takes in its terminating zero, which
    // separates it from the packet.
    const QByteArray payload = QByteArray("http://ns.adobe.com/xap/1.0/", 29) + packet;
    return QByteArray("\xFF\xD8\xFF\xE1", 4) + be16(quint16(payload.size() + 2)) + payload + QByteArray("\xFF\xD9", 2);
}

QByteArray jpegWithSoftware(const QByteArray &software)
{
    const QByteArray payload = exifPayload(software);
    return QByteArray("\xFF\xD8\xFF\xE1", 4) + be16(quint16(payload.size() + 2)) + payload + QByteArray("\xFF\xD9", 2);
}

QByteArray tiff(const QByteArray &packet, const QByteArray &software, bool big, bool bigEndian)
{
    return tiffBody(packet, software, big, bigEndian);
}

QByteArray png(const QByteArray &packet, const QByteArray &software, bool softwareAsItxt)
{
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    out += pngChunk("IHDR", be32(1) + be32(1) + QByteArray("\x08\x00\x00\x00\x00", 5));
    if (!packet.isEmpty())
        out += pngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + packet);
    if (!software.isEmpty()) {
        // tEXt ends the keyword with a single zero byte; iTXt uses the same five-byte tail as the
        // packet.
        out += softwareAsItxt ? pngChunk("iTXt", QByteArray("Software\0\0\0\0\0", 13) + software)
                              : pngChunk("tEXt", QByteArray("Software\0", 9) + software);
    }
    out += pngChunk("IEND", {});
    return out;
}

QByteArray png(const QList<QByteArray> &chunks)
{
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    out += pngChunk("IHDR", be32(1) + be32(1) + QByteArray("\x08\x00\x00\x00\x00", 5));
    for (const QByteArray &chunk : chunks)
        out += chunk;
    return out + pngChunk("IEND", {});
}

QByteArray photoshop(const QByteArray &packet, bool big)
{
    QByteArray out = "8BPS" + be16(big ? 2 : 1) + QByteArray(6, '\0') + be16(3) + be32(1) + be32(1) + be16(8)
        + be16(3);
    out += be32(0); // colour mode data
    // An empty name padded to two bytes. The resource is padded to an even size, and the section
    // length written next counts the pad.
    QByteArray resource = "8BIM" + be16(0x0424) + QByteArray(2, '\0') + be32(quint32(packet.size())) + packet;
    if (resource.size() % 2)
        resource += '\0';
    out += be32(quint32(resource.size())) + resource;
    out += big ? QByteArray(8, '\0') : QByteArray(4, '\0'); // layer and mask information
    out += be16(0) + QByteArray(3, '\0');                  // raw image data
    return out;
}

QByteArray eps(const QByteArray &creatorLine, bool dosBinary)
{
    const QByteArray ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n" + creatorLine
        + "\n%%EndComments\n0 0 moveto\n%%EOF\n";
    if (!dosBinary)
        return ps;
    // The PostScript starts 30 bytes in, right after this header: a four-byte signature, six
    // four-byte fields and a two-byte field. The other sections have zero offsets and lengths.
    return QByteArray("\xC5\xD0\xD3\xC6", 4) + le32(30) + le32(quint32(ps.size())) + le32(0) + le32(0) + le32(0)
        + le32(0) + QByteArray("\xFF\xFF", 2) + ps;
}

QByteArray designmap(const QByteArray &domVersion)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<?aid style=\"50\" type=\"document\" readerVersion=\"6.0\" featureSet=\"257\"?>\n"
           "<Document xmlns:idPkg=\"http://ns.adobe.com/AdobeInDesign/idml/1.0/packaging\" DOMVersion=\""
        + domVersion + "\" Self=\"d\"></Document>\n";
}

bool writeIdml(const QString &path, const QByteArray &designmap, int extraEntries)
{
    int error = 0;
    zip_t *archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    static const char mimetype[] = "application/vnd.adobe.indesign-idml-package";
    // Passing 0 as the last argument keeps libzip from freeing the buffer; sizeof - 1 leaves out
    // the array's terminating zero.
    zip_source_t *type = zip_source_buffer(archive, mimetype, sizeof(mimetype) - 1, 0);
    zip_file_add(archive, "mimetype", type, ZIP_FL_OVERWRITE);
    // libzip reads the buffer when the archive is closed.
    const QByteArray copy = designmap;
    zip_source_t *map = zip_source_buffer(archive, copy.constData(), zip_uint64_t(copy.size()), 0);
    zip_file_add(archive, "designmap.xml", map, ZIP_FL_OVERWRITE);
    for (int i = 0; i < extraEntries; ++i) {
        const QByteArray name = "Stories/Story_u" + QByteArray::number(i) + ".xml";
        // Empty entries named Story_u0.xml, Story_u1.xml and so on.
        zip_file_add(archive, name.constData(), zip_source_buffer(archive, "", 0, 0), ZIP_FL_OVERWRITE);
    }
    return zip_close(archive) == 0;
}

} // namespace CreatorFixtures
