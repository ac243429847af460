// The text of creator fields from their bytes: UTF-8, the two single-byte
// encodings of old Windows and Mac documents (compared with the C library's
// own converters), and the PostScript strings of DSC comments.
#include "versions/creatortext.h"

#include <QTest>

#include <iconv.h>

namespace {

// The C library's conversion of `bytes` from `encoding`, one byte at a
// time so that a byte it does not know shows as U+FFFD; empty when the
// encoding is not installed.
QString iconvText(const char *encoding, QByteArrayView bytes)
{
    // Converting to UTF-8 lets each output be read back with QString::fromUtf8, whatever the
    // source encoding.
    const iconv_t cd = ::iconv_open("UTF-8", encoding);
    // iconv_open reports an encoding it does not support with (iconv_t)-1, and the empty result
    // lets the caller skip the test.
    if (cd == iconv_t(-1))
        return {};
    QString out;
    // Converting one byte at a time keeps one output character per input byte, so position i of
    // the result always matches byte i. A call on the whole buffer would stop at the first byte
    // the converter refuses.
    for (const char b : bytes) {
        char in[1] = {b};
        // Eight bytes hold any single UTF-8 character made from one input byte.
        char buffer[8];
        char *inp = in;
        char *outp = buffer;
        size_t inLeft = 1;
        size_t outLeft = sizeof buffer;
        // outp has moved past what was written, so outp - buffer is the length of the converted
        // character.
        if (::iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
            out += QChar(0xFFFD);
        else
            out += QString::fromUtf8(buffer, outp - buffer);
    }
    ::iconv_close(cd);
    return out;
}

QByteArray highBytes(uchar from, uchar to)
{
    QByteArray bytes;
    // The counter is an int rather than a uchar: with `to` at 0xFF a uchar would wrap to 0 and the
    // loop would never end. 0x80 to 0xFF inclusive gives 128 bytes.
    for (int b = from; b <= to; ++b)
        bytes += char(b);
    return bytes;
}

} // namespace

class TestCreatorText : public QObject
{
    Q_OBJECT

private slots:
    void singleByteTablesMatchTheSystem();
    void decoded_data();
    void decoded();
    void fromDsc_data();
    void fromDsc();
};

void TestCreatorText::singleByteTablesMatchTheSystem()
{
    // Byte i of `all` is 0x80 + i, so the character for byte 0xF0 sits at index 0x70 of each
    // result.
    const QByteArray all = highBytes(0x80, 0xFF);
    const QString mac = iconvText("MACINTOSH", all);
    const QString windows = iconvText("CP1252", all);
    // The input is never empty, so an empty result can only mean that iconv_open failed.
    if (mac.isEmpty() || windows.isEmpty())
        QSKIP("the C library has no MACINTOSH or CP1252 converter here");
    // Apple's own table where converters differ: 0xF0, the Apple logo, has
    // no character of its own and lands in different private-use places, and
    // 0xC6 is the increment sign, which some take for the Greek capital delta.
    QString macExpected = mac;
    macExpected[0xF0 - 0x80] = QChar(0xF8FF);
    // Only a converter that gave the Greek delta is corrected; one that already gives U+2206 is
    // left as it is.
    if (macExpected.at(0xC6 - 0x80) == QChar(0x0394))
        macExpected[0xC6 - 0x80] = QChar(0x2206);
    QCOMPARE(CreatorText::fromMacRoman(all), macExpected);
    // The five bytes code page 1252 leaves unassigned stay C1 controls here,
    // which cleaning removes; the converter refuses them.
    QString expected = windows;
    for (const int unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        // Checks the premise that the converter refuses these five bytes, so the expected table
        // still differs from the system's only where the test says.
        QCOMPARE(expected.at(unassigned - 0x80), QChar(0xFFFD));
        // The expected character is the C1 control whose code equals the byte, so 0x81 stays
        // U+0081.
        expected[unassigned - 0x80] = QChar(unassigned);
    }
    QCOMPARE(CreatorText::fromWindowsLatin1(all), expected);
    QCOMPARE(CreatorText::fromWindowsLatin1("plain ASCII"), QStringLiteral("plain ASCII"));
}

void TestCreatorText::decoded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // False limits the fallback to Legacy::Latin1, so a byte that is only plausible as Mac Roman
    // is read as Latin-1.
    QTest::addColumn<bool>("mayBeMac");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8") << QByteArray("QuarkXPress\xC2\xAE 4.1") << true << QString::fromUtf8("QuarkXPress® 4.1");
    QTest::newRow("ASCII") << QByteArray("GIMP 2.10") << true << QStringLiteral("GIMP 2.10");
    QTest::newRow("Mac ®") << QByteArray("QuarkXPress\xA8 4.1") << true << QString::fromUtf8("QuarkXPress® 4.1");
    // These are the same bytes as the row above, but without the Mac option 0xA8 is taken as
    // Latin-1 and gives the diaeresis.
    QTest::newRow("Mac ® where Mac is not likely") << QByteArray("QuarkXPress\xA8 4.1") << false
                                                    << QString::fromUtf8("QuarkXPress¨ 4.1");
    QTest::newRow("Latin-1 ®") << QByteArray("Adobe Illustrator\xAE 8.0") << true
                               << QString::fromUtf8("Adobe Illustrator® 8.0");
    QTest::newRow("Mac é") << QByteArray("Caf\x8E 2") << true << QString::fromUtf8("Café 2");
    QTest::newRow("Latin-1 é") << QByteArray("Caf\xE9 2") << true << QString::fromUtf8("Café 2");
    QTest::newRow("Mac É starting a word") << QByteArray("\x83" "ditions 3") << true << QString::fromUtf8("Éditions 3");
    QTest::newRow("Windows ™") << QByteArray("Tool\x99 1") << true << QString::fromUtf8("Tool™ 1");
    QTest::newRow("Mac ™") << QByteArray("Tool\xAA 1") << true << QString::fromUtf8("Tool™ 1");
    // Equal plausibility: Latin-1 wins.
    QTest::newRow("tie") << QByteArray("\xC0x") << true << QString::fromUtf8("Àx");
    // A lead byte with no continuation is not valid UTF-8, so the whole value falls back to
    // Latin-1 and 0xC3 becomes Ã.
    QTest::newRow("cut UTF-8 sequence") << QByteArray("Tool \xC3") << true << QString::fromUtf8("Tool Ã");
}

void TestCreatorText::decoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mayBeMac);
    QFETCH(QString, text);
    QCOMPARE(CreatorText::decoded(bytes, mayBeMac ? CreatorText::Legacy::Latin1OrMacRoman
                                                  : CreatorText::Legacy::Latin1),
             text);
}

void TestCreatorText::fromDsc_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    // Outside a parenthesised string, the value is trimmed of its surrounding spaces.
    QTest::newRow("plain") << QByteArray(" Adobe Photoshop Version 12.0 ") << QStringLiteral("Adobe Photoshop Version 12.0");
    QTest::newRow("string") << QByteArray("(QuarkXPress 2024)") << QStringLiteral("QuarkXPress 2024");
    QTest::newRow("escaped parentheses") << QByteArray("(Adobe Photoshop 25.0 \\(Macintosh\\))")
                                         << QStringLiteral("Adobe Photoshop 25.0 (Macintosh)");
    QTest::newRow("balanced parentheses") << QByteArray("(Tool (Mac) 1)") << QStringLiteral("Tool (Mac) 1");
    QTest::newRow("backslash") << QByteArray("(a\\\\b)") << QStringLiteral("a\\b");
    QTest::newRow("named escapes") << QByteArray("(a\\nb\\rc\\td\\be\\ff)") << QStringLiteral("a\nb\rc\td\be\ff");
    QTest::newRow("other escape is the character") << QByteArray("(\\q)") << QStringLiteral("q");
    // Octal 250 is 2*64 + 5*8 + 0 = 168, which is byte 0xA8. The string's decoding reads it as the
    // Mac Roman ® of the decoded rows.
    QTest::newRow("octal three digits, Mac ®") << QByteArray("(QuarkXPress\\250 4.1)")
                                               << QString::fromUtf8("QuarkXPress® 4.1");
    // Octal 51 is 41, a closing parenthesis that does not end the string.
    QTest::newRow("octal two digits") << QByteArray("(\\51x)") << QStringLiteral(")x");
    // The escape stops at the first digit that is not octal: \0 gives U+0000, and 8 and 9 stay as
    // text.
    QTest::newRow("octal one digit then not octal") << QByteArray("(A\\0089)") << QStringLiteral("A") + QChar(0) + "89";
    // At most three digits are read: \101 is 65, 'A', and the fourth digit 1 is plain text.
    QTest::newRow("octal fourth digit is text") << QByteArray("(\\1011)") << QStringLiteral("A1");
    // Octal 501 is 321, and keeping the low byte gives 321 - 256 = 65, 'A'.
    QTest::newRow("octal overflow wraps") << QByteArray("(\\501)") << QStringLiteral("A");
    QTest::newRow("line continued LF") << QByteArray("(ab\\\ncd)") << QStringLiteral("abcd");
    QTest::newRow("line continued CR LF") << QByteArray("(ab\\\r\ncd)") << QStringLiteral("abcd");
    QTest::newRow("line continued CR") << QByteArray("(ab\\\rcd)") << QStringLiteral("abcd");
    // Text after the closing parenthesis is kept after the string's content, along with its
    // leading space.
    QTest::newRow("text after the string") << QByteArray("(Tool) 1.0") << QStringLiteral("Tool 1.0");
    // Without a closing parenthesis, the value is returned exactly as given, with its escapes
    // untouched.
    QTest::newRow("unclosed string is plain") << QByteArray("(Tool \\(1") << QStringLiteral("(Tool \\(1");
    QTest::newRow("backslash at the end") << QByteArray("(Tool\\") << QStringLiteral("(Tool\\");
    QTest::newRow("empty string") << QByteArray("()") << QString();
    QTest::newRow("empty") << QByteArray("  ") << QString();
    // Bytes inside a string are decoded like other creator text, so UTF-8 is read as UTF-8.
    QTest::newRow("UTF-8 in a string") << QByteArray("(Caf\xC3\xA9)") << QString::fromUtf8("Café");
}

void TestCreatorText::fromDsc()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    QCOMPARE(CreatorText::fromDsc(value), text);
}

// QTEST_GUILESS_MAIN builds a main around QCoreApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCreatorText)
#include "tst_creatortext.moc"
