// The converter's side of reply frames: a host in a second thread answers each request of the
// socket client with the next reply the input holds (two length bytes, then the reply's bytes
// after its type and id, which need not be well formed); when they run out it hangs up. The
// consumers are the connection module, run control switching online import on and off, and
// the offline import walking the part program.
//
// Seeds: with VANTREL_FUZZ_RECORD=<file> the host instead answers as the replacement host does
// for the part program file in VANTREL_FUZZ_PROGRAM, and the replies are written to <file>.
// VANTREL_FUZZ_NULL_OBJECT=<n> makes the n-th answer that is an object (from 1) no object, so
// that seeds reach each place where the converter is handed a missing host object.
#include "fuzzinput.h"
#include "host/hostclient.h"
#include "host/hostwire.h"
#include "host/partprogramfile.h"
#include "host/scriptedhost.h"
#include "objecttable.h"
#include "requestreply.h"
#include "runcontrolrig.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>
#include <condition_variable>
#include <deque>
#include <mutex>

using namespace vantrel;
using namespace vantrel::host;

namespace {

constexpr quint8 kReplyType = 3;  // the wire's message type of a reply

// The replies of one connection, or (recording) a host that answers as the replacement host.
struct Script {
    std::deque<QByteArray> replies;
    std::shared_ptr<ScriptedHost> recordFrom;
    QByteArray* recorded = nullptr;
    int nullObjectAt = 0;  // recording: the object answer (from 1) that becomes no object
};

class FakeHost {
public:
    FakeHost() {
        name_ = QStringLiteral("vantrel-fuzz-%1").arg(QCoreApplication::applicationPid());
        // A QThread, so that the host's socket may use notifiers.
        thread_ = QThread::create([this] { run(); });
        thread_->start();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return listening_; });
    }
    const QString& name() const { return name_; }

    // The script of the next connection.
    void expect(Script script) {
        std::lock_guard lock(mutex_);
        scripts_.push_back(std::move(script));
        changed_.notify_all();
    }

private:
    void run() {
        QLocalServer server;
        QLocalServer::removeServer(name_);
        const bool ok = server.listen(name_);
        {
            std::lock_guard lock(mutex_);
            listening_ = true;
            changed_.notify_all();
        }
        if (!ok) return;
        for (;;) {
            if (!server.waitForNewConnection(-1)) continue;
            QLocalSocket* socket = server.nextPendingConnection();
            if (!socket) continue;
            Script script;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !scripts_.empty(); });
                script = std::move(scripts_.front());
                scripts_.pop_front();
            }
            serve(*socket, script);
            socket->abort();
            delete socket;
        }
    }

    void serve(QLocalSocket& socket, Script& script) {
        hostsim::ObjectTable table;
        if (script.recordFrom)
            table.add<Application>(script.recordFrom.get(), script.recordFrom);
        wire::FrameReader reader;
        int objectAnswers = 0;
        while (socket.state() == QLocalSocket::ConnectedState) {
            if (!socket.waitForReadyRead(5000) && socket.bytesAvailable() == 0) return;
            reader.append(socket.readAll());
            while (const auto m = reader.next()) {
                quint32 id = 0;
                QByteArray body;
                if (const auto* r = std::get_if<wire::Request>(&*m)) {
                    id = r->id;
                    if (script.recordFrom) {
                        wire::Reply reply = hostsim::ReplyTo(table, *r);
                        const auto* object = std::get_if<wire::ObjectRef>(&reply.result.value);
                        if (object && object->handle && ++objectAnswers == script.nullObjectAt) {
                            reply.result.value = wire::ObjectRef{};
                            reply.answers.clear();
                        }
                        body = bodyOf(reply);
                    }
                } else if (const auto* a = std::get_if<wire::Advise>(&*m)) {
                    id = a->id;
                    if (script.recordFrom) body = bodyOf(wire::Reply{});
                } else {
                    continue;  // acknowledgements need no answer
                }
                if (!script.recordFrom) {
                    if (script.replies.empty()) return;  // the host is gone
                    body = script.replies.front();
                    script.replies.pop_front();
                } else {
                    *script.recorded += char(body.size() & 0xff);
                    *script.recorded += char(body.size() >> 8);
                    *script.recorded += body;
                }
                QByteArray frame(9, '\0');
                qToBigEndian(quint32(5 + body.size()), frame.data());
                frame[4] = char(kReplyType);
                qToBigEndian(id, frame.data() + 5);
                socket.write(frame + body);
                socket.flush();
            }
            if (reader.failed()) return;
        }
    }

    // A reply's bytes as they follow its type and id in the frame.
    static QByteArray bodyOf(const wire::Reply& reply) { return wire::Encode(reply).mid(9); }

    QString name_;
    QThread* thread_ = nullptr;  // runs until the process ends
    std::mutex mutex_;
    std::condition_variable changed_;
    bool listening_ = false;
    std::deque<Script> scripts_;
};

FakeHost& Host() {
    static FakeHost* host = [] {
        fuzz::EnsureCoreApplication();
        auto* h = new FakeHost;  // runs until the process ends
        qputenv("ORVANE_SOCKET", h->name().toUtf8());
        return h;
    }();
    return *host;
}

void RunConsumers(HostClient& client) {
    fuzz::RunControlRig rig(client);
    QObject::connect(&client, &HostClient::hostLost, [&rig] { rig.controller->OnHostLost(); });
    if (rig.connection.OrvConnect()) {
        (void)rig.connection.GetSerialNumber();
        (void)rig.connection.GetPartName();
        (void)rig.connection.GetPartRevision();
        (void)rig.connection.AdministratorFlag();
        rig.controller->ToggleOnline();
        rig.controller->ToggleOnline();
        if (!rig.window.exitCode) rig.controller->fctGetValuesOffline();
        if (!rig.window.exitCode) rig.controller->EndeEinlesevorgang();
    }
    rig.connection.ReleaseHost();
    client.disconnectFromHost();
    QCoreApplication::processEvents();  // hostLost
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeHost& host = Host();
    Script script;
    QByteArray recorded;
    const QByteArray recordPath = qgetenv("VANTREL_FUZZ_RECORD");
    if (!recordPath.isEmpty()) {
        const PartProgramLoad load = LoadPartProgramFile(QString::fromLocal8Bit(qgetenv("VANTREL_FUZZ_PROGRAM")));
        if (!load.program) return 0;
        script.recordFrom = std::make_shared<ScriptedHost>(*load.program);
        script.recorded = &recorded;
        script.nullObjectAt = qEnvironmentVariableIntValue("VANTREL_FUZZ_NULL_OBJECT");
    } else {
        fuzz::InputReader in(data, size);
        while (!in.empty() && script.replies.size() < 2000) script.replies.push_back(in.piece());
    }
    host.expect(std::move(script));
    {
        HostClient client;
        client.setReplyTimeout(std::chrono::milliseconds(5000));
        RunConsumers(client);
    }
    // The client's sockets are deleted later; outside an event loop that is now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!recordPath.isEmpty()) {
        QFile out(QString::fromLocal8Bit(recordPath));
        if (out.open(QIODevice::WriteOnly)) out.write(recorded);
    }
    return 0;
}
