#include "text/textescape.h"

#include <QStringDecoder>

namespace TextEscape {

namespace {

// The length of the valid UTF-8 sequence that starts at `p`, or 0. Overlong
// forms, surrogates and code points past U+10FFFF are not valid.
qsizetype utf8SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char b = p[0];
    qsizetype length;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

void appendHexEscape(QByteArray &out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

} // namespace

QString escaped(QByteArrayView bytes)
{
    return fromUtf8(escapedUtf8(bytes));
}

QByteArray escapedUtf8(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const qsizetype length = utf8SequenceLength(p, end);
        if (length == 0) {
            appendHexEscape(out, *p++);
            continue;
        }
        if (length == 1) {
            switch (*p) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (*p < 0x20 || *p == 0x7F)
                    appendHexEscape(out, *p);
                else
                    out += char(*p);
            }
            ++p;
            continue;
        }
        // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
        if (length == 2 && p[0] == 0xC2 && p[1] <= 0x9F) {
            appendHexEscape(out, p[0]);
            appendHexEscape(out, p[1]);
        } else {
            out.append(reinterpret_cast<const char *>(p), length);
        }
        p += length;
    }
    return out;
}

QString fromUtf8(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the end is replaced, not kept back
    // for input that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace TextEscape
