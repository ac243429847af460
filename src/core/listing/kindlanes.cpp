#include "listing/kindlanes.h"

#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A lane worker with nothing to do for this long ends; the next job starts
// another.
constexpr std::chrono::seconds kIdleExpiry{30};
// More lanes than this only measure the machine's scheduler.
constexpr int kMostLanes = 64;

std::atomic<KindLanes *> sharedLanes{nullptr};

long threadId()
{
#ifdef Q_OS_LINUX
    return long(::gettid());
#else
    return 0;
#endif
}

// A worker that stood aside yields to the window and to the lanes. Only
// lowered, never raised again: an ordinary user may not raise it, and the
// worker ends with its job anyway.
void lowerPriority(long tid)
{
#ifdef Q_OS_LINUX
    if (tid > 0)
        ::setpriority(PRIO_PROCESS, id_t(tid), 10);
#else
    Q_UNUSED(tid);
#endif
}

} // namespace

struct KindLanes::State {
    struct Slot {
        Clock::time_point since;
        long tid = 0;
        bool aside = false;
    };

    mutable std::mutex mutex;
    std::condition_variable wake;    // lane workers: a job came, or the lanes go
    std::condition_variable watched; // the watch: a job began or ended, or the lanes go
    mutable std::condition_variable done;
    std::deque<Job> queue;
    std::vector<Slot *> running;
    int lanes = 1;
    Budget budget;
    bool closing = false;
    bool watching = false;
    int laneWorkers = 0; // workers that count as lanes, busy or idle
    int idle = 0;        // lane workers waiting for a job
    int aside = 0;

    bool finished() const { return queue.empty() && running.empty(); }
};

KindLanes::KindLanes(int lanes, Budget budget)
    : m_state(std::make_shared<State>())
{
    m_state->lanes = std::clamp(lanes, 1, kMostLanes);
    m_state->budget = budget;
}

KindLanes::~KindLanes()
{
    std::deque<Job> dropped;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->closing = true;
        dropped.swap(m_state->queue);
    }
    m_state->wake.notify_all();
    m_state->watched.notify_all();
    m_state->done.notify_all();
    // `dropped` goes here, outside the lock: its captures may be the last
    // owners of what they hold.
}

int KindLanes::defaultLanes()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("QUORLEX_KIND_THREADS", &ok);
    if (ok && wanted > 0)
        return std::min(wanted, kMostLanes);
    return std::max(1, QThread::idealThreadCount() - 1);
}

KindLanes *KindLanes::shared()
{
    static KindLanes *const lanes = [] {
        auto *made = new KindLanes(defaultLanes());
        sharedLanes.store(made);
        return made;
    }();
    return lanes;
}

bool KindLanes::sharedBusy()
{
    const KindLanes *lanes = sharedLanes.load();
    return lanes && lanes->busy() > 0;
}

int KindLanes::lanes() const
{
    return m_state->lanes;
}

// Called with the lock held: one more lane worker when jobs wait that the
// idle ones will not take, and a lane is free.
void KindLanes::addWorkerIfWanted(const std::shared_ptr<State> &state)
{
    State &s = *state;
    if (s.closing || qsizetype(s.queue.size()) <= s.idle || s.laneWorkers >= s.lanes)
        return;
    ++s.laneWorkers;
    std::thread([state] { work(state); }).detach();
}

void KindLanes::start(Job job)
{
    State &s = *m_state;
    const std::lock_guard lock(s.mutex);
    if (s.closing)
        return;
    s.queue.push_back(std::move(job));
    if (s.idle > 0)
        s.wake.notify_one();
    addWorkerIfWanted(m_state);
    if (s.budget && !s.watching) {
        s.watching = true;
        std::thread([state = m_state] { watch(state); }).detach();
    }
}

int KindLanes::busy() const
{
    const std::lock_guard lock(m_state->mutex);
    return int(m_state->queue.size() + m_state->running.size());
}

bool KindLanes::waitForDone(int timeoutMs) const
{
    State &s = *m_state;
    std::unique_lock lock(s.mutex);
    return s.done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&s] { return s.finished(); });
}

int KindLanes::aside() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->aside;
}

void KindLanes::work(const std::shared_ptr<State> &state)
{
    State &s = *state;
    State::Slot slot;
    slot.tid = threadId();
    std::unique_lock lock(s.mutex);
    for (;;) {
        ++s.idle;
        const bool hasWork = s.wake.wait_for(lock, kIdleExpiry, [&s] { return s.closing || !s.queue.empty(); });
        --s.idle;
        if (!hasWork || s.closing)
            break;
        Job job = std::move(s.queue.front());
        s.queue.pop_front();
        slot.since = Clock::now();
        s.running.push_back(&slot);
        s.watched.notify_one();
        lock.unlock();

        job();
        job = nullptr;

        lock.lock();
        s.running.erase(std::find(s.running.begin(), s.running.end(), &slot));
        if (s.finished())
            s.done.notify_all();
        if (slot.aside) {
            // Its lane went to another worker when it stood aside.
            --s.aside;
            s.watched.notify_one();
            return;
        }
    }
    --s.laneWorkers;
}

void KindLanes::watch(const std::shared_ptr<State> &state)
{
    State &s = *state;
    const Clock::duration budget = *s.budget;
    std::unique_lock lock(s.mutex);
    while (!s.closing) {
        const Clock::time_point now = Clock::now();
        std::optional<Clock::time_point> next;
        for (State::Slot *slot : s.running) {
            if (slot->aside)
                continue;
            const Clock::time_point due = slot->since + budget;
            if (due > now) {
                next = next ? std::min(*next, due) : due;
            } else if (s.aside < kMostAside) {
                slot->aside = true;
                ++s.aside;
                --s.laneWorkers;
                lowerPriority(slot->tid);
                addWorkerIfWanted(state);
            }
        }
        // A job past its budget that could not stand aside is looked at
        // again when a job begins or ends.
        if (next)
            s.watched.wait_until(lock, *next);
        else
            s.watched.wait(lock);
    }
}
