/*
 * Connects a sink to the host's connection point and hands the host's events to an EventHandler on
 * the thread that attached. Sink::Invoke turns each call into a QueuedEvent in the shared Inbox
 * and asks the Inbox to deliver. On the attaching thread the Inbox drains its queue through the
 * EventGate; from any other thread it posts a wake message to a message-only window, whose
 * procedure drains the queue on the attaching thread. Detach closes the inbox and clears the queue
 * before unadvising. The sink keeps the inbox alive while the host holds the sink, and the window
 * reaches the inbox by a weak pointer that fails once the inbox is gone.
 */
#include "host/windows/eventconnection.h"

#include "host/windows/bridgeerror.h"
#include "host/windows/calltimeout.h"
#include "host/windows/comkit/comobject.h"
#include "host/windows/comkit/registration.h"

#include <oleauto.h>
#include <windows.h>

#include <deque>
#include <mutex>

namespace vantrel::host::win {

namespace {

constexpr UINT kWakeMessage = WM_APP + 0x4F56;

enum class Kind { ObjectExecuted, EndExecution, ClosePartProgram };

// The program and command are held references, so the host's objects live until delivery.
// terminationType is used only by EndExecution.
struct QueuedEvent {
    Kind kind;
    ComRef<IDispatch> program;
    ComRef<IDispatch> command;
    int32_t terminationType = 0;
};

}  // namespace

// What the sink object and the connection share. The sink may outlive the connection (the host
// holds it until it lets go); once closed, it drops what it receives.
struct EventConnection::Inbox : std::enable_shared_from_this<EventConnection::Inbox> {
    EventHandler* handler = nullptr;
    EventInterface ids;
    // The attaching thread, fixed when the constructor makes the inbox; deliverPending compares
    // the caller's thread against it.
    DWORD thread = GetCurrentThreadId();
    HWND wake = nullptr;  // message-only window of the attaching thread
    mutable std::mutex lock;
    std::deque<QueuedEvent> queue;  // guarded by lock
    bool closed = false;            // guarded by lock
    EventGate ownGate;              // the rest: attaching thread only
    // Defaults to ownGate. A gate passed to the constructor replaces it and then governs how
    // handlers run.
    EventGate* gate = &ownGate;

    void push(QueuedEvent event) {
        std::lock_guard guard(lock);
        // Once the inbox is closed, pushes are dropped, so nothing queued survives Detach.
        if (!closed) queue.push_back(std::move(event));
    }

    void deliverPending() {
        // From any other thread only a wake is posted. If the window could not be made, events
        // wait for DeliverPending on the attaching thread.
        if (GetCurrentThreadId() != thread) {
            if (wake) PostMessageW(wake, kWakeMessage, 0, 0);
            return;
        }
        // A handler may detach: the connection goes, and with it the converter's handler. The
        // inbox stays until this loop ends and sees it closed.
        const auto keep = shared_from_this();
        for (;;) {
            {
                std::lock_guard guard(lock);
                // The queue is checked again under the second lock because the gate's answer and a
                // detach may come between the two locks. The lock is never held while a handler
                // runs, so a handler may push or detach.
                if (closed || queue.empty()) return;
            }
            // A running handler's own loop hands the rest over when it returns.
            if (!gate->allows()) return;
            QueuedEvent event;
            {
                std::lock_guard guard(lock);
                if (closed || queue.empty()) return;
                event = std::move(queue.front());
                queue.pop_front();
            }
            // The handler runs through the gate, outside the lock.
            gate->handle([&] { deliver(event); });
        }
    }

    // Wraps the held references in the converter's object types. An argument that was not an
    // object arrives as an empty object.
    void deliver(const QueuedEvent& event) {
        const DispPartProgram program(event.program);
        switch (event.kind) {
        case Kind::ObjectExecuted: handler->OnObjectExecuted(program, DispCommand(event.command)); break;
        case Kind::EndExecution: handler->OnEndExecution(program, event.terminationType); break;
        case Kind::ClosePartProgram: handler->OnClosePartProgram(program); break;
        }
    }
};

namespace {

using Inbox = EventConnection::Inbox;

LRESULT CALLBACK WakeProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == kWakeMessage) {
        // The user data is a heap weak_ptr. If the inbox is already destroyed, the wake does
        // nothing.
        if (auto* inbox = reinterpret_cast<std::weak_ptr<Inbox>*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            if (auto live = inbox->lock()) live->deliverPending();
        return 0;
    }
    // WM_NCDESTROY is a window's last message, so the weak_ptr allocated in CreateWakeWindow is
    // freed here.
    if (message == WM_NCDESTROY) delete reinterpret_cast<std::weak_ptr<Inbox>*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return DefWindowProcW(window, message, w, l);
}

// If the window cannot be created, the result is null, and delivery is left to DeliverPending
// calls.
HWND CreateWakeWindow(const std::shared_ptr<Inbox>& inbox) {
    comkit::RegisterWindowClass(EventWakeWindowClass, WakeProc);
    HWND window = CreateWindowExW(0, EventWakeWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new std::weak_ptr<Inbox>(inbox)));
    return window;
}

// An argument as an object: by value or by reference, a dispatch or an unknown interface.
ComRef<IDispatch> ObjectArgument(const VARIANT& v) {
    Variant copy;
    if (FAILED(VariantCopyInd(copy.put(), const_cast<VARIANT*>(&v)))) return {};
    try {
        // An argument that cannot become an object yields an empty reference instead of failing
        // the host's call.
        return copy.toObject("event argument");
    } catch (const BridgeError&) {
        return {};
    }
}

int32_t IntegerArgument(const VARIANT& v) {
    Variant copy;
    if (FAILED(VariantCopyInd(copy.put(), const_cast<VARIANT*>(&v)))) return 0;
    try {
        // The termination type falls back to 0 when the copy or the conversion fails.
        return copy.toInt32("TerminationType");
    } catch (const BridgeError&) {
        return 0;
    }
}

// The sink the host calls: answers to IDispatch and to the event interface's IID.
class Sink final : public comkit::ComObject<IDispatch, IID_IDispatch> {
public:
    // The shared inbox lets the sink outlive Detach while the host still holds it.
    explicit Sink(std::shared_ptr<Inbox> inbox) : inbox_(std::move(inbox)) {}

    // No type info is offered; only Invoke by DISPID is served.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        // The result is initialised, so the caller always gets an empty value.
        if (result) VariantInit(result);
        const EventInterface& ids = inbox_->ids;
        const UINT n = params ? params->cArgs : 0;
        // Arguments come last to first.
        auto arg = [&](UINT i) -> const VARIANT* { return i < n ? &params->rgvarg[n - 1 - i] : nullptr; };
        QueuedEvent event{};
        if (id == ids.objectExecuted) {
            // Fewer than two arguments returns DISP_E_BADPARAMCOUNT to the host without queueing
            // anything.
            if (n < 2) return DISP_E_BADPARAMCOUNT;
            event = {Kind::ObjectExecuted, ObjectArgument(*arg(0)), ObjectArgument(*arg(1)), 0};
        } else if (id == ids.endExecution) {
            if (n < 2) return DISP_E_BADPARAMCOUNT;
            event = {Kind::EndExecution, ObjectArgument(*arg(0)), {}, IntegerArgument(*arg(1))};
        } else if (id == ids.closePartProgram) {
            // ClosePartProgram accepts a call without arguments and queues an empty program.
            event = {Kind::ClosePartProgram, n >= 1 ? ObjectArgument(*arg(0)) : ComRef<IDispatch>(), {}, 0};
        } else {
            // Unknown DISPIDs succeed, so the host sees no error for them.
            return S_OK;  // an event the converter does not handle
        }
        inbox_->push(std::move(event));
        // On a thread other than the attaching one this only posts the wake.
        inbox_->deliverPending();
        return S_OK;
    }

private:
    // Answering the event interface's IID lets the connection point accept this IDispatch as that
    // interface's sink.
    bool alsoAnswers(REFIID iid) const override { return IsEqualIID(iid, inbox_->ids.iid); }

    std::shared_ptr<Inbox> inbox_;
};

}  // namespace

EventConnection::EventConnection(IDispatch* eventSource, EventHandler& handler, EventGate* gate)
    : events_(FindEventInterface(eventSource)), inbox_(std::make_shared<Inbox>()) {
    inbox_->handler = &handler;
    if (gate) inbox_->gate = gate;
    inbox_->ids = events_;
    // The inbox gets the IDs without the connection-point reference, so a sink kept by the host
    // does not hold the host's connection point.
    inbox_->ids.point.reset();
    inbox_->wake = CreateWakeWindow(inbox_);
    // adopt takes the first reference, since ComObject starts its count at 1; Advise adds the
    // host's own.
    auto sink = ComRef<IDispatch>::adopt(new Sink(inbox_));
    const CallTimeoutScope bounded;
    const HRESULT hr = events_.point->Advise(sink.get(), &cookie_);
    // On failure the window is destroyed, which frees its weak_ptr. The sink's reference is
    // released as `sink` goes out of scope during the throw.
    if (FAILED(hr)) {
        if (inbox_->wake) DestroyWindow(inbox_->wake);
        throw ErrorOf("EventSource", hr, L"the host refused the event sink (" + DescribeHresult(hr) + L")");
    }
}

EventConnection::~EventConnection() { Detach(); }

// Detach can run again: a second call finds the cookie and window cleared and only marks the inbox
// closed again.
void EventConnection::Detach() {
    if (!inbox_) return;
    {
        std::lock_guard guard(inbox_->lock);
        // Closing before Unadvise drops any event the host sends while Unadvise is under way.
        inbox_->closed = true;
        inbox_->queue.clear();
    }
    if (cookie_ != 0 && events_.point) {
        const CallTimeoutScope bounded;
        events_.point->Unadvise(cookie_);
    }  // a host that is gone fails: nothing to undo
    cookie_ = 0;
    events_.point.reset();
    // DestroyWindow works only on the window's own thread. Elsewhere the window is left in place,
    // but wake is cleared, so nothing more is posted to it.
    if (inbox_->wake && GetCurrentThreadId() == inbox_->thread) DestroyWindow(inbox_->wake);
    inbox_->wake = nullptr;
}

// True from a successful Advise until Detach.
bool EventConnection::attached() const { return cookie_ != 0; }

// On the attaching thread this drains the queue; elsewhere it only posts the wake.
void EventConnection::DeliverPending() { inbox_->deliverPending(); }

// Counts events queued but not yet delivered, such as those held back while the gate does not
// allow handling.
std::size_t EventConnection::PendingCount() const {
    std::lock_guard guard(inbox_->lock);
    return inbox_->queue.size();
}

// The failure recorded by the gate in use, whether the inbox's own gate or one given to the
// constructor.
const std::string& EventConnection::LastHandlerFailure() const { return inbox_->gate->lastFailure(); }

}  // namespace vantrel::host::win
