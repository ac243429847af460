// The size text, the date text and the kind guess of a row.
#include "files/filekinds.h"
#include "listing/itemattributes.h"

#include "testdir.h"

#include <QDir>
#include <QMimeDatabase>
#include <QtTest>

#include <ctime>

// QtTest runs initTestCase before any row of any slot, so every expected date text below can
// assume the +09:00 zone it sets.
class TestItemAttributes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeString_data();
    void sizeString();
    void dateText_data();
    void dateText();
    void dateTextOfAFile();
    void isoDateText_data();
    void isoDateText();
    void kindGuessLeavesOnlyDocumentsToRead_data();
    void kindGuessLeavesOnlyDocumentsToRead();
    void contentDecidesANameTwoMediaClaim_data();
    void contentDecidesANameTwoMediaClaim();
};

void TestItemAttributes::initTestCase()
{
    // The date texts below are written for Japan's time, which has no
    // daylight saving time to make them ambiguous.
    qputenv("TZ", "Asia/Tokyo");
    ::tzset();
    // Midnight UTC on 5 March must read back as nine hours ahead; if TZ were not picked up, the
    // test stops here rather than failing every date row for an unrelated reason.
    QCOMPARE(QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC).toLocalTime().offsetFromUtc(), 9 * 3600);
}

void TestItemAttributes::sizeString_data()
{
    QTest::addColumn<double>("bytes");
    QTest::addColumn<qint64>("places");
    QTest::addColumn<QString>("expected");

    // Sizes are shown in decimal kilobytes, rounded to `places` decimals with trailing zeros
    // dropped: 40 bytes is 0.04 KB, which rounds to "0 KB", while 50 bytes is 0.05 KB, which
    // rounds to "0.1 KB".
    QTest::newRow("0") << 0.0 << qint64(1) << "0 KB";
    QTest::newRow("40") << 40.0 << qint64(1) << "0 KB";
    QTest::newRow("50") << 50.0 << qint64(1) << "0.1 KB";
    QTest::newRow("999") << 999.0 << qint64(1) << "1 KB";
    QTest::newRow("1,234") << 1234.0 << qint64(1) << "1.2 KB";
    QTest::newRow("1,250") << 1250.0 << qint64(1) << "1.3 KB";
    QTest::newRow("999,949") << 999949.0 << qint64(1) << "999.9 KB";
    // 999,950 bytes is 999.95 KB and rounds up to 1000.0, yet stays "1000 KB". The expected text
    // implies the unit is chosen from the byte count, with MB only from 1,000,000 bytes, before
    // the number is rounded.
    QTest::newRow("999,950") << 999950.0 << qint64(1) << "1000 KB";
    QTest::newRow("1,000,000") << 1000000.0 << qint64(1) << "1 MB";
    QTest::newRow("1,500,000") << 1500000.0 << qint64(1) << "1.5 MB";
    QTest::newRow("999,950,000") << 999950000.0 << qint64(1) << "1000 MB";
    QTest::newRow("1,000,000,000") << 1000000000.0 << qint64(1) << "1 GB";
    // 123,456,789,012 / 1e9 = 123.456…, which rounds to one place as "123.5 GB".
    QTest::newRow("123,456,789,012") << 123456789012.0 << qint64(1) << "123.5 GB";

    QTest::newRow("1") << 1.0 << qint64(1) << "0 KB";
    QTest::newRow("949") << 949.0 << qint64(1) << "0.9 KB";
    QTest::newRow("1,449") << 1449.0 << qint64(1) << "1.4 KB";
    QTest::newRow("1,450") << 1450.0 << qint64(1) << "1.5 KB";
    QTest::newRow("1,499") << 1499.0 << qint64(1) << "1.5 KB";
    QTest::newRow("10,000") << 10000.0 << qint64(1) << "10 KB";
    QTest::newRow("999,999") << 999999.0 << qint64(1) << "1000 KB";
    QTest::newRow("999,999,999") << 999999999.0 << qint64(1) << "1000 MB";
    // GB is the largest unit these rows expect, so larger sizes grow the number instead: 1e15
    // bytes is "1000000 GB", with no group separators.
    QTest::newRow("a terabyte") << 1e12 << qint64(1) << "1000 GB";
    QTest::newRow("a petabyte, no grouping") << 1e15 << qint64(1) << "1000000 GB";
    QTest::newRow("fraction rounds to 0") << 0.4 << qint64(1) << "0 KB";
    // `places` sets the decimals: 1201 bytes is 1.201 KB, rounded to 1.20 and shown as "1.2 KB"
    // once the trailing zero is cut.
    QTest::newRow("two places") << 1234.0 << qint64(2) << "1.23 KB";
    QTest::newRow("two places, trailing zero cut") << 1201.0 << qint64(2) << "1.2 KB";
    QTest::newRow("no places, half away from zero") << 1500.0 << qint64(0) << "2 KB";
    QTest::newRow("no places, 1000") << 1000.0 << qint64(0) << "1 KB";

    // Any negative input gives the error text, even -0.5 bytes, which would otherwise round to 0
    // KB. This means the sign is checked before any rounding.
    QTest::newRow("negative") << -1.0 << qint64(1) << "- error -";
    QTest::newRow("large negative") << -5e9 << qint64(1) << "- error -";
    QTest::newRow("negative half rounds away") << -0.5 << qint64(1) << "- error -";
}

void TestItemAttributes::sizeString()
{
    QFETCH(double, bytes);
    QFETCH(qint64, places);
    QFETCH(QString, expected);
    QCOMPARE(ItemAttributes::sizeString(bytes, places), expected);
}

void TestItemAttributes::dateText_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("expected");

    // 09:07:59 shows as 09:07: the seconds are truncated, so a date never moves into the next
    // minute.
    QTest::newRow("seconds cut, not rounded")
        << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)) << "2024/03/05 09:07";
    QTest::newRow("given in UTC") << QDateTime(QDate(2024, 3, 5), QTime(0, 7, 59), Qt::UTC) << "2024/03/05 09:07";
    // 19:07:30 at -05:00 is 00:07:30 UTC on the 5th, which is 09:07 in Tokyo. The text always
    // follows the local zone, whatever zone the value carries.
    QTest::newRow("given with another offset")
        << QDateTime(QDate(2024, 3, 4), QTime(19, 7, 30), Qt::OffsetFromUTC, -5 * 3600) << "2024/03/05 09:07";
    // 15:30 UTC on 31 December plus nine hours crosses into the new year, at 00:30 on 1 January.
    QTest::newRow("UTC evening is the next day")
        << QDateTime(QDate(2023, 12, 31), QTime(15, 30), Qt::UTC) << "2024/01/01 00:30";
    QTest::newRow("last minute of the year")
        << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)) << "2023/12/31 23:59";
    QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << "2000/01/01 00:00";
    QTest::newRow("epoch") << QDateTime::fromSecsSinceEpoch(0, Qt::UTC) << "1970/01/01 09:00";
}

void TestItemAttributes::dateText()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, expected);
    // Both overloads must agree. toSecsSinceEpoch drops the milliseconds, which cannot change a
    // text that is cut to the minute (see the 23:59:59.999 row).
    QCOMPARE(ItemAttributes::dateText(date), expected);
    // The same text from the seconds a listing reads from the file system.
    QCOMPARE(ItemAttributes::dateText(date.toSecsSinceEpoch()), expected);
}

void TestItemAttributes::isoDateText_data()
{
    QTest::addColumn<qint64>("secs");
    QTest::addColumn<QString>("expected");

    // The ISO text carries the local offset: second 0 is 09:00 in Tokyo, and second -1 is one
    // second earlier on the same day.
    QTest::newRow("epoch") << qint64(0) << "1970-01-01T09:00:00+09:00";
    QTest::newRow("before the epoch") << qint64(-1) << "1970-01-01T08:59:59+09:00";
    QTest::newRow("next day locally")
        << QDateTime(QDate(2023, 12, 31), QTime(15, 30, 7), Qt::UTC).toSecsSinceEpoch() << "2024-01-01T00:30:07+09:00";
    QTest::newRow("every field two digits")
        << QDateTime(QDate(2024, 11, 28), QTime(13, 59, 58), Qt::UTC).toSecsSinceEpoch() << "2024-11-28T22:59:58+09:00";
}

void TestItemAttributes::isoDateText()
{
    QFETCH(qint64, secs);
    QFETCH(QString, expected);
    QCOMPARE(ItemAttributes::isoDateText(secs), expected);
    // The byte form must equal the Latin-1 bytes of the string form, for every row.
    QCOMPARE(ItemAttributes::isoDate(secs), expected.toLatin1());
}

void TestItemAttributes::dateTextOfAFile()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    // A file and a folder are both used, so the modification date is read the same way for each
    // kind of row.
    dir.makeFile(QStringLiteral("note.txt"), "x");
    dir.makeFolder(QStringLiteral("folder"));
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 59));
    dir.setModified(QStringLiteral("note.txt"), when);
    // 59 seconds earlier is 09:07:00, still the same minute, so the folder's text must also be
    // 09:07.
    dir.setModified(QStringLiteral("folder"), when.addSecs(-59));
    QCOMPARE(ItemAttributes::dateText(dir.item(QStringLiteral("note.txt")).modificationDate()),
             QStringLiteral("2024/03/05 09:07"));
    QCOMPARE(ItemAttributes::dateText(dir.item(QStringLiteral("folder")).modificationDate()),
             QStringLiteral("2024/03/05 09:07"));
}

void TestItemAttributes::kindGuessLeavesOnlyDocumentsToRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // a folder or a FIFO when "<folder>" or "<fifo>"
    QTest::addColumn<bool>("versions");
    QTest::addColumn<bool>("readLater");

    // A minimal PDF body, so that the content alone is enough to identify the type when the name
    // gives no rule.
    const QByteArray pdf("%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n");
    // With the versions flag on, Illustrator and InDesign names are left to read later whatever
    // their case. With it off, the same name is settled at once.
    QTest::newRow("Illustrator document, versions read") << "art.ai" << QByteArray("x") << true << true;
    QTest::newRow("upper-case extension") << "ART.AI" << QByteArray("x") << true << true;
    QTest::newRow("InDesign document, versions read") << "page.indd" << QByteArray("x") << true << true;
    QTest::newRow("Illustrator document, versions off") << "art.ai" << QByteArray("x") << false << false;
    QTest::newRow("text by its name") << "notes.txt" << QByteArray("hello") << true << false;
    QTest::newRow("no name rule: the content tells") << "noextension" << pdf << false << true;
    QTest::newRow("empty: nothing to read") << "empty" << QByteArray() << false << false;
    QTest::newRow("a name two media claim: the content tells") << "font.otf" << QByteArray("OTTO") << false << true;
    // Only regular files are left to read: a folder or a FIFO that has a document's name gets its
    // kind without waiting.
    QTest::newRow("folder named like a document") << "folder.ai" << QByteArray("<folder>") << true << false;
    QTest::newRow("FIFO named like a document") << "pipe.ai" << QByteArray("<fifo>") << true << false;
}

void TestItemAttributes::kindGuessLeavesOnlyDocumentsToRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, versions);
    QFETCH(bool, readLater);

    TestDir dir;
    // The content column doubles as a marker, so one table can hold files, folders and FIFOs.
    if (content == "<folder>")
        dir.makeFolder(name);
    else if (content == "<fifo>")
        QVERIFY(dir.makeNotAFile(name, TestDir::NotAFile::Fifo));
    else
        dir.makeFile(name, content);
    const FileItem item = dir.item(name);
    const std::optional<FileItem::Stat> st = item.stat();
    QVERIFY(st);
    ListingOptions options{versions, versions, 1};
    options.readKindsApart = true;

    const ItemAttributes::KindGuess guess = ItemAttributes::kindGuess(item, *st, options);
    QCOMPARE(guess.readLater, readLater);
    // Even a row left to read later carries some text to show until its kind arrives.
    QVERIFY(!guess.text.isEmpty());
    // What is not left to read is the kind itself.
    if (!readLater)
        QCOMPARE(guess.text, ItemAttributes::kindText(item, *st, options));
}

namespace {

// The comment of a MIME type as the Kind column shows it.
QString kindOfType(const QString &name)
{
    // The first letter is raised so the comment matches how the Kind column writes it; an unknown
    // type's empty comment is returned unchanged.
    QString comment = QMimeDatabase().mimeTypeForName(name).comment();
    if (!comment.isEmpty())
        comment[0] = comment[0].toUpper();
    return comment;
}

// The start of a zip archive whose first entry is a stored "mimetype" file
// naming `type`, as ODF documents begin.
QByteArray odfStart(const QByteArray &type)
{
    // A ZIP local file header: after the 4-byte signature, 22 zero bytes cover version, flags, a
    // method of 0 (stored), time, date, CRC and both sizes. Next comes a name length of 8 in
    // little-endian order, matching "mimetype", and an extra length of 0, so `type` follows the
    // name directly as the entry's data.
    QByteArray header("PK\x03\x04", 4);
    header += QByteArray(22, '\0');
    header += char(8);
    header += QByteArray(3, '\0');
    return header + "mimetype" + type;
}

} // namespace

// ".otf" is an OpenType font and an ODF formula template: the content tells
// which, for the kind and for the icon alike.
void TestItemAttributes::contentDecidesANameTwoMediaClaim_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // a real font's path when it starts with "/"
    QTest::addColumn<QString>("type");       // empty: the type the name alone gives
    const QString font = QStringLiteral("font/otf");
    // "OTTO" padded with zeros to 512 bytes gives the CFF-outline OpenType header.
    QTest::newRow("OpenType, CFF outlines") << "a.otf" << QByteArray("OTTO").leftJustified(512, '\0') << font;
    // The same font type, but with the TrueType-outline header in place of "OTTO".
    QTest::newRow("OpenType, TrueType outlines")
        << "b.otf" << QByteArray("\x00\x01\x00\x00\x00\x0c", 6).leftJustified(512, '\0') << font;
    QTest::newRow("upper-case extension") << "C.OTF" << QByteArray("OTTO").leftJustified(512, '\0') << font;
    QTest::newRow("ODF formula template")
        << "d.otf" << odfStart("application/vnd.oasis.opendocument.formula-template")
        << "application/vnd.oasis.opendocument.formula-template";
    // No known signature: `type` is left empty, so the expected type is the one the extension
    // alone gives.
    QTest::newRow("neither: the name") << "e.otf" << QByteArray("hello") << QString();
    // This row is added only when the directory exists on the machine running the tests.
    const QStringList real = QDir(QStringLiteral("/usr/share/fonts/opentype/urw-base35"))
                                 .entryList({QStringLiteral("*.otf")}, QDir::Files);
    if (!real.isEmpty())
        QTest::newRow("a real font") << "f.otf" << ("/usr/share/fonts/opentype/urw-base35/" + real.first()).toUtf8()
                                     << font;
}

void TestItemAttributes::contentDecidesANameTwoMediaClaim()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    TestDir dir;
    // Content that starts with '/' is a path: its first 4096 bytes are copied into the test file,
    // so detection sees real font data under the row's name.
    if (content.startsWith('/')) {
        QFile real(QString::fromUtf8(content));
        QVERIFY(real.open(QIODevice::ReadOnly));
        content = real.read(4096);
    }
    dir.makeFile(name, content);
    const FileItem item = dir.item(name);
    // MatchExtension looks only at the name, which gives the fallback expected for rows with an
    // empty `type`.
    const QMimeType byName = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    const QString expected = type.isEmpty() ? byName.name() : type;
    QCOMPARE(FileKinds::instance().mimeTypeOf(item).name(), expected);
    // The Kind text must be the capitalised comment of whichever type the content decided.
    QCOMPARE(ItemAttributes::kindText(item, ListingOptions{}), kindOfType(expected));
    // The generic font icon is checked only where the content made the file a font.
    if (expected == QLatin1String("font/otf"))
        QCOMPARE(FileKinds::instance().mimeTypeOf(item).genericIconName(), QStringLiteral("font-x-generic"));
}

QTEST_MAIN(TestItemAttributes)
#include "tst_itemattributes.moc"
