// The preference store: values by key, the typed readers, loading and saving
// the file in the application-data folder, and removing that folder.
#include "configfolder.h"
#include "outputtargets.h"
#include "settings/prefsclass.h"
#include "settings/removeentirefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <memory>

// Every slot runs between init and cleanup, and each test builds its own PrefsClass, so no store
// or folder state carries from one test to the next.
class TestPrefsClass : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readers_data();
    void readers();
    void readersRefuseMissingKeysAndScalars();
    void getOfAbsentKey();
    void memberStyleAccess();
    void loadWithoutFolderCreatesIt();
    void load_data();
    void load();
    void saveWritesIndentedJsonThatLoadsBack();
    void saveAfterRemoveFolder();
    void saveFailsWhenTheFolderIsAFile();
    void interruptedSaveKeepsThePreviousFile();
    void onlyARegularFileIsReplaced_data();
    void onlyARegularFileIsReplaced();
    void removeEntireFolderStaysInside();
    void removeEntireFolderOfALinkRemovesTheLink();

private:
    // Created in init and reset in cleanup; the tests reach the settings folder and file only
    // through its folder(), file(), read(), write(), object(), put() and home members.
    std::unique_ptr<ConfigFolder> config;
};

void TestPrefsClass::init()
{
    // QTest calls init before each test function and before each data row, so every row starts
    // with a new config.
    config = std::make_unique<ConfigFolder>();
}

void TestPrefsClass::cleanup()
{
    // Resetting here destroys the config before the next init makes another.
    config.reset();
}

void TestPrefsClass::readers_data()
{
    // reader names the typed reader that readers() calls, json is the value stored under "Key",
    // and result is what that reader returns, joined with '|'.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("result");

    QTest::newRow("integers") << "integer" << QByteArray("[10,60,600,400]") << "10|60|600|400";
    // Fractions are cut toward zero rather than rounded: 1.9 gives 1 and -2.5 gives -2.
    QTest::newRow("fractions truncate") << "integer" << QByteArray("[1.9,-2.5]") << "1|-2";
    QTest::newRow("integers as texts") << "integer" << QByteArray(R"(["100","120"])") << "100|120";
    // Text is read as far as its leading number: "12px" gives 12, "x" gives 0, " 7" gives 7 past
    // its space, "5." gives 5, and "3e" gives 3 because the exponent has no digits.
    QTest::newRow("number at the start") << "integer" << QByteArray(R"(["12px","x"," 7","5.","3e"])")
                                         << "12|0|7|5|3";
    // Values beyond qint64 stop at its ends instead of wrapping: 1e30 gives 9223372036854775807
    // and -1e30 gives -9223372036854775808.
    QTest::newRow("beyond 64 bits") << "integer" << QByteArray("[1e30,-1e30]")
                                    << "9223372036854775807|-9223372036854775808";
    QTest::newRow("exponent") << "integer" << QByteArray("[1e3,2.5E1]") << "1000|25";
    QTest::newRow("empty array") << "integer" << QByteArray("[]") << "";
    QTest::newRow("texts") << "string" << QByteArray(R"(["a","b"])") << "a|b";
    // GetArrayString turns numbers into their text, so [1,2] reads as "1" and "2".
    QTest::newRow("texts of numbers") << "string" << QByteArray("[1,2]") << "1|2";
    QTest::newRow("variants") << "variant" << QByteArray(R"(["a","b"])") << "a|b";
    QTest::newRow("dictionary") << "dictionary" << QByteArray(R"({"a":"1","b":"2"})") << "a=1|b=2";
    // A number in a dictionary comes back as text: 10 gives "10".
    QTest::newRow("dictionary of numbers") << "dictionary" << QByteArray(R"({"w":10})") << "w=10";
    QTest::newRow("empty dictionary") << "dictionary" << QByteArray("{}") << "";
}

void TestPrefsClass::readers()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, json);
    QFETCH(QString, result);

    // The value sits under "Key" inside an object because, as the load rows show, Load refuses any
    // file whose top level is not an object.
    config->write("{\"Key\": " + json + "}");
    PrefsClass prefs(QStringLiteral("Quorlex"));
    QVERIFY(prefs.Load());
    const QString key = QStringLiteral("Key");
    QStringList got;
    if (reader == QLatin1String("integer")) {
        for (const qint64 v : prefs.GetArrayInteger(key))
            got << QString::number(v);
    } else if (reader == QLatin1String("string")) {
        got = prefs.GetArrayString(key);
    } else if (reader == QLatin1String("variant")) {
        for (const QVariant &v : prefs.GetArrayVariant(key)) {
            // GetArrayVariant hands strings back as QString variants, not as JSON values.
            QCOMPARE(v.typeId(), QMetaType::QString);
            got << v.toString();
        }
    } else {
        // QMap iterates its keys in sorted order, so "a=1|b=2" does not depend on the order in the
        // file.
        const QMap<QString, QString> map = prefs.GetDictionary(key);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            got << it.key() + QLatin1Char('=') + it.value();
    }
    QCOMPARE(got.join(QLatin1Char('|')), result);
}

// An absent key throws PreferenceNotFoundException, while a key that exists but holds a scalar
// throws std::invalid_argument, so a caller can tell "missing" from "wrong shape".
void TestPrefsClass::readersRefuseMissingKeysAndScalars()
{
    PrefsClass prefs(QStringLiteral("Quorlex"));
    prefs.Set(QStringLiteral("Number"), 5);
    QVERIFY_THROWS_EXCEPTION(PreferenceNotFoundException, prefs.GetArrayInteger(QStringLiteral("Missing")));
    QVERIFY_THROWS_EXCEPTION(PreferenceNotFoundException, prefs.GetDictionary(QStringLiteral("Missing")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, prefs.GetArrayInteger(QStringLiteral("Number")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, prefs.GetArrayString(QStringLiteral("Number")));
}

// Has is false for a key that was never set, and Get throws with a message and a key() that both
// name that key.
void TestPrefsClass::getOfAbsentKey()
{
    PrefsClass prefs(QStringLiteral("Quorlex"));
    QVERIFY(!prefs.Has(QStringLiteral("Width")));
    try {
        prefs.Get(QStringLiteral("Width"));
        QFAIL("an absent key was read");
    } catch (const PreferenceNotFoundException &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Preference value 'Width' does not exist."));
        QCOMPARE(e.key(), QStringLiteral("Width"));
    }
    // It is a run-time error like any other to a caller that catches those.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, prefs.Get(QStringLiteral("Width")));
}

// On a non-const store operator[] assigns with =, converts to QJsonValue, copies from another
// entry, and throws from value() when the key is absent; through a const reference it reads with
// toInt and toString.
void TestPrefsClass::memberStyleAccess()
{
    PrefsClass prefs(QStringLiteral("Quorlex"));
    prefs[QStringLiteral("Width")] = 640;
    prefs[QStringLiteral("Name")] = QStringLiteral("x");
    QVERIFY(prefs.Has(QStringLiteral("Width")));
    QCOMPARE(QJsonValue(prefs[QStringLiteral("Width")]).toInt(), 640);
    // Assigning one entry from another copies its value, so "Copy" reads 640.
    prefs[QStringLiteral("Copy")] = prefs[QStringLiteral("Width")];
    QCOMPARE(prefs.Get(QStringLiteral("Copy")).toInt(), 640);
    prefs[QStringLiteral("Width")] = 700; // replaces
    // Binding a const reference makes the following reads use the const operator[].
    const PrefsClass &reader = prefs;
    QCOMPARE(reader[QStringLiteral("Width")].toInt(), 700);
    QCOMPARE(reader[QStringLiteral("Name")].toString(), QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(PreferenceNotFoundException, prefs[QStringLiteral("Height")].value());
}

// With no folder yet, Load returns false but creates the folder, leaves it empty, and prefsFile
// names the file the config expects.
void TestPrefsClass::loadWithoutFolderCreatesIt()
{
    QVERIFY(!QFileInfo::exists(config->folder()));
    PrefsClass prefs(QStringLiteral("Quorlex"));
    QVERIFY(!prefs.Load());
    QVERIFY(QFileInfo(config->folder()).isDir());
    QVERIFY(QDir(config->folder()).isEmpty());
    // prefsFile's native path is decoded with QFile::decodeName, and both sides are made absolute,
    // so two spellings of the same path compare equal.
    QCOMPARE(QFileInfo(QFile::decodeName(prefs.prefsFile().nativePath())).absoluteFilePath(),
             QFileInfo(config->file()).absoluteFilePath());
}

void TestPrefsClass::load_data()
{
    // kind says what config->put makes where the settings file goes, text is the content for
    // "file" rows, and loaded is the result Load must give.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("object") << "file" << QByteArray(R"({"TimeOutSecAi": 3})") << true;
    // A UTF-8 byte-order mark before the object is accepted.
    QTest::newRow("byte-order mark") << "file" << QByteArray("\xEF\xBB\xBF{\"TimeOutSecAi\": 3}") << true;
    QTest::newRow("not JSON") << "file" << QByteArray("TimeOutSecAi = 3") << false;
    QTest::newRow("cut short") << "file" << QByteArray(R"({"TimeOutSecAi": )") << false;
    QTest::newRow("empty") << "file" << QByteArray() << false;
    // Valid JSON is still refused when its top level is an array.
    QTest::newRow("an array") << "file" << QByteArray("[3]") << false;
    // Invalid UTF-8 inside a string fails the load.
    QTest::newRow("not UTF-8") << "file" << QByteArray("{\"Name\": \"\xff\xfe\"}") << false;
    // The rows whose kind is not "file" carry no text, and each must leave Load false.
    QTest::newRow("100 MB") << "huge" << QByteArray() << false;
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << false;
    QTest::newRow("a folder") << "folder" << QByteArray() << false;
    QTest::newRow("a dangling link") << "link" << QByteArray() << false;
}

void TestPrefsClass::load()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(bool, loaded);

    // If put fails, the row would test nothing, so it fails here.
    QVERIFY(config->put(kind, text));

    PrefsClass prefs(QStringLiteral("Quorlex"));
    // "Before" is set first so that the test can see whether Load replaced the values or left them
    // as they were.
    prefs.Set(QStringLiteral("Before"), true);
    QCOMPARE(prefs.Load(), loaded);
    if (loaded) {
        QCOMPARE(prefs.Get(QStringLiteral("TimeOutSecAi")).toInt(), 3);
        QVERIFY(!prefs.Has(QStringLiteral("Before"))); // replaced as a whole
    } else {
        // A failed load leaves the values already in memory untouched.
        QVERIFY(prefs.Has(QStringLiteral("Before")));
    }
}

void TestPrefsClass::saveWritesIndentedJsonThatLoadsBack()
{
    PrefsClass prefs(QStringLiteral("Quorlex"));
    // The values cover four JSON kinds: an array, a string, a bool and a 64-bit integer.
    prefs.Set(QStringLiteral("WindowLTWH"), QJsonArray{10, 60, 600, 400});
    prefs.Set(QStringLiteral("ColumnWidths"), QStringLiteral("*,134,70,210,0,0"));
    prefs.Set(QStringLiteral("IsDisplayVerAi"), true);
    // 10^18 does not fit in an int, so it is read back with toInteger.
    prefs.Set(QStringLiteral("Big"), qint64(1000000000000000000));
    QVERIFY(prefs.Save());

    const QByteArray text = config->read();
    // The four-space indent after a newline shows the file is written indented, not compact; on
    // failure the whole text is printed.
    QVERIFY2(text.contains("\n    \"ColumnWidths\": \"*,134,70,210,0,0\""), text.constData());
    PrefsClass again(QStringLiteral("Quorlex"));
    QVERIFY(again.Load());
    QCOMPARE(again.GetArrayInteger(QStringLiteral("WindowLTWH")), (QList<qint64>{10, 60, 600, 400}));
    QCOMPARE(again.Get(QStringLiteral("IsDisplayVerAi")), QJsonValue(true));
    QCOMPARE(again.Get(QStringLiteral("Big")).toInteger(), qint64(1000000000000000000));
    // Nothing but the settings file is left in the folder.
    QCOMPARE(QDir(config->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Quorlex.pref")});
}

// RemoveFolder deletes the folder but keeps the values in memory, and the next Save recreates the
// folder and writes them.
void TestPrefsClass::saveAfterRemoveFolder()
{
    PrefsClass prefs(QStringLiteral("Quorlex"));
    prefs.Set(QStringLiteral("TimeOutSecAi"), 2);
    QVERIFY(prefs.Save());
    prefs.RemoveFolder();
    QVERIFY(!QFileInfo::exists(config->folder()));
    QCOMPARE(prefs.Get(QStringLiteral("TimeOutSecAi")).toInt(), 2); // memory keeps it
    QVERIFY(prefs.Save());
    QCOMPARE(config->object().value(QStringLiteral("TimeOutSecAi")).toInt(), 2);
}

void TestPrefsClass::saveFailsWhenTheFolderIsAFile()
{
    // Tests run as root, so no permission stops a write; a file where the
    // folder should be does.
    config->home.makeFile(QStringLiteral("Quorlex"), "not a folder");
    PrefsClass prefs(QStringLiteral("Quorlex"));
    prefs.Set(QStringLiteral("TimeOutSecAi"), 2);
    QVERIFY(!prefs.Save());
    QVERIFY(!prefs.Load());
    // 12 is the length of "not a folder", so neither Save nor Load touched the file standing where
    // the folder should be.
    QCOMPARE(QFileInfo(config->folder()).size(), qint64(12));
}

void TestPrefsClass::interruptedSaveKeepsThePreviousFile()
{
    const QByteArray previous = R"({"TimeOutSecAi": 3})";
    config->write(previous);

    PrefsClass prefs(QStringLiteral("Quorlex"));
    // 64 Ki digits make the saved file far larger than the 4096-byte limit set below.
    prefs.Set(QStringLiteral("ColumnWidths"), QString(64 * 1024, QLatin1Char('9')));

    // A file-size limit stands in for a disk that fills up halfway through
    // the write; the signal it raises is ignored so the write just fails.
    struct rlimit old;
    // The old limits are kept so they can be restored right after Save, before any check that
    // could return early and leave the limit in place for later tests.
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    // Without ignoring SIGXFSZ, going past the size limit would end the whole test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = prefs.Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    // The previous content must survive byte for byte, with no partial or extra file left beside
    // it.
    QCOMPARE(config->read(), previous);
    QCOMPARE(QDir(config->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Quorlex.pref")});
}

void TestPrefsClass::onlyARegularFileIsReplaced_data()
{
    // The rows supply the kind and throughLink columns fetched below.
    addNonRegularNodeRows();
}

// When the settings file's place holds a node that is not a regular file, either directly or
// through a link to one elsewhere, Load and Save both fail and the node stays as it was.
void TestPrefsClass::onlyARegularFileIsReplaced()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);

    config->home.makeFolder(QStringLiteral("Quorlex"));
    TestDir elsewhere;
    const QString node = throughLink ? elsewhere.filePath(QStringLiteral("node")) : config->file();
    // An empty reason means the node was made; otherwise the row is skipped with that reason.
    if (const QString whyNot = makeNonRegularNode(node, kind); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    if (throughLink)
        config->home.makeLink(QStringLiteral("Quorlex/Quorlex.pref"), node);
    // The identity taken now is compared after Save, which shows the node was neither replaced nor
    // changed.
    const QString before = nodeIdentity(node);

    PrefsClass prefs(QStringLiteral("Quorlex"));
    QVERIFY(!prefs.Load());
    prefs.Set(QStringLiteral("TimeOutSecAi"), 2);
    QVERIFY(!prefs.Save());

    QCOMPARE(nodeIdentity(node), before);
    // A link stays a link: Save did not put a regular file in its place.
    QCOMPARE(QFileInfo(config->file()).isSymLink(), throughLink);
    // QDir::System is included so that fifos, sockets and broken links are listed too.
    QCOMPARE(QDir(config->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Quorlex.pref")});
}

// RemoveEntireFolder deletes the folder with its hidden files, nested folders, links and fifo, but
// never follows a link out of it, and returns 0.
void TestPrefsClass::removeEntireFolderStaysInside()
{
    TestDir outside;
    outside.makeFile(QStringLiteral("keep.txt"), "keep");
    outside.makeFile(QStringLiteral("tree/deep.txt"), "keep");

    config->write("{}");
    config->home.makeFile(QStringLiteral("Quorlex/sub/inner/file"), "x");
    config->home.makeFile(QStringLiteral("Quorlex/.hidden"), "x");
    // Both links point outside; the files they point to must survive the removal.
    config->home.makeLink(QStringLiteral("Quorlex/to-file"), outside.filePath(QStringLiteral("keep.txt")));
    config->home.makeLink(QStringLiteral("Quorlex/sub/to-folder"), outside.filePath(QStringLiteral("tree")));
    QVERIFY(config->home.makeNotAFile(QStringLiteral("Quorlex/fifo"), TestDir::NotAFile::Fifo));

    QCOMPARE(Preferences::RemoveEntireFolder(FileItem::fromPath(config->folder()), false), qint64(0));
    QVERIFY(!QFileInfo::exists(config->folder()));
    // Only the folder goes; its parent stays.
    QVERIFY(QFileInfo(config->home.path()).isDir());
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("tree/deep.txt"))));

    // A folder that is not there is no error.
    QCOMPARE(Preferences::RemoveEntireFolder(FileItem::fromPath(config->folder()), false), qint64(0));
    // An empty FileItem also returns 0.
    QCOMPARE(Preferences::RemoveEntireFolder(FileItem(), true), qint64(0));
}

// When the folder itself is a symlink, RemoveFolder removes only the link and leaves the folder it
// points to, and all that is in it.
void TestPrefsClass::removeEntireFolderOfALinkRemovesTheLink()
{
    TestDir elsewhere;
    elsewhere.makeFile(QStringLiteral("Quorlex.pref"), "{}");
    elsewhere.makeFile(QStringLiteral("other/data"), "keep");
    config->home.makeLink(QStringLiteral("Quorlex"), elsewhere.path());

    PrefsClass prefs(QStringLiteral("Quorlex"));
    prefs.RemoveFolder();
    QVERIFY(!QFileInfo(config->folder()).isSymLink());
    QVERIFY(!QFileInfo::exists(config->folder()));
    QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("Quorlex.pref"))));
    QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("other/data"))));
}

QTEST_GUILESS_MAIN(TestPrefsClass)
#include "tst_prefsclass.moc"
