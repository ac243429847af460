/*
 * Matches a path against dev, home and net under the root that setRoot stores in a function-local
 * static.
 */
#include "files/mountpoints.h"

namespace MountPoints {

namespace {

QByteArray &rootSetting()
{
    static QByteArray root;
    return root;
}

} // namespace

bool isSystemMountPoint(const QByteArray &nativePath)
{
    QByteArray base = rootSetting().isEmpty() ? QByteArray("/") : rootSetting();
    // With root "/tmp/r" the base becomes "/tmp/r/", so "/tmp/r/DEV" matches but "/tmp/r/dev/"
    // does not.
    if (!base.endsWith('/'))
        base += '/';
    for (const char *name : {"dev", "home", "net"}) {
        if (nativePath.compare(base + name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void setRoot(const QByteArray &root)
{
    rootSetting() = root;
}

} // namespace MountPoints
