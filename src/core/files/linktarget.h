// What a symbolic link holds: the path it leads to, as written in the link,
// whether or not anything is there.
#pragma once

#include "files/fileitem.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace LinkTarget {
// The path in the link `item`; nullopt when the item is not a link (or has
// gone).
std::optional<QByteArray> of(const FileItem &item);
// The last part of `target` as a name to show ("lib" for "../lib/"; "/" for
// the root).
QString nameOf(const QByteArray &target);
} // namespace LinkTarget
