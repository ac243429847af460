// How a row's date, size and kind texts are made from its item.
#pragma once

#include "files/fileitem.h"
#include "listing/listingoptions.h"
#include "versions/creators.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ItemAttributes {

// The modification date as "2024/03/05 09:07" in local time; the seconds are
// cut off, not rounded.
QString dateText(const QDateTime &modified);
// The same text for a time in seconds since the epoch, made without
// QDateTime: a listing of a whole tree makes one per row.
QString dateText(qint64 secs);
// The date text, and the local date and time to the minute as one number
// that orders as the date text does: both from one conversion to local time,
// as every row needs both.
struct LocalDate {
    QString text;
    qint64 minute = 0;
};
LocalDate localDate(qint64 secs);
// The local time as ISO 8601 with the offset from UTC, such as
// "2024-03-05T09:07:59+09:00".
QString isoDateText(qint64 secs);
// The same as Latin-1 bytes, for writers that work in bytes.
QByteArray isoDate(qint64 secs);

// Decimal units (1,000 bytes to the KB), no unit for bytes.
QString sizeString(double size, qint64 decimalPlaces);

// The Kind column's text: the version of an Illustrator or InDesign document
// when `options` reads it, otherwise the system's kind text; empty for an
// item that no longer exists. A bundle (a folder such as "Tool.app") is an
// application or a package; a symbolic link names the last part of its
// target.
QString kindText(const FileItem &item, const ListingOptions &options);
// The same with the item's lstat() already made; `creator`, when given,
// receives what the creator of another document was read as.
QString kindText(const FileItem &item, const FileItem::Stat &stat, const ListingOptions &options,
                 std::optional<Creators::Creator> *creator = nullptr);

// The Kind text as far as it is known without opening the item: the
// system's kind by name, and whether kindText() would open the document (a
// version to read, or a type only the content tells) and may say otherwise.
struct KindGuess {
    QString text;
    bool readLater = false;
};
KindGuess kindGuess(const FileItem &item, const FileItem::Stat &stat, const ListingOptions &options);

} // namespace ItemAttributes
