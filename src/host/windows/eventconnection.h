#pragma once
// The converter's event sink on the host's event source. Attaching advises a sink object on the
// connection point whose interface carries the three events (their DISPIDs come from the host's
// type information); releasing the connection, or Detach, unadvises it.
//
// Delivery: events reach the handler on the thread that attached, one at a time, in the order
// they arrived, when the event gate allows it (see host/eventgate.h: a handler is never
// re-entered). An event that arrives while the gate says no, or on another thread, waits in a
// queue; DeliverPending hands the waiting events over. When nothing holds it back, an event is
// handled inside the host's call, so the host is still blocked in it and its objects answer as
// they were when it raised the event.

#include "host/eventgate.h"
#include "host/windows/dispobjects.h"
#include "host/windows/eventnames.h"

#include <cstddef>
#include <memory>
#include <string>

namespace vantrel::host::win {

// The class of the message-only window that hands events over to the attaching thread.
inline constexpr wchar_t EventWakeWindowClass[] = L"VantrelHostEventWake";

class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual void OnObjectExecuted(const DispPartProgram& partProg, const DispCommand& cmmd) = 0;
    virtual void OnEndExecution(const DispPartProgram& partProg, int32_t terminationType) = 0;
    // partProg is empty when the host raises the event without its part program.
    virtual void OnClosePartProgram(const DispPartProgram& partProg) = 0;
};

class EventConnection {
public:
    // Attaches `handler` to the events of `eventSource`; raises a BridgeError when the object
    // serves no such events or refuses the sink. The handler must outlive the connection, the
    // gate too. Events wait while `gate` does not allow them (the converter is busy); call
    // DeliverPending when it may again. Without a gate of the caller's, the connection keeps one
    // of its own that only keeps handlers from being re-entered. The gate is given here because
    // a host may raise its first events inside the advise.
    EventConnection(IDispatch* eventSource, EventHandler& handler, EventGate* gate = nullptr);
    ~EventConnection();
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

    // Unadvises the sink (ignoring a host that is gone) and drops the waiting events.
    void Detach();
    bool attached() const;

    // Hands the waiting events to the handler, if nothing holds them back. Call it on the thread
    // that attached; elsewhere it only wakes that thread.
    void DeliverPending();
    std::size_t PendingCount() const;
    // A handler that throws does not stop the events after it; the gate keeps the last failure.
    const std::string& LastHandlerFailure() const;

    const EventInterface& eventInterface() const { return events_; }

    struct Inbox;

private:
    EventInterface events_;
    std::shared_ptr<Inbox> inbox_;
    DWORD cookie_ = 0;
};

}  // namespace vantrel::host::win
