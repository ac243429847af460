// A release of an application by its version number, and the names it was
// sold under, so that a version read from a document's header and a name
// read from a creator field such as "Adobe InDesign CS6 (Macintosh)" come to
// the same release, and so to the same label.
#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <optional>
#include <span>

struct Release {
    qint64 major = 0;
    qint64 minor = 0;
    bool operator==(const Release &) const = default;
};

namespace ProductNames {

// One marketing name and the version its application gave that release.
struct Entry {
    QLatin1StringView name;
    Release release;
};

// How an application named its releases: by the table, and from
// `firstYear` on by the year alone, whose version is the year less
// `yearOffset`.
struct Names {
    std::span<const Entry> table;
    qint64 firstYear;
    qint64 yearOffset;
};

// The release sold as `name` ("CS6", "cc 2018", "2024"; letter case does
// not matter), or nothing for a name the application never used.
std::optional<Release> releaseNamed(QStringView name, const Names &names);

// The marketing name of the table for a version: the entry of that major
// version whose minor version is the greatest not above `minor` ("CS5.1"
// for 15.2 when the table knows 15.0 and 15.1); empty when the table has no
// entry for the major version.
QLatin1StringView tableName(const Release &release, const Names &names);

} // namespace ProductNames
