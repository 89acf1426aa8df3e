#pragma once
// The converter's client of the replacement host: the host's objects (host::Application and
// everything reachable from it) over a local socket, every member addressed by its DISPID.
//
// Reads block until the host answers, bounded by the reply timeout; a read the host refuses, a
// host that does not answer in time and a connection that is gone all raise HostError, so a
// caller never hangs. Events are delivered on the thread that owns the client (the UI thread),
// one at a time and in order, from the event loop when the event gate allows it (see
// EventGate); until then they wait in a queue. The host is told that an event was handled (it
// then sends the next) when its handler returns.

#include "host/eventgate.h"
#include "host/hostinterface.h"
#include "host/hostlocator.h"
#include "host/hostwire.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

class QLocalSocket;

namespace vantrel::host {

class HostClient final : public QObject, public HostLocator {
    Q_OBJECT
public:
    // The host's socket name: ORVANE_SOCKET, else the host's window class name.
    static QString DefaultSocketName();
    static constexpr std::chrono::milliseconds DefaultReplyTimeout{5000};

    explicit HostClient(QObject* parent = nullptr);
    ~HostClient() override;

    // Finds the host: connects to its socket. False when no host listens under that name.
    bool connectToHost(const QString& socketName = DefaultSocketName());
    // Leaves the host (no hostLost); queued events are dropped.
    void disconnectFromHost();
    bool isConnected() const { return connected_; }

    // The host's application object. Its members raise HostError once the host is gone.
    std::shared_ptr<Application> application();

    // HostLocator: the host's window is found by connecting to the default socket name.
    bool FindHostWindow() override;
    std::shared_ptr<Application> AttachApplication() override;

    void setReplyTimeout(std::chrono::milliseconds timeout) { replyTimeout_ = timeout; }
    std::chrono::milliseconds replyTimeout() const { return replyTimeout_; }

    // Decides when an event may be handled; hold it while the converter must not handle one.
    EventGate& eventGate() { return gate_; }
    // Events received and not yet handled.
    qsizetype pendingEventCount() const { return qsizetype(events_.size()); }
    // Requests and advises sent so far, each a round trip to the host.
    quint64 roundTrips() const { return roundTrips_; }
    // Moves on whenever this client sends the host anything or its thread's event loop turns: a
    // reply's snapshot is used only at the epoch it arrived in (the host may change afterwards).
    quint64 snapshotEpoch() const { return snapshotEpoch_; }

    // Used by the host objects: one member call, answered by the host.
    wire::Value call(HostObject object, quint32 handle, int dispid,
                     const QList<wire::Value>& args = {}, bool put = false);
    // A member read whose reply may carry a snapshot of the returned object (Commands.Item):
    // the snapshot goes to *snapshot (empty when the host sent none).
    wire::Value call(HostObject object, quint32 handle, int dispid, const QList<wire::Value>& args,
                     QList<wire::Answer>* snapshot);
    // Used by the event source object: events go to sink from now on; nullptr detaches (which
    // never fails: a host that is gone sends nothing anyway).
    void advise(quint32 source, EventSink* sink);

signals:
    // The connection broke without disconnectFromHost (the host ended or crashed). Emitted once,
    // from the event loop, never from inside a read.
    void hostLost();

private:
    wire::Result roundTrip(const QString& member, wire::Message message);
    void drain();
    void lose(const QString& reason);
    void scheduleDispatch();
    void dispatchNext();

    QLocalSocket* socket_ = nullptr;
    wire::FrameReader reader_;
    bool connected_ = false;
    quint32 nextId_ = 1;
    quint32 awaitingId_ = 0;
    quint64 roundTrips_ = 0;
    quint64 snapshotEpoch_ = 0;
    std::optional<wire::Result> reply_;
    QList<wire::Answer> replyAnswers_;  // the awaited reply's snapshot
    std::chrono::milliseconds replyTimeout_ = DefaultReplyTimeout;
    QString lossReason_;  // why the connection ended, for the reads that fail afterwards

    EventGate gate_;
    EventSink* sink_ = nullptr;
    std::deque<wire::Event> events_;
    bool dispatchScheduled_ = false;
};

}  // namespace vantrel::host
