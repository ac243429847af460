// How the application that made a document is named in the Kind column, so
// that one application reads the same whichever document or field it comes
// from: Adobe's own applications by product name and version, as the
// Illustrator and InDesign readers name them, anything else by its own text.
#pragma once

#include <QString>
#include <QStringView>

namespace CreatorName {

// The longest creator text shown as it is; a longer one is cut there and
// ends in "…".
constexpr qsizetype kLongest = 48;

// The text cut after `longest` characters (not UTF-16 units, so that no
// pair is split), then "…"; the whole text when it is no longer.
QString cut(QStringView text, qsizetype longest);

// The text without control characters, its runs of white space made one
// space, and trimmed: a document's own field, fit for one line.
QString cleaned(QStringView text);

// "Photoshop " and the product name for a version: "Photoshop CS6 (13.0)",
// "Photoshop 2024 (25.0)"; "Photoshop 7.0" before the named products; empty
// for a major version below 1.
QString photoshop(qint64 major, qint64 minor);

// The name shown for a creator field such as "Adobe InDesign 19.0
// (Macintosh)": "InDesign 2024 (19.0)". Empty when the cleaned text is.
QString shown(QStringView creator);

} // namespace CreatorName
