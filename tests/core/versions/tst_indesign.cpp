// InDesign headers built byte by byte for each extension group and byte order,
// and the version names the Kind column shows for them.
#include "opencounter.h"
#include "listing/itemattributes.h"
#include "text/texts.h"
#include "testdir.h"
#include "unprivileged.h"
#include "versions/indesign.h"

#include <QtEndian>
#include <QtTest>

using InDesign::VersionPair;

namespace {

// Byte order of a built header; it also sets the order byte (1 little, 2 big) and which library
// type string is used.
enum class Order { Little, Big };

// Four bytes of value in the chosen order: 0xF70 becomes 70 0F 00 00 little-endian and 00 00 0F 70
// big-endian.
QByteArray word32(quint32 value, Order order)
{
    QByteArray bytes(4, '\0');
    if (order == Order::Little)
        qToLittleEndian(value, bytes.data());
    else
        qToBigEndian(value, bytes.data());
    return bytes;
}

// `lead` bytes of arbitrary content, then the run of type, byte order, 0xF70,
// major and minor, then zeros up to 48 bytes.
QByteArray header(const QByteArray &type, Order order, quint32 major, quint32 minor, int lead = 16)
{
    // The run is 8 type bytes, 1 order byte and three 4-byte words, 21 bytes; with the default
    // lead of 16 it ends at 37 and 11 zeros follow, while a lead over 27 leaves the content longer
    // than 48 with no padding.
    QByteArray bytes(lead, '\xa5');
    bytes += type;
    bytes += char(order == Order::Little ? 1 : 2);
    bytes += word32(0xF70, order);
    bytes += word32(major, order);
    bytes += word32(minor, order);
    if (bytes.size() < 48)
        bytes += QByteArray(48 - bytes.size(), '\0');
    return bytes;
}

const QByteArray kDocumentType = "DOCUMENT";
const QByteArray kBookType = "BOOKBOOK";
const QByteArray kLittleLibraryType = "LIBRARY4";
const QByteArray kBigLibraryType = "LIBRARYx";


} // namespace

class TestInDesign : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appName_data();
    void appName();
    void kindOfVersion_data();
    void kindOfVersion();
    void headers_data();
    void headers();
    void switchedOffDoesNotOpen();
    void itemsThatAreNotReadableFiles_data();
    void itemsThatAreNotReadableFiles();
    void unreadableFile();

private:
    TestDir m_dir;
};

void TestInDesign::init()
{
    QVERIFY(m_dir.isValid());
    Texts::setInterfaceLanguage(QStringLiteral("en"));
}

void TestInDesign::cleanup()
{
    Texts::setInterfaceLanguage({});
}

// 7.0 to 7.4 name CS5, 7.5 names CS5.5, and 7.6 to 7.99 name nothing; from 15 on the year is major
// + 2005, so 15 gives 2020 and 9007199254740991 gives 9007199254742996.
void TestInDesign::appName_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("name");
    QTest::newRow("1.5") << "1.5" << "InDesign 1.5";
    QTest::newRow("2.0") << "2.0" << "InDesign 2.0";
    QTest::newRow("3.0") << "3.0" << "InDesign CS";
    QTest::newRow("4.0") << "4.0" << "InDesign CS2";
    QTest::newRow("5.0") << "5.0" << "InDesign CS3";
    QTest::newRow("6.0") << "6.0" << "InDesign CS4";
    QTest::newRow("7.0") << "7.0" << "InDesign CS5";
    QTest::newRow("7.4") << "7.4" << "InDesign CS5";
    QTest::newRow("7.5") << "7.5" << "InDesign CS5.5";
    QTest::newRow("7.6 names no product") << "7.6" << "";
    QTest::newRow("7.99 names no product") << "7.99" << "";
    QTest::newRow("8.0") << "8.0" << "InDesign CS6";
    QTest::newRow("9.0") << "9.0" << "InDesign CC";
    QTest::newRow("10.0") << "10.0" << "InDesign CC 2014";
    QTest::newRow("11.0") << "11.0" << "InDesign CC 2015";
    QTest::newRow("12.0") << "12.0" << "InDesign CC 2017";
    QTest::newRow("13.0") << "13.0" << "InDesign CC 2018";
    QTest::newRow("14.0") << "14.0" << "InDesign CC 2019";
    QTest::newRow("15.0") << "15.0" << "InDesign 2020";
    QTest::newRow("19.0") << "19.0" << "InDesign 2024";
    // Out of range: no product, and no undefined arithmetic on the way (the
    // sanitizer build turns that into a failure).
    QTest::newRow("below one") << ".7" + QString(67, QLatin1Char('3')) + "8" << "";
    // Rows below one, at zero, negative, or beyond the ranges of 64-bit integers and doubles name
    // nothing.
    QTest::newRow("zero") << "0.0" << "";
    QTest::newRow("negative") << "-3.0" << "";
    QTest::newRow("beyond 64 bits") << "99999999999999999999.0" << "";
    QTest::newRow("below -2^63") << "-99999999999999999999.0" << "";
    QTest::newRow("year would overflow") << "9223372036854774784" << "";
    QTest::newRow("overflows a double") << QString(400, QLatin1Char('9')) << "";
    QTest::newRow("largest named") << "9007199254740991" << "InDesign 9007199254742996";
}

void TestInDesign::appName()
{
    QFETCH(QString, version);
    QFETCH(QString, name);
    QCOMPARE(InDesign::GetAppName(version), name);
}

void TestInDesign::kindOfVersion_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("kind"); // empty: the system kind text
    QTest::newRow("2.0") << 2 << 0 << "InDesign 2.0 (2)";
    QTest::newRow("3.0") << 3 << 0 << "InDesign CS (3)";
    QTest::newRow("6.0") << 6 << 0 << "InDesign CS4 (6)";
    QTest::newRow("7.0") << 7 << 0 << "InDesign CS5 (7)";
    QTest::newRow("7.5") << 7 << 5 << "InDesign CS5.5 (7.5)";
    QTest::newRow("7.6") << 7 << 6 << "";
    // Minor 50 names CS5.5 like minor 5, yet the parenthesis shows only "7"; from 14 on the
    // parenthesis shows major and minor.
    QTest::newRow("7.50") << 7 << 50 << "InDesign CS5.5 (7)";
    QTest::newRow("8.0") << 8 << 0 << "InDesign CS6 (8)";
    QTest::newRow("9.0") << 9 << 0 << "InDesign CC (9)";
    QTest::newRow("11.0") << 11 << 0 << "InDesign CC 2015 (11)";
    QTest::newRow("12.0") << 12 << 0 << "InDesign CC 2017 (12)";
    QTest::newRow("13.0") << 13 << 0 << "InDesign CC 2018 (13)";
    QTest::newRow("14.0") << 14 << 0 << "InDesign CC 2019 (14.0)";
    QTest::newRow("15.0") << 15 << 0 << "InDesign 2020 (15.0)";
    QTest::newRow("19.0") << 19 << 0 << "InDesign 2024 (19.0)";
    QTest::newRow("19.255") << 19 << 255 << "InDesign 2024 (19.255)";
    // Major 0 names nothing, so the system kind is expected.
    QTest::newRow("major 0") << 0 << 5 << "";
}

void TestInDesign::kindOfVersion()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, kind);

    // Both byte orders are tried, each written to its own file name.
    for (const Order order : {Order::Little, Order::Big}) {
        const QString name = order == Order::Little ? QStringLiteral("le.indd") : QStringLiteral("be.indd");
        m_dir.makeFile(name, header(kDocumentType, order, quint32(major), quint32(minor)));
        const FileItem item = m_dir.item(name);
        const QString expected = kind.isEmpty() ? item.systemKind() : kind;
        // An empty system text could not be told apart from an empty result, so the fallback rows
        // need a non-empty one.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(InDesign::GetKind(item, QStringLiteral("indd")), expected);
    }
}

// A pair of {0, 0} means no version was read and the Kind falls back to the system text;
// extensions match in any letter case and each group has its own type string.
void TestInDesign::headers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");

    const struct {
        const char *label;
        QByteArray type;
        QString extension;
    } groups[] = {
        {"document", kDocumentType, QStringLiteral("indd")},
        {"template", kDocumentType, QStringLiteral("indt")},
        {"template in capitals", kDocumentType, QStringLiteral("INDT")},
        {"document in mixed case", kDocumentType, QStringLiteral("InDd")},
        {"book", kBookType, QStringLiteral("indb")},
        {"book in capitals", kBookType, QStringLiteral("INDB")},
        {"library", kLittleLibraryType, QStringLiteral("indl")},
    };
    for (const auto &g : groups) {
        for (const Order order : {Order::Little, Order::Big}) {
            // Only the library group changes its type with byte order.
            const QByteArray type = (g.type == kLittleLibraryType && order == Order::Big) ? kBigLibraryType : g.type;
            const char *endian = order == Order::Little ? "little" : "big";
            QTest::addRow("%s, %s-endian", g.label, endian) << header(type, order, 13, 0) << g.extension << 13 << 0;
            QTest::addRow("%s, %s-endian, 8.1", g.label, endian)
                << header(type, order, 8, 1) << g.extension << 8 << 1;
        }
    }

    // 0x11 and 0xab come back as 17 and 171.
    QTest::newRow("minor in hexadecimal") << header(kDocumentType, Order::Little, 0x11, 0xab) << "indd" << 17 << 171;
    // Only the low byte is looked at; the high bytes must be zero.
    QTest::newRow("major above 255") << header(kDocumentType, Order::Little, 0x10d, 0) << "indd" << 0 << 0;
    QTest::newRow("big-endian minor above 255") << header(kDocumentType, Order::Big, 13, 0x100) << "indd" << 0 << 0;
    // 0x0201 is written 01 02 00 00; only the first byte, 1, falls within the 18 bytes a
    // little-endian header needs, so the high bytes are never read.
    QTest::newRow("little-endian minor high bytes ignored")
        << header(kDocumentType, Order::Little, 13, 0x0201) << "indd" << 13 << 1;
    // The type must belong to the extension's group: a book extension with a document type, or the
    // reverse, reads nothing.
    QTest::newRow("book with document header") << header(kDocumentType, Order::Little, 13, 0) << "indb" << 0 << 0;
    QTest::newRow("book with document header, big-endian")
        << header(kDocumentType, Order::Big, 13, 0) << "indb" << 0 << 0;
    QTest::newRow("document with book header") << header(kBookType, Order::Little, 13, 0) << "indd" << 0 << 0;
    QTest::newRow("library with document header") << header(kDocumentType, Order::Big, 13, 0) << "indl" << 0 << 0;
    QTest::newRow("other extension") << header(kDocumentType, Order::Little, 13, 0) << "pdf" << 0 << 0;
    QTest::newRow("no extension") << header(kDocumentType, Order::Little, 13, 0) << "" << 0 << 0;
    // A run at byte 0 is not read while one at byte 1 is.
    QTest::newRow("run at the very first byte") << header(kDocumentType, Order::Little, 13, 0, 0) << "indd" << 0 << 0;
    QTest::newRow("run after one byte") << header(kDocumentType, Order::Little, 13, 0, 1) << "indd" << 13 << 0;
    QTest::newRow("empty file") << QByteArray() << "indd" << 0 << 0;
    QTest::newRow("garbage") << QByteArray(48, 'x') << "indd" << 0 << 0;
    // replace changes the first 70 0F pair, which is the 0xF70 word, to 71 0F; the filler and the
    // other words hold no such pair.
    QTest::newRow("wrong marker") << header(kDocumentType, Order::Little, 13, 0).replace("\x70\x0f", "\x71\x0f")
                                  << "indd" << 0 << 0;

    // Little-endian headers need 18 bytes of the run, big-endian ones 21,
    // all within the 48 bytes read.
    const QByteArray little = header(kDocumentType, Order::Little, 13, 0, 1);
    const QByteArray big = header(kDocumentType, Order::Big, 13, 0, 1);
    // left(1 + 18) keeps the one-byte lead and the first 18 run bytes: type, order byte, marker,
    // major and the minor's low byte.
    QTest::newRow("little-endian cut to 18 bytes of run") << little.left(1 + 18) << "indd" << 13 << 0;
    QTest::newRow("little-endian cut to 17 bytes of run") << little.left(1 + 17) << "indd" << 0 << 0;
    QTest::newRow("big-endian cut to 21 bytes of run") << big.left(1 + 21) << "indd" << 13 << 0;
    QTest::newRow("big-endian cut to 20 bytes of run") << big.left(1 + 20) << "indd" << 0 << 0;
    // A lead of 30 plus 18 run bytes ends exactly at byte 48; a lead of 31 needs byte 49 and reads
    // nothing.
    QTest::newRow("run ending at byte 48") << header(kDocumentType, Order::Little, 13, 0, 30) << "indd" << 13 << 0;
    QTest::newRow("run ending past byte 48") << header(kDocumentType, Order::Little, 13, 0, 31) << "indd" << 0 << 0;
}

void TestInDesign::headers()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, extension);
    QFETCH(int, major);
    QFETCH(int, minor);

    const QString name = QStringLiteral("file.") + extension;
    m_dir.makeFile(name, content);
    const FileItem item = m_dir.item(name);
    // VersionPair{major, minor} is wrapped in parentheses so its comma does not split the macro's
    // arguments.
    QCOMPARE(InDesign::GetVerHexToDec(item, extension), (VersionPair{major, minor}));

    const QString kind = InDesign::GetKind(item, extension);
    // Any version read must give a Kind starting with "InDesign "; none read must give the system
    // kind.
    if (major == 0)
        QCOMPARE(kind, item.systemKind());
    else
        QVERIFY2(kind.startsWith(QStringLiteral("InDesign ")), qPrintable(kind));
}

void TestInDesign::switchedOffDoesNotOpen()
{
    const QString path = m_dir.makeFile(QStringLiteral("off.indd"), header(kDocumentType, Order::Little, 13, 0));
    const FileItem item = m_dir.item(QStringLiteral("off.indd"));

    // The system kind lookup may look at the content itself; count only what
    // the reader adds to it.
    QString systemKind;
    const int bySystemKind = countOpens(path, [&] { systemKind = item.systemKind(); });
    QVERIFY(bySystemKind >= 0);

    ListingOptions options;
    options.inDesignVersions = true;
    const int whenOn = countOpens(path, [&] { QCOMPARE(ItemAttributes::kindText(item, options),
                                                       QStringLiteral("InDesign CC 2018 (13)")); });
    // The whole call must open the file exactly once, whatever the baseline above was.
    QCOMPARE(whenOn, 1);

    options.inDesignVersions = false;
    // Measured again just before: the lookup may answer from what it has
    // remembered of the file since.
    const int bySystemKindNow = countOpens(path, [&] { item.systemKind(); });
    QString kind;
    const int whenOff = countOpens(path, [&] { kind = ItemAttributes::kindText(item, options); });
    QCOMPARE(kind, systemKind);
    // With the option off, kindText opens the file only as often as the system kind lookup does
    // alone.
    QCOMPARE(whenOff, bySystemKindNow);
}

void TestInDesign::itemsThatAreNotReadableFiles_data()
{
    QTest::addColumn<TestDir::NotAFile>("kind");
    QTest::newRow("folder") << TestDir::NotAFile::Folder;
    QTest::newRow("fifo") << TestDir::NotAFile::Fifo;
    QTest::newRow("dangling link") << TestDir::NotAFile::DanglingLink;
    QTest::newRow("vanished") << TestDir::NotAFile::Vanished;
}

void TestInDesign::itemsThatAreNotReadableFiles()
{
    QFETCH(TestDir::NotAFile, kind);
    // The data tag names the item, e.g. "folder.indd", so each row gets its own name.
    const QString name = QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".indd");
    QVERIFY(m_dir.makeNotAFile(name, kind));
    const FileItem item = m_dir.item(name);

    // A FIFO opened for reading would block here until a writer came along.
    QCOMPARE(InDesign::GetVerHexToDec(item, QStringLiteral("indd")), (VersionPair{0, 0}));
    QCOMPARE(InDesign::GetKind(item, QStringLiteral("indd")), item.systemKind());
}

void TestInDesign::unreadableFile()
{
    // One readable and one locked copy of a version 13 document header are read as an ordinary
    // user; skipped when none is available, failed on any status other than Ran.
    const Unprivileged::Outcome outcome = Unprivileged::kindsOfReadableAndLockedCopies(
        QStringLiteral("indd"), header(kDocumentType, Order::Little, 13, 0),
        [](const FileItem &item) { return InDesign::GetKind(item, QStringLiteral("indd")); });
    if (outcome.status == Unprivileged::Status::NotPossible)
        QSKIP(qPrintable(QStringLiteral("no ordinary user to read as: ") + outcome.reason));
    QVERIFY2(outcome.status == Unprivileged::Status::Ran, qPrintable(outcome.reason));
    // The same user does read the copy it may read.
    QCOMPARE(outcome.results.at(0), QStringLiteral("InDesign CC 2018 (13)"));
    // The last two results must agree with each other; the test does not fix which text they hold.
    QCOMPARE(outcome.results.at(1), outcome.results.at(2));
}

// QTEST_MAIN provides main(); the .moc include that follows is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestInDesign)
#include "tst_indesign.moc"
