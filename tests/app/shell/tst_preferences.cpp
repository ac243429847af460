// The settings variables and the settings file: reading at start-up with its
// defaults and the reset keys, saving at quitting and its failure alert, and
// hand-edited values that the window must survive.
#include "configfolder.h"
#include "deepchain.h"
#include "failingfolder.h"
#include "openfilelimit.h"
#include "files/folderreader.h"
#include "environment/keyboard.h"
#include "widgets/listbox.h"
#include "recordingdialogs.h"
#include "outputtargets.h"
#include "shell/preferences.h"
#include "settings/prefsclass.h"
#include "text/texts.h"
#include "window/window1.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTest>
#include <QTimer>

#include <limits>
#include <memory>

#include <sys/stat.h>

namespace {

// While it lives, HeldKeys is the current Keyboard, so Read sees these modifiers instead of the
// real keyboard. Its destructor clears the current Keyboard. So an old instance must be destroyed
// before a new one is made, or the old destructor would clear the new one.
class HeldKeys : public Keyboard
{
public:
    explicit HeldKeys(Qt::KeyboardModifiers held) : m_held(held) { Keyboard::setCurrent(this); }
    ~HeldKeys() override { Keyboard::setCurrent(nullptr); }
    Qt::KeyboardModifiers modifiers() const override { return m_held; }

private:
    Qt::KeyboardModifiers m_held;
};

// The first-start window bounds: left 10, top 60, width 600, height 400.
const QList<qint64> kDefaultLTWH{10, 60, 600, 400};
// The first-start column widths: a star for the first column, then one width for each of the other
// five.
const QString kDefaultColumns = QStringLiteral("*,134,70,210,0,0");

} // namespace

// init builds every fixture afresh, so each test starts with a new settings folder, empty
// recordings, no modifier held and the big screen.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartGivesDefaults();
    void fileWithOnlyTheTimeLimit();
    void fileThatIsNotJsonGivesDefaultsSilently();
    void saveWritesEveryKey();
    void showHiddenFilesSavedAndRestored_data();
    void showHiddenFilesSavedAndRestored();
    void failingSaveAlertsAndQuits_data();
    void failingSaveAlertsAndQuits();
    void resetKeys_data();
    void resetKeys();
    void handEditedValues_data();
    void handEditedValues();
    void largeFiles_data();
    void largeFiles();
    void fullDiskKeepsThePreviousFile();
    void removalOfADeepTree();
    void resetThatLeavesSomethingTellsTheUser_data();
    void resetThatLeavesSomethingTellsTheUser();
    void removalDoesNotFollowAFolderMovedAway();
    void failedSaveTextIsTranslated();

private:
    std::unique_ptr<ConfigFolder> config;
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<HeldKeys> keys;
    std::unique_ptr<BigScreen> screen;
};

void TestPreferences::initTestCase()
{
    // The settings folder is named after the application, as App names it.
    QCoreApplication::setApplicationName(QStringLiteral("Quorlex"));
}

// Resets first, so that Read in each test starts from the ResetToInitial values and not from those
// the previous test left.
void TestPreferences::init()
{
    Preferences::ResetToInitial();
    config = std::make_unique<ConfigFolder>();
    dialogs = std::make_unique<RecordingDialogs>();
    keys = std::make_unique<HeldKeys>(Qt::NoModifier);
    screen = std::make_unique<BigScreen>();
}

// Tears the fixtures down in the reverse order of init, then clears the settings and the interface
// language a test may have set.
void TestPreferences::cleanup()
{
    screen.reset();
    keys.reset();
    dialogs.reset();
    config.reset();
    Preferences::ResetToInitial();
    Texts::setInterfaceLanguage({});
}

void TestPreferences::firstStartGivesDefaults()
{
    // With no file present, Read creates the settings folder but not the file.
    Preferences::Read();
    QVERIFY(Preferences::Prefs);
    QVERIFY(Preferences::pIsDisplayVerId);
    QVERIFY(Preferences::pIsDisplayVerAi);
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(1));
    QVERIFY(Preferences::pIsDisplayCreators);
    QCOMPARE(Preferences::pWindowLTWH, kDefaultLTWH);
    QCOMPARE(Preferences::pColumnWidths, kDefaultColumns);
    QVERIFY(QFileInfo(config->folder()).isDir());
    QVERIFY(!QFileInfo::exists(config->file()));
}

void TestPreferences::fileWithOnlyTheTimeLimit()
{
    config->write(R"({"TimeOutSecAi": 3})");
    Preferences::Read();
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(3));
    // Keys the file lacks keep the values from before reading, which are not
    // the first-start defaults, except for the bounds.
    QVERIFY(!Preferences::pIsDisplayVerId);
    QVERIFY(!Preferences::pIsDisplayVerAi);
    // A switch newer than the file is on, as on a first start.
    QVERIFY(Preferences::pIsDisplayCreators);
    QCOMPARE(Preferences::pColumnWidths, kDefaultColumns);
    QCOMPARE(Preferences::pWindowLTWH, kDefaultLTWH);
}

void TestPreferences::fileThatIsNotJsonGivesDefaultsSilently()
{
    // The doubled comma makes the text invalid JSON. Even the valid-looking limit of 3 is ignored,
    // and no message or alert is raised.
    config->write("{\"TimeOutSecAi\": 3,,}");
    Preferences::Read();
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(1));
    QVERIFY(Preferences::pIsDisplayVerAi);
    QCOMPARE(Preferences::pWindowLTWH, kDefaultLTWH);
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(dialogs->alerts.isEmpty());
}

void TestPreferences::saveWritesEveryKey()
{
    Preferences::Read();
    Preferences::pWindowLTWH = {100, 120, 800, 500};
    Preferences::pColumnWidths = QStringLiteral("*,150,80,300,0,0");
    Preferences::pIsDisplayVerId = false;
    Preferences::pTimeOutSecAi = 0;
    Preferences::pRecentFolders = {QStringLiteral("/b"), QStringLiteral("/a \"quoted\", [x]")};
    Preferences::pIsDisplayCreators = false;
    Preferences::Save();
    QVERIFY(dialogs->alerts.isEmpty());

    const QJsonObject saved = config->object();
    // Eight keys, including ShowHiddenFiles and RecentFolders.
    QCOMPARE(saved.keys().size(), 8);
    QCOMPARE(saved.value(QStringLiteral("RecentFolders")).toArray(),
             (QJsonArray{QStringLiteral("/b"), QStringLiteral("/a \"quoted\", [x]")}));
    QCOMPARE(saved.value(QStringLiteral("IsDisplayCreators")), QJsonValue(false));
    QCOMPARE(saved.value(QStringLiteral("WindowLTWH")).toArray(), (QJsonArray{100, 120, 800, 500}));
    QCOMPARE(saved.value(QStringLiteral("ColumnWidths")), QJsonValue(QStringLiteral("*,150,80,300,0,0")));
    QCOMPARE(saved.value(QStringLiteral("IsDisplayVerId")), QJsonValue(false));
    // Unchanged values are written too. IsDisplayVerAi keeps its default of true.
    QCOMPARE(saved.value(QStringLiteral("IsDisplayVerAi")), QJsonValue(true));
    QCOMPARE(saved.value(QStringLiteral("TimeOutSecAi")), QJsonValue(0));

    // Read back whole: a path's quotes and commas are JSON's to keep.
    const QStringList recent = Preferences::pRecentFolders;
    Preferences::ResetToInitial();
    Preferences::Read();
    QCOMPARE(Preferences::pRecentFolders, recent);
    // ShowHiddenFiles was never set in this test, yet it is written, as false.
    QCOMPARE(saved.value(QStringLiteral("ShowHiddenFiles")), QJsonValue(false));
}

void TestPreferences::showHiddenFilesSavedAndRestored_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestPreferences::showHiddenFilesSavedAndRestored()
{
    QFETCH(bool, shown);
    Preferences::Read();
    QVERIFY(!Preferences::pShowHiddenFiles); // off on a first start
    Preferences::pShowHiddenFiles = shown;
    Preferences::Save();
    QCOMPARE(config->object().value(QStringLiteral("ShowHiddenFiles")), QJsonValue(shown));

    Preferences::ResetToInitial();
    // Set to the opposite before reading, so the value compared below can only have come from the
    // file.
    Preferences::pShowHiddenFiles = !shown;
    Preferences::Read();
    QCOMPARE(Preferences::pShowHiddenFiles, shown);
}

void TestPreferences::failingSaveAlertsAndQuits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("alert");

    QTest::newRow("english") << "en" << "Could not save settings.";
    QTest::newRow("japanese") << "ja" << "設定を保存できませんでした。";
}

void TestPreferences::failingSaveAlertsAndQuits()
{
    QFETCH(QString, language);
    QFETCH(QString, alert);

    Texts::setInterfaceLanguage(language);
    Preferences::Read();
    // Tests run as root, so a file where the folder should be is what stops
    // the write.
    QDir(config->folder()).removeRecursively();
    config->home.makeFile(QStringLiteral("Quorlex"), "in the way");

    // Saving happens as the application quits; here it runs inside the
    // event loop so that the quit it asks for can be seen ending the loop.
    bool quitByAlert = false;
    // Runs the save inside the loop. If Save asked the application to quit, exec returns 0 rather
    // than the timeout's 1. quitByAlert shows that Save itself returned.
    QTimer::singleShot(0, qApp, [&] {
        Preferences::Save();
        quitByAlert = true;
    });
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(quitByAlert);
    QCOMPARE(dialogs->alerts, QStringList{alert});
}

void TestPreferences::resetKeys_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("reset");

    QTest::newRow("none") << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt") << int(Qt::AltModifier) << false;
    // Only Ctrl and Alt held together reset the settings. An extra Shift does not prevent it.
    QTest::newRow("Ctrl+Alt") << int(Qt::ControlModifier | Qt::AltModifier) << true;
    QTest::newRow("Ctrl+Alt+Shift") << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << true;
}

void TestPreferences::resetKeys()
{
    QFETCH(int, held);
    QFETCH(bool, reset);

    // A file outside the settings folder, linked from inside it. The reset must remove the link
    // but leave its target.
    TestDir outside;
    outside.makeFile(QStringLiteral("keep.txt"), "keep");
    config->write(R"({"TimeOutSecAi": 3, "IsDisplayVerAi": false})");
    config->home.makeFile(QStringLiteral("Quorlex/notes/old.txt"), "x");
    config->home.makeLink(QStringLiteral("Quorlex/link"), outside.filePath(QStringLiteral("keep.txt")));

    // The old keys are destroyed before the new ones are made, because the old destructor clears
    // the current Keyboard.
    keys.reset();
    keys = std::make_unique<HeldKeys>(Qt::KeyboardModifiers(held));
    Preferences::Read();
    QCOMPARE(Preferences::pTimeOutSecAi, reset ? qint64(1) : qint64(3));
    QCOMPARE(Preferences::pIsDisplayVerAi, reset);
    // A reset removes both the file and the other entries in the folder, such as notes.
    QCOMPARE(QFileInfo::exists(config->file()), !reset);
    QCOMPARE(QFileInfo::exists(config->home.filePath(QStringLiteral("Quorlex/notes"))), !reset);
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));
    if (reset) {
        // The folder is there again, empty, and the file comes back at quitting.
        QVERIFY(QDir(config->folder()).isEmpty());
        // After a reset, saving writes the first-start values. For example, TimeOutSecAi goes from
        // 3 to 1.
        Preferences::Save();
        QCOMPARE(config->object().value(QStringLiteral("TimeOutSecAi")).toInt(), 1);
    }
}

void TestPreferences::handEditedValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<qint64>>("ltwh");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("id");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("limitRow");

    // A file of the other keys at their first-start values, with one key
    // replaced by a hand-edited value.
    auto file = [](const char *key, const QByteArray &value) {
        // Builds one line of compact JSON with the chosen key put back at the end as raw text, so
        // the value may be anything. For example, file("TimeOutSecAi", "0") ends in
        // ,"TimeOutSecAi":0}.
        QJsonObject o{{QStringLiteral("WindowLTWH"), QJsonArray{10, 60, 600, 400}},
                      {QStringLiteral("ColumnWidths"), QStringLiteral("*,134,70,210,0,0")},
                      {QStringLiteral("IsDisplayVerId"), true},
                      {QStringLiteral("IsDisplayVerAi"), true},
                      {QStringLiteral("TimeOutSecAi"), 1}};
        o.remove(QString::fromLatin1(key));
        QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
        // Compact JSON ends in the closing brace. It is cut off so that one more key can be
        // appended before a new brace.
        text.chop(1);
        return text + ",\"" + key + "\":" + value + "}";
    };
    const QString cols = kDefaultColumns;
    const QList<qint64> ltwh = kDefaultLTWH;

    // limitRow is the row the limit menu shows. Values above 3 show row 3 and negatives show row
    // 0. For example, "limit 7" reads 7, shows row 3 and is then saved as 3.
    QTest::newRow("limit 0") << "file" << file("TimeOutSecAi", "0") << ltwh << cols << true << qint64(0) << 0;
    QTest::newRow("limit 3") << "file" << file("TimeOutSecAi", "3") << ltwh << cols << true << qint64(3) << 3;
    QTest::newRow("limit 4") << "file" << file("TimeOutSecAi", "4") << ltwh << cols << true << qint64(4) << 3;
    QTest::newRow("limit 7") << "file" << file("TimeOutSecAi", "7") << ltwh << cols << true << qint64(7) << 3;
    // This is one past the largest qint64, and it is read as that largest value.
    QTest::newRow("limit 2^63") << "file" << file("TimeOutSecAi", "9223372036854775808") << ltwh << cols << true
                                << std::numeric_limits<qint64>::max() << 3;
    QTest::newRow("limit -1") << "file" << file("TimeOutSecAi", "-1") << ltwh << cols << true << qint64(-1) << 0;
    QTest::newRow("limit 10^18") << "file" << file("TimeOutSecAi", "1000000000000000000") << ltwh << cols << true
                                 << qint64(1000000000000000000) << 3;
    // A limit written as the text "2" reads as the number 2. An object reads as 1.
    QTest::newRow("limit as text") << "file" << file("TimeOutSecAi", "\"2\"") << ltwh << cols << true << qint64(2)
                                   << 2;
    QTest::newRow("limit as object") << "file" << file("TimeOutSecAi", "{}") << ltwh << cols << true << qint64(1)
                                     << 1;
    // Bounds arrays of any length are read as they stand. The window must still open whole on the
    // screen, which the test checks below.
    QTest::newRow("bounds of 0 numbers") << "file" << file("WindowLTWH", "[]") << QList<qint64>{} << cols << true
                                         << qint64(1) << 1;
    QTest::newRow("bounds of 1 number") << "file" << file("WindowLTWH", "[300]") << QList<qint64>{300} << cols
                                        << true << qint64(1) << 1;
    QTest::newRow("bounds of 5 numbers") << "file" << file("WindowLTWH", "[100,120,800,500,9]")
                                         << QList<qint64>{100, 120, 800, 500, 9} << cols << true << qint64(1) << 1;
    // Texts that are not numbers become 0, while number texts read as their numbers.
    QTest::newRow("bounds of texts") << "file" << file("WindowLTWH", R"(["a","b","c","d"])")
                                     << QList<qint64>{0, 0, 0, 0} << cols << true << qint64(1) << 1;
    QTest::newRow("bounds of number texts") << "file" << file("WindowLTWH", R"(["100","120","800","500"])")
                                            << QList<qint64>{100, 120, 800, 500} << cols << true << qint64(1) << 1;
    QTest::newRow("bounds far right") << "file" << file("WindowLTWH", "[100000,100000,800,500]")
                                      << QList<qint64>{100000, 100000, 800, 500} << cols << true << qint64(1) << 1;
    QTest::newRow("bounds far left")
        << "file" << file("WindowLTWH", "[-1000000000000000000,-5,1000000000000000000,-7]")
        << QList<qint64>{-1000000000000000000, -5, 1000000000000000000, -7} << cols << true << qint64(1) << 1;
    // A bounds value that is not an array leaves the first-start bounds in place.
    QTest::newRow("bounds a number") << "file" << file("WindowLTWH", "42") << ltwh << cols << true << qint64(1) << 1;
    // A number for the column widths becomes its text, "5". An array leaves the default widths.
    QTest::newRow("columns a number") << "file" << file("ColumnWidths", "5") << ltwh << "5" << true << qint64(1)
                                      << 1;
    QTest::newRow("columns of three") << "file" << file("ColumnWidths", "\"*,100,50\"") << ltwh << "*,100,50"
                                      << true << qint64(1) << 1;
    // Column text is kept exactly as written, even with widths no window could use.
    QTest::newRow("columns too wide") << "file" << file("ColumnWidths", "\"*,1e300,inf,nan,0,0\"") << ltwh
                                      << "*,1e300,inf,nan,0,0" << true << qint64(1) << 1;
    QTest::newRow("columns an array") << "file" << file("ColumnWidths", "[1,2]") << ltwh << cols << true
                                      << qint64(1) << 1;
    // Only the text "false" reads as false. Any other text, or null, leaves the switch on.
    QTest::newRow("boolean as text") << "file" << file("IsDisplayVerId", "\"false\"") << ltwh << cols << false
                                     << qint64(1) << 1;
    QTest::newRow("boolean as other text") << "file" << file("IsDisplayVerId", "\"maybe\"") << ltwh << cols << true
                                           << qint64(1) << 1;
    QTest::newRow("boolean as null") << "file" << file("IsDisplayVerId", "null") << ltwh << cols << true
                                     << qint64(1) << 1;
    // These kinds make a settings entry that is not an ordinary readable file. Every setting stays
    // at its first-start value.
    QTest::newRow("file of 100 MB") << "huge" << QByteArray() << ltwh << cols << true << qint64(1) << 1;
    QTest::newRow("file is a FIFO") << "fifo" << QByteArray() << ltwh << cols << true << qint64(1) << 1;
    QTest::newRow("file is a folder") << "folder" << QByteArray() << ltwh << cols << true << qint64(1) << 1;
}

void TestPreferences::handEditedValues()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(QList<qint64>, ltwh);
    QFETCH(QString, columns);
    QFETCH(bool, id);
    QFETCH(qint64, limit);
    QFETCH(int, limitRow);

    // For "file", put writes text as the settings file. For the other kinds it makes an entry of
    // that kind instead.
    QVERIFY(config->put(kind, text));

    Preferences::Read();
    QCOMPARE(Preferences::pWindowLTWH, ltwh);
    QCOMPARE(Preferences::pColumnWidths, columns);
    QCOMPARE(Preferences::pIsDisplayVerId, id);
    QCOMPARE(Preferences::pTimeOutSecAi, limit);

    // The window opens usable, whole, on the screen. It is placed before it
    // is shown, when the window system has not yet told the size of its
    // frame, so a few points of frame may hang over the edge.
    const QRect onScreen = BigScreen::kAvailable.adjusted(-8, -8, 8, 8);
    {
        Window1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isVisible());
        QVERIFY2(onScreen.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(w.frameGeometry().x())
                                .arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
        QVERIFY(w.width() >= w.minimumWidth() && w.height() >= w.minimumHeight());
        QVERIFY(w.ListBox1()->height() > 0);
        QCOMPARE(w.PopupMenuLimitAi()->currentIndex(), limitRow);
        w.close();
    }
    // The scan's limit is the one the menu shows, and so is the one saved.
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(limitRow));

    // What the window closed with is saved, and reads back as it was. A
    // folder, a FIFO or a file too large to read is no settings file to
    // replace: it stays as it was.
    const QFileInfo before(config->file());
    const bool saved = Preferences::Save();
    // For a folder, a FIFO or an oversized file, Save fails with the alert and leaves the entry of
    // the same kind and size.
    if (kind != QLatin1String("file")) {
        QVERIFY(!saved);
        QCOMPARE(dialogs->alerts, QStringList{QStringLiteral("Could not save settings.")});
        const QFileInfo after(config->file());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        return;
    }
    QVERIFY(saved);
    QVERIFY(dialogs->alerts.isEmpty());
    const QJsonArray ltwhSaved = config->object().value(QStringLiteral("WindowLTWH")).toArray();
    QCOMPARE(ltwhSaved.size(), 4);
    // The bounds saved on closing, even after far-off values were read, lie on the screen.
    const QRect bounds(ltwhSaved[0].toInt(), ltwhSaved[1].toInt(), ltwhSaved[2].toInt(), ltwhSaved[3].toInt());
    QVERIFY(onScreen.contains(bounds));
    QCOMPARE(config->object().value(QStringLiteral("TimeOutSecAi")), QJsonValue(limitRow));
}

void TestPreferences::largeFiles_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    QTest::newRow("2 MiB") << qint64(2 * 1024 * 1024) << true;
    // kMaxFileSize is the largest file that is read. One byte more and the file is neither read
    // nor replaced.
    QTest::newRow("the largest file read") << PrefsClass::kMaxFileSize << true;
    QTest::newRow("one byte larger") << PrefsClass::kMaxFileSize + 1 << false;
}

void TestPreferences::largeFiles()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);

    // Settings of the program's own and a large value of someone else's,
    // padded with white space to the size.
    const QString extra(1024 * 1024, QLatin1Char('x'));
    // Starts with JSON that holds a 1 MiB string, then pads with spaces up to size. Trailing white
    // space keeps the JSON valid.
    QByteArray text = R"({"TimeOutSecAi": 7, "Extra": ")" + extra.toLatin1() + "\"}";
    text.append(QByteArray(size - text.size(), ' '));
    config->write(text);
    QCOMPARE(QFileInfo(config->file()).size(), size);

    Preferences::Read();
    // An unread file leaves the limit at 1, its first-start value.
    QCOMPARE(Preferences::pTimeOutSecAi, read ? 7 : 1);
    const bool saved = Preferences::Save();
    QCOMPARE(saved, read);
    if (read) {
        QVERIFY(dialogs->alerts.isEmpty());
        const QJsonObject object = config->object();
        // The unknown Extra key survives the save whole, next to the program's own keys.
        QCOMPARE(object.value(QStringLiteral("Extra")).toString(), extra);
        QCOMPARE(object.value(QStringLiteral("TimeOutSecAi")), QJsonValue(7));
    } else {
        // Not read, so not replaced: the user is told instead.
        QCOMPARE(dialogs->alerts, QStringList{QStringLiteral("Could not save settings.")});
        // The file is left byte for byte as it was written.
        QVERIFY(config->read() == text);
    }
}

void TestPreferences::fullDiskKeepsThePreviousFile()
{
    // Room for the file as it is and two more pages; the new one needs a
    // third, so only the last part of its write fails.
    const QString folder = config->home.makeFolder(QStringLiteral("Quorlex"));
    // The folder gets room for three pages only. whyNot gives a reason when such a disk cannot be
    // set up here, and the test is then skipped.
    SmallDisk disk(folder, 3 * SmallDisk::kPage);
    if (!disk.whyNot().isEmpty())
        QSKIP(qPrintable(disk.whyNot()));
    const QByteArray previous = R"({"TimeOutSecAi": 3})";
    config->write(previous);

    Preferences::Read();
    // Two pages of digits plus the other keys need more than the two free pages, so the save
    // fails.
    Preferences::pColumnWidths = QString(2 * SmallDisk::kPage, QLatin1Char('9'));
    QVERIFY(!Preferences::Save());
    QCOMPARE(dialogs->alerts, QStringList{QStringLiteral("Could not save settings.")});
    QCOMPARE(config->read(), previous);
    // After the failure, the folder holds only the previous settings file, with no partly written
    // file beside it.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Quorlex.pref")});

    // A page less, and it fits.
    Preferences::pColumnWidths = QString(SmallDisk::kPage, QLatin1Char('9'));
    // One page of digits fits in the two free pages.
    QVERIFY(Preferences::Save());
    QCOMPARE(config->object().value(QStringLiteral("ColumnWidths")).toString(), Preferences::pColumnWidths);
}

// Deeper than any path reaches and with more levels than a process may open
// files; links in it go as links, whatever they lead to.
void TestPreferences::removalOfADeepTree()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("outside/keep.txt"), "keep");
    dir.makeFile(QStringLiteral("doomed/beside/file"), "x");
    dir.makeLink(QStringLiteral("doomed/to-outside"), dir.filePath(QStringLiteral("outside")));
    {
        // A chain 3000 folders deep, each named d, below doomed.
        DeepChain chain(dir.nativePath("doomed"), "d", 3000);
        QVERIFY(chain.isValid());
        QVERIFY(chain.makeFile("bottom.txt", "x"));
        QVERIFY(chain.makeLink("to-outside", dir.nativePath("outside")));
        QVERIFY(chain.makeLink("to-keep", dir.nativePath("outside/keep.txt")));
        // Held only inside this scope, so the limit of open files is below the chain's depth while
        // RemoveEntireFolder runs. A result of 0 means the removal left nothing behind.
        const OpenFileLimit limit(1024);
        QCOMPARE(Preferences::RemoveEntireFolder(dir.item(QStringLiteral("doomed")), false), qint64(0));
    }
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("doomed"))));
    // The links were removed as links: the folder and file they pointed to are still in outside.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("outside"))).entryList(QDir::Files), QStringList{"keep.txt"});
}

void TestPreferences::resetThatLeavesSomethingTellsTheUser_data()
{
    QTest::addColumn<bool>("readError");
    QTest::newRow("deep tree") << false;
    QTest::newRow("read error") << true;
}

void TestPreferences::resetThatLeavesSomethingTellsTheUser()
{
    QFETCH(bool, readError);
    config->write(R"({"TimeOutSecAi": 3})");
    // Ten files in sub give the removal more to read than the folder alone.
    for (int i = 0; i < 10; ++i)
        config->home.makeFile(QStringLiteral("Quorlex/sub/f%1").arg(i), "x");
    std::unique_ptr<FailingFolder> failing;
    // In the read-error row, sub is put under FailingFolder.
    if (readError)
        failing = std::make_unique<FailingFolder>(QFile::encodeName(config->home.filePath("Quorlex/sub")), 4);
    // The deep chain sits inside the settings folder itself, so the reset has to remove it.
    DeepChain chain(QFile::encodeName(config->folder()), "d", 3000);
    QVERIFY(chain.isValid());
    const OpenFileLimit limit(1024);

    keys.reset();
    keys = std::make_unique<HeldKeys>(Qt::ControlModifier | Qt::AltModifier);
    // Ctrl and Alt are held, so Read resets the settings.
    Preferences::Read();
    // The settings are at their first-start values in both rows, whatever the removal left.
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(1));
    if (readError) {
        // The alert names the settings folder on a second line, and sub is left in place.
        QCOMPARE(dialogs->alerts,
                 QStringList{Preferences::Could_not_reset_settings() + QLatin1Char('\n') + config->folder()});
        QVERIFY(QFileInfo::exists(config->home.filePath(QStringLiteral("Quorlex/sub"))));
    } else {
        // The deep chain alone is removed entirely, with no alert.
        QCOMPARE(dialogs->alerts, QStringList());
        QVERIFY(!QFileInfo::exists(config->home.filePath(QStringLiteral("Quorlex/sub"))));
        QVERIFY(!QFileInfo::exists(config->home.filePath(QStringLiteral("Quorlex/d"))));
    }
}

namespace {

// Moves the first of some folders that is read out of the tree being
// removed, as another program might.
class MovingAway : public FolderReader::Source
{
public:
    // Records the inode of each folder that exists now. Folders that cannot be stat-ed are
    // skipped.
    MovingAway(const QByteArrayList &folders, const QByteArray &to) : m_to(to)
    {
        for (const QByteArray &folder : folders) {
            struct stat st;
            if (::stat(folder.constData(), &st) == 0)
                m_folders.append({folder, st.st_ino});
        }
        FolderReader::Source::setCurrent(this);
    }
    ~MovingAway() override { FolderReader::Source::setCurrent(nullptr); }

    // Called for each entry the removal reads. Until something has moved, it checks whether the
    // open folder is one of the recorded ones by its inode and, if so, renames it to m_to. Reading
    // then continues in the moved folder.
    dirent *next(DIR *dir) override
    {
        struct stat st;
        if (moved.isEmpty() && ::fstat(::dirfd(dir), &st) == 0) {
            for (const auto &[path, inode] : std::as_const(m_folders)) {
                if (inode == st.st_ino && ::rename(path.constData(), m_to.constData()) == 0)
                    moved = path;
            }
        }
        return ::readdir(dir);
    }

    // The path that was renamed, or empty if none was.
    QByteArray moved;

private:
    QList<QPair<QByteArray, ino_t>> m_folders;
    QByteArray m_to;
};

} // namespace

// Coming back up from a folder that was moved elsewhere meanwhile would lead
// out of the tree, where the next folder's name may be found too: the
// removal stops there instead.
void TestPreferences::removalDoesNotFollowAFolderMovedAway()
{
    TestDir dir;
    for (const char *name : {"a", "b"}) {
        dir.makeFile(QStringLiteral("doomed/%1/inner/file").arg(QLatin1String(name)), "x");
        dir.makeFile(QStringLiteral("elsewhere/%1/keep").arg(QLatin1String(name)), "keep");
    }
    // Both a and b are recorded. Whichever the removal reads first is moved to elsewhere/moved.
    const MovingAway mover({dir.nativePath("doomed/a"), dir.nativePath("doomed/b")}, dir.nativePath("elsewhere/moved"));
    // A nonzero result means the removal stopped and left something behind.
    QVERIFY(Preferences::RemoveEntireFolder(dir.item(QStringLiteral("doomed")), true) != 0);
    QVERIFY(!mover.moved.isEmpty());
    // These folders outside the tree have the same names as doomed's a and b, and they survive.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere/a/keep"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere/b/keep"))));
    // The folder that was not moved is still in the tree, untouched.
    const QString stayed = mover.moved.endsWith("/a") ? QStringLiteral("b") : QStringLiteral("a");
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("doomed/%1/inner/file").arg(stayed))));
}

void TestPreferences::failedSaveTextIsTranslated()
{
    // The English text is exact. The Japanese one only has to be present and different from the
    // English.
    QCOMPARE(Preferences::Could_not_save_settings(QStringLiteral("en")), QStringLiteral("Could not save settings."));
    const QString japanese = Preferences::Could_not_save_settings(QStringLiteral("ja"));
    QVERIFY(!japanese.isEmpty());
    QVERIFY2(japanese != QStringLiteral("Could not save settings."), "the Japanese table has a translation");
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
