/*
 * Carries out the bounded reads: read() sizes a buffer to what lies before the recorded size and
 * fills it through readInto(), which checks the deadline, charges the whole request to the byte
 * budget before reading, then repeats pread until the request is filled. A refusal is kept in
 * m_stopped and thrown as Stopped, and readIntoOrFail() turns it into -1.
 */
#include "versions/boundedfile.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

BoundedFile::BoundedFile(int fd, qint64 size, const Deadline &deadline, const ReaderLimits &limits)
    : m_fd(fd)
    , m_size(std::max<qint64>(size, 0))
    , m_deadline(deadline)
    , m_limits(limits)
{
}

void BoundedFile::check()
{
    if (!m_stopped && m_deadline.passed())
        m_stopped = "time limit";
    if (m_stopped)
        throw Stopped(m_stopped);
}

void BoundedFile::stop(const char *why)
{
    m_stopped = why;
    throw Stopped(why);
}

QByteArray BoundedFile::read(qint64 offset, qint64 bytes)
{
    if (offset < 0 || bytes <= 0 || offset >= m_size)
        return {};
    // The buffer is clipped to the recorded size: with size 100, offset 90 and bytes 50, it holds
    // 10 bytes.
    QByteArray data(qsizetype(std::min(bytes, m_size - offset)), Qt::Uninitialized);
    data.truncate(qsizetype(readInto(offset, data.data(), data.size())));
    return data;
}

qint64 BoundedFile::readInto(qint64 offset, char *into, qint64 bytes)
{
    check();
    if (offset < 0 || bytes <= 0 || offset >= m_size)
        return 0;
    const qint64 wanted = std::min(bytes, m_size - offset);
    // The whole request is charged up front, so one that would cross the budget reads nothing:
    // with documentBytes 1000, 900 spent and 200 wanted, the read stops.
    if (m_spent + wanted > m_limits.documentBytes)
        stop("byte budget");
    m_spent += wanted;
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = ::pread(m_fd, into + got, size_t(wanted - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        // Short of the size it had: the file shrank (or cannot be read), and
        // what a library would wait for never comes.
        if (n <= 0)
            stop("file shrank");
        got += n;
    }
    return got;
}

qint64 BoundedFile::readIntoOrFail(qint64 offset, char *into, qint64 bytes) noexcept
{
    try {
        return readInto(offset, into, bytes);
    } catch (const Stopped &) {
        return -1;
    }
}
