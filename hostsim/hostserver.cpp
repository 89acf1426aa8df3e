#include "hostserver.h"

#include "eventsnapshot.h"
#include "requestreply.h"

#include <QLocalSocket>
#include <algorithm>
#include <cstdio>

namespace vantrel::hostsim {

using namespace host;

struct HostServer::Connection {
    QLocalSocket* socket = nullptr;
    wire::FrameReader reader;
};

HostServer::HostServer(Application& application, QObject* parent)
    : EventServer(parent), application_(application) {
    // The application object lives as long as the host: a no-op owner keeps its entry.
    const quint32 handle = table_.add(&application_, std::shared_ptr<Application>(&application_, [](Application*) {}));
    Q_ASSERT(handle == wire::ApplicationHandle);
    (void)handle;
    connect(&server_, &QLocalServer::newConnection, this, &HostServer::accept);
}

HostServer::~HostServer() {
    if (source_) source_->Advise(nullptr);
    for (auto& c : connections_) c->socket->disconnect(this);
}

bool HostServer::listen(const QString& name, QString* error) {
    name_ = name;
    if (server_.listen(name)) return true;
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            *error = QStringLiteral("another host serves %1").arg(name);
            return false;
        }
        QLocalServer::removeServer(name);  // left behind by a host that ended
        if (server_.listen(name)) return true;
    }
    *error = QStringLiteral("cannot serve %1: %2").arg(name, server_.errorString());
    return false;
}

void HostServer::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        auto c = std::make_unique<Connection>();
        c->socket = socket;
        Connection* raw = c.get();
        connections_.push_back(std::move(c));
        connect(socket, &QLocalSocket::readyRead, this, [this, raw] { read(raw); });
        // Queued: a write inside a handler may find the peer gone, and the connection must
        // outlive that handler.
        connect(socket, &QLocalSocket::disconnected, this, [this, raw] { drop(raw); }, Qt::QueuedConnection);
    }
}

void HostServer::read(Connection* c) {
    c->reader.append(c->socket->readAll());
    while (auto m = c->reader.next()) {
        handle(c, *m);
        if (c->reader.failed()) break;
    }
    if (c->reader.failed()) {
        std::fputs("orvane-sim: a converter sent something that is not a message; disconnecting it\n", stderr);
        c->socket->abort();  // emits disconnected: drop() follows
    }
}

void HostServer::handle(Connection* c, wire::Message& message) {
    if (auto* r = std::get_if<wire::Request>(&message)) {
        send(c, ReplyTo(table_, std::move(*r)));
    } else if (auto* a = std::get_if<wire::Advise>(&message)) {
        advise(c, *a);
    } else if (auto* ack = std::get_if<wire::Ack>(&message)) {
        if (ack->id == awaiting_) acknowledge(c);
    }
    // Replies and events are the host's to send; a converter sending them is ignored.
}

void HostServer::advise(Connection* c, const wire::Advise& m) {
    auto* source = table_.find<EventSource>(m.source);
    if (!source) {
        send(c, wire::Reply{m.id, {{}, wire::Fault{QStringLiteral("Advise"), QStringLiteral("not an event source")}}, {}});
        return;
    }
    const bool advised = std::ranges::find(advisers_, c) != advisers_.end();
    const bool first = m.on && advisers_.empty();
    if (m.on && !advised) {
        if (source_ && source_ != source) source_->Advise(nullptr);
        if (source_ != source) source->Advise(this);
        source_ = source;
        advisers_.push_back(c);
    } else if (!m.on && advised) {
        // An event it has not acknowledged yet is still awaited: its handler may be running.
        std::erase(advisers_, c);
        if (advisers_.empty() && source_) {
            source_->Advise(nullptr);
            source_ = nullptr;
        }
    }
    send(c, wire::Reply{m.id, {}, {}});  // before any event the attachment may start
    if (first) emit attached();
}

// One converter has handled the awaited event; the host goes on once all it went to have.
void HostServer::acknowledge(Connection* c) {
    if (std::erase(awaitingFrom_, c) == 0 || !awaitingFrom_.empty()) return;
    awaiting_ = 0;
    emit acknowledged();
}

void HostServer::drop(Connection* c) {
    if (std::erase(advisers_, c) > 0 && advisers_.empty() && source_) {
        source_->Advise(nullptr);
        source_ = nullptr;
    }
    c->socket->disconnect(this);
    c->socket->deleteLater();
    std::erase_if(connections_, [c](const auto& p) { return p.get() == c; });
    acknowledge(c);  // a converter that is gone will not answer: the others decide
}

void HostServer::send(Connection* c, const wire::Message& message) {
    c->socket->write(wire::Encode(message));
    c->socket->flush();
}

void HostServer::OnObjectExecuted(PartProgram& partProg, Command& cmmd) {
    wire::Event e;
    e.kind = wire::EventKind::ObjectExecuted;
    e.program = table_.add(&partProg);
    e.command = table_.add(&cmmd);
    AddProgramAnswers(table_, e.program, e.answers);
    AddCommandAnswers(table_, e.command, e.answers);
    raise(std::move(e));
}

void HostServer::OnEndExecution(PartProgram& partProg, qint32 terminationType) {
    wire::Event e;
    e.kind = wire::EventKind::EndExecution;
    e.program = table_.add(&partProg);
    e.terminationType = terminationType;
    AddProgramAnswers(table_, e.program, e.answers);
    raise(std::move(e));
}

void HostServer::OnClosePartProgram(PartProgram& partProg) {
    wire::Event e;
    e.kind = wire::EventKind::ClosePartProgram;
    e.program = table_.add(&partProg);
    AddProgramAnswers(table_, e.program, e.answers);
    raise(std::move(e));
}

void HostServer::raise(wire::Event event) {
    if (advisers_.empty()) return;

    event.id = nextEvent_++;
    if (nextEvent_ == 0) nextEvent_ = 1;
    awaiting_ = event.id;
    awaitingFrom_ = advisers_;
    const QByteArray frame = wire::Encode(event);
    for (Connection* c : advisers_) {
        c->socket->write(frame);
        c->socket->flush();
    }
}

}  // namespace vantrel::hostsim
