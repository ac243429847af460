// Kinds read on worker threads: answers come back on the asking thread, and
// work that is cancelled, or whose reader has gone, is never answered.
#include "kindgate.h"
#include "listing/kindreader.h"
#include "testdir.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace {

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
};

void TestKindReader::answersComeBackOnTheAskingThread()
{
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    KindGate gate;
    KindReader reader(&pool, gate.read());
    QList<QThread *> threads;
    connect(&reader, &KindReader::kindRead, this, [&threads] { threads << QThread::currentThread(); });
    QSignalSpy answers(&reader, &KindReader::kindRead);
    TestDir dir;
    const KindReader::Ticket a = reader.request(fileNamed(dir, QStringLiteral("a.ai")), {});
    const KindReader::Ticket b = reader.request(fileNamed(dir, QStringLiteral("b.ai")), {});
    const KindReader::Ticket c = reader.request(fileNamed(dir, QStringLiteral("c.ai")), {});
    QVERIFY(gate.waitForStarted(2));
    QCOMPARE(reader.pending(), 3);
    QCOMPARE(answers.count(), 0);

    gate.open();
    QTRY_COMPARE(answers.count(), 3);
    QMap<quint64, QString> byTicket;
    for (const QList<QVariant> &answer : answers)
        byTicket.insert(answer.at(0).toULongLong(), answer.at(1).toString());
    QCOMPARE(byTicket.value(a), QStringLiteral("Read a.ai"));
    QCOMPARE(byTicket.value(b), QStringLiteral("Read b.ai"));
    QCOMPARE(byTicket.value(c), QStringLiteral("Read c.ai"));
    QCOMPARE(reader.pending(), 0);
    for (QThread *thread : threads)
        QCOMPARE(thread, QThread::currentThread());
}

void TestKindReader::cancelledWorkIsNeverAnswered()
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    KindGate gate;
    KindReader reader(&pool, gate.read());
    QSignalSpy answers(&reader, &KindReader::kindRead);
    TestDir dir;
    const KindReader::Ticket running = reader.request(fileNamed(dir, QStringLiteral("running.ai")), {});
    const KindReader::Ticket waiting = reader.request(fileNamed(dir, QStringLiteral("waiting.ai")), {});
    const KindReader::Ticket kept = reader.request(fileNamed(dir, QStringLiteral("kept.ai")), {});
    QVERIFY(gate.waitForStarted(1));
    reader.cancel(running);
    reader.cancel(waiting);
    QCOMPARE(reader.pending(), 1);

    gate.open();
    QTRY_COMPARE(answers.count(), 1);
    QVERIFY(pool.waitForDone(10000));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).toULongLong(), kept);
    // Work cancelled before a worker took it up is skipped, not read.
    QCOMPARE(gate.started(), QStringList({QStringLiteral("running.ai"), QStringLiteral("kept.ai")}));
}

void TestKindReader::aReaderThatGoesDropsItsAnswers()
{
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    KindGate gate;
    TestDir dir;
    auto reader = std::make_unique<KindReader>(&pool, gate.read());
    reader->request(fileNamed(dir, QStringLiteral("a.ai")), {});
    reader->request(fileNamed(dir, QStringLiteral("b.ai")), {});
    QVERIFY(gate.waitForStarted(2));
    reader.reset();

    gate.open();
    QVERIFY(pool.waitForDone(10000));
    // Nothing is delivered to the reader that has gone.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(gate.finished().size(), 2);
}

QTEST_GUILESS_MAIN(TestKindReader)
#include "tst_kindreader.moc"
