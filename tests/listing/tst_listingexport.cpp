// CSV and JSON exports of a listing read back as a spreadsheet or a script
// would, and the count of documents per creator version.
#include "listing/itemattributes.h"
#include "listing/listingexport.h"
#include "settings/preferences.h"
#include "testdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QtEndian>

namespace {

// Splits CSV text into records of fields as RFC 4180 reads them.
QList<QStringList> parseCsv(const QString &text)
{
    // A small state machine over the characters. Commas and CR LF end a field only outside quotes,
    // so a comma, quote, LF or lone CR inside a quoted field stays part of the text. Only a CR LF
    // ends a record, so a last line that lacks one is not returned.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes adds one quote and skips the second, so "say ""hi"""
            // reads back as say "hi".
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                // A lone quote leaves quoted mode. Any characters after it, up to the next comma,
                // still join the same field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote outside quotes enters quoted mode, even in the middle of an unquoted field.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// Builds 48 bytes: 16 bytes of 0xa5, "DOCUMENT", one byte of 1, then 0xF70, major and minor as
// little-endian 32-bit words. That is 16 + 8 + 1 + 12 = 37 bytes, padded with 11 zero bytes.
QByteArray inDesignHeader(quint32 major, quint32 minor)
{
    QByteArray bytes(16, '\xa5');
    bytes += "DOCUMENT";
    bytes += char(1);
    for (const quint32 value : {0xF70u, major, minor}) {
        char word[4];
        qToLittleEndian(value, word);
        bytes += QByteArray(word, 4);
    }
    return bytes + QByteArray(48 - bytes.size(), '\0');
}

// The version text goes into the AI8_CreatorVersion line exactly as given; versionSummary shows
// how it is read back.
QByteArray illustratorHeader(const QByteArray &version)
{
    return "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 24.0\n%%AI8_CreatorVersion: " + version + "\n%%EOF\n";
}

// Each step works on what the one before it produced: fill the root, sort its children, then
// expand every level. The exports below expect rows at depths 2 and 3.
void listWhole(ListingTree &tree, const FileItem &folder)
{
    tree.reset(folder);
    tree.fill(tree.root());
    tree.sortChildren(tree.root());
    tree.expandAll();
}

} // namespace

class TestListingExport : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so the preferences set by versionSummary (SetDefault,
    // pIsDisplayVerId) do not carry into the next test.
    void init() { Preferences::ResetToInitial(); }

    void csvField_data();
    void csvField();
    void csvReadsBack();
    void jsonRoundTrip();
    void jsonWrittenAsQtWritesIt();
    void rawPathRecoversBytes();
    void versionSummary();

private:
    // Shared by every test in the object. Each test works in its own subfolder (csv, json, same,
    // raw, job), so their listings never see each other's files.
    TestDir m_dir;
};

// A field is quoted only when it holds a comma, a quote, LF or CR. Empty and non-ASCII text pass
// through unchanged.
void TestListingExport::csvField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    QTest::newRow("plain") << "report.pdf" << "report.pdf";
    QTest::newRow("comma") << "a,b" << "\"a,b\"";
    // Each inner quote is doubled and the whole field is wrapped in quotes.
    QTest::newRow("quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("japanese") << "報告書" << "報告書";
}

void TestListingExport::csvField()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(ListingExport::csvField(text), field);
}

void TestListingExport::csvReadsBack()
{
    const QStringList names = {"a,b", "say \"hi\"", "two\nlines", "cr\rhere", "plain", "日本語"};
    for (const QString &name : names)
        m_dir.makeFile(QStringLiteral("csv/") + name, "x");
    // The folder name itself needs quoting. Its one file gives the only row at depth 2.
    m_dir.makeFile(QStringLiteral("csv/sub, \"quoted\"/inner"));
    m_dir.setModified(QStringLiteral("csv/plain"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));

    ListingTree tree;
    listWhole(tree, m_dir.item(QStringLiteral("csv")));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(ListingExport::csv(tree)));
    // 1 header record, plus 6 file rows, plus the folder and its inner file: 9 records.
    QCOMPARE(records.size(), 1 + names.size() + 2);
    QCOMPARE(records[0], (QStringList{"depth", "name", "path", "modified", "size", "size_text", "kind", "folder",
                                      "path_base64"}));
    QStringList seen;
    for (const QStringList &r : records.mid(1)) {
        // Nine fields on every record shows that the commas, quotes and line breaks inside names
        // did not split any record.
        QCOMPARE(r.size(), 9);
        seen << r[1];
        const int depth = r[0].toInt();
        QVERIFY(depth == 1 || depth == 2);
        // Only the inner file sits at depth 2, so only its path gets the folder name between the
        // listed folder and the row's name.
        QCOMPARE(r[2], m_dir.filePath(QStringLiteral("csv/")) + (depth == 2 ? "sub, \"quoted\"/" : "") + r[1]);
        // All of these names are valid text, so none of them needs the byte form of its path.
        QVERIFY(r[8].isEmpty());
        if (r[1] == QLatin1String("plain")) {
            // The time reads back exactly, with its UTC offset included in the text.
            QCOMPARE(QDateTime::fromString(r[3], Qt::ISODate), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));
            QVERIFY2(r[3].endsWith(QLatin1String("+09:00")), qPrintable(r[3])); // TZ is pinned to Tokyo
            // The 1-byte file shows its byte count as "1" and its size text as "0 KB".
            QCOMPARE(r[4], QStringLiteral("1"));
            QCOMPARE(r[5], QStringLiteral("0 KB"));
            QCOMPARE(r[7], QStringLiteral("false"));
        }
        if (r[1] == QLatin1String("sub, \"quoted\""))
            QCOMPARE(r[7], QStringLiteral("true"));
    }
    for (const QString &name : names)
        QVERIFY2(seen.contains(name), qPrintable(name));
}

void TestListingExport::jsonRoundTrip()
{
    m_dir.makeFileOfSize(QStringLiteral("json/a/b/deep.txt"), 1234);
    m_dir.makeFile(QStringLiteral("json/a/file"));
    m_dir.makeFile(QStringLiteral("json/top \"name\".txt"));
    m_dir.makeFolder(QStringLiteral("json/empty"));

    ListingTree tree;
    listWhole(tree, m_dir.item(QStringLiteral("json")));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(ListingExport::json(tree), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = doc.object();
    // Depth counts from the listed folder at 0, so its children are at 1 and deep.txt is at 3.
    QCOMPARE(root.value("depth").toInt(), 0);
    QCOMPARE(root.value("path").toString(), m_dir.filePath(QStringLiteral("json")));
    QCOMPARE(root.value("folder").toBool(), true);

    const QJsonArray top = root.value("children").toArray();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0].toObject().value("name").toString(), QStringLiteral("a"));
    QCOMPARE(top[1].toObject().value("name").toString(), QStringLiteral("empty"));
    // An empty folder still has a "children" key holding an empty array, while the file below has
    // no "children" key at all.
    QCOMPARE(top[1].toObject().value("children").toArray().size(), 0);
    const QJsonObject file = top[2].toObject();
    QCOMPARE(file.value("name").toString(), QStringLiteral("top \"name\".txt"));
    QCOMPARE(file.value("folder").toBool(), false);
    QVERIFY(!file.contains("children"));

    const QJsonArray a = top[0].toObject().value("children").toArray();
    QCOMPARE(a.size(), 2);
    const QJsonObject b = a[0].toObject();
    QCOMPARE(b.value("name").toString(), QStringLiteral("b"));
    QCOMPARE(b.value("depth").toInt(), 2);
    const QJsonObject deep = b.value("children").toArray().at(0).toObject();
    QCOMPARE(deep.value("depth").toInt(), 3);
    // 1234 bytes reads back exactly as a number and is shown as "1.2 KB".
    QCOMPARE(deep.value("size").toInteger(), 1234);
    QCOMPARE(deep.value("size_text").toString(), QStringLiteral("1.2 KB"));
    QCOMPARE(deep.value("path").toString(), m_dir.filePath(QStringLiteral("json/a/b/deep.txt")));
    QVERIFY(QDateTime::fromString(deep.value("modified").toString(), Qt::ISODate).isValid());
    QVERIFY(!deep.value("kind").toString().isEmpty());
}

// The document is written row by row, not by QJsonDocument: it must still be
// the very bytes QJsonDocument makes of the same object, escapes and all.
void TestListingExport::jsonWrittenAsQtWritesIt()
{
    // The names hold characters JSON must escape (backslash, quote, tab, control bytes, DEL) and
    // characters outside the BMP.
    m_dir.makeFile(QStringLiteral("same/back\\slash \"quoted\"/tab\there"), "x");
    m_dir.makeFile(QStringLiteral("same/ctrl\x01\x1f del\x7f.txt"));
    m_dir.makeFile(QStringLiteral("same/絵文字 😀 é.pdf"));
    m_dir.makeFolder(QStringLiteral("same/empty"));
    m_dir.makeFileOfSize(QStringLiteral("same/a/b/c/deep.bin"), 4321);
    // The byte 0xff is not valid UTF-8, so this row also gets a path_base64 value.
    m_dir.makeNativeFile("same/a/bad\xff" "name");
    // Gives the version summary one counted document, so the summary is not empty.
    m_dir.makeFile(QStringLiteral("same/doc.indd"), inDesignHeader(19, 0));

    ListingTree tree;
    listWhole(tree, m_dir.item(QStringLiteral("same")));
    // Values the file system will not give a test: a folder that could not
    // be read, and a size past what a double holds exactly.
    tree.forEachRow([](ListingNode &row) {
        if (row.name == QLatin1String("empty"))
            row.unreadable = true;
        if (row.name == QLatin1String("deep.bin"))
            row.length = (quint64(1) << 60) + 1;
    });
    QCOMPARE(ListingExport::json(tree), QJsonDocument(ListingExport::jsonObject(tree)).toJson(QJsonDocument::Indented));

    // Drives JsonWriter directly: one write per node as walk reaches it, then finish with the root
    // and the summary. The callback returns true for every node.
    const QJsonObject summary = ListingExport::summaryJson(ListingExport::versionSummary(tree));
    QByteArray written;
    ListingExport::JsonWriter writer(written);
    tree.walk([&writer](const ListingNode &node, ListingTree::Step step) {
        writer.write(node, step);
        return true;
    });
    writer.finish(*tree.root(), summary);
    QJsonObject expected = ListingExport::jsonObject(tree);
    // QJsonDocument writes an object's keys in sorted order, so the writer has to put "summary"
    // where that order places it.
    expected.insert(QLatin1String("summary"), summary);
    QCOMPARE(written, QJsonDocument(expected).toJson(QJsonDocument::Indented));

    // A tree with only a root and no children must match as well.
    ListingTree empty;
    empty.reset(m_dir.item(QStringLiteral("same/empty")));
    empty.fill(empty.root());
    QCOMPARE(ListingExport::json(empty), QJsonDocument(ListingExport::jsonObject(empty)).toJson(QJsonDocument::Indented));
}

void TestListingExport::rawPathRecoversBytes()
{
    m_dir.makeFile(QStringLiteral("raw/good"));
    // The returned bytes are compared with the decoded base64 below.
    const QByteArray bad = m_dir.makeNativeFile("raw/bad\xff\xfe" "name");
    ListingTree tree;
    listWhole(tree, m_dir.item(QStringLiteral("raw")));

    const QJsonArray rows = QJsonDocument::fromJson(ListingExport::json(tree)).object().value("children").toArray();
    QCOMPARE(rows.size(), 2);
    int recovered = 0;
    for (const QJsonValue &row : rows) {
        const QJsonObject o = row.toObject();
        if (o.value("name").toString() == QLatin1String("good")) {
            // In JSON the key is left out for a name that is valid text. In CSV the column stays,
            // with an empty value.
            QVERIFY(!o.contains("path_base64"));
        } else {
            // Decoding gives back the exact native bytes, which the text "name" field cannot
            // carry.
            QCOMPARE(QByteArray::fromBase64(o.value("path_base64").toString().toLatin1()), bad);
            ++recovered;
        }
    }
    QCOMPARE(recovered, 1);
    const QList<QStringList> records = parseCsv(QString::fromUtf8(ListingExport::csv(tree)));
    QStringList raw;
    for (const QStringList &r : records.mid(1))
        raw << r[8];
    QVERIFY(raw.contains(QString::fromLatin1(bad.toBase64())));
    QVERIFY(raw.contains(QString()));
}

void TestListingExport::versionSummary()
{
    // The counts below depend on the defaults set here; the last part turns one switch off.
    Preferences::SetDefault();
    for (int i = 0; i < 3; ++i)
        m_dir.makeFile(QStringLiteral("job/id/doc%1.indd").arg(i), inDesignHeader(19, 0));
    // The upper-case extension is still counted (InDesign 8).
    m_dir.makeFile(QStringLiteral("job/id/old.INDD"), inDesignHeader(8, 0));
    // Has the InDesign extension but no readable header, so it is counted as "version not found".
    m_dir.makeFile(QStringLiteral("job/id/broken.indd"), "not a header");
    m_dir.makeFile(QStringLiteral("job/ai/new.ai"), illustratorHeader("28.0"));
    m_dir.makeFile(QStringLiteral("job/ai/new2.ait"), illustratorHeader("28.0"));
    m_dir.makeFile(QStringLiteral("job/ai/cs6.eps"), illustratorHeader("16.0.0"));
    // Has no Illustrator lines and is not counted. Neither are readme.txt or the folder named
    // folder.indd, which gives the total of 8 below.
    m_dir.makeFile(QStringLiteral("job/ai/other.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n");
    m_dir.makeFile(QStringLiteral("job/readme.txt"), "text");
    m_dir.makeFolder(QStringLiteral("job/folder.indd"));

    ListingTree tree;
    listWhole(tree, m_dir.item(QStringLiteral("job")));
    const QList<ListingExport::VersionCount> counts = ListingExport::versionSummary(tree);
    QStringList lines;
    for (const auto &c : counts)
        lines << QStringLiteral("%1|%2|%3|%4").arg(c.application, c.version, c.kind).arg(c.count);
    // Grouped by application, with versions in numeric order: "8" comes before "19.0", unlike
    // string order. The version text is shortened: "28.0" is shown as "28" and "16.0.0" as "16.0".
    // "Version not found" comes last.
    QCOMPARE(lines, (QStringList{
                        "Illustrator|16.0|Illustrator CS6 (16.0)|1",
                        "Illustrator|28|Illustrator 2024 (28)|2",
                        "InDesign|8|InDesign CS6 (8)|1",
                        "InDesign|19.0|InDesign 2024 (19.0)|3",
                        "InDesign||InDesign (version not found)|1",
                    }));
    // Section 3 is the fourth line, the InDesign 19.0 row: the kind padded to a column, then the
    // count.
    QCOMPARE(ListingExport::summaryText(counts).section(QLatin1Char('\n'), 3, 3),
             QStringLiteral("InDesign 2024 (19.0)          3"));

    const QJsonObject json = ListingExport::summaryJson(counts);
    // 1 + 2 + 1 + 3 + 1 = 8.
    QCOMPARE(json.value("total").toInt(), 8);
    // The documents array keeps the order of counts, so index 3 is InDesign 19.0.
    QCOMPARE(json.value("documents").toArray().at(3).toObject().value("count").toInt(), 3);

    // With a switch off, its documents are not read and so not counted.
    Preferences::pIsDisplayVerId = false;
    // Each row's kind is worked out again, because rows keep the kind they got when listed. An
    // empty result also passes the loop below, so the loop only checks that no InDesign entry
    // remains.
    tree.forEachRow([](ListingNode &row) { row.kindText = ItemAttributes::kindText(row.item); });
    for (const auto &c : ListingExport::versionSummary(tree))
        QCOMPARE(c.application, QStringLiteral("Illustrator"));
}

QTEST_MAIN(TestListingExport)
#include "tst_listingexport.moc"
