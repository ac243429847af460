/*
 * Climbs one ".." at a time from the held folder, then compares the device and inode that fstat()
 * reports for the folder reached; ESTALE leaves that folder held.
 */
#include "files/folderclimb.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace FolderClimb {

int up(FileDescriptor &held, int levels, std::uint64_t device, std::uint64_t inode)
{
    for (int i = 0; i < levels; ++i) {
        held.reset(::openat(held.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!held.isOpen())
            return errno;
    }
    struct stat st;
    if (::fstat(held.get(), &st) != 0)
        return errno;
    return std::uint64_t(st.st_dev) == device && std::uint64_t(st.st_ino) == inode ? 0 : ESTALE;
}

} // namespace FolderClimb
