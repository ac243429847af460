// A listing written for spreadsheets and scripts: CSV and JSON from the rows
// of a ListingTree, and the count of documents per creator version.
//
// Both formats carry the names as text. A path that is not valid UTF-8 cannot
// be written as text without loss, so its raw bytes go along in base64
// ("path_base64"), from which a script gets the file back.
//
// Neither may harm whoever opens it. A CSV text cell that a spreadsheet would
// run as a formula (one starting with =, +, -, @, tab or carriage return)
// gets a leading apostrophe, and so does one that starts with an apostrophe,
// so that dropping one gives the text back; kinds and summary cells, which may be a
// document's own header text, are escaped as the command line's --list does.
// JSON writes DEL and the C1 controls as \u escapes, as it does the C0 ones,
// so that the document can go to a terminal, and U+FEFF too, which readers
// drop at the start of a text.
#pragma once

#include "listing/listingtree.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <vector>

namespace ListingExport {

// One text field of a CSV record: after an apostrophe when it would start a
// formula or starts with one, quoted when it holds a comma, a double quote or a line break,
// with its double quotes doubled.
QString csvField(const QString &text);

// The names of the CSV columns, in their order: the header record, which
// the help and the documentation name as well.
QByteArrayList csvColumns();

// The rows of a listing as CSV, written as a walk hands them over, so that a
// whole tree never has to be held: the header record when made, then one
// record per row in list order; lines end in CRLF.
class CsvWriter
{
public:
    explicit CsvWriter(QByteArray &out);
    void write(const ListingNode &node, ListingTree::Step step);

private:
    QByteArray &m_out;
    QByteArray m_text;
};

// An object as QJsonDocument indents it, with DEL, the C1 controls and
// U+FEFF escaped as well.
QByteArray jsonText(const QJsonObject &object);

// The listed folder as a JSON object, its rows nested under "children",
// written as a walk hands the rows over: byte for byte the jsonText of that
// object, except that rows deeper than 32 levels are indented no further.
// An object's members come in the order of their keys, so a folder's
// "children" come before its own values: those are written at its Close,
// and the listed folder's at finish().
class JsonWriter
{
public:
    explicit JsonWriter(QByteArray &out);
    void write(const ListingNode &node, ListingTree::Step step);
    // The listed folder's own members, `summary` among them as "summary"
    // unless it is empty, and the end of the document.
    void finish(const ListingNode &root, const QJsonObject &summary = {});

private:
    void openRow(int depth);
    void members(const ListingNode &node, const QJsonObject &summary);

    QByteArray &m_out;
    // Per open array, from the listed folder's rows down: whether it has an
    // element yet.
    std::vector<bool> m_hasElement;
};

// The base64 of the path's bytes when they are not valid UTF-8; empty when
// the path reads as text.
QString rawPath(const ListingNode &node);

struct VersionCount {
    QString kind;        // the Kind column's text, or the application with "(version not found)"
    QString application; // "Illustrator" or "InDesign"; another document's type, such as "PDF"
    QString version;     // "19.0"; empty when the document's version could not be read; for
                         // another document, the version of the product its creator names
                         // ("8", "20.0"), or the creator as shown
    qint64 count = 0;
    // How the row sorts within its application or type: the product named
    // (empty for any other creator) and its release, and the name shown.
    QString product;
    Release release;
    QString name;
};
// The documents among the rows, counted row by row as a walk hands them
// over, per kind text; `options` are those the rows were listed with, and
// only applications whose versions they read are counted.
class VersionTally
{
public:
    explicit VersionTally(const ListingOptions &options) : m_options(options) {}
    void add(const ListingNode &node);
    // One block per application or type, A to Z; in each, the products'
    // releases by product and version number, then other creators in the
    // order names are listed in, then the documents whose version could not
    // be read.
    QList<VersionCount> counts() const;

private:
    ListingOptions m_options;
    QHash<QString, VersionCount> m_byKind;
};
// The order counts() gives, for counts gathered elsewhere.
void sortCounts(QList<VersionCount> &counts);
// Aligned for reading: "InDesign 2024 (19.0)  12", one line per kind.
QString summaryText(const QList<VersionCount> &counts);
QByteArray summaryCsv(const QList<VersionCount> &counts);
QJsonObject summaryJson(const QList<VersionCount> &counts);

} // namespace ListingExport
