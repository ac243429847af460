#include "listing/itemattributes.h"

#include "platform/filetypes.h"

#include <cmath>

namespace ItemAttributes {

QString dateText(const QDateTime &modified)
{
    if (!modified.isValid())
        return {};
    QString text = modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    text.truncate(16);
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

QString sizeString(double size, qint64 decimalPlaces)
{
    const double factor = std::pow(10.0, double(decimalPlaces));
    const double rounded = std::round(size);
    if (rounded < 0 || std::isnan(size))
        return QStringLiteral("- error -");
    if (rounded == 0)
        return QStringLiteral("0 KB");

    QString unit;
    double divisor = 1;
    if (rounded < 1e6) {
        unit = QStringLiteral(" KB");
        divisor = 1e3;
    } else if (rounded < 1e9) {
        unit = QStringLiteral(" MB");
        divisor = 1e6;
    } else {
        unit = QStringLiteral(" GB");
        divisor = 1e9;
    }
    double value = size / divisor * factor;
    value = std::round(value); // halves away from zero
    value = value / factor;

    QString number = QString::number(value, 'f', int(qMax<qint64>(0, decimalPlaces)));
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
    }
    return number + unit;
}

} // namespace ItemAttributes

namespace GetIconImage {

Picture GetIcon(const FileItem &item, qint64 size)
{
    if (item.isNull() || !item.exists())
        return {};
    return FileTypes::instance().picture(item, int(size));
}

} // namespace GetIconImage
