// Kinds read on worker threads: answers come back on the asking thread, work
// that is cancelled, or whose reader has gone, is never answered, a stuck
// read holds up no other, and nothing ever waits for one.
#include "kindgate.h"
#include "listing/kindlanes.h"
#include "listing/kindreader.h"
#include "testdir.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Makes a one-byte file and returns its item, so each request names a real file.
FileItem fileNamed(TestDir &dir, const QString &name)
{
    dir.makeFile(name, "x");
    return dir.item(name);
}

} // namespace

class TestKindReader : public QObject
{
    Q_OBJECT

private slots:
    void answersComeBackOnTheAskingThread();
    void cancelledWorkIsNeverAnswered();
    void aReaderThatGoesDropsItsAnswers();
    void anAnswerOnItsWayWhenCancelledIsDropped();
    void stuckReadsHoldNobodyUp_data();
    void stuckReadsHoldNobodyUp();
    void droppedLanesWaitForNoRead();
    void laneCountFromTheEnvironment_data();
    void laneCountFromTheEnvironment();
};

void TestKindReader::answersComeBackOnTheAskingThread()
{
    // Two lanes for three requests: two reads start, and the third waits for a free lane.
    KindLanes pool(2, std::nullopt);
    KindGate gate;
    KindReader reader(&pool, gate.read());
    QList<QThread *> threads;
    connect(&reader, &KindReader::kindRead, this, [&threads] { threads << QThread::currentThread(); });
    QSignalSpy answers(&reader, &KindReader::kindRead);
    TestDir dir;
    const KindReader::Ticket a = reader.request(fileNamed(dir, QStringLiteral("a.ai")), {});
    const KindReader::Ticket b = reader.request(fileNamed(dir, QStringLiteral("b.ai")), {});
    const KindReader::Ticket c = reader.request(fileNamed(dir, QStringLiteral("c.ai")), {});
    // Until gate.open(), the started reads do not finish, which is why all three are still pending
    // and none has been answered.
    QVERIFY(gate.waitForStarted(2));
    QCOMPARE(reader.pending(), 3);
    QCOMPARE(answers.count(), 0);

    gate.open();
    QTRY_COMPARE(answers.count(), 3);
    QMap<quint64, QString> byTicket;
    // The signal's arguments are the ticket and the text. Answers are keyed by ticket because the
    // order between lanes is not fixed.
    for (const QList<QVariant> &answer : answers)
        byTicket.insert(answer.at(0).toULongLong(), answer.at(1).toString());
    QCOMPARE(byTicket.value(a), QStringLiteral("Read a.ai"));
    QCOMPARE(byTicket.value(b), QStringLiteral("Read b.ai"));
    QCOMPARE(byTicket.value(c), QStringLiteral("Read c.ai"));
    QCOMPARE(reader.pending(), 0);
    // The connected slot recorded its thread on every answer, and each one must be the test's own
    // thread.
    for (QThread *thread : threads)
        QCOMPARE(thread, QThread::currentThread());
}

void TestKindReader::cancelledWorkIsNeverAnswered()
{
    // One lane: "running" takes it, while "waiting" and "kept" queue behind it.
    KindLanes pool(1, std::nullopt);
    KindGate gate;
    KindReader reader(&pool, gate.read());
    QSignalSpy answers(&reader, &KindReader::kindRead);
    TestDir dir;
    const KindReader::Ticket running = reader.request(fileNamed(dir, QStringLiteral("running.ai")), {});
    const KindReader::Ticket waiting = reader.request(fileNamed(dir, QStringLiteral("waiting.ai")), {});
    const KindReader::Ticket kept = reader.request(fileNamed(dir, QStringLiteral("kept.ai")), {});
    QVERIFY(gate.waitForStarted(1));
    // Cancelling both the running and the queued work leaves only "kept" pending.
    reader.cancel(running);
    reader.cancel(waiting);
    QCOMPARE(reader.pending(), 1);

    gate.open();
    QTRY_COMPARE(answers.count(), 1);
    QVERIFY(pool.waitForDone(10000));
    // Delivers anything still posted from the lane, so a stray answer for a cancelled ticket would
    // show up in the count.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).toULongLong(), kept);
    // Work cancelled before a worker took it up is skipped, not read.
    QCOMPARE(gate.started(), QStringList({QStringLiteral("running.ai"), QStringLiteral("kept.ai")}));
}

void TestKindReader::aReaderThatGoesDropsItsAnswers()
{
    KindLanes pool(2, std::nullopt);
    KindGate gate;
    TestDir dir;
    // The reader is held on the heap so it can be destroyed while its two reads are in progress.
    auto reader = std::make_unique<KindReader>(&pool, gate.read());
    reader->request(fileNamed(dir, QStringLiteral("a.ai")), {});
    reader->request(fileNamed(dir, QStringLiteral("b.ai")), {});
    QVERIFY(gate.waitForStarted(2));
    reader.reset();

    gate.open();
    QVERIFY(pool.waitForDone(10000));
    // Nothing is delivered to the reader that has gone.
    QCoreApplication::sendPostedEvents();
    // Both reads still ran to the end on the lanes, and sending the posted events after the reader
    // has gone must not deliver anything.
    QCOMPARE(gate.finished().size(), 2);
}


void TestKindReader::anAnswerOnItsWayWhenCancelledIsDropped()
{
    KindLanes pool(1, std::nullopt);
    KindGate gate;
    // The gate is open from the start, so the read finishes as soon as a lane takes it.
    gate.open();
    KindReader reader(&pool, gate.read());
    QSignalSpy answers(&reader, &KindReader::kindRead);
    TestDir dir;
    const KindReader::Ticket ticket = reader.request(fileNamed(dir, QStringLiteral("a.ai")), {});
    // Read and posted, but not yet taken in when its row goes.
    QVERIFY(pool.waitForDone(10000));
    // Cancelling in that window must drop the answer and leave nothing pending.
    reader.cancel(ticket);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(answers.count(), 0);
    QCOMPARE(reader.pending(), 0);
}

void TestKindReader::stuckReadsHoldNobodyUp_data()
{
    QTest::addColumn<int>("lanes");
    QTest::addColumn<int>("stuck");
    QTest::addColumn<bool>("othersAnswered");

    QTest::newRow("three stuck, one lane") << 1 << 3 << true;
    QTest::newRow("three stuck, two lanes") << 2 << 3 << true;
    QTest::newRow("as many aside as allowed") << 1 << KindLanes::kMostAside << true;
    // One more stuck read keeps the one lane: threads do not grow without end.
    QTest::newRow("one past them") << 1 << KindLanes::kMostAside + 1 << false;
    // With two lanes, the stuck reads past the set-aside limit hold only one lane, so the second
    // lane is still free for the five normal reads.
    QTest::newRow("one past them, two lanes") << 2 << KindLanes::kMostAside + 1 << true;
}

void TestKindReader::stuckReadsHoldNobodyUp()
{
    QFETCH(int, lanes);
    QFETCH(int, stuck);
    QFETCH(bool, othersAnswered);
    // A short budget keeps the test short; the lanes work the same at any.
    constexpr auto budget = 20ms;
    // The second argument is the time budget given to the lanes.
    KindLanes pool(lanes, budget);
    KindGate gate;
    KindReader reader(&pool, gate.read());
    QSignalSpy answers(&reader, &KindReader::kindRead);
    TestDir dir;
    QStringList held;
    for (int i = 0; i < stuck; ++i)
        held << QStringLiteral("stuck%1.ai").arg(i);
    // Only the stuck names wait at the gate; every other read finishes at once.
    gate.holdOnly(held);
    // The stuck ones come first, so that every lane meets them.
    for (const QString &name : std::as_const(held))
        reader.request(fileNamed(dir, name), {});
    QSet<quint64> normal;
    for (int i = 0; i < 5; ++i)
        normal << reader.request(fileNamed(dir, QStringLiteral("normal%1.pdf").arg(i)), {});

    // Counts only the answers whose ticket belongs to one of the five normal requests.
    const auto normalAnswers = [&answers, &normal] {
        int count = 0;
        for (const QList<QVariant> &answer : std::as_const(answers))
            count += normal.contains(answer.at(0).toULongLong()) ? 1 : 0;
        return count;
    };
    if (othersAnswered) {
        QTRY_COMPARE(normalAnswers(), 5);
        QVERIFY(gate.finished().size() == 5);
        QCOMPARE(answers.count(), 5);
    } else {
        // The set-aside count reaches its limit and stops there; the next stuck read then keeps
        // the only lane.
        QTRY_COMPARE(pool.aside(), KindLanes::kMostAside);
        QVERIFY(gate.waitForStarted(stuck));
        // Well past the budget, the lane is still the stuck one's.
        QVERIFY(!QTest::qWaitFor([&] { return normalAnswers() > 0; }, int(budget.count()) * 10));
        QCOMPARE(gate.started().size(), stuck);
    }
    // Whatever the row, the set-aside count never goes above the limit.
    QVERIFY(pool.aside() <= KindLanes::kMostAside);

    gate.open();
    // After the gate opens, every request is answered: the stuck reads plus the five normal ones.
    QTRY_COMPARE(answers.count(), stuck + 5);
    QCOMPARE(normalAnswers(), 5);
    // Workers that stood aside end with their reads.
    QTRY_COMPARE(pool.aside(), 0);
    QVERIFY(pool.waitForDone(10000));
}

void TestKindReader::droppedLanesWaitForNoRead()
{
    KindGate gate;
    TestDir dir;
    auto pool = std::make_unique<KindLanes>(1);
    auto reader = std::make_unique<KindReader>(pool.get(), gate.read());
    QSignalSpy answers(reader.get(), &KindReader::kindRead);
    reader->request(fileNamed(dir, QStringLiteral("running.ai")), {});
    reader->request(fileNamed(dir, QStringLiteral("waiting.ai")), {});
    QVERIFY(gate.waitForStarted(1));
    // `busy` counts the running read and the one queued behind it.
    QCOMPARE(pool->busy(), 2);

    // As at quit: neither the reader nor the lanes wait for the read that
    // is running, which ends on its own.
    reader.reset();
    pool.reset();
    // Destroying the reader and then the lanes has returned while the running read is still held
    // at the gate.
    QVERIFY(gate.finished().isEmpty());

    gate.open();
    QTRY_COMPARE(gate.finished(), QStringList{QStringLiteral("running.ai")});
    QCoreApplication::sendPostedEvents();
    QCOMPARE(answers.count(), 0);
    // What waited was dropped with the lanes, not read.
    QCOMPARE(gate.started(), QStringList{QStringLiteral("running.ai")});
}

void TestKindReader::laneCountFromTheEnvironment_data()
{
    // The fallback is one fewer than the ideal thread count, but never less than 1.
    const int fallback = qMax(1, QThread::idealThreadCount() - 1);
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("lanes");
    QTest::newRow("unset") << QByteArray() << fallback;
    QTest::newRow("eight") << QByteArray("8") << 8;
    QTest::newRow("one") << QByteArray("1") << 1;
    QTest::newRow("zero") << QByteArray("0") << fallback;
    QTest::newRow("negative") << QByteArray("-2") << fallback;
    QTest::newRow("not a number") << QByteArray("many") << fallback;
    QTest::newRow("most") << QByteArray("64") << 64;
    // Values above 64 are capped at 64; zero, negative or non-numeric values fall back to the
    // default.
    QTest::newRow("past the most") << QByteArray("65") << 64;
}

void TestKindReader::laneCountFromTheEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(int, lanes);
    // The variable is saved so it can be restored before the comparison, since a failing QCOMPARE
    // returns at once and would otherwise leave it changed for later tests.
    const QByteArray before = qgetenv("QUORLEX_KIND_THREADS");
    const bool wasSet = qEnvironmentVariableIsSet("QUORLEX_KIND_THREADS");
    if (value.isNull())
        qunsetenv("QUORLEX_KIND_THREADS");
    else
        qputenv("QUORLEX_KIND_THREADS", value);
    const int made = KindLanes::defaultLanes();
    if (wasSet)
        qputenv("QUORLEX_KIND_THREADS", before);
    else
        qunsetenv("QUORLEX_KIND_THREADS");
    QCOMPARE(made, lanes);
}

QTEST_GUILESS_MAIN(TestKindReader)
#include "tst_kindreader.moc"
