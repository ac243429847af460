#include "commandline/textwrap.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace TextWrap {

namespace {

bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x2E80 && (u < 0xFF61 || u >= 0xFFE0);
}

bool isHiragana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
}

bool isKatakana(QChar c)
{
    return c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF;
}

bool isKanji(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF);
}

// The kana that end a phrase: particles, and the te-form and adverbs. Other
// kana before a kanji often end the first half of a compound (書き|出す).
bool endsPhrase(QChar c)
{
    return QStringView(u"をにはがでともへのやかてく").contains(c);
}

// Punctuation after which a Japanese line may end.
bool isClosing(QChar c)
{
    return QStringView(u"、。，．）」』】〕！？：；").contains(c);
}

bool isOpening(QChar c)
{
    return QStringView(u"（「『【〔").contains(c);
}

// What a Japanese line must not start with: closing punctuation, the
// prolonged sound mark, small kana and the wave dash of "1〜999".
bool mayNotStartLine(QChar c)
{
    return isClosing(c) || QStringView(u"ー・〜ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ").contains(c);
}

bool isWidePunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF01 && u <= 0xFF20) || (u >= 0xFF3B && u <= 0xFF40)
        || (u >= 0xFF5B && u <= 0xFF65);
}

int indentOf(const QString &line)
{
    int n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' '))
        ++n;
    return n;
}

bool isBlank(const QString &line)
{
    return indentOf(line) == line.size();
}

// What goes between `text` and the next line when they are joined into one
// paragraph: a space between words, nothing inside Japanese text, nothing
// beside Japanese punctuation, and nothing between a number and the
// Japanese around it ("で54行"); a space between Japanese and any other
// word ("path_base64 に").
QString joint(const QString &text, QChar after)
{
    const QChar before = text.back();
    const bool wideBefore = isWide(before), wideAfter = isWide(after);
    if (!wideBefore && !wideAfter)
        return QStringLiteral(" ");
    if (wideBefore && wideAfter)
        return {};
    if (isWidePunctuation(wideBefore ? before : after))
        return {};
    if (wideBefore)
        return after.isDigit() ? QString() : QStringLiteral(" ");
    qsizetype word = text.size();
    while (word > 0 && !isWide(text[word - 1]) && text[word - 1] != QLatin1Char(' '))
        --word;
    bool number = true;
    for (qsizetype i = word; i < text.size(); ++i)
        number = number && text[i].isDigit();
    return number ? QString() : QStringLiteral(" ");
}

// Where a line may end before text[at]: how good a place it is (1 the
// best, 4 a last resort; none where a line may not end) and where the next
// line starts.
struct Break {
    int tier = 0;
    qsizetype next = 0;
};

std::optional<Break> breakBefore(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return std::nullopt;
    const QChar before = text[at - 1], here = text[at];
    // A line that starts with an option reads as the start of another term,
    // and one that starts with kana has lost the word the kana belong to
    // ("N / までの", "「プリント」 / で").
    if (here == QLatin1Char(' ')) {
        if (before == QLatin1Char(' '))
            return std::nullopt;
        qsizetype next = at;
        while (next < text.size() && text[next] == QLatin1Char(' '))
            ++next;
        if (next < text.size() && (text[next] == QLatin1Char('-') || isHiragana(text[next])))
            return std::nullopt;
        return Break{1, next};
    }
    if (before == QLatin1Char(' ') || here == QLatin1Char('-') || mayNotStartLine(here) || isOpening(before))
        return std::nullopt;
    if (isHiragana(here) && !QStringView(u"、。，．").contains(before))
        return std::nullopt;
    if (isClosing(before) || isOpening(here))
        return Break{1, at};
    if (isHiragana(before) && (isKanji(here) || isKatakana(here)))
        return Break{endsPhrase(before) ? 2 : 3, at};
    if ((isKanji(before) && isKatakana(here)) || (isKatakana(before) && isKanji(here)))
        return Break{3, at};
    if (isWide(before) && isWide(here))
        return Break{4, at};
    return std::nullopt;
}

// `text` broken into lines of at most `width` columns.
QStringList breakLines(const QString &text, int width)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        if (columns(QStringView(text).mid(start)) <= width) {
            lines << text.mid(start);
            break;
        }
        // The furthest break of each tier that keeps the line within the
        // width, and the last character that fits at all.
        std::optional<std::pair<qsizetype, Break>> best[5];
        qsizetype fits = start;
        int used = 0;
        for (qsizetype at = start; at < text.size(); ++at) {
            if (const std::optional<Break> b = breakBefore(text, at); b && at > start) {
                for (int tier = b->tier; tier <= 4; ++tier)
                    best[tier] = std::make_pair(at, *b);
            }
            used += isWide(text[at]) ? 2 : 1;
            if (used > width)
                break;
            fits = at + 1;
        }
        // The best break that leaves half a line or more; failing that,
        // the best there is.
        auto longEnough = [&](int tier) {
            return best[tier] && columns(QStringView(text).mid(start, best[tier]->first - start)) * 2 >= width;
        };
        std::optional<std::pair<qsizetype, Break>> chosen;
        for (int tier = 1; tier <= 3 && !chosen; ++tier) {
            if (longEnough(tier))
                chosen = best[tier];
        }
        for (int tier = 1; tier <= 4 && !chosen; ++tier)
            chosen = best[tier];
        if (!chosen) {
            // One word longer than the line: it goes out whole if it has
            // to be cut, cut where the line is full.
            const qsizetype end = std::max(fits, start + 1);
            lines << text.mid(start, end - start);
            start = end;
            continue;
        }
        lines << text.mid(start, chosen->first - start);
        start = chosen->second.next;
    }
    return lines;
}

} // namespace

int columns(QStringView text)
{
    int width = 0;
    for (const QChar c : text)
        width += isWide(c) ? 2 : 1;
    return width;
}

QString reflow(const QString &text, int width)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList out;
    for (qsizetype i = 0; i < lines.size();) {
        const QString &line = lines[i];
        if (isBlank(line)) {
            out << line;
            ++i;
            continue;
        }
        const int indent = indentOf(line);
        // An indented term's description goes on in the lines indented
        // further; a plain paragraph in the lines indented as it is.
        const int next = i + 1 < lines.size() && !isBlank(lines[i + 1]) ? indentOf(lines[i + 1]) : -1;
        const bool continues = indent == 0 ? next == 0 : next > indent;
        int column = continues ? next : indent;
        if (!continues && indent > 0) {
            // A term alone on its line: its description starts after the
            // gap of two spaces or more that follows it.
            const qsizetype gap = line.indexOf(QLatin1String("  "), indent);
            if (gap > 0)
                column = indentOf(line.mid(gap)) + int(gap);
        }
        QString head;
        QString paragraph = line.mid(indent);
        if (column > indent) {
            const bool termFirst = line.size() > column && line[column - 1] == QLatin1Char(' ')
                && line[column] != QLatin1Char(' ');
            head = termFirst ? line.left(column) : line;
            paragraph = termFirst ? line.mid(column) : QString();
        } else {
            head = line.left(indent);
        }
        ++i;
        while (continues && i < lines.size() && !isBlank(lines[i]) && indentOf(lines[i]) == column) {
            const QString more = lines[i].mid(column);
            paragraph += paragraph.isEmpty() ? more : joint(paragraph, more.front()) + more;
            ++i;
        }
        const QString margin(column, QLatin1Char(' '));
        if (paragraph.isEmpty()) {
            out << head;
            continue;
        }
        const QStringList broken = breakLines(paragraph, std::max(1, width - column));
        const bool headAlone = head.size() > column;
        if (headAlone)
            out << head;
        else
            head = head.leftJustified(column);
        for (qsizetype n = 0; n < broken.size(); ++n)
            out << (n == 0 && !headAlone ? head : margin) + broken[n];
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace TextWrap
