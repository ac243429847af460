// A stand-in for reading a document's kind that holds every reader at a gate
// until the test opens it, so that a test can look at a list whose kinds are
// still being read without any slow file. Holding only some names makes the
// others normal documents, answered at once beside the stuck ones.
// Thread-safe: the readers run on worker threads. The standard library's
// locks, which ThreadSanitizer understands.
#pragma once

#include "files/fileitem.h"
#include "listing/kindreader.h"

#include <QSet>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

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

    // Only the readers of these names wait; the others answer at once.
    void holdOnly(const QStringList &names)
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->held = QSet<QString>(names.begin(), names.end());
    }

    // The reading function to install; it shares the gate's state, so it may
    // outlive the gate object.
    KindReader::Read read() const
    {
        return [state = m_state](const FileItem &item, const ListingOptions &) {
            std::unique_lock lock(state->mutex);
            const QString name = item.name();
            state->started << name;
            state->changed.notify_all();
            if (!state->held || state->held->contains(name))
                state->changed.wait(lock, [&state] { return state->open; });
            state->finished << name;
            state->changed.notify_all();
            return answerFor(item);
        };
    }

    void open()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->open = true;
        m_state->changed.notify_all();
    }
    QStringList started() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->started;
    }
    // The names read, sorted, to compare with what a test expects.
    QStringList startedSorted() const
    {
        QStringList names = started();
        names.sort();
        return names;
    }
    // What a reading that ended early leaves read: the one read that had
    // begun, `running`, and the ones still asked for, sorted.
    static QStringList readsAfterEnd(QStringList asked, const QString &running)
    {
        if (!asked.contains(running))
            asked << running;
        asked.sort();
        return asked;
    }
    QStringList finished() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->finished;
    }
    // Waits until `count` readers have started.
    bool waitForStarted(int count, int timeoutMs = 10000)
    {
        std::unique_lock lock(m_state->mutex);
        return m_state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                         [this, count] { return m_state->started.size() >= count; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        std::optional<QSet<QString>> held;
        QStringList started;
        QStringList finished;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
