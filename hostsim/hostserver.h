#pragma once
// Serves a host (any host::Application) on a local socket: answers member calls of the
// converters that connect, lets one of them attach to the event source, and passes the host's
// events to it. Like a COM host's synchronous event call, an event counts as delivered only when
// the converter acknowledges it; until then awaitingAck() is true and the host must not raise
// the next one.

#include "host/hostinterface.h"
#include "host/hostwire.h"
#include "objecttable.h"

#include <QLocalServer>
#include <QObject>
#include <memory>
#include <vector>

class QLocalSocket;

namespace vantrel::hostsim {

class HostServer final : public QObject, private host::EventSink {
    Q_OBJECT
public:
    explicit HostServer(host::Application& application, QObject* parent = nullptr);
    ~HostServer() override;

    // Serves under the name; a name left behind by a host that ended is taken over.
    bool listen(const QString& name, QString* error);

    bool awaitingAck() const { return awaiting_ != 0; }
    ObjectTable& objects() { return table_; }

signals:
    // A converter attached to the event source.
    void attached();
    // The awaited event was handled (or the converter it went to is gone).
    void acknowledged();

private:
    struct Connection;

    // The host's events: to the converter that attached.
    void OnObjectExecuted(host::PartProgram& partProg, host::Command& cmmd) override;
    void OnEndExecution(host::PartProgram& partProg, qint32 terminationType) override;
    void OnClosePartProgram(host::PartProgram& partProg) override;
    void raise(host::wire::Event event);

    void accept();
    void read(Connection* c);
    void handle(Connection* c, host::wire::Message& message);
    void advise(Connection* c, const host::wire::Advise& m);
    void drop(Connection* c);
    void send(Connection* c, const host::wire::Message& message);

    host::Application& application_;
    QLocalServer server_;
    ObjectTable table_;
    std::vector<std::unique_ptr<Connection>> connections_;
    Connection* adviser_ = nullptr;            // the converter attached to the event source
    host::EventSource* source_ = nullptr;      // the source it attached to
    Connection* awaitingFrom_ = nullptr;       // the converter the awaited event went to
    quint32 awaiting_ = 0;
    quint32 nextEvent_ = 1;
};

}  // namespace vantrel::hostsim
