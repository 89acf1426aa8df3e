#pragma once
// Serves a host (any host::Application) on Windows as the real host serves its automation
// server: a window of the host's class, the ProgID "ORVLRN.Application", the application object
// as the running instance, members by DISPID, and events with type information on the event
// source's connection point. Each event is a synchronous call on every advised sink. That call
// is not always the acknowledgement: a converter that is busy when the event comes (inside a
// call of its own to this host) keeps the event waiting and returns at once. So an event counts
// as handled once every sink has returned and the converter has let go of the event's part
// program object (each event carries an object of its own), or at the latest after
// kHandledBoundMs; awaitingAck() stays true until the turn of the event loop after that, and the
// host raises the next event only then, as with the socket's acknowledgements.

#include "eventserver.h"
#include "host/hostwire.h"
#include "objecttable.h"
#include "windows/comcontext.h"
#include "windows/hostregistration.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vantrel::hostsim {

class EventSourceObject;

class ComServer final : public EventServer, private host::EventSink {
    Q_OBJECT
public:
    explicit ComServer(host::Application& application, QObject* parent = nullptr);
    ~ComServer() override;

    // Starts COM on this thread (it must run the event loop) and registers the host; the name
    // is the socket's and not used.
    bool listen(const QString& name, QString* error) override;
    bool awaitingAck() const override { return awaiting_; }
    ObjectTable& objects() override { return table_; }
    QString address() const override;

private:
    void OnObjectExecuted(host::PartProgram& partProg, host::Command& cmmd) override;
    void OnEndExecution(host::PartProgram& partProg, qint32 terminationType) override;
    void OnClosePartProgram(host::PartProgram& partProg) override;
    void raise(DISPID id, const QList<host::wire::Value>& args);
    void handled(quint64 event);
    void sinksChanged();
    EventSourceObject* advisedSource() const;
    void stop();

    host::Application& application_;
    ObjectTable table_;
    std::shared_ptr<ComContext> context_;
    bool oleStarted_ = false;
    std::wstring typeLibPath_;
    EventTypesRegistration typeRegistration_;
    ProgIdRegistration progId_;
    HWND window_ = nullptr;
    IDispatch* applicationObject_ = nullptr;
    DWORD runningCookie_ = 0;
    host::EventSource* source_ = nullptr;  // the host's source this server's sink is advised on
    quint32 sourceHandle_ = 0;
    bool anyAttached_ = false;
    bool awaiting_ = false;
    quint64 eventCount_ = 0;
    quint64 event_ = 0;  // the event awaited (its count), 0 when none
    bool sinksReturned_ = false;
    bool argumentReleased_ = false;
};

// How long the host waits at most for a converter to let go of an event's objects.
inline constexpr int kHandledBoundMs = 10000;

}  // namespace vantrel::hostsim
