#include "host/hostclient.h"

#include "host/remoteobjects.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QtDebug>

namespace vantrel::host {

namespace {

// The host's window class: the name the host serves under unless told otherwise.
constexpr auto kDefaultSocketName = "TesselWorksOrvaneWndClass";
constexpr int kConnectTimeoutMs = 2000;

QString Lost() { return QStringLiteral("the connection to the host is lost"); }
QString Unreadable() { return QStringLiteral("the host sent a message that cannot be read"); }

// A call that did not reach the host, or whose answer did not come back.
HostError Unreachable(const QString& member, const QString& reason) {
    return HostError(member, reason, HostError::Cause::Unreachable);
}

}  // namespace

QString HostClient::DefaultSocketName() {
    const QString env = qEnvironmentVariable("ORVANE_SOCKET");
    return env.isEmpty() ? QString::fromLatin1(kDefaultSocketName) : env;
}

HostClient::HostClient(QObject* parent) : QObject(parent) {
    gate_.onResume([this] {
        if (!events_.empty()) scheduleDispatch();
    });
    gate_.reportFailures("host client", [](const std::string& line) { qWarning("%s", line.c_str()); });
    // The dispatcher reports each turn of whatever loop runs: an event held back by a nested loop
    // is dispatched once control is back in an outer loop.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        gate_.followEventLoop([] { return QThread::currentThread()->loopLevel(); });
        for (auto turn : {&QAbstractEventDispatcher::aboutToBlock, &QAbstractEventDispatcher::awake}) {
            connect(dispatcher, turn, this, [this] { gate_.loopTurned(); });
            // Whatever runs next in the loop may find the host changed: a reply's snapshot ends.
            connect(dispatcher, turn, this, [this] { ++snapshotEpoch_; });
        }
    }
}

HostClient::~HostClient() { disconnectFromHost(); }

bool HostClient::connectToHost(const QString& socketName) {
    disconnectFromHost();
    socket_ = new QLocalSocket(this);
    reader_ = wire::FrameReader();
    lossReason_ = Lost();
    socket_->connectToServer(socketName);
    if (!socket_->waitForConnected(kConnectTimeoutMs)) {
        delete std::exchange(socket_, nullptr);
        return false;
    }
    connect(socket_, &QLocalSocket::readyRead, this, &HostClient::drain);
    connect(socket_, &QLocalSocket::disconnected, this, [this] { lose(Lost()); });
    connected_ = true;
    return true;
}

void HostClient::disconnectFromHost() {
    connected_ = false;  // first: the socket's disconnected signal must not count as a loss
    sink_ = nullptr;
    events_.clear();
    if (QLocalSocket* s = std::exchange(socket_, nullptr)) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

std::shared_ptr<Application> HostClient::application() { return MakeRemoteApplication(*this); }

bool HostClient::FindHostWindow() { return connectToHost(DefaultSocketName()); }

std::shared_ptr<Application> HostClient::AttachApplication() {
    if (!connected_) throw Unreachable(QStringLiteral("Application"), QStringLiteral("no connection to the host"));
    return application();
}

wire::Value HostClient::call(HostObject object, quint32 handle, int dispid,
                             const QList<wire::Value>& args, bool put) {
    const QString member = wire::MemberName(object, dispid);
    wire::Result r = roundTrip(member, wire::Request{0, handle, dispid, put, args});
    if (r.fault) throw HostError(r.fault->member, r.fault->reason);
    return std::move(r.value);
}

wire::Value HostClient::call(HostObject object, quint32 handle, int dispid, const QList<wire::Value>& args,
                             QList<wire::Answer>* snapshot) {
    const QString member = wire::MemberName(object, dispid);
    wire::Result r = roundTrip(member, wire::Request{0, handle, dispid, false, args});
    if (snapshot) *snapshot = std::exchange(replyAnswers_, {});
    if (r.fault) throw HostError(r.fault->member, r.fault->reason);
    return std::move(r.value);
}

void HostClient::advise(quint32 source, EventSink* sink) {
    const QString member = QStringLiteral("Advise");
    if (!sink) {
        sink_ = nullptr;  // queued events are acknowledged without reaching the old sink
        if (!connected_) return;
        try {
            roundTrip(member, wire::Advise{0, source, false});
        } catch (const HostError&) {
        }
        return;
    }
    const wire::Result r = roundTrip(member, wire::Advise{0, source, true});
    if (r.fault) throw HostError(r.fault->member, r.fault->reason);
    sink_ = sink;
}

wire::Result HostClient::roundTrip(const QString& member, wire::Message message) {
    if (!connected_)
        throw Unreachable(member, socket_ ? lossReason_ : QStringLiteral("no connection to the host"));
    // Reads happen one at a time on this thread: the wait below runs no handlers, so no second
    // call can start while one is waiting.
    Q_ASSERT(awaitingId_ == 0);
    const quint32 id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    std::visit([id](auto& m) { m.id = id; }, message);
    awaitingId_ = id;
    ++roundTrips_;
    ++snapshotEpoch_;
    reply_.reset();
    replyAnswers_.clear();
    socket_->write(wire::Encode(message));
    socket_->flush();

    const QDeadlineTimer deadline(replyTimeout_);
    for (;;) {
        drain();
        if (reply_) {
            awaitingId_ = 0;
            return *std::exchange(reply_, std::nullopt);
        }
        if (!connected_) {
            awaitingId_ = 0;
            throw Unreachable(member, lossReason_);
        }
        if (deadline.hasExpired()) {
            awaitingId_ = 0;  // a late answer is dropped
            throw Unreachable(member, QStringLiteral("the host did not answer within %1 ms")
                                          .arg(replyTimeout_.count()));
        }
        // Blocks without running the event loop: no handler or timer runs inside a read.
        if (!socket_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))) &&
            socket_->state() != QLocalSocket::ConnectedState)
            lose(Lost());
    }
}

// Reads what has arrived: the awaited reply is kept, events are queued.
void HostClient::drain() {
    if (!socket_ || !connected_) return;
    if (socket_->bytesAvailable() > 0) reader_.append(socket_->readAll());
    bool queued = false;
    while (auto m = reader_.next()) {
        if (auto* reply = std::get_if<wire::Reply>(&*m)) {
            if (reply->id == awaitingId_) {
                reply_ = std::move(reply->result);
                replyAnswers_ = std::move(reply->answers);
            }
        } else if (auto* event = std::get_if<wire::Event>(&*m)) {
            events_.push_back(std::move(*event));
            queued = true;
        }
    }
    if (reader_.failed()) {
        // A malformed frame: the stream cannot be trusted any further.
        qWarning("host client: the host sent something that is not a message; disconnecting");
        lose(Unreadable());
        return;
    }
    if (queued) scheduleDispatch();
}

void HostClient::lose(const QString& reason) {
    if (!connected_) return;
    connected_ = false;
    lossReason_ = reason;
    events_.clear();  // their acknowledgements can no longer be sent
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
    QMetaObject::invokeMethod(this, [this] { emit hostLost(); }, Qt::QueuedConnection);
}

void HostClient::scheduleDispatch() {
    if (dispatchScheduled_) return;
    dispatchScheduled_ = true;
    QMetaObject::invokeMethod(this, &HostClient::dispatchNext, Qt::QueuedConnection);
}

void HostClient::dispatchNext() {
    dispatchScheduled_ = false;
    if (events_.empty()) return;
    const auto turn = gate_.loopTurn();
    if (!gate_.allows()) return;  // the gate resumes the events when what holds them back ends
    const wire::Event event = std::move(events_.front());
    events_.pop_front();
    gate_.handle([&] {
        if (sink_) DeliverEvent(*this, event, *sink_);
    });
    // The handler's failure still counts as handled; the next event runs from the event loop,
    // never inside this call.
    if (connected_) {
        ++snapshotEpoch_;
        socket_->write(wire::Encode(wire::Ack{event.id}));
        socket_->flush();
    }
}

}  // namespace vantrel::host
