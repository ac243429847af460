// The text of a creator field from its bytes. Old documents are not always
// UTF-8: Windows wrote its Latin-1 code page, and the Macs before OS X wrote
// Mac Roman into the EPS and TIFF files they made ("QuarkXPress® 4.1" with ®
// as 0xA8). DSC comments may hold a PostScript string, with its escapes.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace CreatorText {

// Which single-byte encodings bytes that are not UTF-8 may be in.
enum class Legacy {
    Latin1,          // Windows Latin-1 (code page 1252, a superset of ISO 8859-1)
    Latin1OrMacRoman // either; the one that reads more plausibly wins, Latin-1 on a tie
};

// UTF-8 when the bytes are valid UTF-8, else decoded as `legacy` says.
QString decoded(QByteArrayView bytes, Legacy legacy);

// The value of a DSC comment such as "%%Creator:": a PostScript string
// "(Adobe Photoshop 25.0 \(Macintosh\))" with its escapes and octal codes
// resolved, or plain text; decoded as old Macs and Windows wrote it.
QString fromDsc(QByteArrayView value);

// The same two single-byte encodings on their own, for tests that compare
// them with the system's converters.
QString fromWindowsLatin1(QByteArrayView bytes);
QString fromMacRoman(QByteArrayView bytes);

} // namespace CreatorText
