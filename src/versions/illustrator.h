// Reads which Illustrator version created a document.
#pragma once

#include "platform/fileitem.h"

#include <QString>

namespace Illustrator {
QString GetKind(const FileItem &item, const QString &extension);
QString GetAppName(const QString &version);
} // namespace Illustrator
