// Small documents that name their creator, made in code: PDFs written by
// qpdf, images and EPS files written byte by byte, IDML packages by libzip.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace CreatorFixtures {

// An XMP packet whose xmp:CreatorTool is `creatorTool`, as an element or,
// with `asAttribute`, as an attribute of its description.
QByteArray xmp(const QByteArray &creatorTool, bool asAttribute = false);

struct Pdf {
    QByteArray infoCreator;  // none when empty
    QByteArray infoProducer; // none when empty
    QByteArray xmpCreator;   // no metadata stream when empty
    bool objectStreams = false;
    bool encrypted = false;  // with an empty user password
    int pages = 1;
    QByteArray filler;       // a stream of these bytes between the objects
    QByteArray metadata;     // the metadata stream's bytes as they are, in place of xmpCreator's packet
};
QByteArray pdf(const Pdf &spec);
// The PDF with a revision appended whose Info dictionary names `creator`.
QByteArray withNewInfoCreator(const QByteArray &pdf, const QByteArray &creator);

// The payload of a JPEG APP1 segment naming `software` in its EXIF.
QByteArray exifPayload(const QByteArray &software);
QByteArray jpegWithXmp(const QByteArray &packet);
QByteArray jpegWithSoftware(const QByteArray &software);
// A JPEG of the given segments (marker, payload) between its start and end.
QByteArray jpeg(const QList<std::pair<quint8, QByteArray>> &segments);
// With `big` a BigTIFF, with `bigEndian` in Motorola order.
QByteArray tiff(const QByteArray &packet, const QByteArray &software, bool big = false, bool bigEndian = false);
QByteArray png(const QByteArray &packet, const QByteArray &software, bool softwareAsItxt = false);
// A PNG of the given chunks between its header and its end.
QByteArray png(const QList<QByteArray> &chunks);
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);
// A zlib stream of `data`, as PNG's compressed chunks hold it.
QByteArray zlib(const QByteArray &data);
// A Photoshop document, PSD or with `big` PSB, whose resource 0x0424 holds
// the packet.
QByteArray photoshop(const QByteArray &packet, bool big = false);
QByteArray eps(const QByteArray &creatorLine, bool dosBinary = false);
// An IDML package at `path` whose designmap.xml is `designmap`, and so many
// empty stories more.
bool writeIdml(const QString &path, const QByteArray &designmap, int extraEntries = 0);
QByteArray designmap(const QByteArray &domVersion);

} // namespace CreatorFixtures
