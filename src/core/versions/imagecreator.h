// Reads which application made an image from its metadata, through Exiv2:
// XMP in Photoshop, TIFF, JPEG, PNG and EPS files, the EXIF Software tag of
// TIFF and JPEG files, and a PNG's Software text.
#pragma once

#include <QString>

namespace ImageCreator {

// XMP xmp:CreatorTool, else the software the image names. From the regular
// file open as `fd`, which stays open; Exiv2 reads the metadata's segments
// and maps the rest without reading it. Throws when the file cannot be read
// as an image.
QString read(int fd);

// XMP xmp:CreatorTool of a Photoshop document, PSD or PSB (which Exiv2 does
// not know): only the header and the image resources are read, and handed
// to Exiv2 as a PSD.
QString readPhotoshop(int fd);

// The "Software" text of a PNG's tEXt or iTXt chunk, which Exiv2 does not
// hand over; the chunks are walked by their headers.
QString pngSoftware(int fd);

} // namespace ImageCreator
