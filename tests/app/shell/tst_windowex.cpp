// Window placement against a made-up set of screens: a main screen whose
// usable area is 0, 25, 1440, 875 (menu bar above, Dock below) and a second
// screen to its left.
#include "environment/screens.h"
#include "shell/windowex.h"

#include <QtTest>
#include <QWidget>

namespace {

// Usable top-left is (0, 25) and bottom-right (1440, 900), so every expected frame on the main
// screen must fit inside x 0..1440 and y 25..900.
const QRect kMainUsable(0, 25, 1440, 875);
// Usable area spans x -1920..0 and y 0..1040, the bottom 40 pixels of the 1080-pixel screen being
// left out.
const QRect kSecondUsable(-1920, 0, 1920, 1040);

// Registers itself as the current Screens on construction and unregisters on destruction, so a
// stack instance decides which screens WindowEx sees for the rest of that test function.
class FakeScreens : public Screens
{
public:
    explicit FakeScreens(QList<ScreenArea> areas) : m_areas(std::move(areas)) { Screens::setCurrent(this); }
    ~FakeScreens() override { Screens::setCurrent(nullptr); }
    QList<ScreenArea> screens() const override { return m_areas; }

private:
    QList<ScreenArea> m_areas;
};

QList<ScreenArea> twoScreens()
{
    // Each ScreenArea pairs a screen's full geometry with its usable area; the tests read only
    // `available`. The main screen is listed first, and frames on no screen are expected to land
    // on it.
    return {{QRect(0, 0, 1440, 900), kMainUsable}, {QRect(-1920, 0, 1920, 1080), kSecondUsable}};
}

// A window whose client area is its frame less a 28-point title bar.
WindowEx::WindowMetrics framed(const QRect &frame, QSize minimum = {}, bool resizeable = true)
{
    // The client area is what the minimum applies to: a 300x228 frame has a 300x200 client, so a
    // 500x300 minimum gives a 500x328 frame.
    return {frame, frame.size() - QSize(0, 28), minimum, resizeable};
}

} // namespace

class TestWindowEx : public QObject
{
    Q_OBJECT

private slots:
    void adjustWindow_data();
    void adjustWindow();
    void setCornerTopLeft_data();
    void setCornerTopLeft();
    void noScreenLeavesWindowAlone();
    void placesRealWindow();
};

// Each row runs a frame through adjustedFrame against the usable area of whichever screen
// GetWindowScreen chose for it.
void TestWindowEx::adjustWindow_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<bool>("resizeable");
    QTest::addColumn<QRect>("expected");

    const QSize none;
    QTest::newRow("inside stays") << QRect(200, 200, 600, 400) << none << true << QRect(200, 200, 600, 400);
    QTest::newRow("above the top") << QRect(100, 10, 800, 600) << none << true << QRect(100, 25, 800, 600);
    QTest::newRow("left of the left") << QRect(-50, 100, 600, 400) << none << true << QRect(0, 100, 600, 400);
    // 1000 + 600 = 1600 passes 1440, so x slides to 1440 - 600 = 840 with the size kept.
    QTest::newRow("right overhang slides") << QRect(1000, 100, 600, 400) << none << true << QRect(840, 100, 600, 400);
    QTest::newRow("wider than the area") << QRect(100, 100, 1600, 400) << none << true << QRect(0, 100, 1440, 400);
    // 600 + 400 = 1000 passes 900, so y slides to 900 - 400 = 500.
    QTest::newRow("bottom overhang slides") << QRect(100, 600, 600, 400) << none << true << QRect(100, 500, 600, 400);
    QTest::newRow("taller than the area") << QRect(100, 0, 600, 1000) << none << true << QRect(100, 25, 600, 875);
    // Moved down to the top limit it overhangs the bottom, and sliding it back
    // up would cross the top again, so it is cut to the usable height.
    QTest::newRow("top then bottom") << QRect(100, 0, 600, 890) << none << true << QRect(100, 25, 600, 875);
    QTest::newRow("left, too wide") << QRect(-50, 100, 1600, 400) << none << true << QRect(0, 100, 1440, 400);
    // The 300x200 client grows to 500x300, giving a 500x328 frame that keeps its top-left corner.
    QTest::newRow("below its minimum grows") << QRect(100, 100, 300, 228) << QSize(500, 300) << true
                                             << QRect(100, 100, 500, 328);
    QTest::newRow("fixed size does not grow") << QRect(100, 100, 300, 228) << QSize(500, 300) << false
                                              << QRect(100, 100, 300, 228);
    // The client 200x200 only needs to widen to 400. The grown frame then ends at 1200 + 400 =
    // 1600, so it slides to 1040: growing comes before the edge check.
    QTest::newRow("grown past the right") << QRect(1200, 100, 200, 228) << QSize(400, 200) << true
                                          << QRect(1040, 100, 400, 228);
    // This frame lies on the second screen, so that screen's top of 0 applies, not the main
    // screen's 25.
    QTest::newRow("second screen, its own top") << QRect(-1000, -50, 600, 400) << none << true
                                                << QRect(-1000, 0, 600, 400);
    // 900 + 400 = 1300 passes 1040, so y becomes 1040 - 400 = 640.
    QTest::newRow("second screen, its own bottom") << QRect(-1000, 900, 600, 400) << none << true
                                                   << QRect(-1000, 640, 600, 400);
    // 500 of its 600 pixels of width lie left of x 0, so the second screen is chosen. The right
    // edge at 100 slides x to -600, and the bottom at 1100 slides y to 1040 - 1000 = 40.
    QTest::newRow("mostly on the second screen") << QRect(-500, 100, 600, 1000) << none << true
                                                 << QRect(-600, 40, 600, 1000);
    // Off every screen it is placed against the main screen: x = 1440 - 600 = 840, y = 900 - 400 =
    // 500.
    QTest::newRow("on no screen, main screen") << QRect(5000, 3000, 600, 400) << none << true
                                               << QRect(840, 500, 600, 400);
}

void TestWindowEx::adjustWindow()
{
    QFETCH(QRect, frame);
    QFETCH(QSize, minimum);
    QFETCH(bool, resizeable);
    QFETCH(QRect, expected);

    FakeScreens screens(twoScreens());
    // A missing screen fails the row, since with two screens even a far-off frame is expected to
    // get one.
    const std::optional<ScreenArea> screen = WindowEx::GetWindowScreen(frame);
    QVERIFY(screen);
    QCOMPARE(WindowEx::adjustedFrame(framed(frame, minimum, resizeable), screen->available), expected);
}

// Each row moves the frame's top-left corner to the usable top-left plus the inset on both axes,
// shrinking only a side that hung over.
void TestWindowEx::setCornerTopLeft_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<qint64>("inset");
    QTest::addColumn<QRect>("expected");

    // Corner at 0 + 18 = 18 and 25 + 18 = 43, size unchanged.
    QTest::newRow("fits") << QRect(300, 200, 550, 450) << qint64(18) << QRect(18, 43, 550, 450);
    // The old right edge of 1750 passes 1440, so the width becomes 1440 - 18 = 1422.
    QTest::newRow("over the right") << QRect(1200, 200, 550, 450) << qint64(18) << QRect(18, 43, 1422, 450);
    // The old bottom of 1050 passes 900, so the height becomes 900 - 43 = 857.
    QTest::newRow("over the bottom") << QRect(300, 600, 550, 450) << qint64(18) << QRect(18, 43, 550, 857);
    // Only a window that hangs over an edge is cut; one that ends on it keeps its size.
    QTest::newRow("bottom on the bottom") << QRect(300, 450, 550, 450) << qint64(18) << QRect(18, 43, 550, 450);
    // Overhang is judged at the old position: 451 + 450 = 901 passes 900 by one, so the window is
    // cut to 857 even though at y 43 it would fit.
    QTest::newRow("bottom one below") << QRect(300, 451, 550, 450) << qint64(18) << QRect(18, 43, 550, 857);
    // 890 + 550 = 1440 ends exactly on the edge, so the width is kept.
    QTest::newRow("right on the right") << QRect(890, 200, 550, 450) << qint64(18) << QRect(18, 43, 550, 450);
    QTest::newRow("right one beyond") << QRect(891, 200, 550, 450) << qint64(18) << QRect(18, 43, 1422, 450);
    QTest::newRow("no inset") << QRect(300, 200, 550, 450) << qint64(0) << QRect(0, 25, 550, 450);
    // On the second screen the corner is -1920 + 18 = -1902 and 0 + 18 = 18.
    QTest::newRow("second screen") << QRect(-1000, 100, 550, 450) << qint64(18) << QRect(-1902, 18, 550, 450);
    QTest::newRow("on no screen") << QRect(-3000, -3000, 550, 450) << qint64(18) << QRect(18, 43, 550, 450);
}

void TestWindowEx::setCornerTopLeft()
{
    QFETCH(QRect, frame);
    QFETCH(qint64, inset);
    QFETCH(QRect, expected);

    FakeScreens screens(twoScreens());
    const std::optional<ScreenArea> screen = WindowEx::GetWindowScreen(frame);
    QVERIFY(screen);
    QCOMPARE(WindowEx::cornerTopLeftFrame(framed(frame), screen->available, inset), expected);
}

// With no screens at all, GetWindowScreen has nothing to return, and both widget-level calls must
// leave the geometry as it was.
void TestWindowEx::noScreenLeavesWindowAlone()
{
    FakeScreens screens({});
    QCOMPARE(WindowEx::GetWindowScreen(QRect(0, 0, 100, 100)), std::nullopt);

    QWidget window;
    window.setGeometry(-500, -500, 300, 200);
    WindowEx::AdjustWindow(&window);
    WindowEx::SetCornerTopLeft(&window, 18);
    QCOMPARE(window.frameGeometry(), QRect(-500, -500, 300, 200));
}

// Exercises the widget-level calls on a shown window; QTRY_COMPARE waits because the window system
// applies geometry after the call returns.
void TestWindowEx::placesRealWindow()
{
    FakeScreens screens(twoScreens());
    QWidget window;
    // The 200x150 minimum is below every size used here, so it never changes the expected frames.
    window.setMinimumSize(200, 150);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The frame, title bar and borders included, is what lands where asked.
    WindowEx::SetWindowBounds(&window, -50, 100, 600, 400);
    QTRY_COMPARE(window.frameGeometry(), QRect(-50, 100, 600, 400));

    WindowEx::AdjustWindow(&window);
    // Same numbers as the "left of the left" row: x -50 becomes 0.
    QTRY_COMPARE(window.frameGeometry(), QRect(0, 100, 600, 400));

    WindowEx::SetWindowBounds(&window, 1200, 200, 550, 450);
    WindowEx::SetCornerTopLeft(&window, 18);
    // Same numbers as the "over the right" row, now applied to a real frame.
    QTRY_COMPARE(window.frameGeometry(), QRect(18, 43, 1422, 450));
}

QTEST_MAIN(TestWindowEx)
#include "tst_windowex.moc"
