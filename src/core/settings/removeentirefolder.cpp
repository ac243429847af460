#include "settings/removeentirefolder.h"

#include "files/filedescriptor.h"
#include "files/folderclimb.h"
#include "files/folderreader.h"
#include "files/longpath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace Preferences {

namespace {

// Removing a folder tree of any depth while holding a few descriptors: the
// removal goes down one folder at a time, each opened by its name in the one
// above without following links, and comes back up through "..". Going up
// checks the device and inode recorded on the way down, so a folder moved
// or swapped for a link meanwhile is never followed out of the tree.
class FolderRemoval
{
public:
    explicit FolderRemoval(bool continueOnErrors) : m_continueOnErrors(continueOnErrors) {}

    // Removes the entry `name` of the folder open as `parentFd`: a folder
    // with everything in it, anything else (links included) by itself.
    // Returns 0 or the first error.
    qint64 remove(int parentFd, const QByteArray &name)
    {
        struct stat st;
        if (::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(parentFd, name.constData(), 0) != 0 && errno != ENOENT)
                return errno;
            return 0;
        }
        if (!enter(parentFd, name))
            return m_first;
        while (!m_way.empty()) {
            Level &level = m_way.back();
            if (level.next < level.folders.size()) {
                // A copy: entering the folder adds to the way.
                const QByteArray child = level.folders[level.next++];
                if (!enter(m_held.get(), child))
                    return m_first;
                continue;
            }
            if (!leave(parentFd))
                return m_first;
        }
        return m_first;
    }

private:
    // A folder on the way down: its name in the one above, what it is, and
    // its subfolders, which are removed one after the other.
    struct Level {
        QByteArray name;
        dev_t device = 0;
        ino_t inode = 0;
        QByteArrayList folders;
        qsizetype next = 0;
        bool kept = false; // something in it stays, so it stays too
    };

    // Notes an error; true when the removal goes on.
    bool failed(int error)
    {
        if (!m_first)
            m_first = error;
        for (Level &level : m_way)
            level.kept = true;
        return m_continueOnErrors;
    }

    // Opens the folder `name` of the one open as `parentFd`, removes all but
    // its subfolders, and makes it the folder held.
    bool enter(int parentFd, const QByteArray &name)
    {
        FolderReader reader(parentFd, name.constData());
        if (!reader.isOpen())
            return reader.error() == ENOENT || failed(reader.error());
        Level level;
        level.name = name;
        struct stat st;
        if (::fstat(reader.descriptor(), &st) != 0)
            return failed(errno);
        level.device = st.st_dev;
        level.inode = st.st_ino;
        QByteArrayList others;
        while (const char *child = reader.next()) {
            if (::fstatat(reader.descriptor(), child, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone already
            (S_ISDIR(st.st_mode) ? level.folders : others) << QByteArray(child);
        }
        FileDescriptor held(::fcntl(reader.descriptor(), F_DUPFD_CLOEXEC, 0));
        const int readError = reader.error();
        if (!held.isOpen())
            return failed(errno);
        m_held = std::move(held);
        m_way.push_back(std::move(level));
        if (readError != 0 && !failed(readError))
            return false;
        for (const QByteArray &child : std::as_const(others)) {
            if (::unlinkat(m_held.get(), child.constData(), 0) != 0 && errno != ENOENT && !failed(errno))
                return false;
        }
        return true;
    }

    // Goes up from the folder held, now empty unless something in it was
    // kept, and removes it from the one above.
    bool leave(int topParentFd)
    {
        const Level done = std::move(m_way.back());
        m_way.pop_back();
        if (m_way.empty()) {
            m_held.reset();
            return removeFolder(topParentFd, done);
        }
        // Moved elsewhere while it was being emptied (ESTALE): the way back
        // is lost, and nothing outside the tree may be touched.
        if (const int error = FolderClimb::up(m_held, 1, m_way.back().device, m_way.back().inode)) {
            failed(error);
            return false;
        }
        return removeFolder(m_held.get(), done);
    }

    bool removeFolder(int parentFd, const Level &folder)
    {
        if (folder.kept || ::unlinkat(parentFd, folder.name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
            return true;
        return failed(errno);
    }

    const bool m_continueOnErrors;
    std::vector<Level> m_way;
    FileDescriptor m_held; // the folder of m_way.back()
    qint64 m_first = 0;
};

} // namespace

qint64 RemoveEntireFolder(const FileItem &folder, bool continueOnErrors)
{
    if (folder.isNull() || !folder.exists())
        return 0;
    const FileDescriptor parent(LongPath::open(folder.parent().nativePath(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen())
        return errno == ENOENT ? 0 : errno;
    return FolderRemoval(continueOnErrors).remove(parent.get(), folder.nativeName());
}

} // namespace Preferences
