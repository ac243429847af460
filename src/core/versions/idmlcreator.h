// The InDesign version that wrote an IDML package: the DOMVersion of the
// document element of its designmap.xml, read through libzip.
#pragma once

#include <QString>

namespace IdmlCreator {

// "19.0"; empty when the archive or its designmap.xml cannot be read. `fd`
// is a regular file and stays open; only the start of designmap.xml is
// inflated.
QString domVersion(int fd);

} // namespace IdmlCreator
