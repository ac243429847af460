// The window never waits on a document: rows come at once with the system's
// kind, the documents' own kinds fill in as workers read them, the sort and
// the column fit follow, a new drop or a closed window drops the work it no
// longer needs, and printing waits for every kind it prints.
#include "kindgate.h"
#include "listing/kindlanes.h"
#include "listinghelpers.h"
#include "models/listingmodel.h"
#include "pdftext.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "testdir.h"
#include "text/localized.h"
#include "widgets/listbox.h"
#include "window/window1.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace ListingHelpers;

namespace {

QString kindOf(const Window1 &window, const QString &name)
{
    return window.ListBox1()->cellText(rowNamed(window, name), ListingModel::KindColumn);
}

} // namespace

class TestKinds : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsComeAtOnceAndKindsFollow();
    void sortByKindFollowsTheAnswers();
    void versionSwitchReadsApartToo();
    void aNewDropDropsTheLastOnesWork();
    void closingTheWindowDropsItsWork();
    void readingEndsEarly_data();
    void readingEndsEarly();
    void printWaitsForTheKinds_data();
    void printWaitsForTheKinds();
    void cancelledWaitPrintsNothing();

private:
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<KindGate> gate;
    // One lane and no budget, so that which documents were read at all is
    // the same on any machine.
    std::unique_ptr<KindLanes> lanes;
    std::unique_ptr<Window1> window;
};

void TestKinds::init()
{
    Preferences::ResetToInitial();
    Preferences::pIsDisplayVerAi = true;
    dialogs = std::make_unique<RecordingDialogs>();
    gate = std::make_unique<KindGate>();
    lanes = std::make_unique<KindLanes>(1, std::nullopt);
    window = std::make_unique<Window1>();
    window->ListBox1()->listModel()->setKindReading(gate->read(), lanes.get());
}

void TestKinds::cleanup()
{
    window.reset();
    gate.reset();
    lanes->waitForDone();
    lanes.reset();
    dialogs.reset();
}

void TestKinds::rowsComeAtOnceAndKindsFollow()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/one.ai"), "x");
    dir.makeFile(QStringLiteral("top/two.ai"), "x");
    dir.makeFile(QStringLiteral("top/notes.txt"), "x");
    const QString wide = QStringLiteral("a document whose name makes its kind much wider than any.ai");
    dir.makeFile(QStringLiteral("top/") + wide, "x");
    window->show();

    window->Event_DropObject({dir.item(QStringLiteral("top"))});

    QCOMPARE(rowNames(*window), (QStringList{wide, "notes.txt", "one.ai", "two.ai"}));
    const int widthBefore = window->ListBox1()->columnWidth(ListingModel::KindColumn);
    const QString guess = kindOf(*window, QStringLiteral("one.ai"));
    QVERIFY(!guess.isEmpty());
    QVERIFY(!guess.startsWith(QStringLiteral("Read")));
    QVERIFY(window->kindsSign()->isVisible());
    QCOMPARE(window->kindsSign()->text(), Localized::kReadingKinds());

    gate->open();
    waitForKinds(*window);
    QCOMPARE(kindOf(*window, QStringLiteral("one.ai")), QStringLiteral("Read one.ai"));
    QCOMPARE(kindOf(*window, QStringLiteral("two.ai")), QStringLiteral("Read two.ai"));
    QVERIFY(!window->kindsSign()->isVisible());
    // The Kind column is fitted to the answers.
    QTRY_VERIFY(window->ListBox1()->columnWidth(ListingModel::KindColumn) > widthBefore);
}

void TestKinds::sortByKindFollowsTheAnswers()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/z.ai"), "x");
    dir.makeFile(QStringLiteral("top/b.ai"), "x");
    dir.makeFile(QStringLiteral("top/a.txt"), "x");
    window->Event_DropObject({dir.item(QStringLiteral("top"))});
    ListBox *list = window->ListBox1();
    list->setSortColumn(ListingModel::KindColumn);
    list->setColumnSortDirection(ListingModel::KindColumn, ListBox::SortDirection::Descending);
    list->sort();
    // Until read, the documents' kind is the system's, which sorts before
    // the text file's; read, "Read ..." sorts after it.
    QVERIFY(kindOf(*window, QStringLiteral("z.ai")) < kindOf(*window, QStringLiteral("a.txt")));
    QCOMPARE(rowNames(*window).first(), QStringLiteral("a.txt"));
    list->setSelectedRowIndex(rowNamed(*window, QStringLiteral("z.ai")));

    gate->open();
    waitForKinds(*window);
    QTRY_COMPARE(rowNames(*window), (QStringList{"z.ai", "b.ai", "a.txt"}));
    QCOMPARE(selectedName(*window), QStringLiteral("z.ai"));
}

void TestKinds::versionSwitchReadsApartToo()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/one.ai"), "x");
    window->CheckBoxAi()->setChecked(false);
    window->Event_DropObject({dir.item(QStringLiteral("top"))});
    QCOMPARE(window->ListBox1()->listModel()->kindsLeft(), 0);
    const QString systemKind = kindOf(*window, QStringLiteral("one.ai"));

    // Switched on, the document is read apart and the window goes on.
    window->CheckBoxAi()->setChecked(true);
    QCOMPARE(window->ListBox1()->listModel()->kindsLeft(), 1);
    QCOMPARE(kindOf(*window, QStringLiteral("one.ai")), systemKind);
    gate->open();
    waitForKinds(*window);
    QCOMPARE(kindOf(*window, QStringLiteral("one.ai")), QStringLiteral("Read one.ai"));

    // Switched off, the system's kind comes back at once.
    window->CheckBoxAi()->setChecked(false);
    QCOMPARE(window->ListBox1()->listModel()->kindsLeft(), 0);
    QCOMPARE(kindOf(*window, QStringLiteral("one.ai")), systemKind);
}

void TestKinds::aNewDropDropsTheLastOnesWork()
{
    TestDir dir;
    for (int i = 0; i < 5; ++i)
        dir.makeFile(QStringLiteral("first/doc%1.ai").arg(i), "x");
    dir.makeFile(QStringLiteral("second/new.ai"), "x");
    window->Event_DropObject({dir.item(QStringLiteral("first"))});
    QCOMPARE(window->ListBox1()->listModel()->kindsLeft(), 5);
    QVERIFY(gate->waitForStarted(1));

    window->Event_DropObject({dir.item(QStringLiteral("second"))});
    QCOMPARE(window->ListBox1()->listModel()->kindsLeft(), 1);
    gate->open();
    waitForKinds(*window);
    QVERIFY(lanes->waitForDone(10000));
    QCOMPARE(kindOf(*window, QStringLiteral("new.ai")), QStringLiteral("Read new.ai"));
    // One document of the first drop was being read; the other four never were.
    QCOMPARE(gate->started().size(), 2);
}

void TestKinds::closingTheWindowDropsItsWork()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/one.ai"), "x");
    dir.makeFile(QStringLiteral("top/two.ai"), "x");
    window->Event_DropObject({dir.item(QStringLiteral("top"))});
    QVERIFY(gate->waitForStarted(1));

    window.reset();
    gate->open();
    QVERIFY(lanes->waitForDone(10000));
    // What was read for the window that has gone goes nowhere.
    QCoreApplication::sendPostedEvents();
}

// Every way the window ends a reading before its answer: the sign below the
// list and the count follow at once, what waited is never read, and no
// answer lands on a row it was not asked for.
enum class WindowEnd { FolderRowClosed, NewDrop, ListCleared, WindowClosed };

void TestKinds::readingEndsEarly_data()
{
    QTest::addColumn<WindowEnd>("end");
    QTest::addColumn<QStringList>("stay");
    QTest::newRow("folder row closed") << WindowEnd::FolderRowClosed << QStringList{"one.ai", "two.ai"};
    QTest::newRow("new drop") << WindowEnd::NewDrop << QStringList{"new.ai"};
    QTest::newRow("list cleared by a dropped file") << WindowEnd::ListCleared << QStringList{};
    QTest::newRow("window closed") << WindowEnd::WindowClosed << QStringList{};
}

void TestKinds::readingEndsEarly()
{
    QFETCH(WindowEnd, end);
    QFETCH(QStringList, stay);
    TestDir dir;
    dir.makeFile(QStringLiteral("top/one.ai"), "x");
    dir.makeFile(QStringLiteral("top/two.ai"), "x");
    dir.makeFile(QStringLiteral("top/sub/inner1.ai"), "x");
    dir.makeFile(QStringLiteral("top/sub/inner2.ai"), "x");
    dir.makeFile(QStringLiteral("other/new.ai"), "x");
    window->show();
    window->Event_DropObject({dir.item(QStringLiteral("top"))});
    openRow(*window, QStringLiteral("sub"));
    ListingModel *model = window->ListBox1()->listModel();
    QCOMPARE(model->kindsLeft(), 4);
    QVERIFY(gate->waitForStarted(1));
    const QString running = gate->started().constFirst();

    switch (end) {
    case WindowEnd::FolderRowClosed:
        window->ListBox1()->setRowExpanded(rowNamed(*window, QStringLiteral("sub")), false);
        break;
    case WindowEnd::NewDrop:
        window->Event_DropObject({dir.item(QStringLiteral("other"))});
        break;
    case WindowEnd::ListCleared:
        window->Event_DropObject({dir.item(QStringLiteral("top/one.ai"))});
        QCOMPARE(window->ListBox1()->rowCount(), 0);
        break;
    case WindowEnd::WindowClosed:
        window->close();
        window.reset();
        break;
    }
    if (window) {
        QCOMPARE(model->kindsLeft(), int(stay.size()));
        QCOMPARE(window->kindsSign()->isVisible(), !stay.isEmpty());
    }

    gate->open();
    if (window)
        waitForKinds(*window);
    QVERIFY(lanes->waitForDone(10000));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(gate->startedSorted(), KindGate::readsAfterEnd(stay, running));
    if (!window)
        return;
    QVERIFY(!window->kindsSign()->isVisible());
    for (const QString &name : rowNames(*window)) {
        if (stay.contains(name))
            QCOMPARE(kindOf(*window, name), QStringLiteral("Read ") + name);
        else
            QVERIFY2(!kindOf(*window, name).startsWith(QLatin1String("Read")), qPrintable(name));
    }
}

void TestKinds::printWaitsForTheKinds_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("Print") << false;
    QTest::newRow("Print Preview") << true;
}

void TestKinds::printWaitsForTheKinds()
{
    QFETCH(bool, preview);
    TestDir dir;
    dir.makeFile(QStringLiteral("top/one.ai"), "x");
    dir.makeFile(QStringLiteral("top/two.ai"), "x");
    window->Event_DropObject({dir.item(QStringLiteral("top"))});
    QCOMPARE(window->ListBox1()->listModel()->kindsLeft(), 2);
    dialogs->confirmPrinting = true;

    // The readers are let go only once the wait has begun.
    QTimer::singleShot(0, this, [this] { gate->open(); });
    if (preview)
        window->_FilePrintPreview_Action();
    else
        window->_FilePrint_Action();

    QCOMPARE(dialogs->waits, QStringList{Localized::kWaitingForKinds()});
    QCOMPARE(preview ? dialogs->previews : dialogs->printDialogs, 1);
    const QString text = PdfText::textInDrawingOrder(dialogs->printFile());
    QVERIFY2(text.contains(QStringLiteral("Read one.ai")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Read two.ai")), qPrintable(text));
}

void TestKinds::cancelledWaitPrintsNothing()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("top/one.ai"), "x");
    window->Event_DropObject({dir.item(QStringLiteral("top"))});
    dialogs->confirmPrinting = true;
    dialogs->cancelWaits = true;

    window->_FilePrint_Action();
    window->_FilePrintPreview_Action();

    QCOMPARE(dialogs->waits.size(), 2);
    QCOMPARE(dialogs->printDialogs, 0);
    QCOMPARE(dialogs->previews, 0);
    // With every kind read, nothing is waited for.
    gate->open();
    waitForKinds(*window);
    dialogs->cancelWaits = false;
    window->_FilePrint_Action();
    QCOMPARE(dialogs->waits.size(), 2);
    QCOMPARE(dialogs->printDialogs, 1);
}

QTEST_MAIN(TestKinds)
#include "tst_kinds.moc"
