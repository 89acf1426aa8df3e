#pragma once
// When may a host event be handled? One answer for every transport: the replacement host's
// socket client (HostClient) and the real host through COM (the bridge's EventConnection under
// ComHost). Plain C++, so that the bridge, built without Qt for its own tests, asks it too.
//
// An event is handled only while
//   - no handler runs (a handler is never re-entered),
//   - nothing holds events back (hold(): capture being switched on, a dialog that is open),
//   - no call of the converter's waits for the host (hostCall(): COM lets the host's calls in
//     meanwhile; the socket client's reads run no event loop and need none),
//   - and, for a gate that follows an event loop, the loop itself hands the event over
//     (loopTurn()) from a loop no deeper than the dispatch level (a modal box or dialog, or a
//     wait for work on another thread, runs a deeper one).
// Otherwise it waits in its transport's queue, in order.
//
// Who hands a waiting event over, and when (each time only if allows() says yes):
//   moment                              HostClient (socket)        ComHost + EventConnection (COM)
//   an event arrives                    asks for a loop turn       hands it over at once, inside
//                                                                  the host's call
//   an event arrives on another thread  -                          wakes the attaching thread,
//                                                                  whose loop turn hands it over
//   the loop turn it asked for          the first waiting event    -
//   any turn of the loop (awake)        -                          every waiting event
//   a handler has returned              (resumed)                  the next waiting event, at once
//   resumed: a handler returned, the    asks for a loop turn       asks for a loop turn
//     last hold was released, the last
//     host call returned, or the loop
//     is back at the dispatch level
//     after holding an event back

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace vantrel::host {

class EventGate {
public:
    // One reason to hold events back, counted by the gate while it lives; the last one of a kind
    // to end resumes the waiting events. Must not outlive its gate.
    class Scope {
    public:
        Scope() = default;
        Scope(Scope&& other) noexcept
            : gate_(std::exchange(other.gate_, nullptr)), count_(other.count_), resumes_(other.resumes_) {}
        Scope& operator=(Scope&& other) noexcept {
            if (this != &other) {
                release();
                gate_ = std::exchange(other.gate_, nullptr);
                count_ = other.count_;
                resumes_ = other.resumes_;
            }
            return *this;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { release(); }
        void release();

    private:
        friend class EventGate;
        Scope(EventGate& gate, int EventGate::*count, bool resumes);

        EventGate* gate_ = nullptr;
        int EventGate::*count_ = nullptr;
        bool resumes_ = false;
    };

    EventGate() = default;
    EventGate(const EventGate&) = delete;
    EventGate& operator=(const EventGate&) = delete;

    // The converter is busy with something no handler may interleave with.
    [[nodiscard]] Scope hold() { return Scope(*this, &EventGate::holds_, true); }
    // A call of the converter's to the host is under way.
    [[nodiscard]] Scope hostCall() { return Scope(*this, &EventGate::calls_, true); }
    // The event loop itself hands something over (a queued call, a message it dispatched).
    [[nodiscard]] Scope loopTurn() { return Scope(*this, &EventGate::turns_, false); }

    // From now on events are handled only in loop turns, from loops no deeper than the dispatch
    // level; loopLevel tells how deep the running loops are nested (1: the main loop).
    void followEventLoop(std::function<int()> loopLevel) { loopLevel_ = std::move(loopLevel); }
    void setDispatchLoopLevel(int level) { dispatchLoopLevel_ = level; }

    // Whether a waiting event may be handled now. An event held back only because the loop runs
    // too deep is resumed by loopTurned() once the loop is back at the dispatch level.
    bool allows();
    // The transport's event loop turned (call it on each turn).
    void loopTurned();

    // Runs one event's handler: no other event is handled meanwhile, and its failure does not
    // stop the events after it (nor reach the host): it is kept and reported instead.
    template <class Handler>
    void handle(Handler&& handler) {
        const Scope running(*this, &EventGate::running_, true);
        try {
            handler();
        } catch (const std::exception& e) {
            failed(e.what());
        } catch (...) {
            failed(nullptr);
        }
    }
    // The last handler's failure ("" when none has failed).
    const std::string& lastFailure() const { return lastFailure_; }

    // Called when waiting events may be handled again (see above): the transport asks its event
    // loop for a turn that hands them over.
    void onResume(std::function<void()> resume) { resume_ = std::move(resume); }
    // Handler failures are reported as "<name>: an event handler failed[: <what>]".
    void reportFailures(std::string name, std::function<void(const std::string& line)> report);

private:
    void failed(const char* what);

    int running_ = 0;
    int holds_ = 0;
    int calls_ = 0;
    int turns_ = 0;
    std::function<int()> loopLevel_;  // empty: no event loop followed
    int dispatchLoopLevel_ = 1;
    bool heldByNesting_ = false;
    std::function<void()> resume_;
    std::string lastFailure_;
    std::string name_;
    std::function<void(const std::string&)> report_;
};

}  // namespace vantrel::host
