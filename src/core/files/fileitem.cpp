/*
 * Wraps a native byte path and answers questions about the file it names, calling stat afresh on
 * each query, so results follow the disk as it changes. Paths are kept without trailing slashes
 * except the root, and parent, child and nativeName work on that form alone. stat leaves links
 * unfollowed; statTarget, realpath and the readability check look through them.
 */
#include "files/fileitem.h"

#include "files/filekinds.h"
#include "files/folderreader.h"
#include "files/listedentries.h"
#include "files/longpath.h"
#include "text/textescape.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

// Calls `f` for each name in the folder until it returns false; returns 0,
// or the errno of a folder that could not be read to its end.
template<typename F>
int forEachEntry(const QByteArray &folder, F f)
{
    // When the callback stops the walk early, the result is 0 even though the folder was not read
    // to its end.
    FolderReader reader(folder);
    while (const char *n = reader.next()) {
        if (!f(QByteArray(n)))
            return 0;
    }
    return reader.error();
}

} // namespace

FileItem::Stat FileItem::Stat::from(const struct stat &st)
{
    Stat s;
    s.isFolder = S_ISDIR(st.st_mode);
    s.isLink = S_ISLNK(st.st_mode);
    s.isRegular = S_ISREG(st.st_mode);
    // A negative size is reported as 0.
    s.length = st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
    s.mtimeSecs = st.st_mtime;
    s.device = std::uint64_t(st.st_dev);
    s.inode = std::uint64_t(st.st_ino);
    // Seconds and nanoseconds are joined into one count, e.g. 2 s and 5 ns give 2000000005.
    s.changeNsecs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

FileItem::FileItem(const QByteArray &nativePath)
    : m_path(nativePath)
{
    // For example, "/a/b//" becomes "/a/b", while "/" is left alone so the root still has a path.
    while (m_path.size() > 1 && m_path.endsWith('/'))
        m_path.chop(1);
}

FileItem FileItem::fromPath(const QString &path)
{
    return FileItem(QFile::encodeName(path));
}

std::optional<FileItem::Stat> FileItem::stat() const
{
    struct stat st;
    // An empty path is treated as missing, and AT_SYMLINK_NOFOLLOW reports a link itself, so a
    // dangling link still counts as existing.
    if (m_path.isEmpty() || LongPath::stat(m_path, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return Stat::from(st);
}

std::optional<FileItem::Stat> FileItem::statTarget() const
{
    struct stat st;
    if (m_path.isEmpty() || LongPath::stat(m_path, &st, 0) != 0)
        return std::nullopt;
    return Stat::from(st);
}

bool FileItem::exists() const
{
    return stat().has_value();
}

QByteArray FileItem::nativeName() const
{
    // The root has no last component, so its name is "/" itself.
    if (m_path == "/")
        return m_path;
    const qsizetype slash = m_path.lastIndexOf('/');
    return slash < 0 ? m_path : m_path.mid(slash + 1);
}

QString FileItem::name() const
{
    // Not QFile::decodeName: it drops a byte order mark at the start, and a
    // name that begins with one would show and sort as the name without it.
    return TextEscape::fromUtf8(nativeName());
}

QString FileItem::displayName() const
{
    // Linux file managers show the name as it is, extension included.
    return name();
}

QString FileItem::fullPath() const
{
    return QFile::decodeName(m_path);
}

bool FileItem::isVisible() const
{
    if (isNull())
        return false;
    const QByteArray n = nativeName();
    // A dot-file is hidden whatever its folder's list says, which is then
    // not read.
    return ListedEntries::mayBeListed(n) && ListedEntries::ofFolder(parent().nativePath()).isListed(n);
}

bool FileItem::isFolder() const
{
    const auto s = stat();
    return s && s->isFolder;
}

bool FileItem::isPackage() const
{
    return isFolder() && isPackageName(nativeName());
}

bool FileItem::isLink() const
{
    const auto s = stat();
    return s && s->isLink;
}

bool FileItem::isReadableFolder() const
{
    return isFolder() && LongPath::access(m_path, R_OK | X_OK, AT_EACCESS) == 0;
}

std::uint64_t FileItem::length() const
{
    const auto s = stat();
    return s ? s->length : 0;
}

QDateTime FileItem::modificationDate() const
{
    const auto s = stat();
    if (!s)
        return {};
    return QDateTime::fromSecsSinceEpoch(s->mtimeSecs);
}

FileItem FileItem::parent() const
{
    const qsizetype slash = m_path.lastIndexOf('/');
    if (slash < 0 || m_path == "/")
        return {};
    // A parent directly under the root, as with "/a", is "/" rather than an empty path.
    return FileItem(slash == 0 ? QByteArray("/") : m_path.left(slash));
}

FileItem FileItem::child(const QByteArray &nativeName) const
{
    // Because the constructor trims trailing slashes, only "/" ends in one, so "/" with "x" gives
    // "/x" rather than "//x".
    if (m_path.endsWith('/'))
        return FileItem(m_path + nativeName);
    return FileItem(m_path + '/' + nativeName);
}

QList<FileItem> FileItem::items() const
{
    QList<FileItem> result;
    forEachEntry(m_path, [&](const QByteArray &n) {
        result.append(child(n));
        return true;
    });
    return result;
}

qint64 FileItem::itemCountUpTo(qint64 limit, int *error) const
{
    qint64 count = 0;
    // Counting stops one past the limit: with limit 3 and five entries, the fourth makes count 4 >
    // 3, so 4 is returned. A caller can then tell "more than the limit" apart from exactly the
    // limit.
    const int failed = forEachEntry(m_path, [&](const QByteArray &) { return ++count <= limit; });
    if (error)
        *error = failed;
    return count;
}

FileItem FileItem::resolved() const
{
    if (!isLink())
        return *this;
    char buf[PATH_MAX];
    // realpath resolves every link along the whole path, not just the last one.
    if (!::realpath(m_path.constData(), buf))
        return *this; // a dangling link stays itself
    return FileItem(QByteArray(buf));
}

QString FileItem::systemKind() const
{
    return FileKinds::instance().kindText(*this);
}

bool FileItem::isPackageName(const QByteArray &nativeName)
{
    static const char *const bundleExtensions[] = {
        ".app", ".bundle", ".framework", ".plugin", ".kext", ".pkg", ".mpkg",
        ".xpc", ".appex", ".qlgenerator", ".mdimporter", ".prefPane", ".saver",
        ".rtfd", ".photoslibrary", ".band",
    };
    for (const char *ext : bundleExtensions) {
        // The name must be longer than the extension, so a name that is only ".app" does not
        // count; case is ignored on both sides, so "X.APP" matches.
        if (nativeName.size() > qsizetype(qstrlen(ext))
            && nativeName.toLower().endsWith(QByteArray(ext).toLower()))
            return true;
    }
    return false;
}
