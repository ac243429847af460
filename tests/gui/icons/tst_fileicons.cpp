// The icon picture of a row: none for an item that is not there, and a
// drawn bitmap at both scales for each kind of item that is.
#include "icons/fileicons.h"
#include "testdir.h"

#include <QtTest>

namespace {

// Walks every pixel row by row and stops at the first one with a non-zero alpha. An image with no
// pixels, or one that is fully transparent, gives false. So a bitmap that was allocated but never
// drawn on fails the checks below.
bool hasVisiblePixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

class TestFileIcons : public QObject
{
    Q_OBJECT

private slots:
    void iconOfAMissingItemIsNull();
    void iconHasBothBitmaps_data();
    void iconHasBothBitmaps();
};

void TestFileIcons::iconOfAMissingItemIsNull()
{
    TestDir dir;
    QVERIFY(dir.isValid());
    // A name that was never created and a default-constructed FileItem both give a null Picture
    // rather than a placeholder drawing.
    QVERIFY(GetIconImage::GetIcon(dir.item(QStringLiteral("never there")), 16).isNull());
    QVERIFY(GetIconImage::GetIcon(FileItem(), 16).isNull());

    dir.makeFile(QStringLiteral("gone.txt"), "x");
    const FileItem gone = dir.item(QStringLiteral("gone.txt"));
    // The same FileItem value gives a picture while its file exists and a null one once the file
    // is removed. So whether the item is there is checked when GetIcon is called, not when the
    // FileItem was made.
    QVERIFY(!GetIconImage::GetIcon(gone, 16).isNull());
    QVERIFY(QFile::remove(gone.fullPath()));
    QVERIFY(GetIconImage::GetIcon(gone, 16).isNull());
}

void TestFileIcons::iconHasBothBitmaps_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");

    // Folder is the only kind tried at two sizes; 46 points checks that sizes other than 16 are
    // drawn at exactly the size asked for.
    QTest::newRow("text file at 16") << "a.txt" << 16;
    QTest::newRow("folder at 16") << "folder" << 16;
    QTest::newRow("folder at 46") << "folder" << 46;
    QTest::newRow("file without extension at 16") << "README" << 16;
    QTest::newRow("link at 16") << "link" << 16;
}

void TestFileIcons::iconHasBothBitmaps()
{
    QFETCH(QString, name);
    QFETCH(int, points);

    TestDir dir;
    QVERIFY(dir.isValid());
    dir.makeFile(QStringLiteral("a.txt"), "hello\n");
    dir.makeFile(QStringLiteral("README"), "plain words\n");
    dir.makeFolder(QStringLiteral("folder"));
    // The link points at a.txt's full path, so the link row names an item that exists.
    dir.makeLink(QStringLiteral("link"), dir.filePath(QStringLiteral("a.txt")));

    const Picture picture = GetIconImage::GetIcon(dir.item(name), points);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.pointSize, points);
    // The 1x bitmap is points by points at ratio 1.0, and the 2x one is twice as wide and high at
    // ratio 2.0. For the 46-point row that is 46x46 and 92x92.
    QCOMPARE(picture.rep1x.size(), QSize(points, points));
    QCOMPARE(picture.rep1x.devicePixelRatio(), 1.0);
    QCOMPARE(picture.rep2x.size(), QSize(2 * points, 2 * points));
    QCOMPARE(picture.rep2x.devicePixelRatio(), 2.0);
    QVERIFY(picture.rep1x.hasAlphaChannel());
    QVERIFY(picture.rep2x.hasAlphaChannel());
    // The icon theme drew something at both scales.
    QVERIFY(hasVisiblePixel(picture.rep1x));
    QVERIFY(hasVisiblePixel(picture.rep2x));

    const QIcon icon = picture.toIcon();
    QVERIFY(!icon.isNull());
    // Exactly two sizes: the icon carries both bitmaps and no size of its own making.
    QCOMPARE(icon.availableSizes().size(), 2);
    QVERIFY(icon.availableSizes().contains(QSize(points, points)));
    QVERIFY(icon.availableSizes().contains(QSize(2 * points, 2 * points)));
}

QTEST_MAIN(TestFileIcons)
#include "tst_fileicons.moc"
