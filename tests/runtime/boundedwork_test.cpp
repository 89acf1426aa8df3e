// Work run on a thread of its own and waited for at most a bound, the caller's event loop turning
// meanwhile; work that misses the bound is abandoned and told so when it returns.
#include "runtime/boundedwork.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

// Holds the work until the test lets it go.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    void wait() {
        std::unique_lock lock(mutex);
        opened.wait_for(lock, 10s, [this] { return open; });
    }
    void release() {
        const std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};

// Waits until every piece of bounded work has returned.
void WaitForAllWork() {
    for (int i = 0; i < 1000 && RunningBoundedWork() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(RunningBoundedWork(), 0);
}

}  // namespace

TEST(RuntimeBoundedWork, WorkDoneInTimeIsTakenAndTheLoopTurnsWhileItRuns) {
    auto gate = std::make_shared<Gate>();
    bool served = false;
    // The loop serves the timer while the work waits; the timer then lets the work finish.
    QTimer::singleShot(0, [&served, gate] {
        served = true;
        gate->release();
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto taken = std::make_shared<std::atomic<int>>(-1);
    EXPECT_TRUE(RunBounded(
        20s,
        [gate, done](const WorkTicket& ticket) {
            gate->wait();
            EXPECT_FALSE(ticket.abandoned());
            *done = true;
        },
        [taken](bool t) { *taken = t ? 1 : 0; }));
    EXPECT_TRUE(served);
    EXPECT_TRUE(*done) << "what the work produced can be read";
    WaitForAllWork();
    EXPECT_EQ(*taken, 1);
}

TEST(RuntimeBoundedWork, WorkPastTheBoundIsAbandonedAndToldSoWhenItReturns) {
    auto gate = std::make_shared<Gate>();
    auto sawAbandoned = std::make_shared<std::atomic<bool>>(false);
    auto taken = std::make_shared<std::atomic<int>>(-1);
    EXPECT_FALSE(RunBounded(
        50ms,
        [gate, sawAbandoned](const WorkTicket& ticket) {
            gate->wait();
            *sawAbandoned = ticket.abandoned();
        },
        [taken](bool t) { *taken = t ? 1 : 0; }));
    EXPECT_GE(RunningBoundedWork(), 1) << "the work still runs";
    gate->release();
    WaitForAllWork();
    EXPECT_TRUE(*sawAbandoned);
    EXPECT_EQ(*taken, 0) << "what it did late is to be undone";
}

TEST(RuntimeBoundedWork, AnExceptionInTheWorkEndsOnlyTheWork) {
    auto taken = std::make_shared<std::atomic<int>>(-1);
    EXPECT_TRUE(RunBounded(
        20s, [](const WorkTicket&) { throw std::runtime_error("share gone"); },
        [taken](bool t) { *taken = t ? 1 : 0; }));
    WaitForAllWork();
    EXPECT_EQ(*taken, 1);
}
