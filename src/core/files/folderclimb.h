// Going back up a tree that was gone down one folder at a time, each opened
// by its name in the one above: through "..", and then a check that the
// folder reached is the one left on the way down. A folder moved elsewhere
// meanwhile would otherwise lead out of the tree.
#pragma once

#include "files/filedescriptor.h"

#include <cstdint>

namespace FolderClimb {

// Goes `levels` folders up from the folder open as `held` and checks that the
// one reached has `device` and `inode`. Returns 0; the errno of a step that
// failed, with nothing held; or ESTALE when another folder was reached, which
// is held then.
int up(FileDescriptor &held, int levels, std::uint64_t device, std::uint64_t inode);

} // namespace FolderClimb
