// How the client hands the host's events to the converter: one at a time, in order, never from
// inside a handler, a held event gate or a nested event loop; and how it behaves when the host
// goes away or stops answering: reads fail as host errors, nothing hangs.
#include "host/hostclient.h"
#include "host/hostwire.h"
#include "runtime/boundedwork.h"
#include "attachedsim.h"
#include "recordingsink.h"
#include "simprocess.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using namespace vantrel;
using namespace vantrel::host;
using namespace vantrel::test;
using ::testing::Each;
using ::testing::HasSubstr;

namespace {

QString Example() { return SourcePath("tests/host/fixtures/design_example.json"); }

const std::vector<std::string> kExampleRun = {
    "executed DIAM1/1105", "executed /0", "executed /0", "executed /0",
    "executed /114",       "executed FCF1/184", "end 1"};

// A host on the wire that does what orvane-sim never does (sends events without waiting, or
// never answers), to see that the client copes. It runs in a thread of its own, so that it
// answers while the client blocks in a read.
class FakeHost : public QObject {
public:
    explicit FakeHost(bool answers = true) : answers_(answers), name_(SimProcess::UniqueSocketName()) {
        moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(this, [this] {
            server_ = new QLocalServer(this);
            // A socket file left by an earlier process of the same id would refuse the name.
            QLocalServer::removeServer(name_);
            server_->listen(name_);
            connect(server_, &QLocalServer::newConnection, this, [this] {
                peer_ = server_->nextPendingConnection();
                connect(peer_, &QLocalSocket::readyRead, this, [this] { read(); });
            });
        }, Qt::BlockingQueuedConnection);
    }
    ~FakeHost() override {
        QMetaObject::invokeMethod(this, [this] { delete std::exchange(server_, nullptr); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    QString name() const { return name_; }
    void send(const wire::Message& m) {
        QMetaObject::invokeMethod(this, [this, m] {
            peer_->write(wire::Encode(m));
            peer_->flush();
        });
    }
    std::vector<quint32> acks() const {
        const std::lock_guard lock(mutex_);
        return acks_;
    }

private:
    void read() {
        reader_.append(peer_->readAll());
        while (auto m = reader_.next()) {
            if (auto* ack = std::get_if<wire::Ack>(&*m)) {
                const std::lock_guard lock(mutex_);
                acks_.push_back(ack->id);
            }
            if (!answers_) continue;
            // Every member is an object (the event source), attaching always works.
            wire::Message reply;
            if (auto* r = std::get_if<wire::Request>(&*m)) reply = wire::Reply{r->id, {wire::ObjectRef{2}, {}}, {}};
            else if (auto* a = std::get_if<wire::Advise>(&*m)) reply = wire::Reply{a->id, {}, {}};
            else continue;
            peer_->write(wire::Encode(reply));
            peer_->flush();
        }
    }

    const bool answers_;
    const QString name_;
    QThread thread_;
    QLocalServer* server_ = nullptr;
    QLocalSocket* peer_ = nullptr;
    wire::FrameReader reader_;
    mutable std::mutex mutex_;
    std::vector<quint32> acks_;
};

wire::Event End(quint32 id, qint32 terminationType) {
    wire::Event e;
    e.id = id;
    e.kind = wire::EventKind::EndExecution;
    e.program = 3;
    e.terminationType = terminationType;
    return e;
}


}  // namespace

TEST(HostEvents, WaitWhileTheGateIsHeld) {
    AttachedSim c({{"--execute-when-attached", Example()}});
    {
        // As while capture is being switched on: attaching starts the run at once.
        const auto busy = c.client.eventGate().hold();
        c.attach();
        ASSERT_TRUE(WaitUntil([&] { return c.client.pendingEventCount() > 0; }));
        EXPECT_TRUE(c.sink.events.empty());
    }
    ASSERT_TRUE(WaitUntil([&] { return c.sink.ended(); }));
    EXPECT_EQ(c.sink.events, kExampleRun);
}

TEST(HostEvents, WaitWhileANestedEventLoopRuns) {
    AttachedSim c({{"--execute-when-attached", Example()}});
    bool boxOpen = false;
    std::vector<bool> handledWhileOpen;
    c.sink.inHandler = [&] { handledWhileOpen.push_back(boxOpen); };
    // From the main loop, an action opens a modal "message box" (a nested loop) right after
    // attaching; the first event arrives while it is open.
    QTimer::singleShot(0, [&] {
        c.attach();
        boxOpen = true;
        WaitUntil([&] { return c.client.pendingEventCount() > 0; });
        boxOpen = false;
    });
    ASSERT_TRUE(WaitUntil([&] { return c.sink.ended(); }));
    EXPECT_EQ(c.sink.events, kExampleRun);
    EXPECT_THAT(handledWhileOpen, Each(false));
}

TEST(HostEvents, WaitWhileAStepOnAnotherThreadIsWaitedFor) {
    AttachedSim c({{"--execute-when-attached", Example()}});
    bool waiting = false;
    std::vector<bool> handledWhileWaiting;
    c.sink.inHandler = [&] { handledWhileWaiting.push_back(waiting); };
    // A copy into a share that does not answer, until the first event has been received: the
    // connection is read meanwhile, and the event waits until the step is over.
    auto received = std::make_shared<std::atomic<bool>>(false);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (c.client.pendingEventCount() > 0) *received = true;
    });
    QTimer::singleShot(0, [&] {
        c.attach();
        watch.start(1);
        waiting = true;
        EXPECT_TRUE(RunBounded(std::chrono::seconds(20), [received](const WorkTicket&) {
            while (!*received) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }));
        waiting = false;
        watch.stop();
    });
    ASSERT_TRUE(WaitUntil([&] { return c.sink.ended(); }));
    EXPECT_EQ(c.sink.events, kExampleRun);
    EXPECT_THAT(handledWhileWaiting, Each(false));
}

TEST(HostEvents, AreHandledOneAfterAnotherWhenTheHostDoesNotWait) {
    // What a handler may do that runs queued work, until the condition holds (bounded): open a
    // message box (a nested loop), or process events itself.
    using Busy = std::function<void(const std::function<bool()>&)>;
    const std::pair<const char*, Busy> busyKinds[] = {
        {"nested loop", [](const auto& until) { WaitUntil(until); }},
        {"processEvents", [](const auto& until) {
             const QDeadlineTimer deadline(5000);
             while (!until() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
         }},
    };
    for (const auto& [name, busy] : busyKinds) {
        SCOPED_TRACE(name);
        FakeHost host;
        HostClient client;
        ASSERT_TRUE(client.connectToHost(host.name()));
        RecordingSink sink;
        client.application()->EventSource()->Advise(&sink);
        qsizetype waitingAfterFirst = -1;
        sink.inHandler = [&] {
            if (sink.events.size() != 1) return;
            // The host sends on while the first event is handled; they must wait for it.
            for (quint32 id : {2u, 3u}) host.send(End(id, qint32(id)));
            busy([&] { return client.pendingEventCount() == 2; });
            waitingAfterFirst = client.pendingEventCount();
        };
        host.send(End(1, 1));

        ASSERT_TRUE(WaitUntil([&] { return host.acks().size() == 3; }));
        EXPECT_EQ(waitingAfterFirst, 2);
        EXPECT_EQ(sink.events, (std::vector<std::string>{"end 1", "end 2", "end 3"}));
        EXPECT_EQ(sink.maxDepth, 1);
        EXPECT_EQ(host.acks(), (std::vector<quint32>{1, 2, 3}));
    }
}

TEST(HostLost, KilledHostIsReportedAndEveryReadFailsAtOnce) {
    AttachedSim c({{Example()}});
    c.client.setReplyTimeout(std::chrono::minutes(10));  // a read that waited for it would hang the test
    QSignalSpy lost(&c.client, &HostClient::hostLost);
    const auto app = c.client.application();
    const auto source = app->EventSource();
    std::string failure;
    c.sink.inHandler = [&] {  // the host crashes while the first event is handled
        c.sim.kill();
        try {
            app->ActivePartProgram();
        } catch (const HostError& e) {
            failure = e.what();
        }
    };
    source->Advise(&c.sink);
    c.sim.send("execute");
    ASSERT_TRUE(lost.wait(5000));
    EXPECT_THAT(failure, HasSubstr("ActivePartProgram"));
    EXPECT_THAT(failure, HasSubstr("lost"));
    EXPECT_EQ(c.sink.events.size(), 1u);
    EXPECT_FALSE(c.client.isConnected());
    EXPECT_THROW(app->AdministratorFlag(), HostError);
    EXPECT_NO_THROW(source->Advise(nullptr));  // detaching from a host that is gone still works
}

TEST(HostLost, SilentHostFailsTheReadAfterTheReplyTimeout) {
    FakeHost host(false);
    HostClient client;
    client.setReplyTimeout(std::chrono::milliseconds(100));
    ASSERT_TRUE(client.connectToHost(host.name()));
    try {
        client.application()->AdministratorFlag();
        FAIL() << "no host error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.member(), "AdministratorFlag");
        EXPECT_THAT(e.what(), HasSubstr("did not answer"));
    }
    EXPECT_TRUE(client.isConnected());
}
