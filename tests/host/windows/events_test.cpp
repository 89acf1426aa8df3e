// The host's events through the bridge's sink: found by name in the host's type information,
// delivered in order with their arguments, one at a time on the attaching thread, and no more
// once detached.
#include "host/windows/hostfinder.h"
#include "objects.h"
#include "recordinghandler.h"
#include "testhostprocess.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantrel::host::win {
namespace {

using testing_win::PumpUntil;
using testing_win::RecordingHandler;
using testing_win::TestHostProcess;
using namespace std::chrono_literals;

// The lines RecordingHandler writes for the five commands of one run: "executed", the program
// name, the command id and the kind code. An empty command id leaves two spaces between the name
// and the code.
const std::vector<std::wstring> kRun = {
    L"executed COVER_OP20 DIAM1 1105", L"executed COVER_OP20  0", L"executed COVER_OP20  0",
    L"executed COVER_OP20  0",         L"executed COVER_OP20 FCF1 184"};

// Copies the run and appends its closing line. RunEndingWith(L"end COVER_OP20 1") therefore has
// six lines, five commands and the end, which is the count that PendingCount and PumpUntil wait
// for below.
std::vector<std::wstring> RunEndingWith(const std::wstring& end) {
    auto lines = kRun;
    lines.push_back(end);
    return lines;
}

class EventRoutes : public testing::TestWithParam<const char*> {};

// The host offers its class information, or only its type library through its own dispatch
// interface: either way the events are found by their names.
TEST_P(EventRoutes, EventsArriveInOrderWithTheirArgumentsUnderTheDispidsOfTheHostsTypeInformation) {
    // The parameter goes to the host unchanged. With "--no-classinfo" it turns the host's
    // classInfo option off, so the dispids have to come from the type library.
    TestHostProcess host(GetParam());
    const DispApplication app = AttachRunningApplication();
    RecordingHandler handler;
    EventConnection events(app.EventSource().get(), handler);
    EXPECT_EQ(events.eventInterface().objectExecuted, testhost::EventObjectExecuted);
    EXPECT_EQ(events.eventInterface().endExecution, testhost::EventEndExecution);
    EXPECT_EQ(events.eventInterface().closePartProgram, testhost::EventClosePartProgram);
    // Waiting for the host's "advise" line makes sure the host has logged the sink's connection
    // before the run starts.
    ASSERT_TRUE(host.waitForLine("advise"));

    host.send("execute");
    // The host prints "executed" only after its Execute has returned, and waitForLine pumps this
    // thread's messages meanwhile, so the run's events are expected to be handled by then.
    ASSERT_TRUE(host.waitForLine("executed"));
    EXPECT_EQ(handler.events, RunEndingWith(L"end COVER_OP20 1"));
    host.send("close");
    // Seven is the run's six lines plus the close. The host prints nothing after "close", so the
    // test pumps until the handler has recorded it.
    ASSERT_TRUE(PumpUntil([&] { return handler.events.size() == 7; }));
    EXPECT_EQ(handler.events.back(), L"close COVER_OP20");
    for (DWORD thread : handler.threads) EXPECT_EQ(thread, GetCurrentThreadId());
    // A depth of 1 means no handler was entered while another was still running.
    EXPECT_EQ(handler.deepest, 1);
}

INSTANTIATE_TEST_SUITE_P(Host, EventRoutes, testing::Values("", "--no-classinfo"));

class TerminationTypes : public testing::TestWithParam<int> {};

TEST_P(TerminationTypes, ReachTheEndOfExecutionUnchanged) {
    TestHostProcess host;
    RecordingHandler handler;
    EventConnection events(AttachRunningApplication().EventSource().get(), handler);
    // The host reads the number after "execute " with atoi, so "execute -7" runs with -7, and a
    // bare "execute" uses 1.
    host.send("execute " + std::to_string(GetParam()));
    ASSERT_TRUE(host.waitForLine("executed"));
    ASSERT_FALSE(handler.events.empty());
    EXPECT_EQ(handler.events.back(), L"end COVER_OP20 " + std::to_wstring(GetParam()));
}

// Normal end, cancelled, ended by an error, and a code the converter does not know.
INSTANTIATE_TEST_SUITE_P(Host, TerminationTypes, testing::Values(1, 2, 0, -7));

TEST(Events, NoEventReachesTheHandlerAfterDetachingAndTheHostLetsGoOfTheSink) {
    TestHostProcess host;
    const DispApplication app = AttachRunningApplication();
    RecordingHandler handler;
    {
        EventConnection events(app.EventSource().get(), handler);
        // After Detach the host must log "unadvise", and the run that follows must leave the
        // handler untouched.
        events.Detach();
        EXPECT_FALSE(events.attached());
        EXPECT_TRUE(host.waitForLine("unadvise"));
        host.send("execute");
        EXPECT_TRUE(host.waitForLine("executed"));
    }
    {
        // A second connection made and destroyed without Detach; releasing it must unadvise as
        // well.
        EventConnection events(app.EventSource().get(), handler);
    }  // releasing the connection detaches too
    // Lines are counted from the start of output, so occurrence 2 is the second connection's
    // unadvise after the first one.
    EXPECT_TRUE(host.waitForLine("unadvise", 10s, 2));
    EXPECT_TRUE(handler.events.empty());
}

TEST(Events, AHandlerThatReadsTheHostWhileTheHostWaitsSeesTheCommandJustExecuted) {
    TestHostProcess host;
    RecordingHandler handler;
    std::vector<std::wstring> labels;
    // Runs inside each executed event while the host is still in its run. Only command 1 has a
    // dimension and only command 2 a comment, which gives the two labels checked below.
    handler.duringCommand = [&](int, const DispCommand& cmmd) {
        if (cmmd.HasDimension()) labels.push_back(cmmd.DimensionData().DimensionLabel());
        if (cmmd.HasComment()) labels.push_back(cmmd.CommentData().Line(2));
    };
    EventConnection events(AttachRunningApplication().EventSource().get(), handler);
    host.send("execute");
    ASSERT_TRUE(host.waitForLine("executed"));
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"DIAM1", L"main bore"}));
}

// ---- in-process: the host calls the sink directly -----------------------------------------

class InProcessHost : public testing::Test {
protected:
    // Builds the type library in the temp folder and creates the application in this process, so
    // host() raises events by calling the sink directly.
    void SetUp() override {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + L"winbridge-events-" + std::to_wstring(GetCurrentProcessId()) + L".tlb";
        state_->typeLib = testhost::BuildTypeLibrary(path_);
        app_ = DispApplication(ComRef<IDispatch>::adopt(testhost::NewApplication(state_)));
    }
    // The application is released before the type library held by the shared state, and the file
    // is deleted only after both.
    void TearDown() override {
        app_.reset();
        state_->typeLib->Release();
        DeleteFileW(path_.c_str());
    }
    testhost::EventSourceControl& host() { return testhost::EventsOf(app_.dispatch()); }

    std::shared_ptr<testhost::HostState> state_ = std::make_shared<testhost::HostState>();
    DispApplication app_;
    std::wstring path_;
};

TEST_F(InProcessHost, AnEventRaisedWhileAHandlerRunsWaitsUntilThatHandlerHasReturned) {
    RecordingHandler handler;
    EventConnection events(app_.EventSource().get(), handler);
    handler.duringCommand = [&](int index, const DispCommand&) {
        if (index == 1) host().ClosePartProgram();  // the host raises an event meanwhile
    };
    host().Execute(1);
    auto expected = kRun;
    // RecordingHandler records only after duringCommand returns. The close therefore waits for the
    // first handler to finish and lands second: five commands with the close at index 1, plus the
    // end, give seven lines.
    expected.insert(expected.begin() + 1, L"close COVER_OP20");
    expected.push_back(L"end COVER_OP20 1");
    EXPECT_EQ(handler.events, expected);
    EXPECT_EQ(handler.deepest, 1);
}

TEST_F(InProcessHost, AClosedProgramEventWithoutItsProgramReachesTheHandlerWithNoProgram) {
    RecordingHandler handler;
    EventConnection events(app_.EventSource().get(), handler);
    host().ClosePartProgram(false);
    EXPECT_EQ(handler.events, (std::vector<std::wstring>{L"close -"}));
}

TEST_F(InProcessHost, EventsRaisedOnAnotherThreadAreHandledOnTheAttachingThreadInOrder) {
    RecordingHandler handler;
    EventConnection events(app_.EventSource().get(), handler);
    // join returns once the host's thread has raised all its events. None has been handled yet,
    // because they wait for this thread's messages.
    std::thread([this] { host().Execute(2); }).join();
    EXPECT_TRUE(handler.events.empty());  // nothing runs on the host's thread
    ASSERT_TRUE(PumpUntil([&] { return handler.events.size() == 6; }));
    EXPECT_EQ(handler.events, RunEndingWith(L"end COVER_OP20 2"));
    for (DWORD thread : handler.threads) EXPECT_EQ(thread, GetCurrentThreadId());
}

TEST_F(InProcessHost, EventsHeldBackByTheGateEvenInsideTheAdviseFollowInOrderOnceItAllowsThem) {
    RecordingHandler handler;
    EventGate gate;
    // While the gate's hold is kept, the connection queues events instead of handing them to the
    // handler.
    auto busy = gate.hold();
    // A host that starts its run as soon as a sink is advised raises the events inside the advise.
    state_->log = [&](const std::string& line) {
        // Starts the run from inside the advise, while EventConnection's constructor is still
        // connecting.
        if (line == "advise") host().Execute(1);
    };
    EventConnection events(app_.EventSource().get(), handler, &gate);
    EXPECT_TRUE(handler.events.empty());
    EXPECT_EQ(events.PendingCount(), 6u);
    busy.release();
    events.DeliverPending();
    EXPECT_EQ(handler.events, RunEndingWith(L"end COVER_OP20 1"));
    EXPECT_EQ(events.PendingCount(), 0u);
}

// Ending the run in a handler ends the connection whose waiting events are being handed over.
TEST_F(InProcessHost, AHandlerThatEndsTheConnectionStopsTheWaitingEvents) {
    RecordingHandler handler;
    EventGate gate;
    auto busy = gate.hold();
    auto events = std::make_unique<EventConnection>(app_.EventSource().get(), handler, &gate);
    host().Execute(1);
    ASSERT_EQ(events->PendingCount(), 6u);
    handler.duringCommand = [&](int index, const DispCommand&) {
        // duringCommand runs before the line is recorded, so the second executed line is still
        // written after the reset; that is why two lines are expected.
        if (index == 2) events.reset();
    };
    busy.release();
    // The raw pointer is taken before delivery because events is null once the handler has reset
    // it.
    EventConnection* connection = events.get();
    connection->DeliverPending();
    EXPECT_EQ(handler.events.size(), 2u);
    EXPECT_EQ(host().SinkCount(), 0u);
}

TEST_F(InProcessHost, AHandlerThatFailsDoesNotStopTheEventsAfterIt) {
    RecordingHandler handler;
    EventConnection events(app_.EventSource().get(), handler);
    handler.duringCommand = [](int index, const DispCommand&) {
        // Throws before RecordingHandler records, so only the second command's line is missing and
        // the rest follow.
        if (index == 2) throw std::runtime_error("handler failed");
    };
    host().Execute(1);
    EXPECT_EQ(handler.events.size(), 5u);  // four commands and the end
    EXPECT_EQ(handler.events.back(), L"end COVER_OP20 1");
    EXPECT_EQ(events.LastHandlerFailure(), "handler failed");
}

}  // namespace
}  // namespace vantrel::host::win
