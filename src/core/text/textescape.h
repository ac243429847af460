// Text that leaves the program for a terminal or a file someone may `cat`:
// names and header texts are made safe to print yet stay recoverable.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace TextEscape {

// Tab, line breaks and backslash become \t, \n, \r and \\; every other
// control character (C0, DEL, C1) and every byte that is not part of valid
// UTF-8 becomes \xHH, one per byte, so the original bytes can be recovered.
QString escaped(QByteArrayView bytes);
// The same text as UTF-8.
QByteArray escapedUtf8(QByteArrayView bytes);

// The bytes as UTF-8, invalid sequences as U+FFFD. Unlike QString::fromUtf8
// and QFile::decodeName, a byte order mark at the start is kept: it is part
// of a name, and two names differing only by it must not read alike.
QString fromUtf8(QByteArrayView bytes);

} // namespace TextEscape
