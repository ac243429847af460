#include "text/regextools.h"

#include "text/texts.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <QtGlobal>

namespace RegExTools {

namespace {

// The engine of the latest call on this thread. The header reader calls
// Replace from several workers at once, so each thread has its own.
QRegularExpression &reg()
{
    thread_local QRegularExpression engine;
    return engine;
}

// Compiled engines by pattern and options, per thread like the engine.
// Compiling, with the JIT, costs far more than a match on a header's 96
// hexadecimal digits, and the header reader runs the same few patterns for
// every row. An engine is keyed by everything that configures it, so reusing
// one carries nothing over from another call.
QRegularExpression compiled(const QString &pattern, QRegularExpression::PatternOptions options)
{
    thread_local QHash<QPair<QString, int>, QRegularExpression> cache;
    const QPair<QString, int> key(pattern, options.toInt());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // The callers use a handful of fixed patterns; a bound keeps a caller
    // with ever-new patterns from growing the cache without end.
    if (cache.size() >= 64)
        cache.clear();
    QRegularExpression engine(pattern, options);
    engine.optimize();
    cache.insert(key, engine);
    return engine;
}

// Anchors and word boundaries on their own match an empty string everywhere,
// which never is what a caller means.
bool isLoneMetacharacter(const QString &pattern)
{
    return pattern == QLatin1String("^") || pattern == QLatin1String("$")
        || pattern.compare(QLatin1String("\\b"), Qt::CaseInsensitive) == 0;
}

// The UTF-16 offset of the character at `characters`, so that a start
// position counts what the user sees as characters (surrogate pairs are one).
qsizetype offsetOfCharacter(const QString &text, qint64 characters)
{
    qsizetype offset = 0;
    const qsizetype length = text.size();
    for (qint64 n = 0; n < characters && offset < length; ++n) {
        if (text.at(offset).isHighSurrogate() && offset + 1 < length && text.at(offset + 1).isLowSurrogate())
            offset += 2;
        else
            offset += 1;
    }
    return offset;
}

QString expandReplacement(const QString &replacement, const QRegularExpressionMatch &match,
                          int captureCount)
{
    QString out;
    out.reserve(replacement.size());
    const qsizetype length = replacement.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = replacement.at(i);
        if (c == QLatin1Char('\\') && i + 1 < length) {
            int group = replacement.at(i + 1).digitValue();
            if (group >= 0 && group <= captureCount) {
                qsizetype used = 2;
                if (group > 0 && i + 2 < length) {
                    const int second = replacement.at(i + 2).digitValue();
                    if (second >= 0 && group * 10 + second <= captureCount) {
                        group = group * 10 + second;
                        used = 3;
                    }
                }
                out += match.capturedView(group);
                i += used - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

void MakeRegEx()
{
    reg() = QRegularExpression();
}

QString kAlert_Metacharacters(const QString &language)
{
    return Texts::lookup("RegExTools", "kAlert_Metacharacters",
                         QT_TRANSLATE_NOOP("RegExTools", "Metacharacters ^ $ \\b cannot be used alone."),
                         language);
}

QString Replace(const QString &source, const QString &searchPattern, const QString &replacementPattern,
                qint64 startPosition, bool caseSensitive, QString *notice)
{
    if (source.isEmpty() || searchPattern.isEmpty())
        return source;
    if (isLoneMetacharacter(searchPattern)) {
        if (notice)
            *notice = kAlert_Metacharacters();
        return source;
    }

    MakeRegEx();
    QRegularExpression &engine = reg();
    engine = compiled(searchPattern, caseSensitive ? QRegularExpression::NoPatternOption
                                                   : QRegularExpression::CaseInsensitiveOption);
    if (!engine.isValid()) {
        if (notice)
            *notice = QStringLiteral("RegEx error: \n") + engine.errorString();
        return {};
    }

    const qsizetype offset = offsetOfCharacter(source, qMax<qint64>(startPosition, 0));
    const QRegularExpressionMatch match = engine.match(source, offset);
    if (!match.hasMatch())
        return source;

    QString result = source;
    result.replace(match.capturedStart(0), match.capturedLength(0),
                   expandReplacement(replacementPattern, match, engine.captureCount()));
    return result;
}

} // namespace RegExTools
