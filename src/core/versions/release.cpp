/*
 * Maps marketing names to releases and back through a Names table; years past the table become
 * versions through yearOffset.
 */
#include "versions/release.h"

#include <QString>

namespace ProductNames {

std::optional<Release> releaseNamed(QStringView name, const Names &names)
{
    const QStringView trimmed = name.trimmed();
    for (const Entry &entry : names.table) {
        // The table is tried first, so a name such as "CC 2018" matches before the year rule.
        if (trimmed.compare(entry.name, Qt::CaseInsensitive) == 0)
            return entry.release;
    }
    // A year of four digits, nothing else.
    if (trimmed.size() != 4)
        return std::nullopt;
    bool ok = false;
    const qint64 year = trimmed.toLongLong(&ok);
    for (const QChar c : trimmed) {
        // toLongLong alone would also take a sign, as in "+201".
        if (c < u'0' || c > u'9')
            ok = false;
    }
    // With Photoshop's names, "2018" is below firstYear 2020 and gives nothing.
    if (!ok || year < names.firstYear)
        return std::nullopt;
    return Release{year - names.yearOffset, 0};
}

QLatin1StringView tableName(const Release &release, const Names &names)
{
    QLatin1StringView found;
    qint64 foundMinor = -1;
    for (const Entry &entry : names.table) {
        if (entry.release.major == release.major && entry.release.minor <= release.minor
            && entry.release.minor > foundMinor) {
            found = entry.name;
            foundMinor = entry.release.minor;
        }
    }
    return found;
}

} // namespace ProductNames
