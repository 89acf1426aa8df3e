#pragma once
// Work that may not come back in time: a call into a file share that stopped answering sits in
// the kernel for as long as the outage lasts. Such work runs on a thread of its own and its
// caller waits for it at most a bound. While it waits, the caller's event loop keeps turning
// without user input (as under a modal message box): timers, sockets and painting are served,
// and host events wait exactly as they do for a message box (a nested loop never handles one).
// Work that has not finished in time is abandoned where it is: its thread is detached, owns
// everything it touches (nothing is freed under it) and never holds up the end of the process.

#include <chrono>
#include <functional>

namespace vantrel {

// What running work can ask about its caller.
class WorkTicket {
public:
    // The caller has stopped waiting: effects that must not happen late are to be skipped.
    virtual bool abandoned() const = 0;

protected:
    ~WorkTicket() = default;
};

// Runs work on a thread of its own and waits for it at most bound. True when it finished in
// time: its effects stand and the caller may read what it produced. False when the caller gave
// up on it. Then `after` runs on the work's thread once the work returns, told whether the caller
// took the result (false: undo what must not stay). Data shared with the work must be owned by
// the two functions (shared pointers, copies), never borrowed from the caller.
bool RunBounded(std::chrono::milliseconds bound, std::function<void(const WorkTicket&)> work,
                std::function<void(bool taken)> after = {});

// Work of RunBounded that has not returned yet (abandoned work included); for tests.
int RunningBoundedWork();

}  // namespace vantrel
