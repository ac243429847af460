// The creators of other documents in the Kind column: how each format is
// read, how creators are named, and how damaged files, FIFOs and the switch
// leave the system's kind; then the creator and producer in export and the
// summary.
#include "creatorfixtures.h"
#include "testdir.h"

#include "listing/itemattributes.h"
#include "listing/listingexport.h"
#include "listing/listingtree.h"
#include "text/localized.h"
#include "text/texts.h"
#include "versions/creatorname.h"
#include "versions/creators.h"
#include "versions/illustrator.h"
#include "versions/indesign.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace CreatorFixtures;

namespace {

// Builds the options with other creators read and the Illustrator switch only when asked; every
// other option keeps its default, so a test that needs the InDesign switch sets it itself.
ListingOptions creatorsOn(bool illustrator = false)
{
    ListingOptions options;
    options.illustratorVersions = illustrator;
    options.otherCreators = true;
    return options;
}

// The Kind column text of one entry of `dir`, with other creators read unless a test passes its
// own options.
QString kindOf(const TestDir &dir, const QString &name, const ListingOptions &options = creatorsOn())
{
    return ItemAttributes::kindText(dir.item(name), options);
}

// The summary of a folder listed with the creators read, counted as
// `tallied` says.
QList<ListingExport::VersionCount> countsOf(const FileItem &top, const ListingOptions &tallied = creatorsOn())
{
    // The tree is always filled with the creators read; only the tally gets `tallied`, so a test
    // can switch the creators off in the count alone and still find an empty summary.
    ListingTree tree;
    tree.setOptions(creatorsOn());
    tree.reset(top);
    tree.fill(tree.root());
    ListingExport::VersionTally tally(tallied);
    // Every step the walk reports is tallied here, unlike exportCutsLongFields, which leaves Close
    // steps out.
    tree.walk([&](const ListingNode &node, ListingTree::Step) {
        tally.add(node);
        return true;
    });
    return tally.counts();
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in `_data` fills the table that the slot
// of the same name then reads row by row with QFETCH.
class TestCreators : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function, so the Japanese interface set by
    // japaneseWordOrder never reaches the tests that follow it.
    void cleanup() { Texts::setInterfaceLanguage({}); }

    void naming_data();
    void naming();
    void oneLabelPerRelease_data();
    void oneLabelPerRelease();
    void cleaning_data();
    void cleaning();
    void longCreatorIsCut_data();
    void longCreatorIsCut();
    void documents_data();
    void documents();
    void incrementalUpdateWins();
    void damagedFilesShowSystemKind_data();
    void damagedFilesShowSystemKind();
    void fifoIsNeverOpened();
    void switchOffReadsNothing();
    void epsOfIllustratorKeepsItsVersion();
    void japaneseWordOrder();
    void exportCarriesCreatorAndProducer();
    void exportCutsLongFields_data();
    void exportCutsLongFields();
    void summaryCountsCreators();
    void illustratorEpsCarriesItsCreator();
    void summarySortsByProductThenName();
    void readersRunOnManyThreads();
};

// Every row is a creator text an application writes, or one beside it that
// must not be taken for it; `product` is empty, and the release 0.0, where
// the text is shown as it is.
void TestCreators::naming_data()
{
    // Each row compares the whole label: the shown text, the product it was taken for, and the
    // release as major and minor.
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    const QString id = QStringLiteral("InDesign");
    const QString ai = QStringLiteral("Illustrator");
    const QString ps = QStringLiteral("Photoshop");
    // A row for a text that names a known product, with the release that the product's own label
    // rules give.
    const auto row = [](const char *name, const char *creator, const char *shown, const QString &product, int major,
                        int minor) {
        QTest::newRow(name) << QString::fromUtf8(creator) << QString::fromUtf8(shown) << product << major << minor;
    };
    // A row for a text taken for no product: no product, release 0.0, and the shown text is only
    // the cleaned creator, as the controls-and-spaces row shows.
    const auto other = [](const char *name, const char *creator, const char *shown) {
        QTest::newRow(name) << QString::fromUtf8(creator) << QString::fromUtf8(shown) << QString() << 0 << 0;
    };

    // InDesign: numbers as its documents' headers read, marketing names by
    // the version they stand for.
    row("ID number", "Adobe InDesign 19.0 (Macintosh)", "InDesign 2024 (19.0)", id, 19, 0);
    row("ID 18.5", "Adobe InDesign 18.5 (Windows)", "InDesign 2023 (18.5)", id, 18, 5);
    row("ID 15.1", "Adobe InDesign 15.1 (Macintosh)", "InDesign 2020 (15.1)", id, 15, 1);
    // Up to CC 2018 the parentheses hold the major alone, with CS5.5's 7.5 set apart; from CC 2019
    // they hold major.minor, so 13.0 shows "(13)" while 14.0 shows "(14.0)".
    row("ID CC number", "Adobe InDesign CC 13.0 (Windows)", "InDesign CC 2018 (13)", id, 13, 0);
    row("ID CC 14.0", "Adobe InDesign CC 14.0 (Macintosh)", "InDesign CC 2019 (14.0)", id, 14, 0);
    row("ID 8.0", "Adobe InDesign 8.0", "InDesign CS6 (8)", id, 8, 0);
    // Only the major survives from 2.0.2: the label reads "2.0 (2)" and the minor is 0, not 2.
    row("ID 2.0.2", "Adobe InDesign 2.0.2", "InDesign 2.0 (2)", id, 2, 0);
    // For the CS names the build number in parentheses fixes only the major: 3.0.1 gives release
    // 3.0.
    row("ID CS", "Adobe InDesign CS (3.0.1)", "InDesign CS (3)", id, 3, 0);
    row("ID CS2", "Adobe InDesign CS2 (4.0.5)", "InDesign CS2 (4)", id, 4, 0);
    row("ID CS3 build", "Adobe InDesign CS3 (5.0.4)", "InDesign CS3 (5)", id, 5, 0);
    row("ID CS4", "Adobe InDesign CS4 (6.0.6)", "InDesign CS4 (6)", id, 6, 0);
    row("ID CS5 number in parentheses", "Adobe InDesign CS5 (7.0)", "InDesign CS5 (7)", id, 7, 0);
    row("ID CS5.5", "Adobe InDesign CS5.5 (7.5.3)", "InDesign CS5.5 (7.5)", id, 7, 5);
    // CS5.5 gets release 7.5 from its name alone, the same as when its number is written beside
    // it.
    row("ID CS5.5 name", "Adobe InDesign CS5.5 (Macintosh)", "InDesign CS5.5 (7.5)", id, 7, 5);
    row("ID CS6 name", "Adobe InDesign CS6 (Macintosh)", "InDesign CS6 (8)", id, 8, 0);
    row("ID CS6 Windows", "Adobe InDesign CS6 (Windows)", "InDesign CS6 (8)", id, 8, 0);
    row("ID CC", "Adobe InDesign CC (Macintosh)", "InDesign CC (9)", id, 9, 0);
    row("ID CC 2014", "Adobe InDesign CC 2014 (Macintosh)", "InDesign CC 2014 (10)", id, 10, 0);
    row("ID CC 2015", "Adobe InDesign CC 2015 (Windows)", "InDesign CC 2015 (11)", id, 11, 0);
    row("ID CC 2017", "Adobe InDesign CC 2017 (Windows)", "InDesign CC 2017 (12)", id, 12, 0);
    row("ID CC 2018", "Adobe InDesign CC 2018 (Macintosh)", "InDesign CC 2018 (13)", id, 13, 0);
    row("ID CC 2019", "Adobe InDesign CC 2019 (Macintosh)", "InDesign CC 2019 (14.0)", id, 14, 0);
    // A bare year maps to the first release of that year: 2024 gives 19.0 and 2020 gives 15.0,
    // while the number 15.1 keeps its minor.
    row("ID year", "Adobe InDesign 2024", "InDesign 2024 (19.0)", id, 19, 0);
    row("ID first year", "Adobe InDesign 2020", "InDesign 2020 (15.0)", id, 15, 0);
    // Matching ignores case, and the label is written in the product's own spelling.
    row("ID lower case", "adobe indesign cs6 (macintosh)", "InDesign CS6 (8)", id, 8, 0);
    // Each of these names only a near miss: 7.6 lies between known releases, 2019 is a year
    // InDesign used only as "CC 2019", CS7 never existed, and Server is another product. All are
    // shown as written.
    other("ID between 7.5 and 8", "Adobe InDesign 7.6", "Adobe InDesign 7.6");
    other("ID year before its years", "Adobe InDesign 2019", "Adobe InDesign 2019");
    other("ID unknown name", "Adobe InDesign CS7", "Adobe InDesign CS7");
    other("ID Server", "Adobe InDesign Server 2024 (19.0)", "Adobe InDesign Server 2024 (19.0)");

    // Illustrator: the number in parentheses is always major.minor, as an
    // .ai header of three parts reads.
    row("AI number", "Adobe Illustrator 28.0 (Macintosh)", "Illustrator 2024 (28.0)", ai, 28, 0);
    // The (R), ®, (TM) and ™ marks after the name are skipped, with or without a space before
    // them.
    row("AI (R)", "Adobe Illustrator(R) 24.0", "Illustrator 2020 (24.0)", ai, 24, 0);
    // A major alone still gives major.minor in the parentheses: 12 shows "(12.0)".
    row("AI (R) major only", "Adobe Illustrator(R) 12", "Illustrator CS2 (12.0)", ai, 12, 0);
    row("AI (TM) 5.5", "Adobe Illustrator(TM) 5.5", "Illustrator 5.5", ai, 5, 5);
    // The oldest releases show no parentheses, and the text can keep fewer parts than the release:
    // 1.1 shows "Illustrator 1" while the minor stays 1.
    row("AI (TM) 1.1", "Adobe Illustrator(TM) 1.1", "Illustrator 1", ai, 1, 1);
    row("AI ®", "Adobe Illustrator® 8.0", "Illustrator 8 (8.0)", ai, 8, 0);
    row("AI ™ with a space", "Adobe Illustrator ™ 10", "Illustrator 10 (10.0)", ai, 10, 0);
    row("AI CC number", "Adobe Illustrator CC 22.1 (Windows)", "Illustrator CC 2018 (22.1)", ai, 22, 1);
    row("AI CS", "Adobe Illustrator CS", "Illustrator CS (11.0)", ai, 11, 0);
    row("AI CS4", "Adobe Illustrator CS4", "Illustrator CS4 (14.0)", ai, 14, 0);
    row("AI CS5", "Adobe Illustrator CS5", "Illustrator CS5 (15.0)", ai, 15, 0);
    row("AI CS5.1", "Adobe Illustrator CS5.1", "Illustrator CS5.1 (15.1)", ai, 15, 1);
    row("AI CS6 name", "Adobe Illustrator CS6 (Macintosh)", "Illustrator CS6 (16.0)", ai, 16, 0);
    row("AI CC 2014", "Adobe Illustrator CC 2014 (Windows)", "Illustrator CC 2014 (18.0)", ai, 18, 0);
    // A marketing name with a point release, 2015.3, still maps to one release, 20.0, with minor
    // 0.
    row("AI CC 2015.3", "Adobe Illustrator CC 2015.3 (Macintosh)", "Illustrator CC 2015.3 (20.0)", ai, 20, 0);
    row("AI CC 2017", "Adobe Illustrator CC 2017 (Macintosh)", "Illustrator CC 2017 (21.0)", ai, 21, 0);
    row("AI CC 2019", "Adobe Illustrator CC 2019 (Windows)", "Illustrator CC 2019 (23.0)", ai, 23, 0);
    row("AI 27.0", "Adobe Illustrator 27.0 (Windows)", "Illustrator 2023 (27.0)", ai, 27, 0);
    // A third part is dropped: 26.3.1 gives release 26.3.
    row("AI three parts", "Adobe Illustrator 26.3.1", "Illustrator 2022 (26.3)", ai, 26, 3);
    row("AI year", "Adobe Illustrator 2024", "Illustrator 2024 (28.0)", ai, 28, 0);

    // Photoshop: the product table of its releases, then "(major.minor)".
    row("PS 7", "Adobe Photoshop 7.0", "Photoshop 7.0", ps, 7, 0);
    row("PS 8", "Adobe Photoshop 8.0", "Photoshop CS (8.0)", ps, 8, 0);
    row("PS 13", "Adobe Photoshop 13.0 (Windows)", "Photoshop CS6 (13.0)", ps, 13, 0);
    row("PS 14", "Adobe Photoshop 14.2", "Photoshop CC (14.2)", ps, 14, 2);
    row("PS 17", "Adobe Photoshop 17.0", "Photoshop CC 2015.5 (17.0)", ps, 17, 0);
    row("PS 20", "Adobe Photoshop 20.0 (Windows)", "Photoshop CC 2019 (20.0)", ps, 20, 0);
    row("PS 21", "Adobe Photoshop 21.0 (Windows)", "Photoshop 2020 (21.0)", ps, 21, 0);
    row("PS 25", "Adobe Photoshop 25.0 (Macintosh)", "Photoshop 2024 (25.0)", ps, 25, 0);
    row("PS three parts", "Adobe Photoshop 22.4.1 (Windows)", "Photoshop 2021 (22.4)", ps, 22, 4);
    // A platform word after the name counts with or without parentheses around it.
    row("PS CS", "Adobe Photoshop CS Macintosh", "Photoshop CS (8.0)", ps, 8, 0);
    row("PS CS2 Windows", "Adobe Photoshop CS2 Windows", "Photoshop CS2 (9.0)", ps, 9, 0);
    row("PS CS3 Macintosh", "Adobe Photoshop CS3 Macintosh", "Photoshop CS3 (10.0)", ps, 10, 0);
    row("PS CS4 Windows", "Adobe Photoshop CS4 Windows", "Photoshop CS4 (11.0)", ps, 11, 0);
    row("PS CS5 Macintosh", "Adobe Photoshop CS5 Macintosh", "Photoshop CS5 (12.0)", ps, 12, 0);
    row("PS CS5.1 Macintosh", "Adobe Photoshop CS5.1 Macintosh", "Photoshop CS5.1 (12.1)", ps, 12, 1);
    row("PS CS6 name", "Adobe Photoshop CS6 (Windows)", "Photoshop CS6 (13.0)", ps, 13, 0);
    row("PS CC", "Adobe Photoshop CC (Windows)", "Photoshop CC (14.0)", ps, 14, 0);
    row("PS CC 2014", "Adobe Photoshop CC 2014 (Macintosh)", "Photoshop CC 2014 (15.0)", ps, 15, 0);
    row("PS CC 2015", "Adobe Photoshop CC 2015 (Windows)", "Photoshop CC 2015 (16.0)", ps, 16, 0);
    row("PS CC 2015.5 name", "Adobe Photoshop CC 2015.5 (Macintosh)", "Photoshop CC 2015.5 (17.0)", ps, 17, 0);
    row("PS CC 2017", "Adobe Photoshop CC 2017 (Windows)", "Photoshop CC 2017 (18.0)", ps, 18, 0);
    row("PS CC 2018", "Adobe Photoshop CC 2018 (Macintosh)", "Photoshop CC 2018 (19.0)", ps, 19, 0);
    row("PS CC 2019 name", "Adobe Photoshop CC 2019 (Windows)", "Photoshop CC 2019 (20.0)", ps, 20, 0);
    row("PS CC 2019 number", "Adobe Photoshop CC 2019 (20.0)", "Photoshop CC 2019 (20.0)", ps, 20, 0);
    row("PS year Macintosh", "Adobe Photoshop 2022 Macintosh", "Photoshop 2022 (23.0)", ps, 23, 0);
    row("PS year Windows", "Adobe Photoshop 2020 Windows", "Photoshop 2020 (21.0)", ps, 21, 0);
    // A "Version" word, a build tag glued to the number and a bracketed build block are all
    // skipped; only 12.0 is kept.
    row("PS Version build", "Adobe Photoshop Version 12.0.2x20101122 [20101122.r.1101 2010/11/22:02:00:00 cutoff; "
                            "r branch] (Macintosh)", "Photoshop CS5 (12.0)", ps, 12, 0);
    // A build in parentheses after the number is skipped in the same way as the platform.
    row("PS build in parentheses", "Adobe Photoshop 25.0 (20230907.m.2338 b3ba1ef) (Macintosh)",
        "Photoshop 2024 (25.0)", ps, 25, 0);
    row("PS trademarks", "Adobe® Photoshop® CS5", "Photoshop CS5 (12.0)", ps, 12, 0);
    row("PS (R) after Adobe", "Adobe(R) Photoshop(R) 7.0", "Photoshop 7.0", ps, 7, 0);
    // The maker's name is not needed for the product to be found.
    row("PS without Adobe", "Photoshop 7.0", "Photoshop 7.0", ps, 7, 0);
    // Every spelling of a platform in this group gives the same label as CS2 alone.
    row("PS Mac OS", "Adobe Photoshop CS2 (Mac OS)", "Photoshop CS2 (9.0)", ps, 9, 0);
    row("PS Mac", "Adobe Photoshop CS2 Mac", "Photoshop CS2 (9.0)", ps, 9, 0);
    row("PS Win", "Adobe Photoshop CS2 (Win)", "Photoshop CS2 (9.0)", ps, 9, 0);
    row("PS Win32", "Adobe Photoshop CS2 Win32", "Photoshop CS2 (9.0)", ps, 9, 0);
    row("PS Win64", "Adobe Photoshop CS2 (Win64)", "Photoshop CS2 (9.0)", ps, 9, 0);
    row("PS Windows x64", "Adobe Photoshop CS2 (Windows x64)", "Photoshop CS2 (9.0)", ps, 9, 0);
    row("PS Mac OS X", "Adobe Photoshop CS2 (Mac OS X)", "Photoshop CS2 (9.0)", ps, 9, 0);
    // The number an application writes wins over the name beside it.
    row("PS number beside another name", "Adobe Photoshop CS2 15.0", "Photoshop CC 2014 (15.0)", ps, 15, 0);
    row("PS number in parentheses beside another name", "Adobe Photoshop CS2 (15.0)", "Photoshop CC 2014 (15.0)",
        ps, 15, 0);
    // With a bare number and one in parentheses, the bare number is taken: 14.0, not 15.0.
    row("PS number before one in parentheses", "Adobe Photoshop 14.0 (15.0)", "Photoshop CC (14.0)", ps, 14, 0);
    // Two numbers in parentheses name no single release, so the text is shown as written.
    other("PS two numbers in parentheses", "Adobe Photoshop (14.0) (15.0)", "Adobe Photoshop (14.0) (15.0)");
    other("PS unclosed", "Adobe Photoshop 14.0)", "Adobe Photoshop 14.0)");
    other("PS no release", "Adobe Photoshop", "Adobe Photoshop");
    other("PS platform only", "Adobe Photoshop (Windows)", "Adobe Photoshop (Windows)");
    // Products whose names start with Photoshop are not Photoshop and keep their whole text.
    other("PS Elements", "Adobe Photoshop Elements 2.0", "Adobe Photoshop Elements 2.0");
    other("PS Lightroom", "Adobe Photoshop Lightroom 6.0 (Macintosh)", "Adobe Photoshop Lightroom 6.0 (Macintosh)");
    other("PS Lightroom Classic", "Adobe Photoshop Lightroom Classic 12.0 (Windows)",
          "Adobe Photoshop Lightroom Classic 12.0 (Windows)");
    other("PS Camera Raw", "Adobe Photoshop Camera Raw 15.0", "Adobe Photoshop Camera Raw 15.0");
    other("PS Express", "Adobe Photoshop Express", "Adobe Photoshop Express");
    // Without a space after the product name the text is not taken for it.
    other("PS glued", "Adobe PhotoshopCS2", "Adobe PhotoshopCS2");
    // Major 0 is no release of the product.
    other("PS major 0", "Adobe Photoshop 0.9", "Adobe Photoshop 0.9");

    other("another Adobe product", "Adobe Acrobat Pro DC 20.13.20064", "Adobe Acrobat Pro DC 20.13.20064");
    other("other", "QuarkXPress(R) 18.0", "QuarkXPress(R) 18.0");
    // Worked example: the tab becomes a space, the \x01 is dropped, the two spaces after
    // "Publisher" collapse into one, and the ends are trimmed, giving "Affinity Publisher 2".
    other("controls and spaces", "  Affinity\tPublisher\x01  2 \n", "Affinity Publisher 2");
    other("spaces only", " \t ", "");
    other("empty", "", "");
    // A number with no name before it is no product and is shown unchanged.
    other("a number only", "10.0.2", "10.0.2");
}

void TestCreators::naming()
{
    QFETCH(QString, creator);
    QFETCH(QString, shown);
    QFETCH(QString, product);
    QFETCH(int, major);
    QFETCH(int, minor);
    // Both the label and shown() are checked, so the two entry points must give the same text.
    const CreatorName::Label label = CreatorName::label(creator);
    QCOMPARE(label.text, shown);
    QCOMPARE(label.product, product);
    // QCOMPARE needs both sides of one type, hence the qint64 on the expected values.
    QCOMPARE(label.release.major, qint64(major));
    QCOMPARE(label.release.minor, qint64(minor));
    QCOMPARE(CreatorName::shown(creator), shown);
}

// A release gets one label whichever source names it: the header of its
// own documents, a creator field's number or its marketing name, an IDML
// DOMVersion.
void TestCreators::oneLabelPerRelease_data()
{
    // `header` is the label that the product's own naming code gives its documents; every creator
    // text beside it must give the same label.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("creators");
    QTest::newRow("InDesign CS6") << InDesign::GetNameAndVersion({8, 0})
                                  << QStringList{"Adobe InDesign CS6 (Macintosh)", "Adobe InDesign 8.0",
                                                 "Adobe InDesign CS6 (8.0.2)"};
    // 13.1 shows "(13)" like 13.0, since up to CC 2018 only the major is shown.
    QTest::newRow("InDesign CC 2018") << InDesign::GetNameAndVersion({13, 0})
                                      << QStringList{"Adobe InDesign CC 2018 (Windows)", "Adobe InDesign CC 13.0 (Windows)",
                                                     "Adobe InDesign 13.1"};
    QTest::newRow("InDesign 2024") << InDesign::GetNameAndVersion({19, 0})
                                   << QStringList{"Adobe InDesign 19.0 (Macintosh)", "Adobe InDesign 2024"};
    // GetAppName's text gets the product word put in front of it here, so it can be compared with
    // a full label.
    QTest::newRow("Illustrator CS4") << "Illustrator " + Illustrator::GetAppName("14.0.0")
                                     << QStringList{"Adobe Illustrator CS4", "Adobe Illustrator(R) 14.0",
                                                    "Adobe Illustrator 14"};
    QTest::newRow("Illustrator 2024") << "Illustrator " + Illustrator::GetAppName("28.0.1")
                                      << QStringList{"Adobe Illustrator 28.0 (Macintosh)", "Adobe Illustrator(R) 28.0",
                                                     "Adobe Illustrator 2024"};
    // Photoshop's row gives the expected label as written text.
    QTest::newRow("Photoshop CC 2019") << QStringLiteral("Photoshop CC 2019 (20.0)")
                                       << QStringList{"Adobe Photoshop CC 2019 (Windows)", "Adobe Photoshop CC 2019 (20.0)",
                                                      "Adobe Photoshop 20.0 (Macintosh)"};
}

void TestCreators::oneLabelPerRelease()
{
    QFETCH(QString, header);
    QFETCH(QStringList, creators);
    // Every source of one release must give exactly the same text.
    for (const QString &creator : creators)
        QCOMPARE(CreatorName::shown(creator), header);
}

// Each rule of the cleaning at the character on its edge and the one past it.
void TestCreators::cleaning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("C0 control") << QStringLiteral("a\x1F" "b") << "ab";
    // 0x20 is the first character kept: the control range ends just before it.
    QTest::newRow("first printable") << QStringLiteral("a\x20" "b") << "a b";
    QTest::newRow("DEL") << QStringLiteral("a\x7F" "b") << "ab";
    // U+009F, the last C1 control, is dropped like the C0 ones.
    QTest::newRow("C1 control") << QStringLiteral("a\u009Fb") << "ab";
    // A non-breaking space counts as a space, and a run of them collapses into one.
    QTest::newRow("NBSP is a space") << QStringLiteral("a\u00A0\u00A0b") << "a b";
    QTest::newRow("zero-width space") << QStringLiteral("a\u200Bb") << "ab";
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFFab") << "ab";
    // CR and LF in a row become a single space, not two.
    QTest::newRow("line break inside") << QStringLiteral("a\r\nb") << "a b";
    QTest::newRow("spaces around") << QStringLiteral("  a  ") << "a";
    QTest::newRow("one space kept") << QStringLiteral("a b") << "a b";
    // A text of line breaks only cleans to empty.
    QTest::newRow("empty lines only") << QStringLiteral("\n\n\r\n") << "";
    // Once the control is dropped the two spaces left beside each other collapse into one, so
    // removal comes before collapsing.
    QTest::newRow("control between spaces") << QStringLiteral("a \x01 b") << "a b";
}

void TestCreators::cleaning()
{
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QCOMPARE(CreatorName::cleaned(text), cleaned);
}

void TestCreators::longCreatorIsCut_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("shown");
    // 48 characters ending in "b", so any cut in the wrong place shows up.
    const QString fortyEight = QString(47, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("47") << fortyEight.left(47) << fortyEight.left(47);
    QTest::newRow("48") << fortyEight << fortyEight;
    // At 49 characters the text keeps its first 48 and gets U+2026: 47 letters "a", the "b", then
    // the ellipsis.
    QTest::newRow("49") << fortyEight + QLatin1Char('c') << fortyEight + QChar(0x2026);
    // A character outside the BMP counts once and is never split.
    const QString wide = QString(47, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("48 with a pair") << wide << wide;
    // 49 characters: the pair is kept whole before the ellipsis and the "z" is dropped.
    QTest::newRow("49 with a pair") << wide + QLatin1Char('z') << wide + QChar(0x2026);
}

void TestCreators::longCreatorIsCut()
{
    QFETCH(QString, creator);
    QFETCH(QString, shown);
    QCOMPARE(CreatorName::shown(creator), shown);
}

void TestCreators::documents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");

    // Each PDF row below changes `spec` in place, so each one holds whatever the rows above it
    // left there.
    const QByteArray inDesign = "Adobe InDesign 19.0 (Macintosh)";
    const QString fromInDesign = QStringLiteral(" from InDesign 2024 (19.0)");
    Pdf spec;
    spec.xmpCreator = inDesign;
    spec.infoProducer = "Adobe PDF Library 17.0";
    // With an XMP creator set, the Info producer beside it is not shown.
    QTest::newRow("PDF XMP") << "a.pdf" << pdf(spec) << "PDF" + fromInDesign;
    spec.infoCreator = "Adobe Illustrator 28.0 (Macintosh)";
    // The XMP creator wins over a different Info creator.
    QTest::newRow("PDF XMP beside another Info creator") << "a.pdf" << pdf(spec) << "PDF" + fromInDesign;
    spec.xmpCreator.clear();
    // Without XMP the Info creator is taken.
    QTest::newRow("PDF Info creator") << "a.pdf" << pdf(spec) << "PDF from Illustrator 2024 (28.0)";
    spec.infoCreator.clear();
    // With neither creator, the producer is shown as written; Distiller is no product in the label
    // tables.
    spec.infoProducer = "Acrobat Distiller 23.0 (Windows)";
    QTest::newRow("PDF producer") << "a.pdf" << pdf(spec) << "PDF from Acrobat Distiller 23.0 (Windows)";
    Pdf packed;
    packed.infoCreator = "Adobe InDesign CS6 (Macintosh)";
    // An empty XMP creator does not hide the Info creator.
    packed.xmpCreator = "";
    packed.objectStreams = true;
    // The same fields written with object streams must still be found.
    QTest::newRow("PDF object streams") << "a.pdf" << pdf(packed) << "PDF from InDesign CS6 (8)";
    packed.xmpCreator = inDesign;
    QTest::newRow("PDF object streams XMP") << "a.pdf" << pdf(packed) << "PDF" + fromInDesign;
    Pdf locked;
    locked.xmpCreator = inDesign;
    locked.infoCreator = "Adobe InDesign 19.0 (Macintosh)";
    locked.encrypted = true;
    // Encryption hides neither the XMP nor the Info creator in these rows.
    QTest::newRow("PDF encrypted") << "a.pdf" << pdf(locked) << "PDF" + fromInDesign;
    locked.xmpCreator.clear();
    QTest::newRow("PDF encrypted Info") << "a.pdf" << pdf(locked) << "PDF" + fromInDesign;
    // `spec` now holds only the Distiller producer; the extension is matched without regard to
    // case.
    QTest::newRow("PDF upper case") << "A.PDF" << pdf(spec) << "PDF from Acrobat Distiller 23.0 (Windows)";

    // A DSC value in parentheses is a PostScript string, and the parentheses are not part of the
    // creator.
    QTest::newRow("EPS DSC") << "a.eps" << eps("%%Creator: (QuarkXPress 2024)") << "EPS from QuarkXPress 2024";
    // The second argument wraps the PostScript in the DOS binary header, which the reader must
    // look past.
    QTest::newRow("EPS DOS binary") << "a.eps" << eps("%%Creator: Adobe Photoshop 25.0 (Windows)", true)
                                    << "EPS from Photoshop 2024 (25.0)";

    // DSC values as PostScript strings, and the Mac Roman of old Macs.
    QTest::newRow("EPS PostScript string") << "a.eps" << eps("%%Creator: (Adobe Photoshop 25.0 \\(Macintosh\\))")
                                           << "EPS from Photoshop 2024 (25.0)";
    // Octal 250 is byte 0xA8, the ® of Mac Roman, so "Illustrator®" is recognized and the product
    // label follows.
    QTest::newRow("EPS octal Mac Roman") << "a.eps" << eps("%%Creator: (Adobe Illustrator\\250 8.0)")
                                         << "EPS from Illustrator 8 (8.0)";
    QTest::newRow("EPS Mac Roman") << "a.eps" << eps("%%Creator: QuarkXPress\xA8 4.1")
                                   << QString::fromUtf8("EPS from QuarkXPress® 4.1");
    // Blank lines, CR LF among them, do not end the header before %%Creator.
    QTest::newRow("EPS empty lines in the header")
        << "a.eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n\n\r\n%%Creator: Tool 1\n%%EndComments\n")
        << "EPS from Tool 1";
    // A creator of spaces only cleans to empty, so documents() expects the system kind.
    QTest::newRow("EPS creator of spaces only") << "a.eps" << eps("%%Creator:    ") << "";
    // Only the last full stop starts the extension.
    QTest::newRow("several full stops") << "my.art.v2.pdf" << pdf(spec) << "PDF from Acrobat Distiller 23.0 (Windows)";
    // Byte 0xAE, ® in Latin-1, gives the same label as the Mac Roman byte above.
    QTest::newRow("EPS Latin-1") << "a.eps" << eps("%%Creator: Adobe Illustrator\xAE 8.0")
                                 << "EPS from Illustrator 8 (8.0)";

    const QByteArray photoshop25 = "Adobe Photoshop 25.0 (Macintosh)";
    QTest::newRow("PSD") << "a.psd" << photoshop(xmp(photoshop25)) << "PSD from Photoshop 2024 (25.0)";
    QTest::newRow("PSB") << "a.psb" << photoshop(xmp(photoshop25, true), true) << "PSB from Photoshop 2024 (25.0)";

    // In TIFF the XMP creator wins over the Software tag beside it.
    QTest::newRow("TIFF XMP") << "a.tif" << tiff(xmp(photoshop25), "Other 1.0") << "TIFF from Photoshop 2024 (25.0)";
    QTest::newRow("TIFF Software") << "a.tiff" << tiff({}, "Adobe Photoshop CS6 (Windows)")
                                   << "TIFF from Photoshop CS6 (13.0)";
    // A Mac Roman ® in the Software tag is read as in EPS.
    QTest::newRow("TIFF Software Mac Roman") << "a.tif" << tiff({}, "Adobe Illustrator\xA8 8.0")
                                             << "TIFF from Illustrator 8 (8.0)";
    QTest::newRow("JPEG XMP") << "a.jpg" << jpegWithXmp(xmp(photoshop25)) << "JPEG from Photoshop 2024 (25.0)";
    QTest::newRow("JPEG EXIF Software") << "a.jpeg" << jpegWithSoftware("GIMP 2.10.34")
                                        << "JPEG from GIMP 2.10.34";
    QTest::newRow("JPEG EXIF Photoshop") << "a.jpeg" << jpegWithSoftware("Adobe Photoshop CS2 Windows")
                                         << "JPEG from Photoshop CS2 (9.0)";
    // In PNG the XMP packet wins over the Software text beside it.
    QTest::newRow("PNG XMP") << "a.png" << png(xmp(photoshop25), "Other") << "PNG from Photoshop 2024 (25.0)";
    QTest::newRow("PNG tEXt Software") << "a.png" << png({}, "Inkscape 1.2") << "PNG from Inkscape 1.2";
    QTest::newRow("PNG iTXt Software") << "a.png" << png({}, "Krita 5.1", true) << "PNG from Krita 5.1";
    // A zTXt chunk is the keyword, a NUL and the compression method 0, then the zlib stream: 10
    // bytes before the data.
    QTest::newRow("PNG zTXt Software") << "a.png"
                                       << png({pngChunk("zTXt", QByteArray("Software\0\0", 10) + zlib("ImageMagick 6.9.11"))})
                                       << "PNG from ImageMagick 6.9.11";
    // iTXt: keyword, NUL, compression flag 1, method 0, then an empty language tag and an empty
    // translated keyword, each ending in NUL, making 13 bytes before the compressed text.
    QTest::newRow("PNG compressed iTXt Software")
        << "a.png" << png({pngChunk("iTXt", QByteArray("Software\0\x01\0\0\0", 13) + zlib("digiKam-8.0"))})
        << "PNG from digiKam-8.0";
    // The XMP keyword is 17 characters, so the same five bytes after it make 22; the compressed
    // packet still wins over the tEXt Software that follows.
    QTest::newRow("PNG compressed XMP")
        << "a.png"
        << png({pngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\x01\0\0\0", 22) + zlib(xmp(photoshop25))),
                pngChunk("tEXt", QByteArray("Software\0Other", 14))})
        << "PNG from Photoshop 2024 (25.0)";
    // Text chunks that are no text: no keyword's end, an unknown compression
    // flag or method, damaged zlib data. The Software after them counts.
    QTest::newRow("PNG Software after malformed texts")
        << "a.png"
        << png({pngChunk("tEXt", "Broken"), pngChunk("iTXt", QByteArray("Software\0\x05\0\0\0x", 14)),
                pngChunk("zTXt", QByteArray("Software\0\x07x", 11)),
                pngChunk("zTXt", QByteArray("Software\0\0", 10) + "not zlib"),
                pngChunk("tEXt", QByteArray("Software\0GIMP 2.10", 18))})
        << "PNG from GIMP 2.10";
    // An eXIf chunk holds a TIFF stream, so the TIFF fixture builds its content.
    QTest::newRow("PNG eXIf Software") << "a.png" << png({pngChunk("eXIf", tiff({}, "Pixelmator Pro 3.5"))})
                                       << "PNG from Pixelmator Pro 3.5";
    // The TIFF fixture's third and fourth arguments pick BigTIFF and big-endian, as the row names
    // say.
    QTest::newRow("TIFF big-endian") << "a.tif" << tiff(xmp(photoshop25), "Other", false, true)
                                     << "TIFF from Photoshop 2024 (25.0)";
    QTest::newRow("BigTIFF XMP") << "a.tif" << tiff(xmp(photoshop25), "Other", true)
                                 << "TIFF from Photoshop 2024 (25.0)";
    QTest::newRow("BigTIFF Software") << "a.tif" << tiff({}, "GIMP 2.10.34", true) << "TIFF from GIMP 2.10.34";
    QTest::newRow("BigTIFF big-endian") << "a.tif" << tiff({}, "GIMP 2.10.34", true, true)
                                        << "TIFF from GIMP 2.10.34";
    // Three letters fit inside a BigTIFF entry's eight-byte value field, so they are read from the
    // entry itself rather than from an offset.
    QTest::newRow("BigTIFF short Software in its entry") << "a.tif" << tiff({}, "Abc", true) << "TIFF from Abc";
    // The content decides how a document is read, its name what it is called.
    QTest::newRow("TIFF named JPEG") << "a.jpg" << tiff({}, "GIMP 2.10.34") << "JPEG from GIMP 2.10.34";
    QTest::newRow("EPS named TIFF") << "a.tif" << eps("%%Creator: (QuarkXPress 2024)") << "TIFF from QuarkXPress 2024";
}

void TestCreators::documents()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    // Each row gets its own directory, so the fixed names never meet.
    TestDir dir;
    dir.makeFile(name, content);
    // An empty kind: no creator, the system's kind.
    QCOMPARE(kindOf(dir, name), kind.isEmpty() ? dir.item(name).systemKind() : kind);
}

void TestCreators::incrementalUpdateWins()
{
    Pdf spec;
    spec.infoCreator = "Old Tool 1.0";
    // The second file carries a later Info creator on top of the first's bytes; the later one must
    // be the one read.
    const QByteArray original = pdf(spec);
    TestDir dir;
    dir.makeFile(QStringLiteral("old.pdf"), original);
    dir.makeFile(QStringLiteral("new.pdf"), withNewInfoCreator(original, "Adobe InDesign 19.0 (Windows)"));
    QCOMPARE(kindOf(dir, QStringLiteral("old.pdf")), QStringLiteral("PDF from Old Tool 1.0"));
    QCOMPARE(kindOf(dir, QStringLiteral("new.pdf")), QStringLiteral("PDF from InDesign 2024 (19.0)"));

    // IDML too: its designmap names the version.
    QVERIFY(writeIdml(dir.filePath(QStringLiteral("a.idml")), designmap("19.0")));
    QCOMPARE(kindOf(dir, QStringLiteral("a.idml")), QStringLiteral("IDML from InDesign 2024 (19.0)"));
    QVERIFY(writeIdml(dir.filePath(QStringLiteral("b.idml")), designmap("8.0")));
    QCOMPARE(kindOf(dir, QStringLiteral("b.idml")), QStringLiteral("IDML from InDesign CS6 (8)"));
}

void TestCreators::damagedFilesShowSystemKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    Pdf spec;
    spec.infoCreator = "Adobe InDesign 19.0 (Windows)";
    const QByteArray whole = pdf(spec);
    // Only the first 20 bytes of a whole PDF: its header and nothing to read a creator from.
    QTest::newRow("PDF header only") << "a.pdf" << whole.left(20);
    QTest::newRow("PDF garbage") << "a.pdf" << QByteArray("%PDF-1.7\n1 0 obj << /Creator (x) ");
    QTest::newRow("PDF empty") << "a.pdf" << QByteArray();
    // qpdf writes a PDF whose Info holds a creator, encrypted with the non-empty user password
    // "user"; without that password the creator cannot be read, so the system kind must show.
    QTest::newRow("PDF wrong password") << "a.pdf" << [] {
        QPDF doc;
        doc.emptyPDF();
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        info.replaceKey("/Creator", QPDFObjectHandle::newString("Secret Tool"));
        doc.getTrailer().replaceKey("/Info", doc.makeIndirectObject(info));
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.setR6EncryptionParameters("user", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
        writer.write();
        // The writer's memory buffer is copied into the row's QByteArray before the buffer goes
        // out of scope.
        auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    }();
    const QByteArray packet = xmp("Adobe Photoshop 25.0 (Macintosh)");
    // Each file below is cut short at a fixed length, so its reader has to give up.
    QTest::newRow("JPEG cut") << "a.jpg" << jpegWithXmp(packet).left(30);
    QTest::newRow("TIFF cut") << "a.tif" << tiff(packet, "x").left(20);
    QTest::newRow("PNG cut") << "a.png" << png(packet, {}).left(40);
    QTest::newRow("PSD cut") << "a.psd" << photoshop(packet).left(40);
    QTest::newRow("PSB cut") << "a.psb" << photoshop(packet, true).left(30);
    // A %%Creator after %%EndComments lies outside the header and is not read.
    QTest::newRow("EPS no creator") << "a.eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n%%Creator: late\n");
    // The DOS EPS signature followed by offset and length fields that both point far past the
    // twelve bytes written.
    QTest::newRow("EPS DOS header pointing past the end")
        << "a.eps" << QByteArray("\xC5\xD0\xD3\xC6\xff\xff\xff\x7f\xff\xff\xff\x7f", 12);
    // Only the zip signature and no archive behind it.
    QTest::newRow("IDML not a zip") << "a.idml" << QByteArray("PK\x03\x04 not really");
}

void TestCreators::damagedFilesShowSystemKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    TestDir dir;
    dir.makeFile(name, content);
    // Both the Kind and the reader itself must show that nothing was found: read() gives an empty
    // optional.
    QCOMPARE(kindOf(dir, name), dir.item(name).systemKind());
    QVERIFY(!Creators::read(dir.item(name), creatorsOn()));
}

void TestCreators::fifoIsNeverOpened()
{
    TestDir dir;
    // A FIFO with a document's extension, so only its file type keeps it from being read.
    QVERIFY(dir.makeNotAFile(QStringLiteral("x.pdf"), TestDir::NotAFile::Fifo));
    // Opening a FIFO for reading would block here until a writer came.
    QVERIFY(!Creators::read(dir.item(QStringLiteral("x.pdf")), creatorsOn()));
    QCOMPARE(kindOf(dir, QStringLiteral("x.pdf")), dir.item(QStringLiteral("x.pdf")).systemKind());
}

void TestCreators::switchOffReadsNothing()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("a.png"), png({}, "Inkscape 1.2"));
    QCOMPARE(kindOf(dir, QStringLiteral("a.png")), QStringLiteral("PNG from Inkscape 1.2"));
    // Every other switch is on; only otherCreators decides whether a PNG's creator is read.
    ListingOptions off = creatorsOn(true);
    off.inDesignVersions = true;
    off.otherCreators = false;
    QCOMPARE(kindOf(dir, QStringLiteral("a.png"), off), dir.item(QStringLiteral("a.png")).systemKind());
}

void TestCreators::epsOfIllustratorKeepsItsVersion()
{
    TestDir dir;
    // This EPS names 24.0 in %%Creator and 28.0.1 in its AI8_CreatorVersion comment.
    dir.makeFile(QStringLiteral("ai.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Adobe Illustrator(R) 24.0\n"
                                           "%%AI8_CreatorVersion: 28.0.1\n%%EndComments\n");
    dir.makeFile(QStringLiteral("other.eps"), eps("%%Creator: Adobe Illustrator(R) 24.0"));
    // With the Illustrator switch on, the AI8 version wins over %%Creator.
    QCOMPARE(kindOf(dir, QStringLiteral("ai.eps"), creatorsOn(true)), QStringLiteral("EPS from Illustrator 2024 (28.0)"));
    // Without the AI8 comment the %%Creator release is shown, with the Illustrator switch on or
    // off.
    QCOMPARE(kindOf(dir, QStringLiteral("other.eps"), creatorsOn(true)),
             QStringLiteral("EPS from Illustrator 2020 (24.0)"));
    QCOMPARE(kindOf(dir, QStringLiteral("other.eps"), creatorsOn(false)),
             QStringLiteral("EPS from Illustrator 2020 (24.0)"));
}

void TestCreators::japaneseWordOrder()
{
    TestDir dir;
    Pdf spec;
    spec.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    dir.makeFile(QStringLiteral("a.pdf"), pdf(spec));
    // The Japanese text puts the creator before the type; cleanup sets the language back
    // afterwards.
    Texts::setInterfaceLanguage(QStringLiteral("ja"));
    QCOMPARE(kindOf(dir, QStringLiteral("a.pdf")), QString::fromUtf8("InDesign 2024 (19.0) で作成された PDF"));
}

void TestCreators::exportCarriesCreatorAndProducer()
{
    TestDir dir;
    Pdf special;
    // A creator holding a comma, quotes and a line break, and a producer that starts with "=".
    special.infoCreator = "Tool, \"Pro\"\nEdition";
    special.infoProducer = "=Lib, 1";
    dir.makeFile(QStringLiteral("top/a.pdf"), pdf(special));
    dir.makeFile(QStringLiteral("top/b.txt"), "plain");

    ListingTree tree;
    tree.setOptions(creatorsOn());
    tree.reset(dir.item(QStringLiteral("top")));
    tree.fill(tree.root());
    // Sorting puts a.pdf before b.txt, so the rows below have fixed places.
    tree.sortChildren(tree.root());
    QByteArray csv;
    QByteArray json;
    ListingExport::CsvWriter csvWriter(csv);
    ListingExport::JsonWriter jsonWriter(json);
    // One walk feeds both writers, so the CSV and JSON describe the same nodes.
    tree.walk([&](const ListingNode &node, ListingTree::Step step) {
        csvWriter.write(node, step);
        jsonWriter.write(node, step);
        return true;
    });
    // finish() closes the JSON text around the root's children.
    jsonWriter.finish(*tree.root());

    // Records end in CR LF, so each line split at LF still ends in "\r".
    const QList<QByteArray> lines = csv.split('\n');
    // The creator and producer are the last two columns, right after path_base64.
    QVERIFY(lines[0].endsWith(",path_base64,creator,producer\r"));
    // The line break became a space; the comma and quotes are quoted, and the
    // producer that would start a formula gets its apostrophe.
    QVERIFY2(lines[1].endsWith(",false,,\"Tool, \"\"Pro\"\" Edition\",\"'=Lib, 1\"\r"), lines[1]);
    // A file with no creator leaves both fields empty.
    QVERIFY2(lines[2].endsWith(",false,,,\r"), lines[2]);

    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray rows = root.value(QLatin1String("children")).toArray();
    // Two children: a.pdf, then b.txt.
    QCOMPARE(rows.size(), 2);
    const QJsonObject a = rows[0].toObject();
    QCOMPARE(a.value(QLatin1String("creator")).toString(), QStringLiteral("Tool, \"Pro\" Edition"));
    // The JSON keeps the "=" as written; the apostrophe guard is for CSV alone.
    QCOMPARE(a.value(QLatin1String("producer")).toString(), QStringLiteral("=Lib, 1"));
    QCOMPARE(a.value(QLatin1String("kind")).toString(), QStringLiteral("PDF from Tool, \"Pro\" Edition"));
    // A file without a creator has no creator key at all, rather than an empty one.
    QVERIFY(!rows[1].toObject().contains(QLatin1String("creator")));
    // The writer's text is the object's own, keys in order.
    QCOMPARE(json, ListingExport::jsonText(root));
}

void TestCreators::exportCutsLongFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("exported");
    // 1,000 characters ending in "b", the longest text export keeps whole.
    const QString thousand = QString(999, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("1000") << thousand << thousand;
    // At 1,001 characters the first 1,000 are kept and U+2026 is added.
    QTest::newRow("1001") << thousand + QLatin1Char('c') << thousand + QChar(0x2026);
    // A character outside the BMP counts once and is never split.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 999 letters and a pair: 1,000 characters in 1,001 UTF-16 units, kept whole.
    QTest::newRow("1000 ending in a pair") << thousand.left(999) + pair << thousand.left(999) + pair;
    // 1,001 characters: the pair is kept before the ellipsis and the "z" is dropped.
    QTest::newRow("1001 with a pair at the cut") << thousand.left(999) + pair + QLatin1Char('z')
                                                 << thousand.left(999) + pair + QChar(0x2026);
}

// A creator or producer of megabytes would make a record that spreadsheets
// and scripts refuse; export cuts both at 1,000 characters.
void TestCreators::exportCutsLongFields()
{
    QFETCH(QString, field);
    QFETCH(QString, exported);
    TestDir dir;
    Pdf spec;
    // The same text goes into the creator and the producer, so both fields are cut by one rule.
    spec.infoCreator = field.toUtf8();
    spec.infoProducer = field.toUtf8();
    dir.makeFile(QStringLiteral("top/a.pdf"), pdf(spec));
    ListingTree tree;
    tree.setOptions(creatorsOn());
    tree.reset(dir.item(QStringLiteral("top")));
    tree.fill(tree.root());
    QByteArray csv;
    QByteArray json;
    ListingExport::CsvWriter csvWriter(csv);
    ListingExport::JsonWriter jsonWriter(json);
    // The tally reads the tree's own options, which have other creators on.
    ListingExport::VersionTally tally(tree.options());
    tree.walk([&](const ListingNode &node, ListingTree::Step step) {
        csvWriter.write(node, step);
        jsonWriter.write(node, step);
        if (step != ListingTree::Step::Close)
            tally.add(node);
        return true;
    });
    jsonWriter.finish(*tree.root());
    // The second line is a.pdf's record; trimmed() drops the CR left by the split.
    const QString row = QString::fromUtf8(csv.split('\n').value(1)).trimmed();
    // The two fields are checked as the record's last two; these texts hold no comma or quote, so
    // they stay unquoted. On failure only the record's last 40 characters are printed.
    QVERIFY2(row.endsWith(QLatin1Char(',') + exported + QLatin1Char(',') + exported), qPrintable(row.right(40)));
    const QJsonObject a = QJsonDocument::fromJson(json).object().value(QLatin1String("children")).toArray()[0].toObject();
    QCOMPARE(a.value(QLatin1String("creator")).toString(), exported);
    QCOMPARE(a.value(QLatin1String("producer")).toString(), exported);
    // The summary names another creator as its Kind does, cut much shorter.
    QCOMPARE(tally.counts().value(0).version, CreatorName::cut(field, CreatorName::kLongest));
}

void TestCreators::summaryCountsCreators()
{
    TestDir dir;
    Pdf inDesign;
    inDesign.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    dir.makeFile(QStringLiteral("top/a.pdf"), pdf(inDesign));
    dir.makeFile(QStringLiteral("top/b.pdf"), pdf(inDesign));
    dir.makeFile(QStringLiteral("top/c.png"), png({}, "Inkscape 1.2"));
    // A .pdf that is no PDF yields no creator and is not counted.
    dir.makeFile(QStringLiteral("top/d.pdf"), "not a pdf");

    // Each line's kind is padded to the longest kind plus two spaces: "PDF from InDesign 2024
    // (19.0)" is 29 characters, so the 21-character PNG line gets 10 spaces before its count.
    QCOMPARE(ListingExport::summaryText(countsOf(dir.item(QStringLiteral("top")))),
             QStringLiteral("PDF from InDesign 2024 (19.0)  2\nPNG from Inkscape 1.2          1\n"));

    ListingOptions off = creatorsOn();
    off.otherCreators = false;
    // With the creators off in the tally, nothing is counted even though the tree was filled with
    // them.
    QVERIFY(countsOf(dir.item(QStringLiteral("top")), off).isEmpty());
}

// An EPS file that Illustrator wrote names Illustrator's version, as its
// own kind and as its creator, with the Illustrator switch alone.
void TestCreators::illustratorEpsCarriesItsCreator()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/ai.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Adobe Illustrator(R) 24.0\n"
                                               "%%AI8_CreatorVersion: 28.0.1\n%%EndComments\n");
    dir.makeFile(QStringLiteral("top/art.ai"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 28.0.1\n");
    // Only the Illustrator switch; otherCreators keeps its default.
    ListingOptions illustratorOnly;
    illustratorOnly.illustratorVersions = true;
    ListingTree tree;
    tree.setOptions(illustratorOnly);
    tree.reset(dir.item(QStringLiteral("top")));
    tree.fill(tree.root());
    tree.sortChildren(tree.root());
    QByteArray csv;
    ListingExport::CsvWriter writer(csv);
    ListingExport::VersionTally tally(tree.options());
    tree.walk([&](const ListingNode &node, ListingTree::Step step) {
        writer.write(node, step);
        tally.add(node);
        return true;
    });
    const QList<QByteArray> lines = csv.split('\n');
    // The EPS record's creator field holds the AI8 version as written, 28.0.1, and its producer is
    // empty.
    QVERIFY2(lines[1].contains(",EPS from Illustrator 2024 (28.0),false,,28.0.1,\r"), lines[1]);
    // The .ai document keeps its own kind and names no creator.
    QVERIFY2(lines[2].contains(",Illustrator 2024 (28.0),false,,,\r"), lines[2]);
    // Padding to the longer kind, 32 characters plus two: the 23-character .ai line gets 11
    // spaces.
    QCOMPARE(ListingExport::summaryText(tally.counts()),
             QStringLiteral("EPS from Illustrator 2024 (28.0)  1\nIllustrator 2024 (28.0)           1\n"));
    // The summary's version is major.minor, 28.0, not the 28.0.1 of the creator field.
    QCOMPARE(tally.counts().at(0).version, QStringLiteral("28.0"));
}

// One block per type; in it the products' releases by product and version
// number, then the other creators in the order names are listed in (numbers
// by value, accents beside their letters), the PDF producers among them.
void TestCreators::summarySortsByProductThenName()
{
    TestDir dir;
    // Each JPEG carries one EXIF Software text; the two bytes of d.jpg are the UTF-8 form of the É
    // in the expected list.
    const QList<QPair<QString, QByteArray>> software = {
        {"a.jpg", "10.0.2"},
        {"b.jpg", "Adobe Photoshop 25.0 (Macintosh)"},
        {"c.jpg", "7.0.4"},
        {"d.jpg", "\xC3\x89" "ditions Test 1"},
        {"e.jpg", "Adobe Photoshop CS6 (Windows)"},
        {"f.jpg", "GIMP 2.10.34"},
        {"g.jpg", "Adobe Photoshop 13.0"},
        {"h.jpg", "1.00"},
        {"i.jpg", "Adobe Illustrator CS4"},
        {"j.jpg", "GIMP 2.9.8"},
    };
    for (const auto &[name, text] : software)
        dir.makeFile("top/" + name, jpegWithSoftware(text));
    // `pdfSpec` is changed between files: p3 keeps the Distiller producer under its cairo creator,
    // p4 has both, and p5 has an XMP creator, the Distiller producer and no Info creator.
    Pdf pdfSpec;
    pdfSpec.infoProducer = "GPL Ghostscript 10.00.0";
    dir.makeFile(QStringLiteral("top/p1.pdf"), pdf(pdfSpec));
    pdfSpec.infoProducer = "Acrobat Distiller 23.0";
    dir.makeFile(QStringLiteral("top/p2.pdf"), pdf(pdfSpec));
    pdfSpec.infoCreator = "cairo 1.16.0";
    dir.makeFile(QStringLiteral("top/p3.pdf"), pdf(pdfSpec));
    pdfSpec.infoCreator = "Adobe InDesign 8.0";
    dir.makeFile(QStringLiteral("top/p4.pdf"), pdf(pdfSpec));
    pdfSpec.infoCreator.clear();
    pdfSpec.xmpCreator = "Adobe InDesign CS6 (Macintosh)";
    dir.makeFile(QStringLiteral("top/p5.pdf"), pdf(pdfSpec));

    // Distiller is counted once, since p3's creator hides its producer, and p4 and p5 meet in one
    // InDesign CS6 line with a count of 2.
    const QList<ListingExport::VersionCount> counts = countsOf(dir.item(QStringLiteral("top")));
    QStringList lines;
    for (const ListingExport::VersionCount &c : counts)
        lines << QStringLiteral("%1|%2|%3").arg(c.kind, c.version).arg(c.count);
    // Products come first, by name and then by release (Photoshop 13.0 before 25.0); the rest
    // follow by number value (1.00, 7.0.4, 10.0.2, GIMP 2.9.8 before 2.10.34), É beside E and case
    // ignored (Acrobat, cairo, GPL). A product's version is its release; any other creator's is
    // its whole name.
    QCOMPARE(lines, (QStringList{
                        "JPEG from Illustrator CS4 (14.0)|14.0|1",
                        "JPEG from Photoshop CS6 (13.0)|13.0|2",
                        "JPEG from Photoshop 2024 (25.0)|25.0|1",
                        "JPEG from 1.00|1.00|1",
                        "JPEG from 7.0.4|7.0.4|1",
                        "JPEG from 10.0.2|10.0.2|1",
                        QString::fromUtf8("JPEG from Éditions Test 1|Éditions Test 1|1"),
                        "JPEG from GIMP 2.9.8|GIMP 2.9.8|1",
                        "JPEG from GIMP 2.10.34|GIMP 2.10.34|1",
                        "PDF from InDesign CS6 (8)|8|2",
                        "PDF from Acrobat Distiller 23.0|Acrobat Distiller 23.0|1",
                        "PDF from cairo 1.16.0|cairo 1.16.0|1",
                        "PDF from GPL Ghostscript 10.00.0|GPL Ghostscript 10.00.0|1",
                    }));
}

// The readers run on a thread pool: the same documents read on several
// threads at once give the same kinds as on one.
void TestCreators::readersRunOnManyThreads()
{
    TestDir dir;
    Pdf spec;
    spec.xmpCreator = "Adobe InDesign 19.0 (Macintosh)";
    spec.objectStreams = true;
    dir.makeFile(QStringLiteral("a.pdf"), pdf(spec));
    dir.makeFile(QStringLiteral("b.jpg"), jpegWithXmp(xmp("Adobe Photoshop 25.0 (Macintosh)")));
    dir.makeFile(QStringLiteral("c.psb"), photoshop(xmp("Adobe Photoshop CS6 (Windows)"), true));
    dir.makeFile(QStringLiteral("d.png"), png({}, "Inkscape 1.2"));
    QVERIFY(writeIdml(dir.filePath(QStringLiteral("e.idml")), designmap("18.5")));
    const QStringList names = {"a.pdf", "b.jpg", "c.psb", "d.png", "e.idml"};
    QStringList expected;
    // The expected creators are read on one thread first; none may be empty, so every file gives a
    // creator.
    for (const QString &name : names)
        expected << Creators::read(dir.item(name), creatorsOn()).value_or(Creators::Creator()).shown;
    QVERIFY(!expected.contains(QString()));

    // Four threads add to this counter at once, hence the atomic.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    // 4 threads × 20 rounds × 5 files: 400 reads compared with the single-thread result.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                for (qsizetype i = 0; i < names.size(); ++i) {
                    // Each read makes its own item from the directory; only `dir`, `names` and
                    // `expected` are shared, and they are only read.
                    const auto found = Creators::read(dir.item(names[i]), creatorsOn());
                    if (!found || found->shown != expected[i])
                        ++wrong;
                }
            }
        });
    }
    // Every thread is joined before the counter is read.
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

// Qt Test's main without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCreators)
#include "tst_creators.moc"
