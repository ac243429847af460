// Reads which application made an image from its metadata: XMP in
// Photoshop, TIFF, JPEG, PNG and EPS files, the EXIF Software tag of TIFF,
// JPEG, Photoshop and PNG files, and a PNG's Software text. The format is
// told by the content, whatever the name says; other content is never
// handed to a library.
#pragma once

#include "versions/boundedfile.h"

#include <QByteArray>
#include <QString>

namespace ImageCreator {

// XMP xmp:CreatorTool, else the software the image names. Only the parts
// that hold metadata are read, through `file`; throws when it stops the
// read or the metadata is damaged.
QString read(BoundedFile &file);

// The EXIF Software tag of a TIFF structure held in memory (a JPEG's or a
// PNG's EXIF block), decoded by Exiv2; empty when there is none.
QString exifSoftware(const QByteArray &exif);

// The most EXIF bytes decoded: a JPEG segment holds at most 64 KB, and no
// application writes more into the other formats.
inline constexpr qsizetype kLargestExif = 64 * 1024;

} // namespace ImageCreator
