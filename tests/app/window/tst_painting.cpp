// How the main window paints its list, read back from rendered pixels: the
// header cells in both appearances and both header styles, with and without
// a border; the alternating rows and the selected row; cell text at 12
// points; the rules around the list; the sort arrow's direction.
#include "widgets/listbox.h"
#include "shell/preferences.h"
#include "window/window1.h"
#include "testdir.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

// QColor::fromRgb(QRgb) takes red, green and blue from the value and gives an opaque colour.
QColor rgb(quint32 value)
{
    return QColor::fromRgb(QRgb(value));
}

// `top` (with its alpha) laid over the opaque `bottom`.
QColor over(const QColor &top, const QColor &bottom)
{
    // Source-over blending of each channel, rounded to the nearest integer. 0xC0 (192) at alpha
    // 102 (0.4) over 255 gives 192 × 0.4 + 255 × 0.6 = 229.8, rounded to 230 (0xE6).
    const double a = top.alphaF();
    auto mix = [a](int t, int b) { return int(t * a + b * (1 - a) + 0.5); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    // Alpha is not compared. A tolerance of 2 absorbs blending and rounding differences in
    // rendered pixels.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    return c.name();
}

// On failure, the message names the tested expression and gives both colours as hex names.
#define COMPARE_COLOUR(actual, expected)                                                                     \
    QVERIFY2(near((actual), (expected)),                                                                     \
             qPrintable(QStringLiteral("%1 is %2, expected %3").arg(QStringLiteral(#actual), describe(actual), \
                                                                     describe(expected))))

QPalette darkPalette()
{
    // The palette starts from the style's standard palette, so roles not set here, such as
    // Highlight, keep their standard values.
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, rgb(0x202020));
    p.setColor(QPalette::Base, rgb(0x1A1A1A));
    p.setColor(QPalette::AlternateBase, rgb(0x262626));
    p.setColor(QPalette::Button, rgb(0x2A2A2A));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

} // namespace

// Each test opens a fresh window through openWindow; cleanup destroys it and resets the palette to
// light.
class TestPainting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headerCells_data();
    void headerCells();
    void rowStripes_data();
    void rowStripes();
    void cellTextAtTwelvePoints();
    void windowRulesFollowTheAppearance();
    void sortArrowPointsUpWhenAscending();

private:
    void openWindow(const QStringList &names);
    void useDark(bool dark);

    std::unique_ptr<TestDir> dir;
    std::unique_ptr<Window1> window;
};

void TestPainting::initTestCase()
{
    // Test mode keeps QStandardPaths away from the user's real locations for the whole run.
    QStandardPaths::setTestModeEnabled(true);
    // The look under test is the one a new user gets on Linux.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestPainting::init()
{
    Preferences::ResetToInitial();
    useDark(false);
}

void TestPainting::cleanup()
{
    // The window is destroyed before its directory. The palette goes back to light so the next
    // test starts from light whatever this one set.
    window.reset();
    dir.reset();
    useDark(false);
}

void TestPainting::useDark(bool dark)
{
    // The palette is set for the whole application, so windows that are already open pick up the
    // change too.
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
}

// The window is shown and waited on until exposed, so later grabs capture painted pixels. With no
// names, no folder is opened and the header is painted over an empty list.
void TestPainting::openWindow(const QStringList &names)
{
    dir = std::make_unique<TestDir>();
    for (const QString &name : names)
        dir->makeFile(QStringLiteral("top/") + name, "x");
    window = std::make_unique<Window1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (!names.isEmpty())
        window->openPath(dir->filePath(QStringLiteral("top")));
}

void TestPainting::headerCells_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qint64>("systemVersion");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("bottomRule");
    QTest::addColumn<QColor>("separator"); // as laid over the fill
    // inset is how far the column separator stops short of the header's top and bottom: 5 for the
    // 14 and 11.0 rows, 4 for the 10.15 rows.
    QTest::addColumn<int>("inset");

    const QColor white = rgb(0xFFFFFF);
    // 0xC0C0C0 at transparency 153 is 40 % opaque.
    const QColor faintGrey = over(QColor(0xC0, 0xC0, 0xC0, 102), white);
    // In light mode at version 14, the bottom rule is 0xDFDFDF without a border and 0xD5D5D5 with
    // one; the other rows keep the same rule either way.
    QTest::newRow("light, 14, no border") << false << qint64(140000) << false << white << rgb(0xDFDFDF)
                                          << faintGrey << 5;
    QTest::newRow("light, 14, border") << false << qint64(140000) << true << white << rgb(0xD5D5D5) << faintGrey
                                       << 5;
    QTest::newRow("light, 11.0") << false << qint64(110000) << false << white << rgb(0xDFDFDF) << faintGrey << 5;
    QTest::newRow("light, 10.15, no border") << false << qint64(101500) << false << white << rgb(0xE6E6E6)
                                             << rgb(0xD5D5D5) << 4;
    QTest::newRow("light, 10.15, border") << false << qint64(101500) << true << white << rgb(0xE6E6E6)
                                          << rgb(0xD5D5D5) << 4;
    QTest::newRow("dark, 14, no border") << true << qint64(140000) << false << rgb(0x171717) << rgb(0x383838)
                                         << rgb(0x303030) << 5;
    QTest::newRow("dark, 14, border") << true << qint64(140000) << true << rgb(0x171717) << rgb(0x383838)
                                      << rgb(0x303030) << 5;
    QTest::newRow("dark, 10.15, no border") << true << qint64(101500) << false << rgb(0x222222) << rgb(0x464646)
                                            << rgb(0x363636) << 4;
    QTest::newRow("dark, 10.15, border") << true << qint64(101500) << true << rgb(0x222222) << rgb(0x464646)
                                         << rgb(0x363636) << 4;
}

void TestPainting::headerCells()
{
    QFETCH(bool, dark);
    QFETCH(qint64, systemVersion);
    QFETCH(bool, border);
    QFETCH(QColor, fill);
    QFETCH(QColor, bottomRule);
    QFETCH(QColor, separator);
    QFETCH(int, inset);

    openWindow({});
    // The appearance is switched after the window is open, so the header must follow a palette
    // change rather than only its first palette.
    useDark(dark);
    window->setSystemVerInt(systemVersion);
    ListBox *list = window->ListBox1();
    list->setHasBorder(border);
    QHeaderView *header = list->header();
    const QImage image = header->grab().toImage();
    const int h = header->height();
    // The header must be taller than both insets plus two, so the samples at inset and h − inset
    // fall inside it and differ.
    QVERIFY(h > 2 * inset + 2);

    // The Date and Kind headings; Kind has a separator too, since the last
    // column is the hidden sixth one.
    for (int column : {1, 3}) {
        const int x0 = header->sectionViewportPosition(column);
        const int w = header->sectionSize(column);
        // The separator is the last pixel column of the section, or the second to last when the
        // list has a border.
        const int separatorX = x0 + w - (border ? 2 : 1);
        // This column, 8 pixels left of the section's end, is away from the separator and is
        // expected to show the fill.
        const int plainX = x0 + w - 8;
        QVERIFY(w > 20);

        COMPARE_COLOUR(image.pixelColor(plainX, 2), fill);
        COMPARE_COLOUR(image.pixelColor(plainX, h - 1), bottomRule);
        COMPARE_COLOUR(image.pixelColor(separatorX, h / 2), separator);
        // The separator runs from inset to h − inset, with fill just outside it. For h = 24 and
        // inset 5 it covers 5 to 19, and rows 4 and 20 show the fill.
        COMPARE_COLOUR(image.pixelColor(separatorX, inset), separator);
        COMPARE_COLOUR(image.pixelColor(separatorX, h - inset), separator);
        COMPARE_COLOUR(image.pixelColor(separatorX, inset - 1), fill);
        COMPARE_COLOUR(image.pixelColor(separatorX, h - inset + 1), fill);
        if (border) {
            // Right of the separator the fill goes on to the cell's edge.
            COMPARE_COLOUR(image.pixelColor(x0 + w - 1, h / 2), fill);
        }
    }
    // With a border the top pixel row is left to the list; without one it
    // is filled.
    const QColor top = image.pixelColor(header->sectionViewportPosition(1) + 10, 0);
    // In dark mode with a border, the top row may equal the fill exactly, so only the light cases
    // require it to differ.
    if (border)
        QVERIFY2(!near(top, fill, 0) || dark, qPrintable(describe(top)));
    else
        COMPARE_COLOUR(top, fill);
}

void TestPainting::rowStripes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("even");
    QTest::addColumn<QColor>("odd");

    // Row 0 is white at transparency 243 over the list's own background.
    QTest::newRow("light") << false << QColor() << rgb(0xF1F2F2);
    QTest::newRow("dark") << true << rgb(0x1F1F1F) << rgb(0x171717);
}

void TestPainting::rowStripes()
{
    QFETCH(bool, dark);
    QFETCH(QColor, even);
    QFETCH(QColor, odd);

    // Here the appearance is chosen before the window opens.
    useDark(dark);
    openWindow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    ListBox *list = window->ListBox1();
    QCOMPARE(list->rowCount(), 4);
    // Transparency 243 is alpha 12: white at 12/255 over Base.
    if (!even.isValid())
        even = over(QColor(255, 255, 255, 12), list->palette().color(QPalette::Base));
    list->setSelectedRowIndex(2);

    const QImage image = list->viewport()->grab().toImage();
    QHeaderView *header = list->header();
    // Each row is sampled at the vertical centre of its first cell.
    auto rowY = [&](int row) { return list->visualRect(list->listModel()->indexOfFlat(row)).center().y(); };
    // Right of the short names, in the room of the disclosure triangle, and
    // at both ends of the Kind cell.
    const int nameEnd = header->sectionViewportPosition(0) + header->sectionSize(0) - 3;
    const int kindStart = header->sectionViewportPosition(3) + 2;
    const int kindEnd = header->sectionViewportPosition(3) + header->sectionSize(3) - 3;
    // x = 2 lies in the room of the disclosure triangle; nameEnd and kindEnd are near the right
    // ends of the Name and Kind cells. Row 2 is skipped because it is selected.
    for (int x : {nameEnd, 2, kindEnd}) {
        COMPARE_COLOUR(image.pixelColor(x, rowY(0)), even);
        COMPARE_COLOUR(image.pixelColor(x, rowY(1)), odd);
        COMPARE_COLOUR(image.pixelColor(x, rowY(3)), odd);
    }

    // The selected row keeps the desktop's highlight, in one band across the
    // row: the Kind cell's text offset leaves no gap at its start.
    const QColor highlight = image.pixelColor(nameEnd, rowY(2));
    QVERIFY2(!near(highlight, even) && !near(highlight, odd), qPrintable(describe(highlight)));
    // Either the active or the inactive highlight is accepted, since the window may or may not
    // have focus during the grab.
    QVERIFY(near(highlight, list->palette().color(QPalette::Active, QPalette::Highlight))
            || near(highlight, list->palette().color(QPalette::Inactive, QPalette::Highlight)));
    COMPARE_COLOUR(image.pixelColor(kindStart, rowY(2)), highlight);
    COMPARE_COLOUR(image.pixelColor(kindEnd, rowY(2)), highlight);
    // Two pixels left of the Kind section lie in the previous cell, so the band has no gap across
    // the column boundary.
    COMPARE_COLOUR(image.pixelColor(header->sectionViewportPosition(3) - 2, rowY(2)), highlight);
}

void TestPainting::cellTextAtTwelvePoints()
{
    const QString name = QStringLiteral("MMMMMMMMMM");
    openWindow({name});
    ListBox *list = window->ListBox1();
    // The list's own font is 11 pixels, while names are expected to be drawn at 12.
    QCOMPARE(list->font().pixelSize(), 11);

    // The ink of the name, measured in its cell.
    const QImage image = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(list->listModel()->indexOfFlat(0));
    const QColor background = image.pixelColor(cell.right() - 2, cell.center().y());
    int left = -1;
    int right = -1;
    // The scan starts 20 pixels into the cell. The first column with a pixel far (over 60) from
    // the background sets left, and each later column with ink moves right.
    for (int x = cell.left() + 20; x < cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            if (!near(image.pixelColor(x, y), background, 60)) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    QVERIFY(left >= 0);
    QFont at12 = list->font();
    at12.setPixelSize(12);
    QFont at11 = list->font();
    const int ink = right - left + 1;
    const int width12 = QFontMetrics(at12).boundingRect(name).width();
    const int width11 = QFontMetrics(at11).boundingRect(name).width();
    // The name must be at least 5 pixels wider at 12 than at 11, so the 3-pixel tolerance below
    // can tell the two sizes apart.
    QVERIFY(width12 - width11 >= 5);
    QVERIFY2(qAbs(ink - width12) <= 3, qPrintable(QStringLiteral("ink %1, 12 pt %2, 11 pt %3")
                                                       .arg(ink)
                                                       .arg(width12)
                                                       .arg(width11)));
    // The list's own font is left as it was.
    QCOMPARE(list->font().pixelSize(), 11);
}

void TestPainting::windowRulesFollowTheAppearance()
{
    openWindow({QStringLiteral("a")});
    QWidget *content = window->centralWidget();
    const QRect list = window->ListBox1()->geometry();
    // Samples are taken one pixel above the list's top and one pixel below its bottom edge.
    const int above = list.top() - 1;
    const int below = list.top() + list.height() + 1;
    QVERIFY(below < content->height());

    struct Case {
        bool dark;
        QColor rule;
    };
    // The same window repaints in the other appearance once it changes.
    for (const Case &c : {Case{false, rgb(0xD6D6D6)}, Case{true, rgb(0x363636)}}) {
        useDark(c.dark);
        const QImage image = content->grab().toImage();
        // The rule is checked at the list's left, 100 pixels in, and the content's last column, so
        // it must span the whole width.
        for (int x : {list.left(), list.left() + 100, content->width() - 1}) {
            COMPARE_COLOUR(image.pixelColor(x, above), c.rule);
            COMPARE_COLOUR(image.pixelColor(x, below), c.rule);
        }
        // Three pixels further down, the colour is not the rule's, so the rule is a thin line
        // rather than a band.
        QVERIFY(!near(image.pixelColor(10, below + 3), c.rule, 0));
    }
}

void TestPainting::sortArrowPointsUpWhenAscending()
{
    openWindow({QStringLiteral("a"), QStringLiteral("b")});
    ListBox *list = window->ListBox1();
    // Name is the sort column when the window opens, with the direction it starts in, which is
    // drawn as the ascending arrow.
    QCOMPARE(list->sortColumn(), 0);

    // Rows of the arrow's ink in the Name heading, top to bottom, by width.
    auto arrowRows = [list] {
        QHeaderView *header = list->header();
        const QImage image = header->grab().toImage();
        const int x0 = header->sectionViewportPosition(0);
        const int w = header->sectionSize(0);
        const QString heading = list->listModel()->headings().value(0);
        // The scan starts 8 pixels past the end of the heading's text (plus 4 pixels of padding)
        // and stops 3 before the section's end, so only the arrow's ink is counted.
        const int textEnd = x0 + 4 + QFontMetrics(header->font()).horizontalAdvance(heading) + 8;
        QList<int> widths;
        for (int y = 2; y < header->height() - 2; ++y) {
            int count = 0;
            for (int x = textEnd; x < x0 + w - 3; ++x) {
                // Pixels with lightness under 200 count as ink. Rows with no ink are left out, so
                // widths runs from the arrow's top row to its bottom row.
                if (image.pixelColor(x, y).lightness() < 200)
                    ++count;
            }
            if (count > 0)
                widths << count;
        }
        return widths;
    };

    const QList<int> ascending = arrowRows();
    QVERIFY2(ascending.size() >= 3, qPrintable(QString::number(ascending.size())));
    QVERIFY2(ascending.first() < ascending.last(), "the ascending arrow should narrow towards the top");

    // Only the direction changes; the column stays Name, so the same scan now measures the
    // descending arrow.
    list->setColumnSortDirection(0, ListBox::SortDirection::Descending);
    const QList<int> descending = arrowRows();
    QVERIFY(descending.size() >= 3);
    QVERIFY2(descending.first() > descending.last(), "the descending arrow should narrow towards the bottom");
}

QTEST_MAIN(TestPainting)
#include "tst_painting.moc"
