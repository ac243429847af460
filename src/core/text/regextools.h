// Replaces the first match of a regular expression in a text. The header
// reader pulls version numbers out of hexadecimal text with it, and the
// preference store strips JSON punctuation. A pattern the engine refuses
// turns into an empty text, and a lone anchor leaves the text as it is;
// either way the caller gets the notice a user would be shown.
#pragma once

#include <QString>

namespace RegExTools {

// `startPosition` counts characters (code points), not bytes or UTF-16 units;
// text before it is not searched and comes back as it was. The replacement
// may refer to groups as \1 to \99 (\0 is the whole match). `notice`, when
// given, receives what is wrong with the pattern, and is left alone when
// nothing is.
QString Replace(const QString &source, const QString &searchPattern, const QString &replacementPattern,
                qint64 startPosition = 0, bool caseSensitive = true, QString *notice = nullptr);

// Starts the calling thread's next search from an engine with default
// options, so that nothing set by an earlier call carries over. Threads never
// share an engine.
void MakeRegEx();

QString kAlert_Metacharacters(const QString &language = {});

} // namespace RegExTools
