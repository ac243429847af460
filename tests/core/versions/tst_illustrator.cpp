// The creator-version comment of Illustrator documents: where it is found,
// how its version is named, and the time limit measured on a fake clock.
#include "opencounter.h"
#include "listing/itemattributes.h"
#include "text/texts.h"
#include "testdir.h"
#include "unprivileged.h"
#include "versions/illustrator.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One mebibyte, 1 << 20 = 1048576 bytes, kept as qint64 so that products such as 8 * 1024 * kMiB
// (8589934592 bytes) in commentOnFirstLineOfLargeFileWithinLimit do not overflow int arithmetic.
constexpr qint64 kMiB = qint64(1) << 20;

// A file of `size` bytes that is a hole apart from `head` at its start and
// `tail` at its end, so that large files cost neither time nor disk.
bool makeSparseFile(const QString &path, const QByteArray &head, qint64 size, const QByteArray &tail)
{
    // O_TRUNC empties any earlier file and ftruncate then sets the full length without writing it,
    // so every byte between head and tail reads back as zero; a failed open returns false at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Each step runs only if the one before succeeded, and a short write counts as failure because
    // pwrite's count must equal the buffer size; the tail goes at size - tail.size(), so for 256
    // MiB and the 4-byte "end\n" it starts at byte 268435452.
    bool ok = ::ftruncate(fd, off_t(size)) == 0;
    ok = ok && ::pwrite(fd, head.constData(), size_t(head.size()), 0) == head.size();
    ok = ok && ::pwrite(fd, tail.constData(), size_t(tail.size()), off_t(size - tail.size())) == tail.size();
    ::close(fd);
    return ok;
}

// The peak resident set is a high-water mark that only ever rises, so the difference of two
// readings shows growth above the earlier peak, not current use.
qint64 peakResidentKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}


} // namespace

// QTest runs the private slots in declaration order, calls init before and cleanup after each one,
// and feeds each slot the rows of its _data slot.
class TestIllustrator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // First, while the process's peak memory is still low.
    void singleHugeLineUsesConstantMemory_data();
    void singleHugeLineUsesConstantMemory();

    void appName_data();
    void appName();
    void kindOfCommentLine_data();
    void kindOfCommentLine();
    void lines_data();
    void lines();
    void commentAcrossReadBlocks_data();
    void commentAcrossReadBlocks();
    void timeLimit_data();
    void timeLimit();
    void commentOnFirstLineOfLargeFileWithinLimit();
    void switchedOffDoesNotOpen();
    void itemsThatAreNotReadableFiles_data();
    void itemsThatAreNotReadableFiles();
    void unreadableFile();

private:
    QString kindOf(const QString &name, const QByteArray &content);

    // Scratch folder for every file the tests write; init checks it is valid before each test.
    TestDir m_dir;
};

void TestIllustrator::init()
{
    QVERIFY(m_dir.isValid());
    // The expected names such as "Illustrator CS5 (15.0)" are English, so the language is fixed
    // for each test.
    Texts::setInterfaceLanguage(QStringLiteral("en"));
}

void TestIllustrator::cleanup()
{
    // Clears the language set in init so the choice does not outlive the test.
    Texts::setInterfaceLanguage({});
}

// The Kind text, or an empty text where the system's kind text was shown.
QString TestIllustrator::kindOf(const QString &name, const QByteArray &content)
{
    m_dir.makeFile(name, content);
    const FileItem item = m_dir.item(name);
    // A limit of 0 means no time limit, as the "no limit" row of timeLimit shows after a simulated
    // hour.
    const QString kind = Illustrator::GetKind(item, QStringLiteral("ai"), 0);
    const QString systemKind = item.systemKind();
    // A match with the system text counts as a fallback only when it lacks the "Illustrator "
    // prefix, so a real result that happens to equal the system text is still reported; rows that
    // expect a fallback therefore expect "".
    if (kind == systemKind && !kind.startsWith(QStringLiteral("Illustrator ")))
        return {};
    return kind;
}

// Two rows place one 256 MiB line in different spots: a line without any end that ends just before
// the comment in the tail, or the comment line itself starting the file and running through all
// the zeros up to "end\n".
void TestIllustrator::singleHugeLineUsesConstantMemory_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("huge line before the comment")
        << QByteArray("no line end from here") << QByteArray("\r%%AI8_CreatorVersion: 24.0.1\r");
    QTest::newRow("huge comment line") << QByteArray("%%AI8_CreatorVersion: 24.0.1") << QByteArray("end\n");
}

void TestIllustrator::singleHugeLineUsesConstantMemory()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    const QString path = m_dir.filePath(QStringLiteral("huge.ai"));
    // The hole keeps the 256 MiB file fast to create and costs no disk space.
    QVERIFY(makeSparseFile(path, head, 256 * kMiB, tail));

    const qint64 before = peakResidentKiB();
    QCOMPARE(Illustrator::GetKind(m_dir.item(QStringLiteral("huge.ai")), QStringLiteral("ai"), 0),
             QStringLiteral("Illustrator 2020 (24.0)"));
    // The allowance is 32 * 1024 KiB = 32 MiB, an eighth of the 256 MiB line, so a reader that
    // kept the whole line in memory would exceed it.
    const qint64 grownKiB = peakResidentKiB() - before;
    QVERIFY2(grownKiB < 32 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(grownKiB)));
    QFile::remove(path);
}

// From version 8 on the name adds, in parentheses, the version up to its last full stop: "24.0.1"
// shows "24.0" and "17.1" shows "17"; below 8 no parenthesis is added; a version with no full
// stop, no leading digits or major 0 names nothing.
void TestIllustrator::appName_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("name");
    QTest::newRow("3.2") << "3.2" << "3";
    QTest::newRow("1.0") << "1.0" << "1";
    QTest::newRow("5.0") << "5.0" << "5";
    QTest::newRow("5.5") << "5.5" << "5.5";
    QTest::newRow("8.0") << "8.0" << "8 (8)";
    QTest::newRow("10.0.3") << "10.0.3" << "10 (10.0)";
    QTest::newRow("11.0.0") << "11.0.0" << "CS (11.0)";
    QTest::newRow("12.0") << "12.0" << "CS2 (12)";
    QTest::newRow("13.0.2") << "13.0.2" << "CS3 (13.0)";
    QTest::newRow("14.0") << "14.0" << "CS4 (14)";
    QTest::newRow("15.0.0") << "15.0.0" << "CS5 (15.0)";
    QTest::newRow("15.1.0") << "15.1.0" << "CS5.1 (15.1)";
    QTest::newRow("16.0") << "16.0" << "CS6 (16)";
    QTest::newRow("17.1") << "17.1" << "CC (17)";
    QTest::newRow("18.0") << "18.0" << "CC 2014 (18)";
    QTest::newRow("19.2.1") << "19.2.1" << "CC 2015 (19.2)";
    QTest::newRow("20.0") << "20.0" << "CC 2015.3 (20)";
    QTest::newRow("21.0") << "21.0" << "CC 2017 (21)";
    QTest::newRow("22.1") << "22.1" << "CC 2018 (22)";
    QTest::newRow("23.0") << "23.0" << "CC 2019 (23)";
    QTest::newRow("24.0.1") << "24.0.1" << "2020 (24.0)";
    QTest::newRow("28.5.0") << "28.5.0" << "2024 (28.5)";
    // The leading digits 24 choose "2020", while the parenthesis keeps the text "24x" as written.
    QTest::newRow("digits then text") << "24x.0" << "2020 (24x)";
    QTest::newRow("no full stop") << "24" << "";
    QTest::newRow("major 0") << "0.5" << "";
    QTest::newRow("no digits") << "CreatorVersion.1" << "";
    QTest::newRow("empty") << "" << "";
}

void TestIllustrator::appName()
{
    QFETCH(QString, version);
    QFETCH(QString, name);
    QCOMPARE(Illustrator::GetAppName(version), name);
}

// The Kind text is "Illustrator " plus the name from GetAppName; the marker is matched in any
// letter case but needs a space after the colon, and rows that name nothing expect the system
// kind, which kindOf turns into "".
void TestIllustrator::kindOfCommentLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("kind");
    QTest::newRow("3.2") << QByteArray("%%AI8_CreatorVersion: 3.2") << "Illustrator 3";
    QTest::newRow("5.5") << QByteArray("%%AI8_CreatorVersion: 5.5") << "Illustrator 5.5";
    QTest::newRow("8.0") << QByteArray("%%AI8_CreatorVersion: 8.0") << "Illustrator 8 (8)";
    QTest::newRow("10.0.3") << QByteArray("%%AI8_CreatorVersion: 10.0.3") << "Illustrator 10 (10.0)";
    QTest::newRow("11.0.0") << QByteArray("%%AI8_CreatorVersion: 11.0.0") << "Illustrator CS (11.0)";
    QTest::newRow("15.0.0") << QByteArray("%%AI8_CreatorVersion: 15.0.0") << "Illustrator CS5 (15.0)";
    QTest::newRow("15.1.0") << QByteArray("%%AI8_CreatorVersion: 15.1.0") << "Illustrator CS5.1 (15.1)";
    QTest::newRow("23.0") << QByteArray("%%AI8_CreatorVersion: 23.0") << "Illustrator CC 2019 (23)";
    QTest::newRow("24.0.1") << QByteArray("%%AI8_CreatorVersion: 24.0.1") << "Illustrator 2020 (24.0)";
    QTest::newRow("28.5.0") << QByteArray("%%AI8_CreatorVersion: 28.5.0") << "Illustrator 2024 (28.5)";
    QTest::newRow("lower case") << QByteArray("%%ai8_creatorversion: 16.0") << "Illustrator CS6 (16)";
    QTest::newRow("mixed case") << QByteArray("%%Ai8_CREATORversion: 17.0") << "Illustrator CC (17)";
    QTest::newRow("no space after colon") << QByteArray("%%AI8_CreatorVersion:24.0.1") << "";
    QTest::newRow("no full stop") << QByteArray("%%AI8_CreatorVersion: 24") << "";
    QTest::newRow("no version") << QByteArray("%%AI8_CreatorVersion: ") << "";
    QTest::newRow("marker alone") << QByteArray("%%AI8_CreatorVersion:") << "";
    // Major 0 names no product, so the file falls back to the system kind.
    QTest::newRow("unmapped version") << QByteArray("%%AI8_CreatorVersion: 0.9") << "";
    // The version is the file's own text, cleaned like every creator before
    // it reaches the Kind column: no direction override, no ESC or BEL.
    QTest::newRow("right-to-left override") << QByteArray("%%AI8_CreatorVersion: 4\xE2\x80\xAEgnp.exe.0")
                                            << "Illustrator 4gnp";
    // The ESC and BEL bytes are dropped while the text between them stays, leaving "3]0;x".
    QTest::newRow("terminal controls") << QByteArray("%%AI8_CreatorVersion: 3\x1b]0;x\x07.0") << "Illustrator 3]0;x";
    QTest::newRow("spaces inside") << QByteArray("%%AI8_CreatorVersion: 24.0 \t .1 ") << "Illustrator 2020 (24.0 )";
    // Once the format character is removed the version is empty and, like the "no version" row,
    // names nothing.
    QTest::newRow("only a format character") << QByteArray("%%AI8_CreatorVersion: \xE2\x80\x8B") << "";
}

void TestIllustrator::kindOfCommentLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, kind);
    // Each line is tried ending in LF, CR and CRLF and as the file's last bytes with no end; the
    // prologue mixes LF and CRLF, and "%%EOF" follows only when a line end exists.
    for (const char *end : {"\n", "\r", "\r\n", ""}) {
        QByteArray content = "%!PS-Adobe-3.0\n%%Creator: x\r\n" + line + end;
        if (*end)
            content += "%%EOF\n";
        QCOMPARE(kindOf(QStringLiteral("doc.ai"), content), kind);
    }
}

// The comment counts only at byte 0 or right after a CR or LF, must begin with exactly two percent
// signs, and the first one found wins.
void TestIllustrator::lines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");
    const QByteArray comment = "%%AI8_CreatorVersion: 5.5";
    const QString found = QStringLiteral("Illustrator 5.5");

    QTest::newRow("first line") << comment + "\nrest" << found;
    QTest::newRow("whole file, no line end") << comment << found;
    QTest::newRow("after LF lines") << "a\nb\n" + comment + "\n" << found;
    QTest::newRow("after CR lines") << "a\rb\r" + comment + "\r" << found;
    QTest::newRow("after CRLF lines") << "a\r\nb\r\n" + comment + "\r\n" << found;
    QTest::newRow("after mixed line ends") << "a\rb\r\nc\n\n\r" + comment + "\r\nd" << found;
    // A kept line end would make the version "5.5\r".
    QTest::newRow("CR not part of the version") << "x\r" + comment + "\r\n" << found;
    // sizeof minus one drops the literal's terminating NUL, and the pointer-and-length constructor
    // keeps the embedded NUL bytes that a plain C-string constructor would stop at.
    static const char preview[] = "\xc5\xd0\xd3\xc6%%\0\0%\xff\r\n";
    QTest::newRow("after binary preview") << QByteArray(preview, sizeof preview - 1) + comment + "\r" << found;
    QTest::newRow("after NUL bytes") << QByteArray(300, '\0') + "\n" + comment << found;
    // The first comment names 5.5 and the second 24.0.1; the result 5.5 shows the scan stops at
    // the first.
    QTest::newRow("first of two comments") << "\n" + comment + "\n%%AI8_CreatorVersion: 24.0.1\n" << found;
    // The first copy starts with a space and does not count; the second starts a line and does.
    QTest::newRow("behind a decoy") << " " + comment + "\n" + comment << found;
    // A line that fails the match must not stop the scan from accepting the next line.
    QTest::newRow("after a near miss") << "%%%AI8_CreatorVersion: 24.0.1\n" + comment << found;
    QTest::newRow("not at a line start") << "x" + comment + "\n" << "";
    QTest::newRow("indented") << "\n " + comment + "\n" << "";
    QTest::newRow("three percent signs") << QByteArray("%%%AI8_CreatorVersion: 5.5\n") << "";
    QTest::newRow("other comments only") << QByteArray("%!PS\n%%Creator: x\n%%EOF\n") << "";
    QTest::newRow("empty file") << QByteArray() << "";
    // A file shorter than the marker yields no version.
    QTest::newRow("short file") << QByteArray("%%AI8") << "";
}

void TestIllustrator::lines()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    QCOMPARE(kindOf(QStringLiteral("lines.ai"), content), kind);
}

// Each row puts the marker at offset and its line end at offset - 1; "%%AI8_CreatorVersion: " is
// 22 bytes, so delta -22 puts the boundary just past the space, -21 on the space, -1 between the
// two percent signs, 0 at the marker and 1 on the line end.
void TestIllustrator::commentAcrossReadBlocks_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QByteArray>("lineEnd");
    // Around every plausible read-block size, the marker and the line end in
    // front of it fall on either side of a boundary.
    for (const qint64 boundary : {64 * 1024LL, kMiB, 2 * kMiB}) {
        for (const qint64 delta : {-22, -21, -20, -2, -1, 0, 1}) {
            QTest::addRow("%lld%+lld, LF", boundary, delta) << boundary + delta << QByteArray("\n");
            QTest::addRow("%lld%+lld, CR", boundary, delta) << boundary + delta << QByteArray("\r");
        }
    }
}

void TestIllustrator::commentAcrossReadBlocks()
{
    QFETCH(qint64, offset);
    QFETCH(QByteArray, lineEnd);
    // offset - 1 filler bytes put the line end at index offset - 1 and the marker at offset; the
    // padding to 3 MiB keeps every tested boundary, the largest 2 MiB + 1, inside the file.
    QByteArray content(offset - 1, 'x');
    content += lineEnd + "%%AI8_CreatorVersion: 15.1.0" + lineEnd;
    content += QByteArray(3 * kMiB - content.size(), 'y');
    QCOMPARE(kindOf(QStringLiteral("blocks.ai"), content), QStringLiteral("Illustrator CS5.1 (15.1)"));

    // The same place, one byte short of a line start, must not count.
    content[offset - 1] = 'x';
    // Index offset - 1 held the line end; as an 'x' it joins the marker onto the run of filler,
    // and kindOf writes blocks.ai again before reading it.
    QCOMPARE(kindOf(QStringLiteral("blocks.ai"), content), QString());
}

// The limit is in whole seconds and elapsed time in microseconds; exactly 1000000 goes on while
// 1000001 stops, so only time strictly past the limit ends the scan, and a limit of 0 goes on even
// after 3600000000 µs, an hour.
void TestIllustrator::timeLimit_data()
{
    QTest::addColumn<qint64>("limitSecs");
    QTest::addColumn<qint64>("elapsedMicros");
    QTest::addColumn<bool>("found");
    QTest::newRow("1.2 s of 1 s stops") << qint64(1) << qint64(1200000) << false;
    QTest::newRow("exactly 1 s goes on") << qint64(1) << qint64(1000000) << true;
    QTest::newRow("just past 1 s stops") << qint64(1) << qint64(1000001) << false;
    QTest::newRow("2.9 s of 3 s goes on") << qint64(3) << qint64(2900000) << true;
    QTest::newRow("2.5 s of 2 s stops") << qint64(2) << qint64(2500000) << false;
    QTest::newRow("no limit") << qint64(0) << qint64(3600000000) << true;
}

void TestIllustrator::timeLimit()
{
    QFETCH(qint64, limitSecs);
    QFETCH(qint64, elapsedMicros);
    QFETCH(bool, found);

    // The first reading is the start; every later one says how long the scan
    // has taken by then.
    const qint64 start = 5000000;
    int readings = 0;
    // The lambda captures readings by reference, so each call sees the count of earlier calls;
    // rows that stop expect the clock to be read again before the comment on the third line is
    // matched.
    const Illustrator::Clock clock = [&] { return readings++ == 0 ? start : start + elapsedMicros; };

    m_dir.makeFile(QStringLiteral("timed.ai"), "a\rb\r\n%%AI8_CreatorVersion: 24.0.1\r\nc\n");
    const FileItem item = m_dir.item(QStringLiteral("timed.ai"));
    const QString kind = Illustrator::GetKind(item, QStringLiteral("ai"), limitSecs, clock);
    // A scan stopped by the limit gives the system kind, not a partial result.
    QCOMPARE(kind, found ? QStringLiteral("Illustrator 2020 (24.0)") : item.systemKind());
}

void TestIllustrator::commentOnFirstLineOfLargeFileWithinLimit()
{
    const QString path = m_dir.filePath(QStringLiteral("large.ai"));
    // An 8 GiB sparse file read against a real one-second limit; the expected name shows the
    // comment on the first line is enough, whatever follows it.
    QVERIFY(makeSparseFile(path, "%%AI8_CreatorVersion: 28.5.0\n", 8 * 1024 * kMiB, "%%EOF\n"));
    QCOMPARE(Illustrator::GetKind(m_dir.item(QStringLiteral("large.ai")), QStringLiteral("ai"), 1),
             QStringLiteral("Illustrator 2024 (28.5)"));
    QFile::remove(path);
}

void TestIllustrator::switchedOffDoesNotOpen()
{
    // An .eps file, so the on case also shows the Kind text prefixed with "EPS from".
    const QString path = m_dir.makeFile(QStringLiteral("off.eps"), "%%AI8_CreatorVersion: 24.0.1\n");
    const FileItem item = m_dir.item(QStringLiteral("off.eps"));
    QString systemKind;
    // countOpens counts opens of path during the lambda; the system kind lookup alone sets the
    // baseline.
    const int bySystemKind = countOpens(path, [&] { systemKind = item.systemKind(); });
    QVERIFY(bySystemKind >= 0);

    ListingOptions options;
    options.illustratorVersions = true;
    const int whenOn = countOpens(path, [&] { QCOMPARE(ItemAttributes::kindText(item, options),
                                                       QStringLiteral("EPS from Illustrator 2020 (24.0)")); });
    // With the option on, the reader adds exactly one open to the baseline.
    QCOMPARE(whenOn, bySystemKind + 1);

    options.illustratorVersions = false;
    QString kind;
    const int whenOff = countOpens(path, [&] { kind = ItemAttributes::kindText(item, options); });
    QCOMPARE(kind, systemKind);
    // With the option off, the Kind text equals the system kind and no open is added.
    QCOMPARE(whenOff, bySystemKind);
}

// Each kind of item that is not a readable file must give the system kind.
void TestIllustrator::itemsThatAreNotReadableFiles_data()
{
    QTest::addColumn<TestDir::NotAFile>("kind");
    QTest::newRow("folder") << TestDir::NotAFile::Folder;
    QTest::newRow("fifo") << TestDir::NotAFile::Fifo;
    QTest::newRow("dangling link") << TestDir::NotAFile::DanglingLink;
    QTest::newRow("vanished") << TestDir::NotAFile::Vanished;
}

void TestIllustrator::itemsThatAreNotReadableFiles()
{
    QFETCH(TestDir::NotAFile, kind);
    // The data tag names the item, e.g. "fifo.ai", so each row gets its own name.
    const QString name = QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".ai");
    QVERIFY(m_dir.makeNotAFile(name, kind));
    const FileItem item = m_dir.item(name);
    // A FIFO opened for reading would block here until a writer came along.
    QCOMPARE(Illustrator::GetKind(item, QStringLiteral("ai"), 0), item.systemKind());
}

void TestIllustrator::unreadableFile()
{
    // The helper creates copies of the content, one readable and one locked, and runs the lambda
    // on them as an ordinary user.
    const Unprivileged::Outcome outcome = Unprivileged::kindsOfReadableAndLockedCopies(
        QStringLiteral("ai"), "%%AI8_CreatorVersion: 24.0.1\n",
        [](const FileItem &item) { return Illustrator::GetKind(item, QStringLiteral("ai"), 0); });
    // Skipped rather than failed when no ordinary user is available; any status other than Ran
    // fails with the helper's reason.
    if (outcome.status == Unprivileged::Status::NotPossible)
        QSKIP(qPrintable(QStringLiteral("no ordinary user to read as: ") + outcome.reason));
    QVERIFY2(outcome.status == Unprivileged::Status::Ran, qPrintable(outcome.reason));
    // The same user does read the copy it may read.
    QCOMPARE(outcome.results.at(0), QStringLiteral("Illustrator 2020 (24.0)"));
    // The last two results must agree with each other; the test does not fix which text they hold.
    QCOMPARE(outcome.results.at(1), outcome.results.at(2));
}

// QTEST_MAIN provides main(); because the Q_OBJECT class is declared in this .cpp, its generated
// .moc file is included after it.
QTEST_MAIN(TestIllustrator)
#include "tst_illustrator.moc"
