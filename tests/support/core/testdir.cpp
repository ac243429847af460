/*
 * Builds fixtures inside a QTemporaryDir: paths are joined onto its folder, and the makers create
 * parent folders first and return the full path. Most makers return the path whatever happened,
 * leaving failures to the test's own checks; makeNotAFile returns whether it worked. The
 * destructor removes the tree by raw bytes before QTemporaryDir's own cleanup runs.
 */
#include "testdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

TestDir::TestDir() = default;

// FTW_DEPTH hands each folder over only after its contents, so remove() finds it empty. FTW_PHYS
// reports links themselves rather than their targets, so a link is removed, not followed. nftw
// keeps at most 16 descriptors open.
TestDir::~TestDir()
{
    // QTemporaryDir cannot remove names that are not valid UTF-8, so the
    // tree goes by its raw bytes first.
    if (!m_dir.isValid())
        return;
    ::nftw(QFile::encodeName(m_dir.path()).constData(),
           [](const char *path, const struct stat *, int, struct FTW *) {
               ::remove(path);
               return 0; // keep going past anything that will not go
           },
           16, FTW_DEPTH | FTW_PHYS);
}

QString TestDir::filePath(const QString &relative) const
{
    // An empty path means the folder itself, so item() with no argument is the whole temporary
    // folder.
    return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
}

QByteArray TestDir::nativePath(const QByteArray &relative) const
{
    // Joined as bytes with no conversion, so bytes in `relative` that are not valid UTF-8 reach
    // the file system unchanged.
    return QFile::encodeName(m_dir.path()) + '/' + relative;
}

FileItem TestDir::item(const QString &relative) const
{
    return FileItem::fromPath(filePath(relative));
}

QString TestDir::makeFile(const QString &relative, const QByteArray &content)
{
    const QString full = filePath(relative);
    // Creates the file's parent folder, not a folder of the file's own name.
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return full;
}

QString TestDir::makeFileOfSize(const QString &relative, qint64 size)
{
    // Starts from an empty file; growing it with resize fills the new length with zero bytes.
    const QString full = makeFile(relative);
    QFile f(full);
    if (f.open(QIODevice::ReadWrite))
        f.resize(size);
    return full;
}

QString TestDir::makeFolder(const QString &relative)
{
    const QString full = filePath(relative);
    QDir().mkpath(full);
    return full;
}

QString TestDir::makeLink(const QString &relative, const QString &target)
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    // The link stores `target` as given, and the target need not exist.
    QFile::link(target, full);
    return full;
}

QByteArray TestDir::makeNativeFile(const QByteArray &relative, const QByteArray &content)
{
    const QByteArray full = nativePath(relative);
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        // Empty content skips the write and leaves an empty file.
        if (!content.isEmpty() && ::write(fd, content.constData(), size_t(content.size())) < 0) {
            // a short fixture shows up in the test's own assertions
        }
        ::close(fd);
    }
    return full;
}

void TestDir::setModified(const QString &relative, const QDateTime &time)
{
    // Folders cannot be opened for writing; utimensat works for both.
    struct timespec times[2];
    // Whole seconds only: the nanoseconds are zero, and access time (times[0]) and modification
    // time (times[1]) are set alike. With AT_SYMLINK_NOFOLLOW a link gets the time itself.
    times[0].tv_sec = time.toSecsSinceEpoch();
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, QFile::encodeName(filePath(relative)).constData(), times, AT_SYMLINK_NOFOLLOW);
}

bool TestDir::makeNotAFile(const QString &relative, NotAFile kind)
{
    const QString full = filePath(relative);
    switch (kind) {
    case NotAFile::Folder:
        makeFolder(relative);
        return QFileInfo(full).isDir();
    case NotAFile::Fifo:
        return ::mkfifo(QFile::encodeName(full).constData(), 0644) == 0;
    case NotAFile::DanglingLink:
        // Points at the name "gone" in the folder, which this call does not create.
        makeLink(relative, filePath(QStringLiteral("gone")));
        return QFileInfo(full).isSymLink();
    case NotAFile::Vanished:
        makeFile(relative, "content");
        // The file exists only briefly; true when its removal succeeded and the name is left with
        // nothing behind it.
        return QFile::remove(full);
    }
    // Reached only with a value outside the enum.
    return false;
}
