// Lays out the help for a terminal in any language. The texts keep the
// shape of the English help (an indented term, its description in a column
// of its own, notes as plain paragraphs), but where a translation breaks
// its lines is left to this: Japanese has no spaces between words, so a
// line broken by hand or at any character can split a word in two.
#pragma once

#include <QString>
#include <QStringView>

namespace TextWrap {

// The columns a terminal gives `text`: two for each wide (East Asian)
// character, one for any other.
int columns(QStringView text);

// The paragraphs of `text` joined and broken again to lines of at most
// `width` columns. A paragraph is a line and the lines after it that are
// indented as its text is: a term's description (the column where its
// second line starts) or a plain paragraph. Lines are broken between words:
// at spaces, after Japanese punctuation (、。）」) or before an opening
// bracket, and only where a paragraph offers neither, between two parts
// of a Japanese phrase (after the kana that end one, before the kanji or
// katakana that start the next). Empty lines stay.
QString reflow(const QString &text, int width);

} // namespace TextWrap
