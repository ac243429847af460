// The localized texts: English built in, Japanese from the embedded table,
// English again for anything the table lacks, and the choice of language.
#include "text/localized.h"
#include "text/texts.h"
#include "text/regextools.h"

#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// One row of the table that everyConstant walks: the name that becomes the data tag, the accessor
// called with a language code, and the exact English it must return for "en". The std::function
// lets accessors from Localized, LocalizedMenu and RegExTools sit in the same list.
struct Constant {
    const char *name;
    std::function<QString(const QString &)> text;
    const char *english;
};

// The function-local static is built on the first call and then shared, so everyConstant_data and
// everyConstant index the same list in the same order.
const QList<Constant> &constants()
{
    static const QList<Constant> all = {
        {"kName", Localized::kName, "Name"},
        {"kDateModified", Localized::kDateModified, "Date Modified"},
        {"kSize", Localized::kSize, "Size"},
        {"kKind", Localized::kKind, "Kind"},
        {"kNotFound", Localized::kNotFound, " is not found."},
        {"kNothingInRange", Localized::kNothingInRange, "Nothing was printed: the listing ends on page %1."},
        {"kChangeLog", Localized::kChangeLog, "Change Log"},
        {"Labe_Display_stopped", Localized::Labe_Display_stopped,
         "Folder expansion was stopped due to exceeding 500 rows."},
        {"kFolderUnreadable", Localized::kFolderUnreadable, "This folder cannot be read."},
        {"kPrint", Localized::kPrint, "Print"},
        {"kShow_in_Finder", Localized::kShow_in_Finder, "Show in Finder"},
        {"kShow_in_File_Manager", Localized::kShow_in_File_Manager, "Show in File Manager"},
        {"kCouldNotShowItem", Localized::kCouldNotShowItem, "No file manager could show \u201C%1\u201D."},
        {"kEmptyWindowHint", Localized::kEmptyWindowHint, "Drop a folder here, or choose %1 \u203A %2"},
        {"kRecentFolderGone", Localized::kRecentFolderGone,
         "The folder \u201C%1\u201D is no longer there. It has been removed from the recent folders."},
        {"kAdjust_Column", Localized::kAdjust_Column, "Adjust Column"},
        {"kDetectVersion", Localized::kDetectVersion, "Detect Created Version"},
        {"kLimitMenuItems", Localized::kLimitMenuItems,
         "No Time Limit\nTime Limit 1 sec.\nTime Limit 2 sec.\nTime Limit 3 sec."},
        {"kSymbolicLinkTo", Localized::kSymbolicLinkTo, "Symbolic link to %1"},
        {"kJobSheet", Localized::kJobSheet, "Job Sheet"},
        {"kSheetFolder", Localized::kSheetFolder, "Folder"},
        {"kSheetPrinted", Localized::kSheetPrinted, "Printed"},
        {"kSheetPrintedBy", Localized::kSheetPrintedBy, "Printed by"},
        {"kSheetFiles", Localized::kSheetFiles, "Files"},
        {"kSheetFolders", Localized::kSheetFolders, "Folders"},
        {"kSheetTotalSize", Localized::kSheetTotalSize, "Total size"},
        {"kSheetBytes", Localized::kSheetBytes, "%1 bytes (%2)"},
        {"kSheetRowsLeftOut", Localized::kSheetRowsLeftOut, "Rows left out by the 500-row ceiling"},
        {"kSheetVersions", Localized::kSheetVersions, "Documents by application version"},
        {"kSheetApplication", Localized::kSheetApplication, "Application"},
        {"kSheetVersion", Localized::kSheetVersion, "Version"},
        {"kSheetCount", Localized::kSheetCount, "Count"},
        {"kSheetNoVersions", Localized::kSheetNoVersions, "No document's version or creator was read."},
        {"kPageOfPages", Localized::kPageOfPages, "page %1 of %2"},
        {"kWaitingForJobSheet", Localized::kWaitingForJobSheet,
         "Reading the folder and its documents for the job sheet\u2026"},
        {"kFile", LocalizedMenu::kFile, "File"},
        {"kFileClose", LocalizedMenu::kFileClose, "Close"},
        {"kOpenFolder", LocalizedMenu::kOpenFolder, "Open Folder..."},
        {"kOpenRecent", LocalizedMenu::kOpenRecent, "Open Recent"},
        {"kClearMenu", LocalizedMenu::kClearMenu, "Clear Menu"},
        {"kMenuPageSetup", LocalizedMenu::kMenuPageSetup, "Page Setup..."},
        {"kMenuPrint", LocalizedMenu::kMenuPrint, "Print..."},
        {"kMenuPrintPreview", LocalizedMenu::kMenuPrintPreview, "Print Preview..."},
        {"kMenuPrintJobSheet", LocalizedMenu::kMenuPrintJobSheet, "Print Job Sheet..."},
        {"kEdit", LocalizedMenu::kEdit, "Edit"},
        {"kUndo", LocalizedMenu::kUndo, "&Undo"},
        {"kRedo", LocalizedMenu::kRedo, "Redo"},
        {"kCut", LocalizedMenu::kCut, "Cut"},
        {"kCopy", LocalizedMenu::kCopy, "Copy"},
        {"kPaste", LocalizedMenu::kPaste, "Paste"},
        {"kDelete", LocalizedMenu::kDelete, "Delete"},
        {"kSelectAll", LocalizedMenu::kSelectAll, "Select All"},
        {"kView", LocalizedMenu::kView, "View\u200B"},
        {"kExpandAll", LocalizedMenu::kExpandAll, "Expand All"},
        {"kCollapseAll", LocalizedMenu::kCollapseAll, "Collapse All"},
        {"kReload", LocalizedMenu::kReload, "Reload"},
        {"kShowHiddenFiles", LocalizedMenu::kShowHiddenFiles, "Show Hidden Files"},
        {"kWindow", LocalizedMenu::kWindow, "Window"},
        {"kMinimize", LocalizedMenu::kMinimize, "Minimize"},
        {"kZoom", LocalizedMenu::kZoom, "Zoom"},
        {"kBringAllToFront", LocalizedMenu::kBringAllToFront, "Bring All to Front"},
        {"kAdjustPosition", LocalizedMenu::kAdjustPosition, "Adjust Position"},
        {"kHelp", LocalizedMenu::kHelp, "Help"},
        {"kQuit", LocalizedMenu::kQuit, "Quit"},
        {"kLang", LocalizedMenu::kLang, "en"},
        {"kAlert_Metacharacters", RegExTools::kAlert_Metacharacters, "Metacharacters ^ $ \\b cannot be used alone."},
    };
    return all;
}

// Stringizing the argument keeps the data tag and the accessor from drifting apart. For example,
// QUORLEX_COMMAND_LINE_TEXT(kHelpUsage) expands to {"kHelpUsage",
// LocalizedCommandLine::kHelpUsage}. The macro is undefined right after the list.
#define QUORLEX_COMMAND_LINE_TEXT(name) {#name, LocalizedCommandLine::name}

// Unlike constants(), no English is recorded here. commandLineTexts checks the two languages
// against each other instead of against a fixed string.
const QList<std::pair<const char *, std::function<QString(const QString &)>>> &commandLineConstants()
{
    static const QList<std::pair<const char *, std::function<QString(const QString &)>>> all = {
        QUORLEX_COMMAND_LINE_TEXT(kHelpUsage),
        QUORLEX_COMMAND_LINE_TEXT(kHelpOptions),
        QUORLEX_COMMAND_LINE_TEXT(kHelpNotes),
        QUORLEX_COMMAND_LINE_TEXT(kTryHelp),
        QUORLEX_COMMAND_LINE_TEXT(kUnknownOption),
        QUORLEX_COMMAND_LINE_TEXT(kNeedsValue),
        QUORLEX_COMMAND_LINE_TEXT(kPaperNames),
        QUORLEX_COMMAND_LINE_TEXT(kTimeLimitNeedsSeconds),
        QUORLEX_COMMAND_LINE_TEXT(kTimeLimitRange),
        QUORLEX_COMMAND_LINE_TEXT(kFormatNeedsName),
        QUORLEX_COMMAND_LINE_TEXT(kUnknownFormat),
        QUORLEX_COMMAND_LINE_TEXT(kOneFolderOnly),
        QUORLEX_COMMAND_LINE_TEXT(kOneFolderFor),
        QUORLEX_COMMAND_LINE_TEXT(kTakesNoValue),
        QUORLEX_COMMAND_LINE_TEXT(kDepthNeedsLevels),
        QUORLEX_COMMAND_LINE_TEXT(kDepthRange),
        QUORLEX_COMMAND_LINE_TEXT(kPdfAlone),
        QUORLEX_COMMAND_LINE_TEXT(kPaperNeedsPdf),
        QUORLEX_COMMAND_LINE_TEXT(kNeedsFolder),
        QUORLEX_COMMAND_LINE_TEXT(kPdfNeedsOutput),
        QUORLEX_COMMAND_LINE_TEXT(kExpandAllNeeds),
        QUORLEX_COMMAND_LINE_TEXT(kNeedsListOrSummary),
        QUORLEX_COMMAND_LINE_TEXT(kNeedsListSummaryOrPdf),
        QUORLEX_COMMAND_LINE_TEXT(kNoSuchItem),
        QUORLEX_COMMAND_LINE_TEXT(kNotAFolder),
        QUORLEX_COMMAND_LINE_TEXT(kTooManyItems),
        QUORLEX_COMMAND_LINE_TEXT(kCannotReadFolder),
        QUORLEX_COMMAND_LINE_TEXT(kSubfolderUnreadable),
        QUORLEX_COMMAND_LINE_TEXT(kCouldNotList),
        QUORLEX_COMMAND_LINE_TEXT(kNoKnownCreators),
        QUORLEX_COMMAND_LINE_TEXT(kRowsRead),
        QUORLEX_COMMAND_LINE_TEXT(kListLeftRowsOut),
        QUORLEX_COMMAND_LINE_TEXT(kPdfLeftRowsOut),
        QUORLEX_COMMAND_LINE_TEXT(kWriteError),
        QUORLEX_COMMAND_LINE_TEXT(kCannotWrite),
        QUORLEX_COMMAND_LINE_TEXT(kHelpSheet),
        QUORLEX_COMMAND_LINE_TEXT(kSheetWithPdf),
        QUORLEX_COMMAND_LINE_TEXT(kSheetLeftRowsOut),
        QUORLEX_COMMAND_LINE_TEXT(kPrintServiceDown),
    };
    return all;
}

#undef QUORLEX_COMMAND_LINE_TEXT

// What a translation must carry over as it is: the placeholders, the
// options, the program's name and the names in capitals (FOLDER, OUT.pdf).
QStringList untranslated(const QString &text)
{
    // The alternatives are: placeholders such as %1; options such as "-x" or "--some-option",
    // where the lookbehind stops the hyphen inside a word like "read-only" from starting a match;
    // the program name; and capitalised words of at least four characters, such as "FOLDER". A
    // three-letter word such as "PDF" has too few characters to match.
    static const QRegularExpression kept(
        QStringLiteral("%\\d|(?<![\\w-])--?[a-z][a-z-]*|quorlex|\\b[A-Z][A-Z0-9_]{3,}(?:\\.pdf)?\\b"));
    QStringList found;
    for (auto it = kept.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorting and dropping duplicates makes the comparison ignore order and repetition. A
    // translation may move a placeholder or name an option a different number of times and still
    // compare equal.
    found.sort();
    found.removeDuplicates();
    return found;
}

} // namespace

class TestLocalized : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. It clears the interface language a test may have set, so the
    // next test starts from the same state.
    void cleanup() { Texts::setInterfaceLanguage({}); }

    void everyConstant_data();
    void everyConstant();
    void interfaceLanguageDecidesEmptyCode();
    void missingKeyFallsBackToEnglish();
    void lookupsFromManyThreadsAtOnce();
    void languageFromPreferences_data();
    void languageFromPreferences();
    void limitMenuKeepsFourRows();
    void toolkitTranslation();
    void commandLineTexts_data();
    void commandLineTexts();
};

void TestLocalized::everyConstant_data()
{
    // Each row carries only an index, and the test looks the Constant up again in the same static
    // list.
    QTest::addColumn<int>("index");
    for (int i = 0; i < constants().size(); ++i)
        QTest::newRow(constants()[i].name) << i;
}

void TestLocalized::everyConstant()
{
    QFETCH(int, index);
    const Constant &c = constants()[index];
    // fromUtf8 is used because several English literals contain non-ASCII escapes.
    QCOMPARE(c.text(QStringLiteral("en")), QString::fromUtf8(c.english));
    const QString japanese = c.text(QStringLiteral("ja"));
    QVERIFY(!japanese.isEmpty());
    // A key missing from the Japanese table falls back to English (see
    // missingKeyFallsBackToEnglish), so that case fails here instead of passing silently.
    QVERIFY2(japanese != QString::fromUtf8(c.english), "the Japanese table has a translation");
}

void TestLocalized::interfaceLanguageDecidesEmptyCode()
{
    // The accessors called without an argument follow the interface language. kLang reports which
    // language is in effect.
    Texts::setInterfaceLanguage(QStringLiteral("en"));
    QCOMPARE(Localized::kName(), QStringLiteral("Name"));
    QCOMPARE(LocalizedMenu::kLang(), QStringLiteral("en"));
    Texts::setInterfaceLanguage(QStringLiteral("ja"));
    // The expected value is the explicit "ja" lookup rather than a literal, so this test only
    // checks that the empty code is routed to "ja".
    QCOMPARE(Localized::kName(), Localized::kName(QStringLiteral("ja")));
    QCOMPARE(LocalizedMenu::kLang(), QStringLiteral("ja"));
}

void TestLocalized::missingKeyFallsBackToEnglish()
{
    // Two fallbacks are covered: an unknown key in a known language returns the English given to
    // lookup, and a language with no table ("fr") returns English even for a key that exists.
    QCOMPARE(Texts::lookup("Localized", "kNoSuchConstant", "Some English", QStringLiteral("ja")),
             QStringLiteral("Some English"));
    QCOMPARE(Texts::lookup("Localized", "kName", "Name", QStringLiteral("fr")), QStringLiteral("Name"));
}

void TestLocalized::languageFromPreferences_data()
{
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("language");

    // The first entry whose language is "ja" or "en" decides the result, and other languages are
    // skipped. For example, {"fr-FR", "ja-JP"} skips French and gives "ja", while an empty list or
    // one with neither gives "en".
    QTest::newRow("japanese first") << QStringList{"ja-JP", "en-US"} << "ja";
    QTest::newRow("english first") << QStringList{"en-GB", "ja"} << "en";
    QTest::newRow("other before japanese") << QStringList{"fr-FR", "ja-JP"} << "ja";
    QTest::newRow("neither") << QStringList{"de-DE", "fr"} << "en";
    QTest::newRow("nothing") << QStringList{} << "en";
}

void TestLocalized::languageFromPreferences()
{
    QFETCH(QStringList, preferred);
    QFETCH(QString, language);
    QCOMPARE(Texts::languageFromPreferences(preferred), language);
}

void TestLocalized::limitMenuKeepsFourRows()
{
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ja")}) {
        // Each language's menu text must split on '\n' into exactly four rows: row 0 for no limit,
        // then rows 1 to 3 containing the digits 1, 2 and 3.
        const QStringList rows = Localized::kLimitMenuItems(language).split(QLatin1Char('\n'));
        QCOMPARE(rows.size(), 4);
        for (int seconds = 1; seconds <= 3; ++seconds)
            QVERIFY2(rows[seconds].contains(QString::number(seconds)), qPrintable(rows[seconds]));
    }
}

void TestLocalized::toolkitTranslation()
{
    // Qt's installed translations folder. The first two checks depend on the German and Japanese
    // Qt catalogues being present there.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The lambda calls translate afresh each time, so it reflects whichever translator is
    // installed at that moment.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // An empty folder, used as a translations path with no catalogue in it at all.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());

    // installToolkitTranslation returns true when a catalogue for the locale was loaded from the
    // folder.
    QVERIFY(Texts::installToolkitTranslation(QLocale(QLocale::German, QLocale::Germany), qtFolder));
    QCOMPARE(cancel(), QStringLiteral("Abbrechen"));
    // A second language replaces the first rather than stacking under it.
    QVERIFY(Texts::installToolkitTranslation(QLocale(QLocale::Japanese, QLocale::Japan), qtFolder));
    QCOMPARE(cancel(), QStringLiteral("キャンセル"));
    // No table for the language: Qt's English, and nothing left of before.
    QVERIFY(!Texts::installToolkitTranslation(QLocale(QLocale::Japanese, QLocale::Japan), empty.path()));
    QCOMPARE(cancel(), QStringLiteral("Cancel"));
}

void TestLocalized::commandLineTexts_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < commandLineConstants().size(); ++i)
        QTest::newRow(commandLineConstants()[i].first) << i;
}

// Every text of the command line has its Japanese, which keeps what a user
// types or a script looks for as it is.
void TestLocalized::commandLineTexts()
{
    QFETCH(int, index);
    // A reference into the static list, so the std::function is not copied for each row.
    const auto &text = commandLineConstants()[index].second;
    const QString english = text(QStringLiteral("en"));
    const QString japanese = text(QStringLiteral("ja"));
    QVERIFY(!english.isEmpty());
    QVERIFY2(japanese != english, "the Japanese table has a translation");
    // The options, placeholders, program name and capitalised names must be the same set in both
    // languages.
    QCOMPARE(untranslated(japanese), untranslated(english));
    // If the English text ends a line, the Japanese must too, and the reverse also holds.
    QCOMPARE(japanese.endsWith(QLatin1Char('\n')), english.endsWith(QLatin1Char('\n')));
}

// The kind readers look texts up on their worker threads: tables loaded for
// the first time by several threads at once, and the language changed
// meanwhile, still give each lookup its own language's text.
void TestLocalized::lookupsFromManyThreadsAtOnce()
{
    // The reference Japanese text is computed once on the main thread before any worker starts.
    // Comparing it with "Kind" also proves a translation exists.
    const QString japanese = Localized::kKind(QStringLiteral("ja"));
    QVERIFY(japanese != QLatin1String("Kind"));
    constexpr int kThreads = 8;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The lambda captures by reference, which is sound because every thread is joined before
        // wrong and japanese go out of scope.
        threads.emplace_back([&wrong, &japanese, t] {
            // A language with no table, new to every thread but this one.
            const QString none = QStringLiteral("x%1").arg(t);
            for (int round = 0; round < 500; ++round) {
                // The "ja" lookup must stay stable while other threads miss on unknown codes, and
                // every unknown code must give the English.
                if (Localized::kKind(QStringLiteral("ja")) != japanese
                    || Localized::kKind(none + QString::number(round % 7)) != QLatin1String("Kind"))
                    ++wrong;
                // This lookup races with the main thread switching languages, so either language's
                // text is accepted. Anything else, such as an empty or mixed result, counts as
                // wrong.
                const QString current = Localized::kKind();
                if (current != japanese && current != QLatin1String("Kind"))
                    ++wrong;
            }
        });
    }
    // While the workers run, the main thread switches the interface language 200 times. The last
    // round (199, odd) leaves "ja" set, which cleanup then clears.
    for (int round = 0; round < 200; ++round)
        Texts::setInterfaceLanguage(round % 2 ? QStringLiteral("ja") : QStringLiteral("en"));
    for (std::thread &thread : threads)
        thread.join();
    // The atomic counter keeps concurrent increments from being lost, so any single bad lookup
    // fails the test.
    QCOMPARE(wrong.load(), 0);
}

QTEST_MAIN(TestLocalized)
#include "tst_localized.moc"
