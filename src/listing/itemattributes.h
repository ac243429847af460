// How a row's date, size and icon are made from its item.
#pragma once

#include "platform/fileitem.h"
#include "platform/picture.h"

#include <QDateTime>
#include <QString>

namespace ItemAttributes {

// The modification date as "2024/03/05 09:07" in local time; the seconds are
// cut off, not rounded.
QString dateText(const QDateTime &modified);

// Decimal units (1,000 bytes to the KB), no unit for bytes.
QString sizeString(double size, qint64 decimalPlaces);

} // namespace ItemAttributes

namespace GetIconImage {
// The item's icon at `size` points with 1x and 2x bitmaps; null when the item
// is missing.
Picture GetIcon(const FileItem &item, qint64 size);
} // namespace GetIconImage
