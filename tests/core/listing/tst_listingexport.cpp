// CSV and JSON exports of a listing read back as a spreadsheet or a script
// would, and the count of documents per creator version.
#include "listing/itemattributes.h"
#include "listing/listingexport.h"
#include "testdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QtEndian>

namespace {

// What the command line lists with unless told --no-versions.
const ListingOptions kAllVersions{true, true, 1};

// Splits CSV text into records of fields as RFC 4180 reads them.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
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

QByteArray illustratorHeader(const QByteArray &version)
{
    return "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 24.0\n%%AI8_CreatorVersion: " + version + "\n%%EOF\n";
}

// What the command line writes of a listing, made as it makes it: each row
// handed to the writers and the version tally as a walk brings it.
struct Written {
    QByteArray csv;
    QByteArray json;
    QList<ListingExport::VersionCount> counts;
    qint64 rows = 0;
};

// The rows kept in `tree` as they stand, or with `whole`, the whole tree read
// as it is walked, as --all lists it. With `summary`, the JSON carries the
// count of documents as --summary adds it.
Written written(ListingTree &tree, bool whole, bool summary = false)
{
    Written out;
    ListingExport::CsvWriter csv(out.csv);
    ListingExport::JsonWriter json(out.json);
    ListingExport::VersionTally tally(tree.options());
    const ListingTree::Walk step = [&](const ListingNode &node, ListingTree::Step s) {
        if (s != ListingTree::Step::Close) {
            tally.add(node);
            ++out.rows;
        }
        csv.write(node, s);
        json.write(node, s);
        return true;
    };
    if (whole)
        tree.walkAll(step);
    else
        tree.walk(step);
    out.counts = tally.counts();
    json.finish(*tree.root(), summary ? ListingExport::summaryJson(out.counts) : QJsonObject());
    return out;
}

// The folder's first rows, sorted, as every listing starts.
void listTop(ListingTree &tree, const FileItem &folder)
{
    tree.reset(folder);
    tree.fill(tree.root());
    tree.sortChildren(tree.root());
}

// The folder's whole tree as `--list --expand-all --all` writes it.
Written wholeListing(const FileItem &folder, const ListingOptions &options = ListingOptions())
{
    ListingTree tree;
    tree.setOptions(options);
    listTop(tree, folder);
    return written(tree, true);
}

// Every folder row opened as the window's Expand All opens them, the rows
// kept so that a test can change one before it is written. False when the
// ceiling stopped it; no test tree comes near it.
bool listKept(ListingTree &tree, const FileItem &folder)
{
    listTop(tree, folder);
    return tree.expandAllWithin(ListingTree::kRowCeiling);
}

// The object a row and the rows under it stand for, made by QJsonObject
// from the tree as it stands: what the writer's text must read back as.
QJsonObject expectedObject(const ListingNode &node)
{
    QJsonObject o{{QLatin1String("depth"), node.depth},
                  {QLatin1String("name"), node.name},
                  {QLatin1String("path"), node.item.fullPath()},
                  {QLatin1String("modified"), ItemAttributes::isoDateText(node.mtimeSecs)},
                  {QLatin1String("size"), double(node.length)},
                  {QLatin1String("size_text"), node.sizeText},
                  {QLatin1String("kind"), node.kindText},
                  {QLatin1String("folder"), node.isFolderRow}};
    const QByteArray &path = node.item.nativePath();
    if (!QByteArrayView(path).isValidUtf8())
        o.insert(QLatin1String("path_base64"), QString::fromLatin1(path.toBase64()));
    if (node.unreadable)
        o.insert(QLatin1String("unreadable"), true);
    if (node.creator) {
        o.insert(QLatin1String("creator"), node.creator->creator);
        if (!node.creator->producer.isEmpty())
            o.insert(QLatin1String("producer"), node.creator->producer);
    }
    // The listed folder always has its rows, maybe none.
    if (node.expanded || node.depth == 0) {
        QJsonArray children;
        for (const auto &child : node.children)
            children.append(expectedObject(*child));
        o.insert(QLatin1String("children"), children);
    }
    return o;
}

// A chain of `levels` nested folders under `name`.
FileItem makeChain(TestDir &dir, const QString &name, int levels)
{
    QString relative = name;
    for (int i = 0; i < levels; ++i)
        relative += QStringLiteral("/d");
    dir.makeFolder(relative);
    return dir.item(name);
}

// DEL (7F) and the C1 controls (C2 80 to C2 9F in UTF-8), which a terminal
// acts on as it does on the C0 controls.
bool hasRawTerminalControl(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c == 0x7F || (c == 0xC2 && i + 1 < bytes.size() && uchar(bytes[i + 1]) <= 0x9F))
            return true;
    }
    return false;
}

} // namespace

class TestListingExport : public QObject
{
    Q_OBJECT

private slots:

    void csvField_data();
    void csvField();
    void csvReadsBack();
    void jsonRoundTrip();
    void jsonWrittenAsQtWritesIt();
    void jsonTextEscapesTerminalControls_data();
    void jsonTextEscapesTerminalControls();
    void jsonIndentationStopsDeep_data();
    void jsonIndentationStopsDeep();
    void jsonSizeGrowsWithRows();
    void csvFormulas_data();
    void csvFormulas();
    void summaryTextsAreEscaped();
    void rawPathRecoversBytes();
    void versionSummary();

private:
    TestDir m_dir;
};

void TestListingExport::csvField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    QTest::newRow("plain") << "report.pdf" << "report.pdf";
    QTest::newRow("comma") << "a,b" << "\"a,b\"";
    QTest::newRow("quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("japanese") << "報告書" << "報告書";
    // Text a spreadsheet would run as a formula starts with an apostrophe.
    QTest::newRow("equals") << "=1+2" << "'=1+2";
    QTest::newRow("plus") << "+1" << "'+1";
    QTest::newRow("minus") << "-1" << "'-1";
    QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx" << "'\tx";
    QTest::newRow("carriage return first") << "\rx" << "\"'\rx\"";
    QTest::newRow("formula with quotes") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("equals later") << "a=b" << "a=b";
    // An apostrophe of the text's own is kept apart from the one added.
    QTest::newRow("apostrophe and equals") << "'=x" << "''=x";
    QTest::newRow("apostrophe") << "'90s" << "''90s";
    QTest::newRow("space first") << " =x" << " =x";
    const QString mark(QChar(0xFEFF));
    QTest::newRow("byte order mark kept") << mark + "=x" << mark + "=x";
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
    m_dir.makeFile(QStringLiteral("csv/sub, \"quoted\"/inner"));
    m_dir.setModified(QStringLiteral("csv/plain"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));

    const Written out = wholeListing(m_dir.item(QStringLiteral("csv")));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(out.csv));
    QCOMPARE(records.size(), 1 + names.size() + 2);
    QCOMPARE(records[0], (QStringList{"depth", "name", "path", "modified", "size", "size_text", "kind", "folder",
                                      "path_base64", "creator", "producer"}));
    QStringList seen;
    for (const QStringList &r : records.mid(1)) {
        QCOMPARE(r.size(), 11);
        seen << r[1];
        const int depth = r[0].toInt();
        QVERIFY(depth == 1 || depth == 2);
        QCOMPARE(r[2], m_dir.filePath(QStringLiteral("csv/")) + (depth == 2 ? "sub, \"quoted\"/" : "") + r[1]);
        QVERIFY(r[8].isEmpty());
        if (r[1] == QLatin1String("plain")) {
            QCOMPARE(QDateTime::fromString(r[3], Qt::ISODate), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)));
            QVERIFY2(r[3].endsWith(QLatin1String("+09:00")), qPrintable(r[3])); // TZ is pinned to Tokyo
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

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(wholeListing(m_dir.item(QStringLiteral("json"))).json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = doc.object();
    QCOMPARE(root.value("depth").toInt(), 0);
    QCOMPARE(root.value("path").toString(), m_dir.filePath(QStringLiteral("json")));
    QCOMPARE(root.value("folder").toBool(), true);

    const QJsonArray top = root.value("children").toArray();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0].toObject().value("name").toString(), QStringLiteral("a"));
    QCOMPARE(top[1].toObject().value("name").toString(), QStringLiteral("empty"));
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
    QCOMPARE(deep.value("size").toInteger(), 1234);
    QCOMPARE(deep.value("size_text").toString(), QStringLiteral("1.2 KB"));
    QCOMPARE(deep.value("path").toString(), m_dir.filePath(QStringLiteral("json/a/b/deep.txt")));
    QVERIFY(QDateTime::fromString(deep.value("modified").toString(), Qt::ISODate).isValid());
    QVERIFY(!deep.value("kind").toString().isEmpty());
}

// The document is written row by row, not by QJsonDocument: it must still
// read back as the rows, and be the very bytes QJsonDocument makes of the same
// object, escapes and all (with DEL, the C1 controls and U+FEFF escaped too,
// as jsonText does).
void TestListingExport::jsonWrittenAsQtWritesIt()
{
    m_dir.makeFile(QStringLiteral("same/back\\slash \"quoted\"/tab\there"), "x");
    m_dir.makeFile(QStringLiteral("same/ctrl\x01\x1f del\x7f.txt"));
    m_dir.makeFile(QStringLiteral("same/del\x7f only"));
    m_dir.makeNativeFile("same/c1 \xc2\x80\xc2\x85\xc2\x9f then \xc2\xa0");
    m_dir.makeNativeFile("same/\xef\xbb\xbf" "mark first");
    m_dir.makeFile(QStringLiteral("same/絵文字 😀 é.pdf"));
    m_dir.makeFolder(QStringLiteral("same/empty"));
    m_dir.makeFileOfSize(QStringLiteral("same/a/b/c/deep.bin"), 4321);
    m_dir.makeNativeFile("same/a/bad\xff" "name");
    m_dir.makeFile(QStringLiteral("same/doc.indd"), inDesignHeader(19, 0));

    ListingTree tree;
    tree.setOptions(kAllVersions);
    QVERIFY(listKept(tree, m_dir.item(QStringLiteral("same"))));
    // Values the file system will not give a test: a folder that could not
    // be read, and a size past what a double holds exactly.
    tree.forEachRow([](ListingNode &row) {
        if (row.name == QLatin1String("empty"))
            row.unreadable = true;
        if (row.name == QLatin1String("deep.bin"))
            row.length = (quint64(1) << 60) + 1;
    });
    const QJsonObject expected = expectedObject(*tree.root());
    QCOMPARE(expected.value("children").toArray().size(), 9);
    const QByteArray json = written(tree, false).json;
    QCOMPARE(json, ListingExport::jsonText(expected));
    // Read back, it gives every value. (As variants: the reader keeps a whole
    // number past 2^53 as an integer, QJsonObject a double.)
    QJsonParseError error;
    QCOMPARE(QJsonDocument::fromJson(json, &error).object().toVariantMap(), expected.toVariantMap());
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(!hasRawTerminalControl(json));

    const Written withSummary = written(tree, false, true);
    QCOMPARE(withSummary.counts.size(), 1);
    QJsonObject expectedWithSummary = expected;
    expectedWithSummary.insert(QLatin1String("summary"), ListingExport::summaryJson(withSummary.counts));
    QCOMPARE(withSummary.json, ListingExport::jsonText(expectedWithSummary));

    ListingTree empty;
    empty.reset(m_dir.item(QStringLiteral("same/empty")));
    empty.fill(empty.root());
    QCOMPARE(written(empty, false).json, ListingExport::jsonText(expectedObject(*empty.root())));
}

// jsonText is QJsonDocument's text but for DEL, the C1 controls and U+FEFF,
// which it writes as \u escapes: the JSON still reads back as the very same
// text.
void TestListingExport::jsonTextEscapesTerminalControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("plain") << "Illustrator 3" << QByteArray("\"Illustrator 3\"");
    QTest::newRow("DEL") << "a\x7f" "b" << QByteArray("\"a\\u007fb\"");
    QTest::newRow("first C1") << "a\u0080" << QByteArray("\"a\\u0080\"");
    QTest::newRow("next line") << "\u0085" << QByteArray("\"\\u0085\"");
    QTest::newRow("last C1") << "\u009f" << QByteArray("\"\\u009f\"");
    QTest::newRow("no-break space stays") << "\u00a0" << QByteArray("\"\xc2\xa0\"");
    QTest::newRow("with C0 controls") << "\x1b]0;x\x07\x7f\u009b" << QByteArray("\"\\u001b]0;x\\u0007\\u007f\\u009b\"");
    QTest::newRow("nul") << QString(QChar(0)) + QChar(0x7f) << QByteArray("\"\\u0000\\u007f\"");
    // A reader would drop it at the start of a text; Qt's does.
    QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + "x" << QByteArray("\"\\ufeffx\"");
    QTest::newRow("byte order mark later") << "x" + QString(QChar(0xFEFF)) << QByteArray("\"x\\ufeff\"");
}

void TestListingExport::jsonTextEscapesTerminalControls()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    const QByteArray json = ListingExport::jsonText(QJsonObject{{QLatin1String("key"), text}});
    QCOMPARE(json, QByteArray("{\n    \"key\": " + written + "\n}\n"));
    QVERIFY(!hasRawTerminalControl(json));
    QJsonParseError error;
    QCOMPARE(QJsonDocument::fromJson(json, &error).object().value("key").toString(), text);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

// Rows are indented as QJsonDocument indents them down to 32 levels; deeper
// ones no further.
void TestListingExport::jsonIndentationStopsDeep_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("asQt");
    QTest::newRow("31 levels") << 31 << true;
    QTest::newRow("32 levels") << 32 << true;
    QTest::newRow("33 levels") << 33 << false;
}

void TestListingExport::jsonIndentationStopsDeep()
{
    QFETCH(int, levels);
    QFETCH(bool, asQt);
    ListingTree tree;
    QVERIFY(listKept(tree, makeChain(m_dir, QStringLiteral("indent%1").arg(levels), levels)));
    const QByteArray json = written(tree, false).json;
    const QJsonObject expected = expectedObject(*tree.root());
    QCOMPARE(json == ListingExport::jsonText(expected), asQt);
    QCOMPARE(QJsonDocument::fromJson(json).object(), expected);
    qsizetype widest = 0;
    for (const QByteArray &line : json.split('\n'))
        widest = std::max(widest, line.size() - line.trimmed().size());
    QCOMPARE(widest, qsizetype(4) * (2 * std::min(levels, 32) + 1));
}

// A deep chain's output grows with its rows, not with the square of its
// depth: twice the levels give about twice the bytes, not four times.
void TestListingExport::jsonSizeGrowsWithRows()
{
    const QByteArray small = wholeListing(makeChain(m_dir, QStringLiteral("chain200"), 200)).json;
    const Written deep = wholeListing(makeChain(m_dir, QStringLiteral("chain400"), 400));
    QCOMPARE(deep.rows, 400);
    const QByteArray &large = deep.json;
    QJsonParseError error;
    QJsonObject row = QJsonDocument::fromJson(large, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    int depth = 0;
    while (!row.value("children").toArray().isEmpty()) {
        row = row.value("children").toArray().at(0).toObject();
        QCOMPARE(row.value("depth").toInt(), ++depth);
    }
    QCOMPARE(depth, 400);
    // The path of each row still grows with its depth, two bytes a level.
    const double ratio = double(large.size()) / double(small.size());
    QVERIFY2(ratio < 2.4, qPrintable(QStringLiteral("%1 bytes, then %2").arg(small.size()).arg(large.size())));
}

// A CSV opened in a spreadsheet must not run a name or a kind as a formula;
// the path (always starting with a slash) and path_base64 stay exact.
void TestListingExport::csvFormulas_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("nameCell");
    QTest::addColumn<QString>("kindCell"); // for a kind of the name's text

    QTest::newRow("equals") << QByteArray("=HYPERLINK(\"x\")") << "'=HYPERLINK(\"x\")" << "'=HYPERLINK(\"x\")";
    QTest::newRow("plus") << QByteArray("+1") << "'+1" << "'+1";
    QTest::newRow("minus") << QByteArray("-2+3") << "'-2+3" << "'-2+3";
    QTest::newRow("at") << QByteArray("@SUM(1)") << "'@SUM(1)" << "'@SUM(1)";
    // An escaped kind starts with a backslash instead.
    QTest::newRow("tab") << QByteArray("\t=1") << "'\t=1" << "\\t=1";
    QTest::newRow("carriage return") << QByteArray("\r=1") << "'\r=1" << "\\r=1";
    QTest::newRow("equals later") << QByteArray("a=b") << "a=b" << "a=b";
    QTest::newRow("apostrophe") << QByteArray("'=1") << "''=1" << "''=1";
    QTest::newRow("not UTF-8") << QByteArray("=bad\xff") << "'=bad\uFFFD" << "'=bad\uFFFD";
}

void TestListingExport::csvFormulas()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, nameCell);
    QFETCH(QString, kindCell);
    const QByteArray folder = "formula " + QByteArray(QTest::currentDataTag());
    m_dir.makeFolder(QString::fromUtf8(folder));
    const QByteArray path = m_dir.makeNativeFile(folder + '/' + name);
    ListingTree tree;
    QVERIFY(listKept(tree, m_dir.item(QString::fromUtf8(folder))));
    tree.forEachRow([](ListingNode &row) { row.kindText = row.name; });

    const QList<QStringList> records = parseCsv(QString::fromUtf8(written(tree, false).csv));
    QCOMPARE(records.size(), 2);
    const QStringList &row = records[1];
    QCOMPARE(row[1], nameCell);
    QCOMPARE(row[2], QFile::decodeName(path));
    QCOMPARE(row[6], kindCell);
    if (!name.isValidUtf8())
        QCOMPARE(QByteArray::fromBase64(row[8].toLatin1()), path);
    else
        QVERIFY(row[8].isEmpty());
}

// The summary's kinds and versions come from documents' headers: cleaned of
// controls as the Kind column is, and still escaped in the text and in CSV,
// exact but without raw DEL or C1 in JSON, should a count carry them.
void TestListingExport::summaryTextsAreEscaped()
{
    const QByteArray header = "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 3\x1b]0;pwn\x07\x7f\xc2\x85\x1b[31m.0\n";
    m_dir.makeFile(QStringLiteral("headers/doc.ai"), header);
    const QList<ListingExport::VersionCount> read = wholeListing(m_dir.item(QStringLiteral("headers")), kAllVersions).counts;
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].kind, QStringLiteral("Illustrator 3]0;pwn [31m"));

    const QString version = QStringLiteral("3\x1b]0;pwn\x07\x7f\u0085\x1b[31m");
    const QString kind = QStringLiteral("Illustrator ") + version;
    const QList<ListingExport::VersionCount> counts = {{kind, QStringLiteral("Illustrator"), version, 1}};
    const QString escaped = QStringLiteral("3\\x1b]0;pwn\\x07\\x7f\\xc2\\x85\\x1b[31m");

    QCOMPARE(ListingExport::summaryText(counts), QStringLiteral("Illustrator ") + escaped + QStringLiteral("  1\n"));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(ListingExport::summaryCsv(counts)));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1], (QStringList{QStringLiteral("Illustrator ") + escaped, QStringLiteral("Illustrator"), escaped,
                                      QStringLiteral("1")}));
    const QByteArray json = ListingExport::jsonText(ListingExport::summaryJson(counts));
    QVERIFY(!hasRawTerminalControl(json));
    QCOMPARE(QJsonDocument::fromJson(json).object().value("documents").toArray().at(0).toObject().value("kind").toString(),
             kind);
}

void TestListingExport::rawPathRecoversBytes()
{
    m_dir.makeFile(QStringLiteral("raw/good"));
    const QByteArray bad = m_dir.makeNativeFile("raw/bad\xff\xfe" "name");
    const Written out = wholeListing(m_dir.item(QStringLiteral("raw")));

    const QJsonArray rows = QJsonDocument::fromJson(out.json).object().value("children").toArray();
    QCOMPARE(rows.size(), 2);
    int recovered = 0;
    for (const QJsonValue &row : rows) {
        const QJsonObject o = row.toObject();
        if (o.value("name").toString() == QLatin1String("good")) {
            QVERIFY(!o.contains("path_base64"));
        } else {
            QCOMPARE(QByteArray::fromBase64(o.value("path_base64").toString().toLatin1()), bad);
            ++recovered;
        }
    }
    QCOMPARE(recovered, 1);
    const QList<QStringList> records = parseCsv(QString::fromUtf8(out.csv));
    QStringList raw;
    for (const QStringList &r : records.mid(1))
        raw << r[8];
    QVERIFY(raw.contains(QString::fromLatin1(bad.toBase64())));
    QVERIFY(raw.contains(QString()));
}

void TestListingExport::versionSummary()
{
    for (int i = 0; i < 3; ++i)
        m_dir.makeFile(QStringLiteral("job/id/doc%1.indd").arg(i), inDesignHeader(19, 0));
    m_dir.makeFile(QStringLiteral("job/id/old.INDD"), inDesignHeader(8, 0));
    m_dir.makeFile(QStringLiteral("job/id/broken.indd"), "not a header");
    m_dir.makeFile(QStringLiteral("job/ai/new.ai"), illustratorHeader("28.0"));
    m_dir.makeFile(QStringLiteral("job/ai/new2.ait"), illustratorHeader("28.0"));
    m_dir.makeFile(QStringLiteral("job/ai/cs6.eps"), illustratorHeader("16.0.0"));
    m_dir.makeFile(QStringLiteral("job/ai/other.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n");
    m_dir.makeFile(QStringLiteral("job/readme.txt"), "text");
    m_dir.makeFolder(QStringLiteral("job/folder.indd"));

    const FileItem job = m_dir.item(QStringLiteral("job"));
    const QList<ListingExport::VersionCount> counts = wholeListing(job, kAllVersions).counts;
    QStringList lines;
    for (const auto &c : counts)
        lines << QStringLiteral("%1|%2|%3|%4").arg(c.application, c.version, c.kind).arg(c.count);
    // An EPS file that Illustrator wrote says it is EPS.
    QCOMPARE(lines, (QStringList{
                        "EPS|16.0|EPS from Illustrator CS6 (16.0)|1",
                        "Illustrator|28|Illustrator 2024 (28)|2",
                        "InDesign|8|InDesign CS6 (8)|1",
                        "InDesign|19.0|InDesign 2024 (19.0)|3",
                        "InDesign||InDesign (version not found)|1",
                    }));
    QCOMPARE(ListingExport::summaryText(counts).section(QLatin1Char('\n'), 3, 3),
             QStringLiteral("InDesign 2024 (19.0)             3"));

    const QJsonObject json = ListingExport::summaryJson(counts);
    QCOMPARE(json.value("total").toInt(), 8);
    QCOMPARE(json.value("documents").toArray().at(3).toObject().value("count").toInt(), 3);

    // With a switch off, its documents are not read and so not counted.
    ListingOptions illustratorOnly = kAllVersions;
    illustratorOnly.inDesignVersions = false;
    const QList<ListingExport::VersionCount> illustrator = wholeListing(job, illustratorOnly).counts;
    QCOMPARE(illustrator.size(), 2);
    QCOMPARE(illustrator.at(0).application, QStringLiteral("EPS"));
    QCOMPARE(illustrator.at(1).application, QStringLiteral("Illustrator"));
}

QTEST_MAIN(TestListingExport)
#include "tst_listingexport.moc"
