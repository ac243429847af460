// Reads which Illustrator version created a document from its
// "%%AI8_CreatorVersion:" comment line.
#pragma once

#include "files/fileitem.h"
#include "versions/release.h"

#include <QString>

#include <functional>
#include <optional>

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

// The version text of the creator comment ("28.0.1"), or nothing when the
// file has none within the time limit, as GetKind reads it.
std::optional<QString> creatorVersion(const FileItem &item, qint64 limitSecs, const Clock &clock = steadyMicros);

// "Illustrator " and the product name of a version text, as GetKind shows
// it; empty when the version cannot be mapped.
QString kindOfVersion(const QString &version);

// The product name for a creator version such as "24.0.1"; empty when the
// version cannot be mapped.
QString GetAppName(const QString &version);

// How Illustrator named its releases: "CS4" was 14, "CC 2018" 22, "2024" 28.
const ProductNames::Names &productNames();

// The label of a release whose version was read elsewhere than in the
// header (a creator field, a marketing name), as a header of that release
// reads: "Illustrator CS5 (15.0)", "Illustrator 2024 (28.0)"; empty when
// the version names no product.
QString label(const Release &release);

} // namespace Illustrator
