// The arithmetic of fitting the Kind column, apart from measuring text.
#pragma once

#include <QString>

#include <cmath>

namespace ColumnFit {

// 40 points of room beyond the widest text, halves rounded up, never below
// the column's minimum width.
inline qint64 kindWidth(double widestText, qint64 minimumWidth)
{
    const qint64 k = qint64(std::floor(40.0 + widestText + 0.5));
    return k < minimumWidth ? minimumWidth : k;
}

inline QString widthsText(qint64 kindWidth)
{
    return QStringLiteral("*,134,70,%1,0,0").arg(kindWidth);
}

} // namespace ColumnFit
