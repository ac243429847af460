/*
 * Names Photoshop's releases: a table of marketing names for versions 8 to 20, and from 21 on the
 * year, which is the major version plus 1999. label turns a Release into display text, and
 * productNames hands the same Names to callers that map a name back to a release.
 */
#include "versions/photoshop.h"

#include <limits>

namespace Photoshop {

namespace {

constexpr ProductNames::Entry kNamed[] = {
    {QLatin1StringView("CS"), {8, 0}},        {QLatin1StringView("CS2"), {9, 0}},
    {QLatin1StringView("CS3"), {10, 0}},      {QLatin1StringView("CS4"), {11, 0}},
    {QLatin1StringView("CS5"), {12, 0}},      {QLatin1StringView("CS5.1"), {12, 1}},
    {QLatin1StringView("CS6"), {13, 0}},      {QLatin1StringView("CC"), {14, 0}},
    {QLatin1StringView("CC 2014"), {15, 0}},  {QLatin1StringView("CC 2015"), {16, 0}},
    {QLatin1StringView("CC 2015.5"), {17, 0}}, {QLatin1StringView("CC 2017"), {18, 0}},
    {QLatin1StringView("CC 2018"), {19, 0}},  {QLatin1StringView("CC 2019"), {20, 0}},
};
// From 21 on a release is named by its year.
constexpr qint64 kYearOffset = 1999;
const ProductNames::Names kNames{kNamed, 21 + kYearOffset, kYearOffset};

} // namespace

const ProductNames::Names &productNames()
{
    return kNames;
}

QString label(const Release &release)
{
    // The upper bound keeps major + kYearOffset below from overflowing qint64.
    if (release.major < 1 || release.minor < 0 || release.major > std::numeric_limits<qint64>::max() - kYearOffset)
        return {};
    const QString number = QString::number(release.major) + QLatin1Char('.') + QString::number(release.minor);
    if (release.major < 8)
        return QStringLiteral("Photoshop ") + number;
    const QLatin1StringView named = ProductNames::tableName(release, kNames);
    // Version 25.0 has no table entry, so it is named 25 + 1999 = 2024, giving "Photoshop 2024
    // (25.0)".
    const QString name = named.isEmpty() ? QString::number(release.major + kYearOffset) : QString(named);
    return QStringLiteral("Photoshop ") + name + QStringLiteral(" (") + number + QLatin1Char(')');
}

} // namespace Photoshop
