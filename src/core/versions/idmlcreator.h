// The InDesign version that wrote an IDML package: the DOMVersion of the
// document element of its designmap.xml, read through libzip.
#pragma once

#include "versions/boundedfile.h"

#include <QString>

namespace IdmlCreator {

// "19.0"; empty when the archive or its designmap.xml cannot be read, or
// the archive has more entries than the limits allow. libzip reads the
// archive through `file`; only the start of designmap.xml is inflated.
// Throws when `file` stopped the read.
QString domVersion(BoundedFile &file);

} // namespace IdmlCreator
