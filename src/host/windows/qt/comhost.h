#pragma once
// The converter's host interface over the Windows dispatch bridge: the real host, attached
// through its automation server. Compiled on Windows only.
//
// Each member call goes through the bridge; a BridgeError becomes a HostError with the member's
// name and the host's description (a host that is gone: Cause::Unreachable, and hostLost() once).
// Events follow the same rules as with the replacement host's client (EventGate): handled on the
// UI thread, one at a time, in order, never while the gate is held, never from a nested event
// loop (a modal message box or dialog), never inside a host call of the converter's; such an
// event waits and is handled afterwards from the event loop.
//
// "Inside a host call" includes the calls COM makes on its own (releasing a host object is a
// call to the host's process), during which COM lets the host's calls in as well. So an event is
// handled at once only when the event loop itself passed the host's call in (the loop's native
// event filter marks that moment as a loop turn), and a waiting event only from the loop's own
// turn; anything COM lets in elsewhere waits.

#include "host/eventgate.h"
#include "host/hostinterface.h"
#include "host/hostlocator.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

class QWinEventNotifier;

struct IDispatch;

namespace vantrel::host {

class ComHost final : public QObject, public HostLocator, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit ComHost(QObject* parent = nullptr);
    ~ComHost() override;

    // HostLocator: the host's main window, then its running application object.
    bool FindHostWindow() override;
    std::shared_ptr<Application> AttachApplication() override;

    // Decides when an event may be handled; hold it while the converter must not handle one.
    EventGate& eventGate() { return gate_; }

    // Used by the host objects.
    void reportLoss();

    class Events;
    // Attaches the sink to the host's event source (nullptr: detaches). The connection belongs to
    // the host, not to the event source object the converter asked for: that object is gone as
    // soon as the converter has advised, and the sink must stay attached until it detaches.
    void attachEvents(IDispatch* source, EventSink* sink);

signals:
    // A call found the host gone, or the host's process ended. Emitted once, from the event loop.
    void hostLost();

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void wakeEventLoop();
    // The attached host's process: its end is a loss even when no call is under way (a run that
    // waits for events, an idle window).
    void watchHostProcess();
    void stopWatchingHostProcess();

    EventGate gate_;
    bool lost_ = false;
    QWinEventNotifier* hostProcess_ = nullptr;
    std::unique_ptr<Events> attached_;  // the attached event source's connection, if any
    Events* events_ = nullptr;          // the same while it is being set up and torn down

    friend class Events;
};

}  // namespace vantrel::host
