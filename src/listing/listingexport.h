// A listing written for spreadsheets and scripts: CSV and JSON from the rows
// of a ListingTree, and the count of documents per creator version.
//
// Both formats carry the names as text. A path that is not valid UTF-8 cannot
// be written as text without loss, so its raw bytes go along in base64
// ("path_base64"), from which a script gets the file back.
#pragma once

#include "listing/listingtree.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace ListingExport {

// One field of a CSV record: quoted when it holds a comma, a double quote or
// a line break, with its double quotes doubled.
QString csvField(const QString &text);
// The header record and one record per row in list order; lines end in CRLF.
QByteArray csv(const ListingTree &tree);

// The listed folder as a JSON object, its rows nested under "children".
QJsonObject jsonObject(const ListingTree &tree);
QByteArray json(const ListingTree &tree);

// The base64 of the path's bytes when they are not valid UTF-8; empty when
// the path reads as text.
QString rawPath(const ListingNode &node);

struct VersionCount {
    QString kind;        // the Kind column's text, or the application with "(version not found)"
    QString application; // "Illustrator" or "InDesign"
    QString version;     // "19.0"; empty when the document's version could not be read
    qint64 count = 0;
};
// The documents among the rows, counted per kind text and sorted by
// application, then version; unreadable versions last. Only applications
// whose version display is on are counted.
QList<VersionCount> versionSummary(const ListingTree &tree);
// Aligned for reading: "InDesign 2024 (19.0)  12", one line per kind.
QString summaryText(const QList<VersionCount> &counts);
QByteArray summaryCsv(const QList<VersionCount> &counts);
QJsonObject summaryJson(const QList<VersionCount> &counts);

} // namespace ListingExport
