#pragma once
// Serves a host (any host::Application) on a local socket: answers member calls of the
// converters that connect, lets them attach to the event source and passes every host event to
// every attached converter, as a COM connection point calls each of its sinks. Like a COM host's
// synchronous event calls, an event counts as delivered only when every converter it went to has
// acknowledged it (or is gone); until then awaitingAck() is true and the host must not raise the
// next one.

#include "eventserver.h"
#include "host/hostinterface.h"
#include "host/hostwire.h"
#include "objecttable.h"

#include <QLocalServer>
#include <memory>
#include <vector>

class QLocalSocket;

namespace vantrel::hostsim {

class HostServer final : public EventServer, private host::EventSink {
    Q_OBJECT
public:
    explicit HostServer(host::Application& application, QObject* parent = nullptr);
    ~HostServer() override;

    // Serves under the name; a name left behind by a host that ended is taken over.
    bool listen(const QString& name, QString* error) override;

    bool awaitingAck() const override { return awaiting_ != 0; }
    ObjectTable& objects() override { return table_; }
    QString address() const override { return name_; }

private:
    struct Connection;

    // The host's events: to every converter that attached.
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
    void acknowledge(Connection* c);

    host::Application& application_;
    QLocalServer server_;
    QString name_;
    ObjectTable table_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<Connection*> advisers_;        // the converters attached, in the order they attached
    host::EventSource* source_ = nullptr;      // the source they attached to
    std::vector<Connection*> awaitingFrom_;    // those the awaited event went to and not yet acknowledged
    quint32 awaiting_ = 0;
    quint32 nextEvent_ = 1;
};

}  // namespace vantrel::hostsim
