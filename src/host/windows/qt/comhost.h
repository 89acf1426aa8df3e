#pragma once
// The converter's host interface over the Windows dispatch bridge: the real host, attached
// through its automation server. Compiled on Windows only.
//
// Each member call goes through the bridge; a BridgeError becomes a HostError with the member's
// name and the host's description (a host that is gone: Cause::Unreachable, and hostLost() once).
// Events follow the same rules as with the replacement host's client: handled on the UI thread,
// one at a time, in order, never while the event gate is held and never from a nested event
// loop (a modal message box or dialog), never inside a host call of the converter's; such an
// event waits and is handled afterwards from the event loop.

#include "host/eventgate.h"
#include "host/hostinterface.h"
#include "host/hostlocator.h"

#include <QObject>

#include <memory>

struct IDispatch;

namespace vantrel::host {

class ComHost final : public QObject, public HostLocator {
    Q_OBJECT
public:
    explicit ComHost(QObject* parent = nullptr);
    ~ComHost() override;

    // HostLocator: the host's main window, then its running application object.
    bool FindHostWindow() override;
    std::shared_ptr<Application> AttachApplication() override;

    EventGate& eventGate() { return gate_; }
    // Events are handled only from an event loop of at most this nesting level (1: the main loop).
    void setDispatchLoopLevel(int level) { dispatchLoopLevel_ = level; }

    // Used by the host objects.
    bool mayDeliverEvents() const;
    void deliverPendingEvents();
    void reportLoss();
    void enterCall();
    void leaveCall();

    class Events;
    // Attaches the sink to the host's event source (nullptr: detaches). The connection belongs to
    // the host, not to the event source object the converter asked for: that object is gone as
    // soon as the converter has advised, and the sink must stay attached until it detaches.
    void attachEvents(IDispatch* source, EventSink* sink);

signals:
    // A call found the host gone. Emitted once, from the event loop.
    void hostLost();

private:
    EventGate gate_;
    int dispatchLoopLevel_ = 1;
    int callDepth_ = 0;  // host calls in progress on the UI thread
    bool lost_ = false;
    bool uninitialize_ = false;
    std::unique_ptr<Events> attached_;  // the attached event source's connection, if any
    Events* events_ = nullptr;          // the same while it is being set up and torn down

    friend class Events;
};

}  // namespace vantrel::host
