// One document as its reader sees it: read at offsets into memory the
// reader owns, never mapped, never past the size the file had when it was
// opened, within the reader's byte budget and deadline. A file that shrinks
// while it is read ends the read instead of leaving a library waiting for
// bytes that no longer come.
#pragma once

#include "versions/deadline.h"
#include "versions/readerlimits.h"

#include <QByteArray>

#include <stdexcept>

class BoundedFile
{
public:
    // Why a read ended before the document was read.
    struct Stopped : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // `size` is the file's size when `fd` was opened; `fd` stays open for
    // as long as this is used, and is never closed here.
    BoundedFile(int fd, qint64 size, const Deadline &deadline, const ReaderLimits &limits);

    qint64 size() const { return m_size; }
    const Deadline &deadline() const { return m_deadline; }
    const ReaderLimits &limits() const { return m_limits; }
    // Bytes read so far.
    qint64 spent() const { return m_spent; }

    // Up to `bytes` bytes from `offset`: fewer only past the size the file
    // had. Throws Stopped when the deadline has passed, the budget would be
    // spent, or the file has shrunk.
    QByteArray read(qint64 offset, qint64 bytes);
    // The same into `into`; the count read.
    qint64 readInto(qint64 offset, char *into, qint64 bytes);
    // The same, for C libraries that cannot take an exception: -1 instead.
    qint64 readIntoOrFail(qint64 offset, char *into, qint64 bytes) noexcept;
    // Throws Stopped when the deadline has passed or a read has stopped.
    void check();

private:
    [[noreturn]] void stop(const char *why);

    int m_fd;
    qint64 m_size;
    const Deadline &m_deadline;
    const ReaderLimits &m_limits;
    qint64 m_spent = 0;
    // Once a read has stopped, every later one stops too, so that a
    // library that swallows the first refusal cannot read on.
    const char *m_stopped = nullptr;
};
