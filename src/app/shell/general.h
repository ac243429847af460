// Small requests to the operating system.
#pragma once

#include "files/fileitem.h"

#include <QString>

namespace General {

// Shows the item selected in the desktop's file manager.
void ShowInFinder(const FileItem &item);

// Makes this application the active one.
void BringFrontmostMe();

// The operating system's version as major * 10000 + minor * 100 + patch.
qint64 GetSystemVersionInt();
// The parsing rule behind GetSystemVersionInt, for a version text.
qint64 ParseSystemVersion(const QString &versionText);

} // namespace General
