// orvane-sim's host served on a real local socket to a fuzzed client: raw bytes, requests,
// advises and acknowledgements, interleaved with the operator's commands (execute, cancel, close,
// open) and with the client hanging up and coming back. Whatever the client does, everything the
// host sends is well-formed frames, and afterwards a new client still gets its answer.
// Input: steps, each an operation byte and its arguments.
#include "fuzzinput.h"
#include "host/hostmembers.h"
#include "host/hostwire.h"
#include "simoptions.h"
#include "simulator.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <memory>

using namespace vantrel;
using namespace vantrel::host;

namespace {

const QString& Sample(int which) {
    static const QString samples[] = {QStringLiteral(VANTREL_FUZZ_SOURCE_DIR "/samples/cover_op20.json"),
                                      QStringLiteral(VANTREL_FUZZ_SOURCE_DIR "/samples/statistics_run.json")};
    return samples[which & 1];
}

// A client connection and what it has read.
struct Client {
    explicit Client(const QString& name) { socket.connectToServer(name); }
    void send(const QByteArray& bytes) {
        if (!socket.isOpen()) return;  // the host hung up: only a new client reaches it
        socket.write(bytes);
        socket.flush();
    }
    // Lets both ends run, then reads what the host sent.
    void pump() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            if (socket.isOpen()) reader.append(socket.readAll());
            while (const std::optional<wire::Message> m = reader.next()) {
                if (const auto* e = std::get_if<wire::Event>(&*m)) lastEvent = e->id;
                if (const auto* r = std::get_if<wire::Reply>(&*m)) replies.push_back(r->id);
            }
            VANTREL_FUZZ_CHECK(!reader.failed());
        }
    }

    QLocalSocket socket;
    wire::FrameReader reader;
    quint32 lastEvent = 0;
    std::vector<quint32> replies;
};

wire::Value ValueFrom(fuzz::InputReader& in) {
    switch (in.byte() % 6) {
    case 0: return {};
    case 1: return bool(in.byte() & 1);
    case 2: return qint32(in.word() | (in.word() << 16));
    case 3: return double(qint16(in.word())) / 8;
    case 4: return QString::fromUtf8(in.piece());
    default: return wire::ObjectRef{in.byte()};
    }
}

void Step(fuzz::InputReader& in, std::unique_ptr<Client>& client, hostsim::Simulator& sim) {
    switch (in.byte() % 6) {
    case 0:
        client->send(in.piece());
        break;
    case 1: {
        wire::Request r{in.word(), in.byte(), qint16(in.word()), bool(in.byte() & 1), {}};
        for (int n = in.byte() % 4; n > 0; --n) r.args.append(ValueFrom(in));
        client->send(wire::Encode(r));
        break;
    }
    case 2:
        client->send(wire::Encode(wire::Advise{in.word(), in.byte(), bool(in.byte() & 1)}));
        break;
    case 3:
        client->send(wire::Encode(wire::Ack{(in.byte() & 1) ? client->lastEvent : in.word()}));
        break;
    case 4: {
        static const QString commands[] = {QStringLiteral("execute"), QStringLiteral("cancel"),
                                           QStringLiteral("close"), QStringLiteral("open ")};
        const uint8_t which = in.byte();
        const QString& command = commands[which % 4];
        sim.command(command.endsWith(u' ') ? command + Sample(which >> 2) : command);
        break;
    }
    default:
        client = std::make_unique<Client>(sim.address());
        break;
    }
    client->pump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnsureCoreApplication();
    static QTemporaryDir folder;
    hostsim::SimOptions options;
    options.socketName = QStringLiteral("vantrel-fuzz-sim-%1").arg(QCoreApplication::applicationPid());
    options.registryPath = folder.filePath(QStringLiteral("registry.ini"));
    options.programPath = Sample(0);
    {
        hostsim::Simulator sim(options);
        QString error;
        VANTREL_FUZZ_CHECK(sim.start(&error));
        auto client = std::make_unique<Client>(options.socketName);
        fuzz::InputReader in(data, size);
        for (int steps = 0; !in.empty() && steps < 100; ++steps) Step(in, client, sim);

        // A converter that comes now is served.
        Client late(options.socketName);
        late.send(wire::Encode(wire::Request{4711, wire::ApplicationHandle, dispid::ActivePartProgram, false, {}}));
        for (int i = 0; i < 100 && late.replies.empty(); ++i) late.pump();
        VANTREL_FUZZ_CHECK(late.replies == std::vector<quint32>{4711});
    }
    // The sockets are deleted later; outside an event loop that is now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
