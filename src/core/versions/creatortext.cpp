#include "versions/creatortext.h"

#include <QByteArray>

namespace CreatorText {

namespace {

// Code page 1252 from 0x80 to 0x9F; its five unassigned bytes stay C1
// controls, which the cleaning of creator texts removes.
constexpr char16_t kWindows80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Mac Roman from 0x80 to 0xFF, with the euro sign at 0xDB as from Mac OS 8.5.
constexpr char16_t kMacRoman80[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Signs a product name or a version line plausibly holds.
bool isCommonSign(char16_t c)
{
    static constexpr char16_t kSigns[] = {
        0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A5, 0x00A7, 0x00A9, 0x00AB, 0x00AE, 0x00B0, 0x00B1, 0x00B5,
        0x00B6, 0x00B7, 0x00BB, 0x00BF, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2020, 0x2022,
        0x2026, 0x2039, 0x203A, 0x20AC, 0x2122,
    };
    for (const char16_t s : kSigns) {
        if (c == s)
            return true;
    }
    return false;
}

// How plausible the characters beyond ASCII are in a name: letters and the
// common signs count for, spacing accents, mathematical signs, controls and
// a few rare letters against. A capital straight after a small letter ("IllustratorÆ") counts
// for nothing.
int plausibility(const QString &text)
{
    int score = 0;
    QChar previous;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            // ƒ and the ordinal signs are letters that names hardly use.
            if (c == u'\u0192' || c == u'\u00AA' || c == u'\u00BA')
                score -= 2;
            else if (c.isLetter())
                score += c.isUpper() && previous.isLower() ? 0 : 2;
            else if (isCommonSign(c.unicode()))
                score += 2;
            else
                score -= 2;
        }
        previous = c;
    }
    return score;
}

QString fromTable(QByteArrayView bytes, const char16_t *table, uchar first, uchar last)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const uchar c = uchar(b);
        out += QChar(c >= first && c <= last ? table[c - first] : char16_t(c));
    }
    return out;
}

// A PostScript string from its opening parenthesis, its escapes resolved;
// `end` receives the position after its closing parenthesis, or -1 when it
// does not close.
QByteArray postScriptString(QByteArrayView value, qsizetype &end)
{
    QByteArray out;
    int depth = 1;
    qsizetype i = 1;
    end = -1;
    while (i < value.size()) {
        const char c = value[i++];
        if (c == '\\') {
            if (i >= value.size())
                break;
            const char e = value[i++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case '\r':
                // A line continued: the backslash and the line end vanish.
                if (i < value.size() && value[i] == '\n')
                    ++i;
                break;
            case '\n':
                break;
            default:
                if (e >= '0' && e <= '7') {
                    // One to three octal digits; the high-order overflow is
                    // ignored, as PostScript does.
                    int code = e - '0';
                    for (int digits = 1; digits < 3 && i < value.size() && value[i] >= '0' && value[i] <= '7'; ++digits)
                        code = code * 8 + (value[i++] - '0');
                    out += char(code & 0xFF);
                } else {
                    // "\(", "\)", "\\" and any other: the character itself.
                    out += e;
                }
            }
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            end = i;
            return out;
        }
        out += c;
    }
    return out;
}

} // namespace

QString fromWindowsLatin1(QByteArrayView bytes)
{
    return fromTable(bytes, kWindows80, 0x80, 0x9F);
}

QString fromMacRoman(QByteArrayView bytes)
{
    return fromTable(bytes, kMacRoman80, 0x80, 0xFF);
}

QString decoded(QByteArrayView bytes, Legacy legacy)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString windows = fromWindowsLatin1(bytes);
    if (legacy == Legacy::Latin1)
        return windows;
    QString mac = fromMacRoman(bytes);
    return plausibility(mac) > plausibility(windows) ? mac : windows;
}

QString fromDsc(QByteArrayView value)
{
    const QByteArrayView trimmed = value.trimmed();
    if (!trimmed.startsWith('('))
        return decoded(trimmed, Legacy::Latin1OrMacRoman);
    qsizetype end = -1;
    QByteArray text = postScriptString(trimmed, end);
    // A string that never closes is no string: the line is taken as it is.
    if (end < 0)
        return decoded(trimmed, Legacy::Latin1OrMacRoman);
    const QByteArrayView rest = trimmed.sliced(end).trimmed();
    if (!rest.isEmpty())
        text += ' ' + rest.toByteArray();
    return decoded(text, Legacy::Latin1OrMacRoman);
}

} // namespace CreatorText
