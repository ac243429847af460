// The listing core made ready for printing from a dropped folder. (That its
// pages come out as the window's own is checked with the window.)
#include "listing/listingtree.h"
#include "printing/treelisting.h"
#include "testdir.h"

#include <QTest>

class TestTreeListing : public QObject
{
    Q_OBJECT

private slots:
    void unreadableFolder();
};

void TestTreeListing::unreadableFolder()
{
    // A folder that vanished before it was read is not listed as empty.
    TestDir dir;
    QVERIFY(!TreeListing::listDropped(dir.item(QStringLiteral("missing")), false, {}));
}

QTEST_MAIN(TestTreeListing)
#include "tst_treelisting.moc"
