// The file types the main window accepts by drop: one type, Any, that
// matches every file and folder.
#pragma once

#include "files/fileitem.h"

#include <QString>

namespace FileTypes1 {

struct FileType {
    QString name;
    bool matches(const FileItem &item) const { return !item.isNull(); }
};

inline const FileType &Any()
{
    static const FileType any{QStringLiteral("special/any")};
    return any;
}

} // namespace FileTypes1
