// How the application that made a document is named in the Kind column, so
// that one release reads the same whichever document or field it comes
// from: Adobe's own applications by product name and version, as the
// Illustrator and InDesign readers name their documents, anything else by
// its own text.
#pragma once

#include "versions/release.h"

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

// What a creator field names.
struct Label {
    // "InDesign", "Illustrator" or "Photoshop" when the field names one of
    // them and its release; empty for any other creator.
    QString product;
    Release release;
    // "InDesign 2024 (19.0)"; another creator's cleaned text, cut at
    // kLongest characters. Empty when the cleaned text is.
    QString text;
};

// "Adobe InDesign 19.0 (Macintosh)", "Adobe InDesign CS6 (Windows)", "Adobe
// Photoshop CS5.1 Macintosh", "Adobe Illustrator(R) 24.0": the product's
// release by its number, else by its marketing name, labelled as the
// product's own documents are.
Label label(QStringView creator);

// label(creator).text
QString shown(QStringView creator);

} // namespace CreatorName
