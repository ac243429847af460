// Reads which Illustrator version created a document from its
// "%%AI8_CreatorVersion:" comment line.
#pragma once

#include "files/fileitem.h"

#include <QString>

#include <functional>

namespace Illustrator {

// A steady clock in microseconds; only the differences between readings
// count. The scan's time limit is measured with it.
using Clock = std::function<qint64()>;

// The process's steady clock, as the scan uses it by default.
qint64 steadyMicros();

// The Kind column's text: "Illustrator " and the product name, or the system
// kind text when the comment is missing or unmapped, the file cannot be read,
// or `limitSecs` (none when 0 or less) ran out first. `extension` is not
// examined: the three document extensions are treated alike.
QString GetKind(const FileItem &item, const QString &extension, qint64 limitSecs,
                const Clock &clock = steadyMicros);

// The product name for a creator version such as "24.0.1"; empty when the
// version cannot be mapped.
QString GetAppName(const QString &version);

} // namespace Illustrator
