/*
 * Opens the FIFO without blocking and drains it on a thread of its own. The thread stops when a
 * read reports the end or an error, or when a 50 ms poll finds nothing after finish() has set
 * m_writerDone. finish() joins that thread before it closes the descriptor and hands back the
 * bytes.
 */
#include "fiforeader.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

FifoReader::FifoReader(const QString &path, int pauseMicroseconds)
    : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
{
    if (m_fd < 0)
        return;
    // The thread alone appends to m_received, and only m_writerDone is shared atomically. The
    // collected bytes may be looked at only after finish() has joined the thread.
    m_thread = std::thread([this, pauseMicroseconds] {
        char buffer[4096];
        for (;;) {
            // A FIFO that no writer has opened yet shows nothing, not its end.
            pollfd ready{m_fd, POLLIN, 0};
            const int events = ::poll(&ready, 1, 50);
            // A quiet poll ends the loop only once finish() has been called, so data sent just
            // before finish() is still drained rather than dropped.
            if (events == 0 && m_writerDone)
                break;
            if (events <= 0)
                continue;
            if (pauseMicroseconds)
                ::usleep(useconds_t(pauseMicroseconds));
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0)
                break;
            m_received.append(buffer, n);
        }
    });
}

FifoReader::~FifoReader()
{
    finish();
}

const QByteArray &FifoReader::finish()
{
    m_writerDone = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return m_received;
}
