// Reading the host's members by DISPID across the process boundary: every kind of answer, the
// host's refusals, and the command collection.
#include "host/windows/bridgeerror.h"
#include "host/windows/hostfinder.h"
#include "testhostprocess.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantrel::host::win {
namespace {

using testing_win::TestHostProcess;

// Walks from the application each time, so every call reads a fresh program, collection and
// command. Positions start at 1.
DispCommand CommandAt(const DispApplication& app, int index) {
    return app.ActivePartProgram().Commands().Item(index);
}

// Reads one value of each kind the host returns: texts, booleans, 32- and 16-bit integers, doubles
// and single-precision numbers.
TEST(Members, EveryKindOfAnswerArrivesAsItsValue) {
    TestHostProcess host;
    const DispApplication app = AttachRunningApplication();
    const DispPartProgram program = app.ActivePartProgram();
    EXPECT_EQ(program.PartName(), L"COVER-7731");
    EXPECT_EQ(program.RevisionNumber(), L"C");
    EXPECT_EQ(program.SerialNumber(), L"  SN0042 ");  // texts as the host gives them
    EXPECT_EQ(program.ProgramFolder(), L"C:\\Parts\\Cover\\");
    EXPECT_TRUE(app.AdministratorFlag());

    // Command 1 carries a dimension and precision, command 2 a comment, command 3 a trace, command
    // 4 statistics, and command 5 the fields read by number below.
    const DispCommand diam = CommandAt(app, 1);
    EXPECT_EQ(diam.CommandId(), L"DIAM1");
    EXPECT_EQ(diam.KindCode(), 1105);  // 32-bit
    EXPECT_TRUE(diam.HasDimension());
    EXPECT_FALSE(diam.HasComment());
    EXPECT_TRUE(diam.MarkedForRun());
    EXPECT_EQ(diam.PrecisionData().DecimalPlaces(), 3);  // 16-bit
    const DispDimension d = diam.DimensionData();
    EXPECT_EQ(d.DimensionLabel(), L"DIAM1");
    EXPECT_EQ(d.AxisLetterText(), L"D");
    EXPECT_EQ(d.FeatureRef1(), L"CIR1");
    EXPECT_EQ(d.FeatureRef2(), L"");
    EXPECT_DOUBLE_EQ(d.NominalValue(), 12.0);
    EXPECT_DOUBLE_EQ(d.MeasuredValue(), 12.0134);
    EXPECT_DOUBLE_EQ(d.PlusTolerance(), 0.02);
    // 0.25 is exact in single precision, so it still compares equal after being widened to double.
    EXPECT_DOUBLE_EQ(d.MinusTolerance(), 0.25);  // single precision on the wire
    EXPECT_DOUBLE_EQ(d.DeviationValue(), 0.0134);
    EXPECT_EQ(d.OutputMode(), 2);
    EXPECT_EQ(d.UnitCode(), 1);
    EXPECT_FALSE(d.IsGroupAxis());
    EXPECT_TRUE(d.IsPositionAxis());

    const DispComment comment = CommandAt(app, 2).CommentData();
    EXPECT_EQ(comment.CommentKind(), 3);
    EXPECT_EQ(comment.Line(1), L"Bore");
    EXPECT_EQ(comment.Line(2), L"main bore");
    EXPECT_EQ(comment.Line(3), L"");

    const DispTrace trace = CommandAt(app, 3).TraceData();
    EXPECT_EQ(trace.TraceName(), L"K0006");
    EXPECT_EQ(trace.TraceValue(), L"LOT-17 \u00c4\u00d6\u20ac");  // UTF-16 through BSTR

    const DispCommand statistics = CommandAt(app, 4);
    EXPECT_FALSE(statistics.MarkedForRun());
    EXPECT_EQ(statistics.StatisticsData().Mode(), 1);
    EXPECT_EQ(statistics.StatisticsData().TargetText(), L"C:\\QDAS\\out");

    const DispCommand fcf = CommandAt(app, 5);
    EXPECT_EQ(fcf.FieldText(657, 1), L"PLN1");
    EXPECT_DOUBLE_EQ(fcf.FieldNumber(662, 1), 0.0231);
    EXPECT_EQ(fcf.FieldText(657, 2), L"");
}

TEST(Members, APartTheCommandLacksIsNoObjectAndCallingItFailsAsAHostError) {
    TestHostProcess host;
    // Command 2 has a comment and no dimension, so its DimensionData is an empty object that tests
    // false.
    const DispDimension none = CommandAt(AttachRunningApplication(), 2).DimensionData();
    EXPECT_FALSE(none);
    try {
        // Calling a member on the empty object throws a BridgeError that names that member and
        // gives "no object" as its description.
        none.NominalValue();
        FAIL();
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.member(), "NominalValue");
        EXPECT_EQ(e.description(), L"no object");
    }
}

TEST(Members, TheInteractiveFlagIsWrittenAndReadBack) {
    TestHostProcess host;
    const DispApplication app = AttachRunningApplication();
    // The host starts with the flag set, and each write is checked by reading the flag back.
    EXPECT_TRUE(app.InteractiveFlag());
    app.SetInteractiveFlag(false);
    EXPECT_FALSE(app.InteractiveFlag());
    app.SetInteractiveFlag(true);
    EXPECT_TRUE(app.InteractiveFlag());
}

// One refused read: the host's arguments, the member the error must name, the read to make, the
// expected description (empty accepts any non-empty text) and the expected HRESULT.
struct Refusal {
    const char* arguments;
    const char* member;
    std::function<void(const DispApplication&)> read;
    std::wstring description;
    HRESULT code;
};

class RefusedReads : public testing::TestWithParam<Refusal> {};

// Each case starts its own host with the refusal's arguments. After the failure, the same
// application must still read PartName.
TEST_P(RefusedReads, FailWithAHostErrorNamingTheMemberAndGivingTheHostsDescription) {
    const Refusal& r = GetParam();
    // --fail and --fail-code add the member to the host's fail or failCode set. The first raises
    // an exception with its own text; the second returns a bare failed code.
    TestHostProcess host(r.arguments);
    const DispApplication app = AttachRunningApplication();
    try {
        r.read(app);
        FAIL() << "the refused read returned";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.member(), r.member);
        // Refused marks an answer the host gave. Unreachable, in the lifetime tests, marks a host
        // that gives none.
        EXPECT_EQ(e.cause(), BridgeError::Cause::Refused);
        if (!r.description.empty()) EXPECT_EQ(e.description(), r.description);
        else EXPECT_FALSE(e.description().empty());
        // The HRESULT arrives unchanged, for example E_ACCESSDENIED for a bare failure.
        EXPECT_EQ(e.code(), r.code);
    }
    // The host is still there for the next read.
    EXPECT_EQ(app.ActivePartProgram().PartName(), L"COVER-7731");
}

INSTANTIATE_TEST_SUITE_P(
    Host, RefusedReads,
    testing::Values(
        // An exception the host raises: its own description and code.
        Refusal{"--fail SerialNumber", "SerialNumber", [](auto& a) { a.ActivePartProgram().SerialNumber(); },
                L"the host refuses to read SerialNumber", MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 1001)},
        Refusal{"--fail NominalValue", "NominalValue",
                [](auto& a) { a.ActivePartProgram().Commands().Item(1).DimensionData().NominalValue(); },
                L"the host refuses to read NominalValue", MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 1001)},
        // A bare failed HRESULT: the system's text for it.
        Refusal{"--fail-code ProgramFolder", "ProgramFolder", [](auto& a) { a.ActivePartProgram().ProgramFolder(); },
                L"", E_ACCESSDENIED},
        Refusal{"--fail-code Line", "Line",
                [](auto& a) { a.ActivePartProgram().Commands().Item(2).CommentData().Line(1); }, L"",
                E_ACCESSDENIED}));

class Enumeration : public testing::TestWithParam<const char*> {};

TEST_P(Enumeration, WalksEveryCommandInOrderAndAnyPositionCanBeReadAgain) {
    // "--no-newenum" turns the host's newEnum option off, so the collection can be read only
    // through Item.
    TestHostProcess host(GetParam());
    const DispCommands commands = AttachRunningApplication().ActivePartProgram().Commands();
    ASSERT_EQ(commands.Count(), 5);
    std::vector<int> kinds;
    // Item is 1-based, so the loop runs from 1 to Count, here 5.
    for (int i = 1; i <= commands.Count(); ++i) kinds.push_back(commands.Item(i).KindCode());
    EXPECT_EQ(kinds, (std::vector<int>{1105, 0, 0, 0, 184}));
    EXPECT_EQ(commands.Item(5).CommandId(), L"FCF1");  // forwards by skipping
    EXPECT_EQ(commands.Item(1).CommandId(), L"DIAM1");  // backwards by starting again
    try {
        // Position 6 is one past Count, and the error names Item.
        commands.Item(6);
        FAIL();
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.member(), "Item");
    }
    EXPECT_EQ(commands.Item(2).HasComment(), true);  // a failed position does not spoil the walk
}

// With the collection's enumerator, and with a host that serves only Item by position.
INSTANTIATE_TEST_SUITE_P(Host, Enumeration, testing::Values("", "--no-newenum"));

// VisitCommand passes a command object back to the host, which logs "visit" on receiving it.
TEST(Members, VisitingACommandHandsTheCommandObjectToTheHost) {
    TestHostProcess host;
    const DispCommands commands = AttachRunningApplication().ActivePartProgram().Commands();
    commands.VisitCommand(commands.Item(1));
    EXPECT_TRUE(host.waitForLine("visit"));
}

}  // namespace
}  // namespace vantrel::host::win
