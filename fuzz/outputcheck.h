// Readers for what the command line and the export write, strict enough that
// whatever they accept is what the format allows: the fuzz targets read the
// output back with them instead of trusting the writers' own view.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace OutputCheck {

// The bytes behind a text escaped as --list escapes it: \\, \t, \n, \r and
// \xHH; nullopt for a backslash followed by anything else.
inline std::optional<QByteArray> unescape(QByteArrayView text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': bytes += '\\'; break;
        case 't': bytes += '\t'; break;
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 'x': {
            const auto digit = [&text](qsizetype at) {
                const char c = at < text.size() ? text[at] : '\0';
                return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            };
            const int high = digit(i + 1), low = digit(i + 2);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes += char(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return bytes;
}

// The records and fields of CSV text as RFC 4180 defines them, every record
// ended by CRLF; nullopt for text its grammar does not allow.
inline std::optional<QList<QByteArrayList>> parseCsv(QByteArrayView text)
{
    QList<QByteArrayList> records;
    QByteArrayList record;
    qsizetype i = 0;
    while (i < text.size()) {
        QByteArray field;
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt; // no closing quote
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
        } else {
            for (; i < text.size() && text[i] != ',' && text[i] != '\r'; ++i) {
                if (text[i] == '"' || text[i] == '\n')
                    return std::nullopt; // only a quoted field may hold them
                field += text[i];
            }
        }
        record << field;
        if (i < text.size() && text[i] == ',') {
            ++i;
            if (i == text.size())
                return std::nullopt; // a record cut off after a comma
            continue;
        }
        if (text.size() - i < 2 || text[i] != '\r' || text[i + 1] != '\n')
            return std::nullopt;
        i += 2;
        records << record;
        record.clear();
    }
    return records;
}

// Whether a spreadsheet would take the cell for a formula.
inline bool startsFormula(QByteArrayView cell)
{
    return !cell.isEmpty() && QByteArrayView("=+-@\t\r").contains(cell.front());
}

// A CSV text cell without the apostrophe that keeps it from being a formula:
// every text that starts with one of those characters or with an apostrophe
// has one put in front.
inline QByteArray withoutFormulaGuard(const QByteArray &cell)
{
    return cell.startsWith('\'') ? cell.sliced(1) : cell;
}

// Whether UTF-8 bytes hold a character a terminal acts on: a C0 control
// other than those in `allowed`, DEL or a C1 control.
inline bool hasTerminalControl(QByteArrayView bytes, QByteArrayView allowed = {})
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if ((c < 0x20 && !allowed.contains(char(c))) || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < bytes.size() && uchar(bytes[i + 1]) >= 0x80 && uchar(bytes[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

} // namespace OutputCheck
