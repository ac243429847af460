// The notice popover: its colour, margins, text and the replace-on-show rule.
#include "window/mypopover.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

class TestMyPopover : public QObject
{
    Q_OBJECT

private slots:
    void margins_data();
    void margins();
    void textColour_data();
    void textColour();
    void showAndReplace();
    void closeWithNothingShown();
};

void TestMyPopover::margins_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("right");

    QTest::newRow("english") << "Folder expansion was stopped due to exceeding 500 rows." << 24;
    // The right margin drops from 24 to 13 only when the text ends with the ideographic full stop;
    // the next row shows that one inside the text still leaves 24.
    QTest::newRow("ends with ideographic full stop") << "直下のアイテム数が500個を超えています。" << 13;
    QTest::newRow("full stop inside only") << "a。b" << 24;
}

void TestMyPopover::margins()
{
    QFETCH(QString, text);
    QFETCH(int, right);
    // Left is 24 and top and bottom 14 in every row, so for plain text the frame is the label plus
    // 48 across and 28 down.
    QCOMPARE(MyPopover::marginsFor(text), QMargins(24, 14, right, 14));
}

void TestMyPopover::textColour_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("colour");

    // Error text is red in both themes; only plain text follows the theme, black on light and
    // white on dark.
    QTest::newRow("error, light") << true << false << QColor(Qt::red);
    QTest::newRow("error, dark") << true << true << QColor(Qt::red);
    QTest::newRow("plain, light") << false << false << QColor(Qt::black);
    QTest::newRow("plain, dark") << false << true << QColor(Qt::white);
}

void TestMyPopover::textColour()
{
    QFETCH(bool, error);
    QFETCH(bool, dark);
    QFETCH(QColor, colour);
    QCOMPARE(MyPopover::textColour(error, dark), colour);
}

void TestMyPopover::showAndReplace()
{
    QWidget view;
    view.resize(650, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    MyPopover popover;
    // The checks below read the arguments as text, anchor widget, error flag and pixel size: the
    // label comes out red with a 16-pixel font.
    popover.Show(QStringLiteral("first"), &view, true, 16);
    QVERIFY(popover.isShown());
    QLabel *label = popover.label();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("first"));
    QCOMPARE(label->font().pixelSize(), 16);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(popover.popover()->width(), label->width() + 48);
    QCOMPARE(popover.popover()->height(), label->height() + 28);

    // A QPointer is kept so the check passes whether the replaced frame was deleted or only
    // hidden.
    QPointer<QFrame> first = popover.popover();
    popover.Show(QStringLiteral("second。"), &view, true, 16);
    QVERIFY(first.isNull() || !first->isVisible());
    QCOMPARE(popover.label()->text(), QStringLiteral("second。"));
    // The second text ends with an ideographic full stop, so the frame is 24 + 13 = 37 wider than
    // its label.
    QCOMPARE(popover.popover()->width(), popover.label()->width() + 37);

    popover.Close();
    QVERIFY(!popover.isShown());
    // After Close no frame is held at all.
    QVERIFY(!popover.popover());
}

void TestMyPopover::closeWithNothingShown()
{
    MyPopover popover;
    // Close before any Show must leave the popover not shown.
    popover.Close();
    QVERIFY(!popover.isShown());
}

QTEST_MAIN(TestMyPopover)
#include "tst_mypopover.moc"
