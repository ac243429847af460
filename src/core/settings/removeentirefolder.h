// Removing the settings folder, which a user may have filled with anything.
#pragma once

#include "files/fileitem.h"

namespace Preferences {

// Deletes `folder` with everything in it, however deep. Links are deleted as
// links, never followed, so nothing outside the folder goes. Returns 0, or
// the number of the first error; with `continueOnErrors` false it stops at
// that error.
qint64 RemoveEntireFolder(const FileItem &folder, bool continueOnErrors);

} // namespace Preferences
