// A stand-in for reading a document's kind that holds every reader at a gate
// until the test opens it, so that a test can look at a list whose kinds are
// still being read without any slow file. Thread-safe: the readers run on
// worker threads.
#pragma once

#include "files/fileitem.h"
#include "listing/kindreader.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

#include <memory>

class KindGate
{
public:
    KindGate() = default;
    // Readers still held are let go, so that no worker waits for ever.
    ~KindGate() { open(); }
    KindGate(const KindGate &) = delete;
    KindGate &operator=(const KindGate &) = delete;

    // What a reader answers for `item` once the gate is open.
    static QString answerFor(const FileItem &item) { return QStringLiteral("Read ") + item.name(); }

    // The reading function to install; it shares the gate's state, so it may
    // outlive the gate object.
    KindReader::Read read() const
    {
        return [state = m_state](const FileItem &item, const ListingOptions &) {
            QMutexLocker lock(&state->mutex);
            state->started << item.name();
            state->changed.wakeAll();
            while (!state->open)
                state->changed.wait(&state->mutex);
            state->finished << item.name();
            return answerFor(item);
        };
    }

    void open()
    {
        const QMutexLocker lock(&m_state->mutex);
        m_state->open = true;
        m_state->changed.wakeAll();
    }
    QStringList started() const
    {
        const QMutexLocker lock(&m_state->mutex);
        return m_state->started;
    }
    QStringList finished() const
    {
        const QMutexLocker lock(&m_state->mutex);
        return m_state->finished;
    }
    // Waits until `count` readers have started.
    bool waitForStarted(int count, int timeoutMs = 10000)
    {
        QMutexLocker lock(&m_state->mutex);
        QDeadlineTimer deadline(timeoutMs);
        while (m_state->started.size() < count) {
            if (!m_state->changed.wait(&m_state->mutex, deadline))
                return false;
        }
        return true;
    }

private:
    struct State {
        QMutex mutex;
        QWaitCondition changed;
        bool open = false;
        QStringList started;
        QStringList finished;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
