// A symbolic link's row: its Kind names only the end of the path it holds,
// so its tooltip, on every column, tells the whole path; other rows keep the
// name's tooltip on the Name column alone.
#include "models/listingmodel.h"
#include "testdir.h"

#include <QTest>

class TestLinkRows : public QObject
{
    Q_OBJECT

private slots:
    void tooltipShowsTheWholeTarget_data();
    void tooltipShowsTheWholeTarget();
};

void TestLinkRows::tooltipShowsTheWholeTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("relative") << "../elsewhere/file.txt";
    QTest::newRow("dangling, absolute") << "/no/such/place";
}

void TestLinkRows::tooltipShowsTheWholeTarget()
{
    QFETCH(QString, target);
    TestDir dir;
    dir.makeLink(QStringLiteral("top/link"), target);
    dir.makeFile(QStringLiteral("top/plain"));
    ListingModel model;
    model.reset(dir.item(QStringLiteral("top")));
    model.fill(-1, dir.item(QStringLiteral("top")), 0, {});
    QCOMPARE(model.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const bool link = model.index(row, 0).data().toString() == QLatin1String("link");
        for (int column = 0; column < 4; ++column) {
            const QVariant tip = model.index(row, column).data(Qt::ToolTipRole);
            if (link)
                QCOMPARE(tip.toString(), QStringLiteral("link \u2192 ") + target);
            else
                QCOMPARE(tip, column == 0 ? QVariant(QStringLiteral("plain")) : QVariant());
        }
    }
}

QTEST_MAIN(TestLinkRows)
#include "tst_linkrows.moc"
