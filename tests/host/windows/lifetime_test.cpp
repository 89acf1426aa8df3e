// Letting go of the host: references released in the fixed order, and a host that ends while
// the converter still holds its objects.
#include "host/windows/bridgeerror.h"
#include "host/windows/calltimeout.h"
#include "host/windows/hostfinder.h"
#include "host/windows/hostreferences.h"
#include "objects.h"
#include "recordinghandler.h"
#include "testhostprocess.h"

#include <gtest/gtest.h>

namespace vantrel::host::win {
namespace {

using testing_win::PumpUntil;
using testing_win::RecordingHandler;
using testing_win::TestHostProcess;

// Each object calls finalRelease with its kind when its last reference goes. The clear drops what
// was released while the references were gathered, such as the temporary command returned by
// Item(2).
TEST(Lifetime, ReleasingTheReferencesLetsGoOfEachHostObjectInTheFixedOrder) {
    auto state = std::make_shared<testhost::HostState>();
    std::vector<std::string> released;
    state->finalRelease = [&](const std::string& kind) { released.push_back(kind); };
    HostReferences refs;
    refs.application = DispApplication(ComRef<IDispatch>::adopt(testhost::NewApplication(state)));
    refs.partProgram = refs.application.ActivePartProgram();
    refs.commands = refs.partProgram.Commands();
    refs.command = refs.commands.Item(1);
    refs.dimension = refs.command.DimensionData();
    refs.precision = refs.command.PrecisionData();
    refs.comment = refs.commands.Item(2).CommentData();
    refs.trace = refs.commands.Item(3).TraceData();
    released.clear();

    // Expected: the four data objects first, then the command, the collection, the program and the
    // application, with the event source last.
    refs.ReleaseAll();
    EXPECT_EQ(released, (std::vector<std::string>{"DimensionData", "CommentData", "TraceData", "PrecisionData",
                                                  "Command", "Commands", "PartProgram", "Application",
                                                  "EventSource"}));
}

TEST(Lifetime, AHostThatEndsDuringAnEventFailsTheCallsAfterwardsAsUnreachableWithoutHanging) {
    auto host = std::make_unique<TestHostProcess>();
    const DispApplication app = AttachRunningApplication();
    const DispCommands commands = app.ActivePartProgram().Commands();
    RecordingHandler handler;
    EventConnection events(app.EventSource().get(), handler);
    std::optional<BridgeError> inHandler;
    // At the second executed event the host is killed and waited for inside the handler, so the
    // bridge's next call meets a process that has gone.
    handler.duringCommand = [&](int index, const DispCommand& cmmd) {
        if (index != 2) return;
        // The host ends at once on "die" with exit code 3, before the line is queued as a command.
        host->send("die");
        ASSERT_TRUE(host->waitForExit());
        try {
            cmmd.CommandId();
        } catch (const BridgeError& e) {
            inHandler = e;
        }
        // The handler fails; no further events can come, so executed stays at 2.
        throw std::runtime_error("the host is gone");
    };
    host->send("execute");
    ASSERT_TRUE(PumpUntil([&] { return handler.executed >= 2; }));
    ASSERT_TRUE(inHandler.has_value());
    // The error names the member that was called and its cause, not the handler's exception.
    EXPECT_EQ(inHandler->member(), "CommandId");
    EXPECT_EQ(inHandler->cause(), BridgeError::Cause::Unreachable);

    // Every later call fails the same way; detaching and releasing still return.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { app.ActivePartProgram(); }, [&] { commands.Item(3); }, [&] { app.SetInteractiveFlag(true); }}) {
        try {
            call();
            ADD_FAILURE() << "a call to an ended host returned";
        } catch (const BridgeError& e) {
            EXPECT_EQ(e.cause(), BridgeError::Cause::Unreachable) << e.what();
        }
    }
    // Attaching anew to the gone host fails as well.
    EXPECT_THROW(EventConnection(app.EventSource().get(), handler), BridgeError);
    events.Detach();
    EXPECT_EQ(handler.executed, 2);
    // The destructor finds the process already ended, so it sends no quit.
    host.reset();
}

TEST(Lifetime, AHostThatStopsAnsweringFailsTheCallAsUnreachableOnceTheBoundHasPassed) {
    TestHostProcess host("--hang-on PartName");
    const DispPartProgram program = AttachRunningApplication().ActivePartProgram();
    const DWORD before = CallTimeout();
    // A bound of one second, which the description below states as 1000 ms; the previous bound is
    // restored afterwards.
    SetCallTimeout(1000);
    try {
        program.PartName();
        ADD_FAILURE() << "the call returned";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.member(), "PartName");
        EXPECT_EQ(e.cause(), BridgeError::Cause::Unreachable);
        EXPECT_EQ(e.description(), L"the host did not answer within 1000 ms");
    }
    SetCallTimeout(before);
    // Once it answers again, so do the calls.
    ASSERT_TRUE(testing_win::PumpUntil([&] {
        try {
            return program.ProgramName() == L"COVER_OP20";
        } catch (const BridgeError&) {
            return false;
        }
    }));
}

TEST(Lifetime, AnEndedHostIsNoLongerFound) {
    {
        TestHostProcess host;
        ASSERT_TRUE(FindHostWindow());
        AttachRunningApplication();
        // On quit the host revokes its running object and destroys its window, so neither look-up
        // finds it afterwards.
        host.send("quit");
        ASSERT_TRUE(host.waitForExit());
    }
    EXPECT_FALSE(FindHostWindow());
    EXPECT_THROW(AttachRunningApplication(), BridgeError);
}

}  // namespace
}  // namespace vantrel::host::win
