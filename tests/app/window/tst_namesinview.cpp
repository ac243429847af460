// The names stay in view: however long a kind, the Name column keeps a third
// of the list's width (150 points at least), the columns to its right give
// way, the last first, and a kind too long for the room left is shortened in
// its middle with the whole text as its tooltip. Adjust Column still fits
// Kind to its widest text wherever the window has room for it.
#include "listinghelpers.h"
#include "printing/columnfit.h"
#include "recordingdialogs.h"
#include "shell/preferences.h"
#include "text/localized.h"
#include "text/texts.h"
#include "testdir.h"
#include "widgets/listbox.h"
#include "window/window1.h"
#include "windowhelpers.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <memory>

using namespace ListingHelpers;

namespace {

constexpr int kDate = 134;
constexpr int kSize = 70;

// The least a third of `width` can be in whole points, and never below 150.
int nameShare(int width)
{
    return qMax((width + 2) / 3, 150);
}

// The Kind column's fitted width for the widest kind of the list.
int fittedKind(const Window1 &w)
{
    const ListBox *list = w.ListBox1();
    double widest = 0;
    for (int row = 0; row < list->rowCount(); ++row)
        widest = qMax(widest, QFontMetricsF(list->font()).horizontalAdvance(list->cellText(row, 3)));
    return int(ColumnFit::kindWidth(widest, 150));
}

// The narrowest list that shows the fitted Kind whole beside the Name's share.
int widthThatFits(int kind)
{
    int width = kDate + kSize + kind + 150;
    while (width - nameShare(width) - kDate - kSize < kind)
        ++width;
    return width;
}

} // namespace

class TestNamesInView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void widthsAtEachLimit_data();
    void widthsAtEachLimit();
    void columnsGiveWayLastFirst();
    void longKindIsShortenedInItsMiddleWithATooltip_data();
    void longKindIsShortenedInItsMiddleWithATooltip();
    void widthsAsSetAreSavedAndComeBack();

private:
    // Lists a folder of one file and a link whose kind names a long target,
    // in a window whose list is `width` points wide.
    void listAt(int width);

    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<BigScreen> screen;
    std::unique_ptr<TestDir> dir;
    std::unique_ptr<Window1> w;
};

void TestNamesInView::init()
{
    Preferences::ResetToInitial();
    dialogs = std::make_unique<RecordingDialogs>();
    screen = std::make_unique<BigScreen>();
    dir = std::make_unique<TestDir>();
    dir->makeFile(QStringLiteral("top/report.txt"), "text");
    dir->makeLink(QStringLiteral("top/link"), QStringLiteral("ABC_Brochure_A4_12pp_PRINT_PDFX4_final_approved_v12.pdf"));
}

void TestNamesInView::cleanup()
{
    w.reset();
    dir.reset();
    screen.reset();
    dialogs.reset();
    Texts::setInterfaceLanguage(QString());
}

void TestNamesInView::listAt(int width)
{
    w = std::make_unique<Window1>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->openPath(dir->filePath(QStringLiteral("top")));
    QCOMPARE(w->ListBox1()->rowCount(), 2);
    w->resize(width, w->height());
    QTRY_COMPARE(w->ListBox1()->viewport()->width(), width);
}

void TestNamesInView::widthsAtEachLimit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("offset");

    for (const char *language : {"en", "ja"}) {
        // The window's minimum: one point less is refused by the window.
        QTest::addRow("%s: window minimum", language) << language << "minimum" << 0;
        QTest::addRow("%s: one past the window minimum", language) << language << "minimum" << -1;
        // Where the fitted Kind just fits beside the Name's share, and one
        // point narrower, where Kind gives way.
        QTest::addRow("%s: Kind just fits", language) << language << "fits" << 0;
        QTest::addRow("%s: one point short of it", language) << language << "fits" << -1;
        QTest::addRow("%s: wide window", language) << language << "fits" << 400;
    }
}

void TestNamesInView::widthsAtEachLimit()
{
    QFETCH(QString, language);
    QFETCH(QString, limit);
    QFETCH(int, offset);
    Texts::setInterfaceLanguage(language);

    listAt(900);
    const ListBox *list = w->ListBox1();
    const QString kind = list->cellText(rowNamed(*w, QStringLiteral("link")), 3);
    QVERIFY2(kind.contains(QLatin1String("ABC_Brochure")), qPrintable(kind));
    const int fitted = fittedKind(*w);
    // Adjust Column fits Kind to its widest text, as it always has.
    QCOMPARE(list->columnWidths(), ColumnFit::widthsText(fitted));

    const int asked = (limit == QLatin1String("minimum") ? 600 : widthThatFits(fitted)) + offset;
    w->resize(asked, w->height());
    const int width = qMax(asked, 600);
    QTRY_COMPARE(list->viewport()->width(), width);

    const int name = list->columnWidth(0);
    const int kindShown = list->columnWidth(3);
    QVERIFY2(name >= nameShare(width), qPrintable(QStringLiteral("Name %1 of %2").arg(name).arg(width)));
    QCOMPARE(list->columnWidth(1), kDate);
    QCOMPARE(list->columnWidth(2), kSize);
    QCOMPARE(name + kDate + kSize + kindShown, width);
    // Kind takes its fitted width wherever that leaves Name its share, and
    // all that is left otherwise.
    QCOMPARE(kindShown, qMin(fitted, width - nameShare(width) - kDate - kSize));
    QVERIFY(kindShown >= 150);
    // The widths as set do not change with the window.
    QCOMPARE(list->columnWidths(), ColumnFit::widthsText(fitted));
}

void TestNamesInView::columnsGiveWayLastFirst()
{
    listAt(800);
    ListBox *list = w->ListBox1();
    // Kind gives way first, down to its minimum of 150, and then Date.
    list->setColumnWidths(QStringLiteral("*,400,70,600,0,0"));
    QCOMPARE(list->columnWidth(3), 150);
    QCOMPARE(list->columnWidth(2), 70);
    QCOMPARE(list->columnWidth(1), 800 - nameShare(800) - 70 - 150);
    QCOMPARE(list->columnWidth(0), nameShare(800));

    // With room again, each column takes its width as set.
    w->resize(2000, w->height());
    QTRY_COMPARE(list->viewport()->width(), 2000);
    QCOMPARE(list->columnWidth(1), 400);
    QCOMPARE(list->columnWidth(3), 600);
    QCOMPARE(list->columnWidth(0), 2000 - 400 - 70 - 600);

    // A drag of Kind's edge past the Name's share stops at the share.
    w->resize(800, w->height());
    QTRY_COMPARE(list->viewport()->width(), 800);
    list->setColumnWidths(QStringLiteral("*,134,70,200,0,0"));
    list->header()->resizeSection(3, 700);
    QCOMPARE(list->columnWidth(0), nameShare(800));
    QCOMPARE(list->columnWidth(3), 800 - nameShare(800) - 134 - 70);
}

void TestNamesInView::longKindIsShortenedInItsMiddleWithATooltip_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "en";
    QTest::newRow("japanese") << "ja";
}

void TestNamesInView::longKindIsShortenedInItsMiddleWithATooltip()
{
    QFETCH(QString, language);
    Texts::setInterfaceLanguage(language);
    listAt(600);
    ListBox *list = w->ListBox1();
    const int row = rowNamed(*w, QStringLiteral("report.txt"));
    const QString shortKind = list->cellText(row, 3);
    QCOMPARE(list->shownCellText(row, 3), shortKind);

    // A kind as long as a creator's can be: the type, then the version.
    const QString head = language == QLatin1String("ja") ? QStringLiteral("PDF（作成：") : QStringLiteral("PDF from ");
    const QString kind = head + QStringLiteral("Adobe InDesign 2024 (19.0), Distiller (19.4)");
    list->listModel()->setText(row, 3, kind);
    w->ButtonAdjustColumn()->click();
    QVERIFY(list->columnWidth(0) >= nameShare(600));

    const QString shown = list->shownCellText(row, 3);
    QVERIFY2(shown != kind && shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(shown.startsWith(kind.left(3)) && shown.endsWith(QStringLiteral("(19.4)")), qPrintable(shown));
    // The name is shown whole.
    QCOMPARE(list->shownCellText(row, 0), QStringLiteral("report.txt"));

    // Hovering the shortened cell tells the whole kind.
    const QRect cell = list->visualRect(list->listModel()->indexOfFlat(row, 3));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(list->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), kind);
    QToolTip::hideText();

    // With room for it, the kind is whole again.
    w->resize(1400, w->height());
    QTRY_COMPARE(list->viewport()->width(), 1400);
    QCOMPARE(list->shownCellText(row, 3), kind);
}

void TestNamesInView::widthsAsSetAreSavedAndComeBack()
{
    listAt(600);
    ListBox *list = w->ListBox1();
    list->setColumnWidths(QStringLiteral("*,134,70,400,0,0"));
    QVERIFY(list->columnWidth(3) < 400);
    w->close();
    // The narrow window did not cost Kind the width it was given.
    QCOMPARE(Preferences::pColumnWidths, QStringLiteral("*,134,70,400,0,0"));

    Window1 again;
    again.resize(1200, again.height());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QTRY_COMPARE(again.ListBox1()->viewport()->width(), 1200);
    QCOMPARE(again.ListBox1()->columnWidth(3), 400);
}

QTEST_MAIN(TestNamesInView)
#include "tst_namesinview.moc"
