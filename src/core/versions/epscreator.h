// The creator an EPS file names in its DSC header comments.
#pragma once

#include <QString>

namespace EpsCreator {

// The text of the "%%Creator:" comment among the header comments, without
// the parentheses it may be written in; the PostScript part of a DOS
// binary EPS file is found through its header. Empty when there is none.
// `fd` is a regular file; only the header's first kilobytes are read.
QString dscCreator(int fd);

} // namespace EpsCreator
