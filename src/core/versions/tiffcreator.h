// Which application made a TIFF or BigTIFF file: the XMP packet's
// xmp:CreatorTool in its first directory, else its Software tag. The
// directory's entries are read by their headers and only those two values
// are read, each within its cap; whatever else the file holds is never
// looked at, so a damaged image still names its software.
#pragma once

#include "versions/boundedfile.h"

#include <QString>

namespace TiffCreator {

// Empty when the file names no application. Throws when `file` stopped
// the read.
QString read(BoundedFile &file);

} // namespace TiffCreator
