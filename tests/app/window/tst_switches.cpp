// The version switches of the main window: each stores its setting and
// recomputes the Kind cell of the listed rows.
#include "creatorfixtures.h"
#include "listinghelpers.h"
#include "widgets/listbox.h"
#include "widgets/menuitem.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "window/window1.h"
#include "testdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QtEndian>

#include <memory>

using namespace ListingHelpers;

namespace {

// A little-endian InDesign header of version `major`.`minor`, of a document
// unless another file type is given.
QByteArray inDesignHeader(quint32 major, quint32 minor, const QByteArray &type = "DOCUMENT")
{
    // Builds a 48-byte header: 16 filler bytes, the type (DOCUMENT or BOOKBOOK, eight bytes each),
    // one byte of 1, then three 32-bit little-endian words whose last two are major and minor.
    // With an eight-byte type that is 16 + 8 + 1 + 12 = 37 bytes, padded with 11 zero bytes.
    QByteArray bytes(16, '\xa5');
    bytes += type;
    bytes += char(1);
    char word[4];
    for (quint32 value : {quint32(0xF70), major, minor}) {
        qToLittleEndian(value, word);
        bytes += QByteArray(word, 4);
    }
    bytes += QByteArray(48 - bytes.size(), '\0');
    return bytes;
}

} // namespace

// Each test gets its own folder of InDesign, Illustrator and text files and a fresh window from
// init, with both version switches on.
class TestSwitches : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void kindsFollowTheSwitches();
    void extensionCaseDoesNotMatter_data();
    void extensionCaseDoesNotMatter();
    void vanishedRowKeepsItsText();
    void timeLimitIsStoredAndRescans();
    void emptyListOnlyStoresSettings();
    void creatorsFollowTheViewMenu();

private:
    // Reads column 3, the Kind column, of the row with the given name in the current window; the
    // row must be listed for rowNamed to find it.
    QString kindOf(const QString &name) const { return w->ListBox1()->cellText(rowNamed(*w, name), 3); }

    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<TestDir> dir;
    std::unique_ptr<Window1> w;
};

void TestSwitches::init()
{
    Preferences::ResetToInitial();
    // Both switches are set before the window is made, so its check boxes start checked.
    Preferences::pIsDisplayVerId = true;
    Preferences::pIsDisplayVerAi = true;
    dialogs = std::make_unique<RecordingDialogs>();
    dir = std::make_unique<TestDir>();
    dir->makeFile(QStringLiteral("top/doc.indd"), inDesignHeader(15, 0));
    // Both Illustrator files record creator version 24.0.1, which the data rows expect shown as
    // Illustrator 2020 (24.0).
    dir->makeFile(QStringLiteral("top/art.ai"), "%!PS-Adobe-3.0\r%%AI8_CreatorVersion: 24.0.1\r%%EOF\r");
    dir->makeFile(QStringLiteral("top/notes.txt"), "hello");
    // Extensions in capitals or mixed case name the same documents.
    dir->makeFile(QStringLiteral("top/DOC.INDD"), inDesignHeader(15, 0));
    // Book.IndB carries the BOOKBOOK type and version 13, expected as InDesign CC 2018 (13).
    dir->makeFile(QStringLiteral("top/Book.IndB"), inDesignHeader(13, 0, "BOOKBOOK"));
    dir->makeFile(QStringLiteral("top/ART.AI"), "%!PS-Adobe-3.0\r%%AI8_CreatorVersion: 24.0.1\r%%EOF\r");
    w = std::make_unique<Window1>();
}

void TestSwitches::cleanup()
{
    w.reset();
    dir.reset();
    dialogs.reset();
}

void TestSwitches::kindsFollowTheSwitches()
{
    QVERIFY(w->CheckBoxId()->isChecked());
    QVERIFY(w->CheckBoxAi()->isChecked());
    w->openPath(dir->filePath(QStringLiteral("top")));
    waitForKinds(*w);
    // The system kinds are what a row must show once its own switch is turned off.
    const QString inDesignSystem = dir->item(QStringLiteral("top/doc.indd")).systemKind();
    const QString illustratorSystem = dir->item(QStringLiteral("top/art.ai")).systemKind();
    const QString inDesignVersion = kindOf(QStringLiteral("doc.indd"));
    QVERIFY2(inDesignVersion.startsWith(QStringLiteral("InDesign")), qPrintable(inDesignVersion));
    QVERIFY2(kindOf(QStringLiteral("art.ai")).startsWith(QStringLiteral("Illustrator")),
             qPrintable(kindOf(QStringLiteral("art.ai"))));

    w->CheckBoxAi()->setChecked(false);
    waitForKinds(*w);
    QVERIFY(!Preferences::pIsDisplayVerAi);
    // Turning Illustrator off also disables its time-limit pop-up; turning it on again enables it.
    QVERIFY(!w->PopupMenuLimitAi()->isEnabled());
    QCOMPARE(kindOf(QStringLiteral("art.ai")), illustratorSystem);
    // Each switch changes only the rows of its own kind: the InDesign row keeps its version text.
    QCOMPARE(kindOf(QStringLiteral("doc.indd")), inDesignVersion);

    w->CheckBoxId()->setChecked(false);
    waitForKinds(*w);
    QVERIFY(!Preferences::pIsDisplayVerId);
    QCOMPARE(kindOf(QStringLiteral("doc.indd")), inDesignSystem);

    w->CheckBoxAi()->setChecked(true);
    waitForKinds(*w);
    QVERIFY(w->PopupMenuLimitAi()->isEnabled());
    QVERIFY(kindOf(QStringLiteral("art.ai")).startsWith(QStringLiteral("Illustrator")));
    QCOMPARE(kindOf(QStringLiteral("doc.indd")), inDesignSystem);
    // A file of neither kind shows its system kind whatever the switches hold.
    QCOMPARE(kindOf(QStringLiteral("notes.txt")), dir->item(QStringLiteral("top/notes.txt")).systemKind());
}

void TestSwitches::extensionCaseDoesNotMatter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("illustrator");

    QTest::newRow("art.ai") << "art.ai" << "Illustrator 2020 (24.0)" << true;
    QTest::newRow("ART.AI") << "ART.AI" << "Illustrator 2020 (24.0)" << true;
    QTest::newRow("doc.indd") << "doc.indd" << "InDesign 2020 (15.0)" << false;
    QTest::newRow("DOC.INDD") << "DOC.INDD" << "InDesign 2020 (15.0)" << false;
    QTest::newRow("Book.IndB") << "Book.IndB" << "InDesign CC 2018 (13)" << false;
}

void TestSwitches::extensionCaseDoesNotMatter()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, illustrator);
    w->openPath(dir->filePath(QStringLiteral("top")));
    waitForKinds(*w);
    QCOMPARE(kindOf(name), kind);

    (illustrator ? w->CheckBoxAi() : w->CheckBoxId())->setChecked(false);
    // With the file's own switch off, its row falls back to the system kind, whatever the case of
    // its extension.
    QCOMPARE(kindOf(name), dir->item(QStringLiteral("top/") + name).systemKind());
}

void TestSwitches::vanishedRowKeepsItsText()
{
    w->openPath(dir->filePath(QStringLiteral("top")));
    waitForKinds(*w);
    const QString before = kindOf(QStringLiteral("doc.indd"));
    // The file is deleted before the switch changes, so the recomputation finds nothing on disk;
    // the row must keep its old text rather than lose it.
    QVERIFY(QFile::remove(dir->filePath(QStringLiteral("top/doc.indd"))));
    w->CheckBoxId()->setChecked(false);
    waitForKinds(*w);
    QCOMPARE(kindOf(QStringLiteral("doc.indd")), before);
}

void TestSwitches::timeLimitIsStoredAndRescans()
{
    w->openPath(dir->filePath(QStringLiteral("top")));
    waitForKinds(*w);
    // Change the file behind the row: only a rescan can notice.
    dir->makeFile(QStringLiteral("top/art.ai"), "%%AI8_CreatorVersion: 16.0.0\n");
    const QString before = kindOf(QStringLiteral("art.ai"));
    // Index 2 stores 2 seconds, as the index and the stored seconds agree in
    // openingRestoresSwitches; the change must also rescan the listed rows.
    w->PopupMenuLimitAi()->setCurrentIndex(2);
    waitForKinds(*w);
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(2));
    QVERIFY(kindOf(QStringLiteral("art.ai")) != before);
}

void TestSwitches::emptyListOnlyStoresSettings()
{
    // With no folder open, the changes only reach the settings and no rows appear.
    w->CheckBoxId()->setChecked(false);
    waitForKinds(*w);
    w->PopupMenuLimitAi()->setCurrentIndex(3);
    waitForKinds(*w);
    QVERIFY(!Preferences::pIsDisplayVerId);
    QCOMPARE(Preferences::pTimeOutSecAi, qint64(3));
    QCOMPARE(w->ListBox1()->rowCount(), 0);
}

void TestSwitches::creatorsFollowTheViewMenu()
{
    dir->makeFile(QStringLiteral("top/logo.png"), CreatorFixtures::png({}, "Inkscape 1.2"));
    // The old window is destroyed before the new one is made, so two windows never exist at once
    // and the new one lists logo.png from scratch.
    delete w.release();
    w = std::make_unique<Window1>();
    // On by default, and the item shows it.
    QVERIFY(Preferences::pIsDisplayCreators);
    QVERIFY(w->ViewShowCreators()->isCheckable());
    QVERIFY(w->ViewShowCreators()->isChecked());
    w->openPath(dir->filePath(QStringLiteral("top")));
    waitForKinds(*w);
    // With creators shown, the PNG's kind names the software recorded inside it.
    QCOMPARE(kindOf(QStringLiteral("logo.png")), QStringLiteral("PNG from Inkscape 1.2"));

    // The item is checkable, so each trigger flips both its check and the stored setting.
    w->ViewShowCreators()->trigger();
    waitForKinds(*w);
    QVERIFY(!Preferences::pIsDisplayCreators);
    QCOMPARE(kindOf(QStringLiteral("logo.png")), dir->item(QStringLiteral("top/logo.png")).systemKind());
    // The other switches are left as they were.
    QVERIFY(kindOf(QStringLiteral("art.ai")).startsWith(QStringLiteral("Illustrator")));

    w->ViewShowCreators()->trigger();
    waitForKinds(*w);
    QVERIFY(Preferences::pIsDisplayCreators);
    QCOMPARE(kindOf(QStringLiteral("logo.png")), QStringLiteral("PNG from Inkscape 1.2"));
}

QTEST_MAIN(TestSwitches)
#include "tst_switches.moc"
