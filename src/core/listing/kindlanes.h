// The threads that documents' kinds are read on. A reader may spend a
// document's whole time limit in a library that cannot be interrupted, so
// a fixed pool would let a few hostile files hold up every normal one: here
// `lanes` workers take work from one queue, and a worker whose job runs past
// a short budget steps aside. It no longer counts as a lane, runs on at a
// lower priority so that the window's processor stays free, and ends with
// its job; a new worker takes its lane. A bounded number stand aside at once.
//
// Nothing ever waits for a read: dropping the lanes drops the work that has
// not begun and returns at once. A job that is running holds what it uses
// (the captures of its function) until it ends on its own thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class KindLanes
{
public:
    using Job = std::function<void()>;
    using Budget = std::optional<std::chrono::milliseconds>;

    // Long enough for any normal document on a local disk, short enough that
    // three stuck ones in a row still leave the rest answered within a second.
    static constexpr std::chrono::milliseconds kDefaultBudget{200};
    // Workers that may stand aside at once; past that a stuck job keeps its
    // lane, so a folder of hostile files cannot start threads without end.
    static constexpr int kMostAside = 8;

    // `lanes` at least 1; without a budget no worker ever steps aside.
    explicit KindLanes(int lanes, Budget budget = kDefaultBudget);
    ~KindLanes();
    KindLanes(const KindLanes &) = delete;
    KindLanes &operator=(const KindLanes &) = delete;

    // The number of lanes: QUORLEX_KIND_THREADS when it holds a positive
    // number, otherwise one fewer than the processors (at least one), which
    // leaves one to the window.
    static int defaultLanes();
    // The lanes of the application, made on first use with the default
    // number. Never destroyed: a read still running at exit is left to end
    // with the process rather than waited for.
    static KindLanes *shared();
    // Whether the shared lanes (if ever made) have work queued or running.
    static bool sharedBusy();

    int lanes() const;
    void start(Job job);
    // Jobs queued or running.
    int busy() const;
    // Waits until no job is queued or running; false when `timeoutMs` ran out.
    bool waitForDone(int timeoutMs = 30000) const;
    // Workers that stepped aside and whose jobs still run.
    int aside() const;

private:
    struct State;
    static void addWorkerIfWanted(const std::shared_ptr<State> &state);
    static void work(const std::shared_ptr<State> &state);
    static void watch(const std::shared_ptr<State> &state);
    std::shared_ptr<State> m_state;
};
