// Which application made a PNG: its XMP packet's xmp:CreatorTool, else its
// EXIF Software tag, else its "Software" text, plain or compressed. The
// chunks are walked by their headers; a malformed text chunk is passed
// over, and the ones after it still count.
#pragma once

#include "versions/boundedfile.h"

#include <QString>

namespace PngCreator {

// Empty when the PNG names no application. Throws when `file` stops the
// read.
QString read(BoundedFile &file);

// What zlib data inflates to, at most `limit` bytes of it: the start of a
// longer text, and what came before an error.
QByteArray inflated(QByteArrayView data, qint64 limit);

} // namespace PngCreator
