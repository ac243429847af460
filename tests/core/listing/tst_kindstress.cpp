// Many workers reading a folder of every kind of document at once give each
// document the answer that one thread reading them in turn gives. Run under
// ThreadSanitizer (`make test-tsan`), this is also the search for races in
// everything the readers reach.
#include "creatorfixtures.h"
#include "listing/kindlanes.h"
#include "listing/kindreader.h"
#include "testdir.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <map>

namespace {

// An InDesign header: the type, the byte order, the 0xF70 marker and the
// version, as the application writes them.
QByteArray inDesignHeader(const QByteArray &type, quint32 major, quint32 minor)
{
    QByteArray bytes(16, '\xa5');
    bytes += type;
    bytes += char(1);
    for (const quint32 value : {quint32(0xF70), major, minor}) {
        char word[4];
        qToLittleEndian(value, word);
        bytes += QByteArray(word, 4);
    }
    return bytes + QByteArray(48, '\0');
}

// Every format a reader knows, a few ways each, beside documents of no
// version and files only the content names.
void makeDocuments(TestDir &dir)
{
    using namespace CreatorFixtures;
    Pdf pdfSpec;
    pdfSpec.infoCreator = "Adobe InDesign 18.0";
    pdfSpec.infoProducer = "Adobe PDF Library 17.0";
    dir.makeFile(QStringLiteral("docs/info.pdf"), pdf(pdfSpec));
    Pdf xmpSpec;
    xmpSpec.xmpCreator = "Adobe Illustrator 27.0 (Macintosh)";
    xmpSpec.objectStreams = true;
    dir.makeFile(QStringLiteral("docs/xmp.pdf"), pdf(xmpSpec));
    dir.makeFile(QStringLiteral("docs/photo.jpg"), jpegWithXmp(xmp("Adobe Photoshop 24.0 (Windows)")));
    dir.makeFile(QStringLiteral("docs/camera.jpg"), jpegWithSoftware("GIMP 2.10"));
    dir.makeFile(QStringLiteral("docs/scan.tif"), tiff(xmp("Adobe Photoshop CC 2019"), "Scanner 1.0"));
    dir.makeFile(QStringLiteral("docs/logo.png"), png({}, "Inkscape 1.2"));
    dir.makeFile(QStringLiteral("docs/layers.psd"), photoshop(xmp("Adobe Photoshop 25.0", true)));
    dir.makeFile(QStringLiteral("docs/big.psb"), photoshop(xmp("Adobe Photoshop 25.1"), true));
    dir.makeFile(QStringLiteral("docs/art.eps"), eps("%%Creator: Adobe Illustrator(R) 24.0"));
    dir.makeFile(QStringLiteral("docs/binary.eps"), eps("%%Creator: CorelDRAW 2020", true));
    QVERIFY(writeIdml(dir.filePath(QStringLiteral("docs/story.idml")), designmap("18.0")));
    dir.makeFile(QStringLiteral("docs/poster.ai"),
                 "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 24.0\n%%AI8_CreatorVersion: 24.0.1\n%%EOF\n");
    dir.makeFile(QStringLiteral("docs/old.ait"), "%!PS-Adobe-3.0\n%%AI8_CreatorVersion: 16.0.0\n");
    dir.makeFile(QStringLiteral("docs/none.ai"), "%!PS-Adobe-3.0\n%%EOF\n");
    dir.makeFile(QStringLiteral("docs/book.indd"), inDesignHeader("DOCUMENT", 13, 0));
    dir.makeFile(QStringLiteral("docs/template.indt"), inDesignHeader("DOCUMENT", 18, 2));
    dir.makeFile(QStringLiteral("docs/chapters.indb"), inDesignHeader("BOOKBOOK", 15, 1));
    dir.makeFile(QStringLiteral("docs/junk.indd"), QByteArray(48, 'x'));
    dir.makeFile(QStringLiteral("docs/notes.txt"), "plain text\n");
    dir.makeFile(QStringLiteral("docs/unnamed"), png({}, "Krita 5.1"));
    dir.makeFile(QStringLiteral("docs/empty.pdf"), "");
}

} // namespace

class TestKindStress : public QObject
{
    Q_OBJECT

private slots:
    void manyWorkersAnswerAsOne();
};

void TestKindStress::manyWorkersAnswerAsOne()
{
    TestDir dir;
    makeDocuments(dir);
    ListingOptions options;
    options.inDesignVersions = true;
    options.illustratorVersions = true;
    options.otherCreators = true;
    options.illustratorTimeLimitSecs = 0;

    QList<FileItem> items;
    std::map<QString, QString> expected;
    for (const QString &name : QDir(dir.filePath(QStringLiteral("docs"))).entryList(QDir::Files)) {
        const FileItem item = dir.item(QStringLiteral("docs/") + name);
        items << item;
        expected[name] = KindReader::readKind(item, options);
    }
    QCOMPARE(items.size(), 21);
    // The answers are worth comparing only if the readers found what the
    // documents name.
    for (const auto &[name, found] : {std::pair{"book.indd", "(13)"}, {"poster.ai", "(24.0)"},
                                      {"story.idml", "InDesign"}, {"xmp.pdf", "Illustrator"},
                                      {"scan.tif", "Photoshop"}, {"binary.eps", "CorelDRAW"}}) {
        const QString &kind = expected[QString::fromLatin1(name)];
        QVERIFY2(kind.contains(QLatin1String(found)), qPrintable(kind));
    }

    // More workers than this machine has processors, whatever it has.
    KindLanes lanes(8);
    KindReader reader(&lanes);
    QSignalSpy answers(&reader, &KindReader::kindRead);
    constexpr int kRounds = 25;
    std::map<KindReader::Ticket, QString> asked;
    for (int round = 0; round < kRounds; ++round) {
        for (const FileItem &item : std::as_const(items))
            asked[reader.request(item, options)] = item.name();
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), int(asked.size()), 120000);

    int wrong = 0;
    for (const QList<QVariant> &answer : std::as_const(answers)) {
        const QString &name = asked.at(answer.at(0).toULongLong());
        if (answer.at(1).toString() != expected.at(name)) {
            if (++wrong <= 5)
                qWarning("%s: %s, alone %s", qPrintable(name), qPrintable(answer.at(1).toString()),
                         qPrintable(expected.at(name)));
        }
    }
    QCOMPARE(wrong, 0);
}

QTEST_GUILESS_MAIN(TestKindStress)
#include "tst_kindstress.moc"
