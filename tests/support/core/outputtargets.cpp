/*
 * Each mount first asks privateMounts() for a mount namespace of the calling thread's own. It
 * keeps in m_whyNot either that reason or the failure of its own mount call, and the destructor
 * unmounts only when m_whyNot is empty. The node helpers return empty text on success and the
 * system's error text otherwise.
 */
#include "outputtargets.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Reads errno, so it must be called straight after the failing call, before anything else can
// change it.
QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Empty once this thread has a mount namespace of its own, whose mounts
// reach no other.
QString privateMounts()
{
    // Worked out once per thread, since unshare gives a new namespace to the calling thread only;
    // another thread makes its own attempt and keeps its own answer.
    static thread_local QString whyNot = [] {
        if (::geteuid() != 0)
            return QStringLiteral("mounting a file system needs root");
        if (::unshare(CLONE_NEWNS) != 0)
            return systemError("no mount namespace of its own (unshare)");
        // Marking every mount under "/" private stops mounts made here from propagating into the
        // namespace this one was copied from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("mounts cannot be made private");
        return QString();
    }();
    return whyNot;
}

} // namespace

SmallDisk::SmallDisk(const QString &folder, qint64 bytes)
    : m_folder(QFile::encodeName(folder))
    , m_whyNot(privateMounts())
{
    if (!m_whyNot.isEmpty())
        return;
    // For bytes 8192 the options read "size=8192,mode=0755"; the mode lets other users read and
    // enter the tmpfs root.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
        m_whyNot = systemError("mounting a tmpfs failed");
}

SmallDisk::~SmallDisk()
{
    if (m_whyNot.isEmpty())
        ::umount2(m_folder.constData(), MNT_DETACH);
}

BindMount::BindMount(const QString &source, const QString &target)
    : m_target(QFile::encodeName(target))
    , m_whyNot(privateMounts())
{
    if (!m_whyNot.isEmpty())
        return;
    if (::mount(QFile::encodeName(source).constData(), m_target.constData(), nullptr, MS_BIND, nullptr) != 0)
        m_whyNot = systemError("a bind mount failed");
}

BindMount::~BindMount()
{
    if (m_whyNot.isEmpty())
        ::umount2(m_target.constData(), MNT_DETACH);
}

QString makeNonRegularNode(const QString &path, const QString &kind)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("FIFO"))
        return ::mkfifo(native.constData(), 0644) == 0 ? QString() : systemError("mkfifo");
    if (::geteuid() != 0)
        return QStringLiteral("making a device node needs root");
    struct stat null;
    // The device numbers are copied from /dev/null itself, and only when it really is a character
    // device.
    if (::stat("/dev/null", &null) != 0 || !S_ISCHR(null.st_mode))
        return QStringLiteral("there is no /dev/null to copy");
    if (::mknod(native.constData(), S_IFCHR | 0666, null.st_rdev) != 0)
        return systemError("mknod");
    return {};
}

void addNonRegularNodeRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink");
    for (const char *kind : {"FIFO", "device"}) {
        // Two rows per kind, such as "FIFO" and "link to a FIFO", four rows in all.
        QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("link to a %s", kind) << QString::fromLatin1(kind) << true;
    }
}

QString nodeIdentity(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return systemError("stat");
    // The mode is printed in octal, so the file type leads it: a FIFO's mode begins with 1 and a
    // character device's with 2, followed here by the major and minor numbers.
    return QStringLiteral("inode %1, mode %2, device %3:%4")
        .arg(st.st_ino)
        .arg(st.st_mode, 0, 8)
        .arg(major(st.st_rdev))
        .arg(minor(st.st_rdev));
}
