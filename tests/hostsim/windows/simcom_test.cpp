// orvane-sim on Windows, attached to by the converter's dispatch bridge exactly as the real host:
// its window, its running application object, members by DISPID, events found in its type
// information and delivered in order, one at a time, each while the host waits in its call.
#include "host/windows/bridgeerror.h"
#include "host/windows/eventconnection.h"
#include "host/windows/hostfinder.h"
#include "simprocess.h"

#include <gtest/gtest.h>

#include <ole2.h>

#include <string>
#include <vector>

namespace vantrel::host::win {
namespace {

using simcom::PumpUntil;
using simcom::SimProcess;

// The sim's command line: a settings file of its own under the temp folder (quoted, as the path
// may hold spaces), then the options, then the example program next to the test executable.
std::wstring Arguments(const std::wstring& options = {}) {
    wchar_t folder[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, folder);
    // GetTempPathW returns the length without the terminating null and ends the folder with a
    // backslash, so the file name is appended directly.
    const std::wstring registry = std::wstring(folder, n) + L"simcom-registry-" + std::to_wstring(GetCurrentProcessId()) + L".ini";
    return L"--registry \"" + registry + L"\" " + options + L" \"" + simcom::BesideTests(L"design_example.json") + L"\"";
}

// Each event as one line, with what the handler read from the host inside it.
struct Recorder : EventHandler {
    // Each line reads from the host inside the handler, while the host is still waiting in its
    // event call, so the host has to answer calls during a delivery.
    void OnObjectExecuted(const DispPartProgram& partProg, const DispCommand& cmmd) override {
        std::wstring line = L"executed " + partProg.ProgramName() + L" " + cmmd.CommandId() + L" " +
                            std::to_wstring(cmmd.KindCode());
        if (cmmd.HasDimension()) line += L" " + std::to_wstring(cmmd.DimensionData().MeasuredValue());
        events.push_back(line);
    }
    void OnEndExecution(const DispPartProgram& partProg, int32_t terminationType) override {
        events.push_back(L"end " + partProg.ProgramName() + L" " + std::to_wstring(terminationType));
    }
    void OnClosePartProgram(const DispPartProgram& partProg) override {
        // A part program that tests false is recorded as "-".
        events.push_back(L"close " + (partProg ? partProg.ProgramName() : std::wstring(L"-")));
    }
    std::vector<std::wstring> events;
};

std::vector<std::wstring> RunEndingWith(const std::wstring& end) {
    // std::to_wstring formats a double with six decimals, so the first line ends in "12.013400".
    // Commands without an id give two spaces before their kind code.
    return {L"executed COVER_OP20 DIAM1 1105 " + std::to_wstring(12.0134),
            L"executed COVER_OP20  0",
            L"executed COVER_OP20  0",
            L"executed COVER_OP20  0",
            L"executed COVER_OP20  114",
            L"executed COVER_OP20 FCF1 184",
            end};
}

TEST(SimCom, IsFoundByItsWindowAndRunningObjectAndAnswersMembersByDispid) {
    SimProcess sim(Arguments());
    // main removed ORVANE_SOCKET, so the sim serves COM and its ready line names the ProgID
    // instead of a socket.
    EXPECT_EQ(sim.output(), "orvane-sim ready on ORVLRN.Application\n");
    ASSERT_TRUE(FindHostWindow());
    const DispApplication app = AttachRunningApplication();
    EXPECT_TRUE(app.AdministratorFlag());
    app.SetInteractiveFlag(false);
    EXPECT_FALSE(app.InteractiveFlag());

    const DispPartProgram program = app.ActivePartProgram();
    EXPECT_EQ(program.ProgramName(), L"COVER_OP20");
    EXPECT_EQ(program.DefaultValue(), L"COVER_OP20");
    EXPECT_EQ(program.PartName(), L"COVER-7731");
    const DispCommands commands = program.Commands();
    ASSERT_EQ(commands.Count(), 6);
    // Item is 1-based: Item(1) is the first of the six commands, DIAM1.
    const DispCommand diam = commands.Item(1);
    EXPECT_EQ(diam.CommandId(), L"DIAM1");
    EXPECT_EQ(diam.DimensionData().DimensionLabel(), L"DIAM1");
    EXPECT_DOUBLE_EQ(diam.DimensionData().MeasuredValue(), 12.0134);
    EXPECT_DOUBLE_EQ(diam.DimensionData().MinusTolerance(), 0.01);
    EXPECT_EQ(diam.DimensionData().UnitCode(), 1);
    EXPECT_EQ(commands.Item(2).CommentData().Line(2), L"main bore");
    EXPECT_EQ(commands.Item(3).TraceData().TraceValue(), L"LOT-17");
    EXPECT_EQ(commands.Item(5).PrecisionData().DecimalPlaces(), 3);
    EXPECT_EQ(commands.Item(6).FieldText(657, 1), L"PLN1");
    EXPECT_FALSE(commands.Item(4).HasDimension());
    EXPECT_EQ(commands.Item(4).StatisticsData().Mode(), 1);
    EXPECT_NO_THROW(commands.VisitCommand(diam));

    // The host's refusals arrive as host errors with its description.
    try {
        program.SerialNumber();
        ADD_FAILURE() << "SerialNumber is in the program's Fail list";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.cause(), BridgeError::Cause::Refused);
        EXPECT_NE(e.description().find(L"SerialNumber"), std::wstring::npos);
    }
    try {
        // The part program's own dispatch, wrapped as a command, tests that the host checks which
        // kind of its objects it was given.
        commands.VisitCommand(DispCommand(ComRef<IDispatch>::share(program.dispatch())));
        ADD_FAILURE() << "a part program is not a command";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.cause(), BridgeError::Cause::Refused);
        EXPECT_NE(e.description().find(L"not an object of this host"), std::wstring::npos);
    }
}

// Two sinks (as two converters) each get every event.
TEST(SimCom, DeliversTheEventsOfEachCommandInOrderUnderTheDispidsOfItsTypeInformation) {
    SimProcess sim(Arguments());
    const DispApplication app = AttachRunningApplication();
    Recorder first, second;
    EventConnection events(app.EventSource().get(), first);
    // Two connections on the same event source stand for two converters attached at once.
    EventConnection more(app.EventSource().get(), second);
    // The DISPIDs were looked up by name in the host's type information, so these values show the
    // lookup and not any fixed numbering.
    EXPECT_EQ(events.eventInterface().objectExecuted, 17);
    EXPECT_EQ(events.eventInterface().endExecution, 4);
    EXPECT_EQ(events.eventInterface().closePartProgram, 9);

    struct Step {
        const char* command;
        std::vector<std::wstring> events;
    } steps[] = {{"execute", RunEndingWith(L"end COVER_OP20 1")},
                 {"cancel", RunEndingWith(L"end COVER_OP20 2")},
                 {"close", {L"close COVER_OP20"}}};
    for (const Step& step : steps) {
        first.events.clear();
        second.events.clear();
        sim.send(step.command);
        // The events arrive on this thread while it waits, so the wait itself delivers them to
        // both recorders.
        ASSERT_TRUE(PumpUntil([&] { return second.events.size() >= step.events.size(); })) << step.command;
        EXPECT_EQ(first.events, step.events) << step.command;
        EXPECT_EQ(second.events, step.events) << step.command;
    }
    // An empty failure text means none of the handlers threw during any step.
    EXPECT_TRUE(events.LastHandlerFailure().empty()) << events.LastHandlerFailure();
}

TEST(SimCom, ExecutesOnceAConverterAttachedAndEndsOnceTheEndWasHandled) {
    // The sim starts the run as soon as a sink is advised, and exits after the end event's handler
    // has returned.
    SimProcess sim(Arguments(L"--execute-when-attached --quit-after-execution"));
    const DispApplication app = AttachRunningApplication();
    Recorder recorder;
    EventConnection events(app.EventSource().get(), recorder);
    ASSERT_TRUE(PumpUntil([&] { return recorder.events.size() >= 7; }));
    EXPECT_EQ(recorder.events, RunEndingWith(L"end COVER_OP20 1"));
    ASSERT_TRUE(sim.waitForExit());
    EXPECT_EQ(sim.exitCode(), 0u);
}

// A converter that ends without detaching (as a crashing one) holds up no event: its sink is
// dropped and the run goes on to its end.
TEST(SimCom, GoesOnWithoutAConverterThatEndedWithoutDetaching) {
    SimProcess sim(Arguments(L"--execute-when-attached --quit-after-execution"));
    const std::wstring self = simcom::BesideTests(L"simcom_tests.exe");
    // The test executable runs itself as a converter in the mode that main checks for.
    std::wstring commandLine = L"\"" + self + L"\" --attach-and-vanish";
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    PROCESS_INFORMATION converter{};
    // CreateProcessW may write into its command line buffer, so it gets the string's mutable data
    // rather than c_str().
    ASSERT_TRUE(CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                               &converter));
    // A zero timeout only checks whether the process has ended; PumpUntil repeats the check.
    EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(converter.hProcess, 0) == WAIT_OBJECT_0; }));
    DWORD vanished = 0;
    GetExitCodeProcess(converter.hProcess, &vanished);
    CloseHandle(converter.hThread);
    CloseHandle(converter.hProcess);
    // Exit code 1 means OLE did not start, 2 means attaching failed, and 7 means it attached and
    // then vanished.
    EXPECT_EQ(vanished, 7u);  // it attached
    ASSERT_TRUE(sim.waitForExit());
    // Exit code 0 shows that the sim dropped the dead sink and finished the run.
    EXPECT_EQ(sim.exitCode(), 0u);
}

TEST(SimCom, RefusesToStartWhileAnotherHostRuns) {
    SimProcess first(Arguments());
    SimProcess second(Arguments(), false);
    ASSERT_TRUE(second.waitForExit());
    // The second host exits with code 1 and prints no ready line.
    EXPECT_EQ(second.exitCode(), 1u);
    EXPECT_EQ(second.output(), "");
    // The running application object still belongs to the first host.
    EXPECT_EQ(AttachRunningApplication().ActivePartProgram().ProgramName(), L"COVER_OP20");
}

// An installed host is found again once the replacement has ended.
TEST(SimCom, LeavesNeitherItsProgIdNorItsWindowBehindWhenItEnds) {
    {
        SimProcess sim(Arguments());
        ASSERT_TRUE(FindHostWindow());
    }
    CLSID clsid;
    // Once the host has ended, its ProgID no longer resolves to a class.
    EXPECT_TRUE(FAILED(CLSIDFromProgID(HostProgId, &clsid)));
    EXPECT_FALSE(FindHostWindow());
}

TEST(SimCom, ServesTheLocalSocketInsteadWhenOneIsNamed) {
    const struct {
        const wchar_t* option;
        const wchar_t* environment;  // ORVANE_SOCKET
        const wchar_t* name;
    } cases[] = {{L"--socket simcom-argument", nullptr, L"simcom-argument"},
                 {L"", L"simcom-environment", L"simcom-environment"}};
    for (const auto& c : cases) {
        // The child inherits this process's environment at start, so the variable is set only
        // around the start; nullptr removes it again for later tests.
        SetEnvironmentVariableW(L"ORVANE_SOCKET", c.environment);
        SimProcess sim(Arguments(c.option));
        SetEnvironmentVariableW(L"ORVANE_SOCKET", nullptr);
        const std::wstring name = c.name;
        // The names are ASCII, so copying the wide characters one by one gives the same bytes as
        // the ready line.
        EXPECT_EQ(sim.output(), "orvane-sim ready on " + std::string(name.begin(), name.end()) + "\n");
        EXPECT_FALSE(FindHostWindow());
        // The local socket is a named pipe on Windows.
        const std::wstring pipe = L"\\\\.\\pipe\\" + name;
        // Opening the pipe as a client shows that the sim is listening under that name.
        HANDLE h = CreateFileW(pipe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
}

// The converter that ends without detaching: attaches, then ends at once with exit code 7.
int AttachAndVanish() {
    // The converter side needs OLE on its thread before it can attach and receive events.
    if (FAILED(OleInitialize(nullptr))) return 1;
    // Static, so the sink outlives the connection, which is never deleted.
    static Recorder recorder;
    try {
        // Leaked on purpose, so the sink is never unadvised.
        new EventConnection(AttachRunningApplication().EventSource().get(), recorder);  // never detached
    } catch (const BridgeError&) {
        return 2;
    }
    // Ends the process at once, without destructors or OLE teardown, as a crash would, leaving a
    // sink the host can no longer reach.
    TerminateProcess(GetCurrentProcess(), 7);
    return 7;
}

}  // namespace
}  // namespace vantrel::host::win

// The converter's user interface thread: a single-threaded apartment.
int main(int argc, char** argv) {
    // Checked before gtest parses the arguments, so the child runs only the converter code.
    if (argc == 2 && std::string(argv[1]) == "--attach-and-vanish") return vantrel::host::win::AttachAndVanish();
    testing::InitGoogleTest(&argc, argv);
    SetEnvironmentVariableW(L"ORVANE_SOCKET", nullptr);  // COM unless a test names a socket
    // OleInitialize sets up the single-threaded apartment the bridge and its event connections run
    // in.
    if (FAILED(OleInitialize(nullptr))) return 1;
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
