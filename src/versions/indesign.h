// Reads which InDesign version created a document, book or library.
#pragma once

#include "platform/fileitem.h"

#include <QString>

namespace InDesign {
QString GetKind(const FileItem &item, const QString &extension);
} // namespace InDesign
