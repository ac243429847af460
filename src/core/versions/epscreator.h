// The creator an EPS file names: the "%%Creator:" comment among its DSC
// header comments, else the xmp:CreatorTool of an XMP packet near its
// start. The PostScript part of a DOS binary EPS file is found through its
// header.
#pragma once

#include "versions/boundedfile.h"

#include <QString>

namespace EpsCreator {

// The "%%Creator:" text, without the parentheses it may be written in;
// only the header's first kilobytes are read. Empty when there is none.
QString dscCreator(BoundedFile &file);

// The DSC creator, else the XMP creator tool of a packet that begins within
// the first bytes of the PostScript that an XMP packet may take.
QString read(BoundedFile &file);

} // namespace EpsCreator
