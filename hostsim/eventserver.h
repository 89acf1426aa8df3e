#pragma once
// How a host (any host::Application) is offered to converters: the local socket everywhere, or
// on Windows the host's automation server through COM. Either way an event counts as delivered
// only when every converter it went to has handled it; until then awaitingAck() is true and the
// host must not raise the next one.

#include "host/hostinterface.h"
#include "objecttable.h"
#include "simoptions.h"

#include <QObject>
#include <memory>

namespace vantrel::hostsim {

class EventServer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~EventServer() override = default;

    // Starts serving under the name (a socket name; the COM server has fixed names and ignores it).
    virtual bool listen(const QString& name, QString* error) = 0;
    virtual bool awaitingAck() const = 0;
    virtual ObjectTable& objects() = 0;
    // Where converters find this host, for the ready line.
    virtual QString address() const = 0;

signals:
    // A converter attached to the event source while none was attached.
    void attached();
    // The awaited event was handled by every converter it went to (or they are gone).
    void acknowledged();
};

// The server the options ask for: on Windows COM unless a socket name was chosen, elsewhere the
// local socket.
std::unique_ptr<EventServer> MakeEventServer(host::Application& application, const SimOptions& options);

}  // namespace vantrel::hostsim
