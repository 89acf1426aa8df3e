#include "runtime/boundedwork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace vantrel {

namespace {

std::atomic<int> gRunning{0};

// Threads for the work, kept for a while after their work so that the next step finds one
// waiting: a thread made anew waits behind every busy one on a loaded machine before it first
// runs, one kept and woken does not. Every piece of work gets a thread of its own at once (one
// stuck in the kernel never delays the next). Never destroyed: a thread that is stuck, or waits
// for work, may still use it when the process ends.
class Workers {
public:
    static Workers& instance() {
        static Workers* const workers = new Workers;
        return *workers;
    }

    void run(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            if (idle_ > 0) {
                // Handed to a waiting thread: each one counted as idle takes at most one job.
                --idle_;
                jobs_.push_back(std::move(job));
                ready_.notify_one();
                return;
            }
        }
        std::thread([this, job = std::move(job)]() mutable { serve(std::move(job)); }).detach();
    }

private:
    static constexpr auto kKeepAlive = std::chrono::seconds(60);

    void serve(std::function<void()> job) {
        for (;;) {
            job();
            job = nullptr;
            std::unique_lock lock(mutex_);
            ++idle_;
            if (!ready_.wait_for(lock, kKeepAlive, [this] { return !jobs_.empty(); })) {
                --idle_;  // nobody handed this thread a job: it ends
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    int idle_ = 0;
};

// What the caller and the work's thread share; the last of them to let go frees it.
struct Shared final : WorkTicket {
    enum class State { Running, Finished, Abandoned };

    bool abandoned() const override {
        const std::lock_guard lock(mutex);
        return state == State::Abandoned;
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    State state = State::Running;
    QEventLoop* waiter = nullptr;  // the caller's loop while it waits (guarded by mutex)
};

void runGuarded(const std::function<void(const WorkTicket&)>& work, const Shared& shared) {
    // An exception must not end the process from a thread of its own: the work's result stays
    // what it was (failed).
    try {
        work(shared);
    } catch (...) {
    }
}

// Turns the caller's event loop until the work has finished or the deadline has come; returns
// at once without an application object (no loop to turn) and when the application is ending
// (its loops return at once).
void turnLoopUntil(Shared& shared, std::chrono::steady_clock::time_point deadline) {
    if (!QCoreApplication::instance()) return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    {
        const std::lock_guard lock(shared.mutex);
        if (shared.state != Shared::State::Running) return;
        shared.waiter = &loop;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    timeout.start(std::max(left, std::chrono::milliseconds(0)));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const std::lock_guard lock(shared.mutex);
    shared.waiter = nullptr;
}

}  // namespace

bool RunBounded(std::chrono::milliseconds bound, std::function<void(const WorkTicket&)> work,
                std::function<void(bool taken)> after) {
    auto shared = std::make_shared<Shared>();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    ++gRunning;
    try {
        Workers::instance().run([shared, work = std::move(work), after = std::move(after)] {
            runGuarded(work, *shared);
            bool taken = false;
            {
                const std::lock_guard lock(shared->mutex);
                if (shared->state == Shared::State::Running) {
                    shared->state = Shared::State::Finished;
                    taken = true;
                    if (shared->waiter)
                        QMetaObject::invokeMethod(shared->waiter, &QEventLoop::quit, Qt::QueuedConnection);
                }
            }
            shared->changed.notify_all();
            if (after) {
                try {
                    after(taken);
                } catch (...) {
                }
            }
            --gRunning;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work is not done, which the caller reports as failed.
        --gRunning;
        return false;
    }

    turnLoopUntil(*shared, deadline);
    std::unique_lock lock(shared->mutex);
    shared->changed.wait_until(lock, deadline, [&] { return shared->state != Shared::State::Running; });
    if (shared->state == Shared::State::Finished) return true;
    shared->state = Shared::State::Abandoned;
    return false;
}

int RunningBoundedWork() { return gRunning.load(); }

}  // namespace vantrel
