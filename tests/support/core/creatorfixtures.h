// Small documents that name their creator, made in code: PDFs written by
// qpdf, images and EPS files written byte by byte, IDML packages by libzip.
#pragma once

#include <QByteArray>
#include <QString>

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
};
QByteArray pdf(const Pdf &spec);
// The PDF with a revision appended whose Info dictionary names `creator`.
QByteArray withNewInfoCreator(const QByteArray &pdf, const QByteArray &creator);

QByteArray jpegWithXmp(const QByteArray &packet);
QByteArray jpegWithSoftware(const QByteArray &software);
QByteArray tiff(const QByteArray &packet, const QByteArray &software);
QByteArray png(const QByteArray &packet, const QByteArray &software, bool softwareAsItxt = false);
// A Photoshop document, PSD or with `big` PSB, whose resource 0x0424 holds
// the packet.
QByteArray photoshop(const QByteArray &packet, bool big = false);
QByteArray eps(const QByteArray &creatorLine, bool dosBinary = false);
// An IDML package at `path` whose designmap.xml is `designmap`.
bool writeIdml(const QString &path, const QByteArray &designmap);
QByteArray designmap(const QByteArray &domVersion);

} // namespace CreatorFixtures
