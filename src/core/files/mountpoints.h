// The folders that the system mounts for itself in the file-system root
// (/dev, /home, /net): a listing of the root leaves them out. A test names a
// folder of its own as the root, so the rule can be seen on machines where
// those folders do not exist.
#pragma once

#include <QByteArray>

namespace MountPoints {

// Whether `nativePath` is one of those folders; letter case does not count.
bool isSystemMountPoint(const QByteArray &nativePath);

// The folder that stands for the root; empty gives back "/".
void setRoot(const QByteArray &root);

} // namespace MountPoints
