/*
 * Builds the texts shown in a listing row: dates in local time, sizes in decimal units, and kind
 * texts that can name the creating version of an InDesign or Illustrator document, along with the
 * icon lookup. Dates given as a seconds count go through localtime_r and snprintf, and fall back
 * to QDateTime for times the C library cannot convert. Kind texts and icons come from the shared
 * FileTypes instance. Package folders, and documents whose version display is on in the
 * preferences, get their own kind texts instead.
 */
#include "listing/itemattributes.h"

#include "platform/filetypes.h"
#include "settings/preferences.h"
#include "shell/localized.h"
#include "versions/illustrator.h"
#include "versions/indesign.h"

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// These lists are matched against the lower-cased extension, so "Poster.INDD" matches too.
const QStringList kInDesignExtensions = {QStringLiteral("indd"), QStringLiteral("indb"), QStringLiteral("indl"),
                                         QStringLiteral("indt")};
const QStringList kIllustratorExtensions = {QStringLiteral("ai"), QStringLiteral("eps"), QStringLiteral("ait")};

// Local broken-down time; false for times the C library cannot convert or
// whose year does not fit four digits, which QDateTime then handles.
bool localTime(qint64 secs, std::tm &tm)
{
    const std::time_t t = std::time_t(secs);
    // localtime_r returns null on failure. tm_year counts from 1900, so the year 2024 is a tm_year
    // of 124.
    return ::localtime_r(&t, &tm) && tm.tm_year + 1900 >= 0 && tm.tm_year + 1900 <= 9999;
}

} // namespace

namespace ItemAttributes {

QString dateText(const QDateTime &modified)
{
    if (!modified.isValid())
        return {};
    QString text = modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // "yyyy-MM-dd HH:mm:ss" is 19 characters; cutting it to 16 drops ":ss", so 09:07:59 stays
    // 09:07.
    text.truncate(16);
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

QString dateText(qint64 secs)
{
    std::tm tm{};
    if (!localTime(secs, tm))
        return dateText(QDateTime::fromSecsSinceEpoch(secs));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return QString::fromLatin1(buffer);
}

qint64 localMinute(qint64 secs)
{
    std::tm tm{};
    if (!localTime(secs, tm))
        return secs / 60;
    // Packs the local fields into one number that grows with local time. 13 and 32 slots are more
    // than the month (0 to 11) and day (1 to 31) can fill, so two times share a local minute
    // exactly when their results are equal. The fallback counts UTC minutes, which is a different
    // scale.
    return ((((qint64(tm.tm_year) * 13 + tm.tm_mon) * 32 + tm.tm_mday) * 24 + tm.tm_hour) * 60) + tm.tm_min;
}

QString isoDateText(qint64 secs)
{
    std::tm tm{};
    if (!localTime(secs, tm))
        return QDateTime::fromSecsSinceEpoch(secs).toOffsetFromUtc(0).toString(Qt::ISODate);
    // tm_gmtoff is seconds east of UTC. For -18000, the sign is '-' and 300 minutes become
    // "05:00".
    const long offset = tm.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return QString::fromLatin1(buffer);
}

QString sizeString(double size, qint64 decimalPlaces)
{
    // With 2 decimal places the factor is 100. A negative count gives a fraction below 1, which
    // rounds to tens or coarser.
    const double factor = std::pow(10.0, double(decimalPlaces));
    const double rounded = std::round(size);
    // The unit is chosen from the size rounded to a whole byte. A NaN size, or one that rounds
    // below zero, gives the error text.
    if (rounded < 0 || std::isnan(size))
        return QStringLiteral("- error -");
    // There is no bytes unit, so 1 byte with one decimal place gives 0.01 KB, then 0.1, which
    // rounds to 0 and shows as "0 KB".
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
    // Example: 1,234,567 with 1 place is in MB; 1.234567 × 10 = 12.35, which rounds to 12 and
    // becomes 1.2, giving "1.2 MB".
    double value = size / divisor * factor;
    value = std::round(value); // halves away from zero
    value = value / factor;

    QString number = QString::number(value, 'f', int(qMax<qint64>(0, decimalPlaces)));
    // Trimming happens only when there is a point. "2.00" becomes "2." and then "2", while a whole
    // number such as "100" keeps its zeros.
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
    }
    return number + unit;
}

QString kindText(const FileItem &item)
{
    const std::optional<FileItem::Stat> st = item.stat();
    return st ? kindText(item, *st) : QString();
}

QString kindText(const FileItem &item, const FileItem::Stat &stat)
{
    FileTypes &types = FileTypes::instance();
    if (stat.isFolder) {
        // A bundle is listed as one item, so its kind says what it is rather
        // than "Folder".
        const QByteArray name = item.nativeName();
        // A package name ending in ".app", in any case, is an application; any other package name
        // is a package.
        if (FileItem::isPackageName(name))
            return name.toLower().endsWith(".app") ? Localized::kApplication() : Localized::kPackage();
        return types.kindText(item, stat);
    }
    // Version kinds are tried only for files that are not folders, and only when at least one of
    // the two display preferences is on.
    const bool id = Preferences::pIsDisplayVerId;
    const bool ai = Preferences::pIsDisplayVerAi;
    if (!id && !ai)
        return types.kindText(item, stat);

    const QByteArray name = item.nativeName();
    // The last dot sets the extension, so "a.b.indd" gives "indd". A name without a dot gets the
    // system kind.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return types.kindText(item, stat);
    // The extension goes on to the version readers in its own case; only the list lookup uses
    // lower case.
    const QString extension = QString::fromUtf8(name.mid(dot + 1));
    const QString lower = extension.toLower();

    if (id && kInDesignExtensions.contains(lower))
        return InDesign::GetKind(item, extension);
    if (ai && kIllustratorExtensions.contains(lower))
        return Illustrator::GetKind(item, extension);
    return types.kindText(item, stat);
}

} // namespace ItemAttributes

namespace GetIconImage {

Picture GetIcon(const FileItem &item, qint64 size)
{
    // A null or missing item gives an empty picture without asking FileTypes. The point size is
    // narrowed to int.
    if (item.isNull() || !item.exists())
        return {};
    return FileTypes::instance().picture(item, int(size));
}

} // namespace GetIconImage
