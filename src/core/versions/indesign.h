// Reads which InDesign version created a document, template, book or library
// from the first 48 bytes of the file.
#pragma once

#include "files/fileitem.h"
#include "versions/release.h"

#include <QString>

#include <array>

namespace InDesign {

// Major and minor version; (0, 0) when none was found.
using VersionPair = std::array<qint64, 2>;

// `extension` is without the full stop; its letter case does not matter.
VersionPair GetVerHexToDec(const FileItem &item, const QString &extension);
// The product name for a version text such as "7.5"; empty when the text
// names no known product.
QString GetAppName(const QString &version);
// The product and, in parentheses, its version as InDesign is known by:
// "InDesign 2024 (19.0)", "InDesign CS6 (8)"; empty when the pair names no
// product. Creators of other documents are named with it too.
QString GetNameAndVersion(const VersionPair &version);
// How InDesign named its releases: "CS6" was 8, "CC 2018" 13, "2024" 19.
const ProductNames::Names &productNames();
// The Kind column's text: the product and version, or the system kind text
// when the file carries no readable version.
QString GetKind(const FileItem &item, const QString &extension);

} // namespace InDesign
