// Collects on a thread of its own what a writer sends through a FIFO, until
// the writer closes it. The FIFO is open for reading from the start, so a
// writer's open never waits, and a writer that never comes (say, one that
// replaced the FIFO by a file) does not hold up the test.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

class FifoReader
{
public:
    // Pauses before each read of at most 4 KiB, to be a slow reader.
    explicit FifoReader(const QString &path, int pauseMicroseconds = 0);
    ~FifoReader();
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    // All that arrived, once the writer is done.
    const QByteArray &finish();

private:
    int m_fd = -1;
    std::atomic<bool> m_writerDone = false;
    QByteArray m_received;
    std::thread m_thread;
};
