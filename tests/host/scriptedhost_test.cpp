// The in-process host of the tests: its objects, its events and the members a program makes fail.
#include "host/scriptedhost.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace vantrel::host;
using vantrel::test::SourcePath;

namespace {

// Converts a QString to std::string for gtest comparisons and messages.
std::string S(const QString& s) { return s.toStdString(); }

// Loads the shared fixture. On failure it records the error and returns an empty file, so
// ScriptedHost can still be built and the test reports its own failures.
PartProgramFile Example() {
    PartProgramLoad load = LoadPartProgramFile(SourcePath("tests/host/fixtures/design_example.json"));
    EXPECT_TRUE(load.program) << S(load.error);
    return load.program.value_or(PartProgramFile{});
}

// Writes every event as one line: "executed <CommandId>/<KindCode>", "end <type>", "close <title>".
class RecordingSink : public EventSink {
public:
    // The afterExecuted hook runs after each execution event is recorded. This lets a test act in
    // the middle of a run, for example detaching the sink.
    void OnObjectExecuted(PartProgram& partProg, Command& cmmd) override {
        events.push_back("executed " + S(cmmd.CommandId()) + "/" + std::to_string(cmmd.KindCode()));
        if (afterExecuted) afterExecuted(partProg);
    }
    void OnEndExecution(PartProgram&, qint32 terminationType) override {
        events.push_back("end " + std::to_string(terminationType));
    }
    void OnClosePartProgram(PartProgram& partProg) override {
        // The close event is labelled with DefaultValue, which for the example is its ProgramName,
        // "COVER_OP20".
        events.push_back("close " + S(partProg.DefaultValue()));
    }
    // One string per event received, in arrival order.
    std::vector<std::string> events;
    // Optional hook. When it is empty, OnObjectExecuted only records.
    std::function<void(PartProgram&)> afterExecuted;
};

// One entry per command of the example file, in file order. The comment, trace and statistics
// commands have no CommandId and KindCode 0, so they print as "/0".
const std::vector<std::string> kExampleRun = {
    "executed DIAM1/1105", "executed /0", "executed /0", "executed /0", "executed /114", "executed FCF1/184",
};

// Takes the events by value, so the shared kExampleRun stays unchanged while a copy gains the
// closing event.
std::vector<std::string> With(std::vector<std::string> events, const std::string& last) {
    events.push_back(last);
    return events;
}

}  // namespace

TEST(HostScriptedHost, ServesTheProgramsObjects) {
    // Booleans start as the file and host give them. SetInteractiveFlag changes what
    // InteractiveFlag answers afterwards.
    ScriptedHost host(Example());
    EXPECT_TRUE(host.AdministratorFlag());
    EXPECT_TRUE(host.InteractiveFlag());
    host.SetInteractiveFlag(false);
    EXPECT_FALSE(host.InteractiveFlag());

    const auto program = host.ActivePartProgram();
    EXPECT_EQ(program->DefaultValue(), "COVER_OP20");
    EXPECT_EQ(program->PartName(), "COVER-7731");
    const auto commands = program->Commands();
    ASSERT_EQ(commands->Count(), 6);

    // Item counts from 1: Item(1) is Commands[0] of the file and Item(6) is the last.
    const auto diam = commands->Item(1);
    EXPECT_TRUE(diam->HasDimension());
    EXPECT_FALSE(diam->HasComment());
    EXPECT_EQ(diam->DimensionData()->MeasuredValue(), 12.0134);
    EXPECT_EQ(diam->DimensionData()->FeatureRef1(), "CIR1");
    EXPECT_EQ(commands->Item(3)->TraceData()->TraceValue(), "LOT-17");
    EXPECT_EQ(commands->Item(4)->StatisticsData()->Mode(), 1);
    EXPECT_EQ(commands->Item(5)->PrecisionData()->DecimalPlaces(), 3);

    // Field values at any index: numbers as plain text, texts by their leading number.
    const auto fcf = commands->Item(6);
    // The second argument, an index, does not change the answer. Code 172 reads "2" at index 1,
    // and code 662 reads the same at index 0 and index 2. The absent code 4711 reads "" and 0.
    EXPECT_EQ(fcf->FieldText(172, 1), "2");
    EXPECT_EQ(fcf->FieldNumber(172, 1), 2);
    EXPECT_EQ(fcf->FieldText(662, 0), "0.0231");
    EXPECT_EQ(fcf->FieldNumber(662, 2), 0.0231);
    EXPECT_EQ(fcf->FieldText(4711, 1), "");
    EXPECT_EQ(fcf->FieldNumber(4711, 1), 0);

    // Past the end, Item raises a HostError that names "Item". Item(0) is refused too, because
    // indexes start at 1.
    try {
        commands->Item(7);
        FAIL() << "Item past the end";
    } catch (const HostError& e) {
        EXPECT_EQ(e.member(), "Item");
    }
    EXPECT_THROW(commands->Item(0), HostError);

    // The host records each visited command's CommandId in call order, whatever the order of the
    // commands in the file.
    commands->VisitCommand(*fcf);
    commands->VisitCommand(*diam);
    EXPECT_EQ(host.visited(), (std::vector<QString>{"FCF1", "DIAM1"}));
}

TEST(HostScriptedHost, CommentLinesAreEmptyPastTheLastLine) {
    ScriptedHost host(Example());
    // Item(2) is the comment command. Its Line indexes start at 1: Line(0) and any index past the
    // two lines answer "".
    const auto comment = host.ActivePartProgram()->Commands()->Item(2)->CommentData();
    EXPECT_EQ(comment->CommentKind(), 1);
    EXPECT_EQ(comment->Line(0), "");
    EXPECT_EQ(comment->Line(1), "Bore");
    EXPECT_EQ(comment->Line(2), "main bore");
    EXPECT_EQ(comment->Line(3), "");
}

TEST(HostScriptedHost, WithoutAProgramTheDefaultValueIsEmpty) {
    // A host built without a file has no program. It still answers an empty program object rather
    // than failing, but execute throws.
    ScriptedHost host;
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(host.ActivePartProgram()->DefaultValue(), "");
    EXPECT_EQ(host.ActivePartProgram()->Commands()->Count(), 0);
    EXPECT_THROW(host.execute(), std::logic_error);
}

TEST(HostScriptedHost, ExecutionSendsEveryCommandInOrderThenTheEnd) {
    ScriptedHost host(Example());
    RecordingSink sink;
    // The sink must be advised before execute, since events go only to the advised sink.
    host.EventSource()->Advise(&sink);
    host.execute();
    EXPECT_EQ(sink.events, With(kExampleRun, "end 1"));

    sink.events.clear();
    // cancel sends the same per-command events as execute, but ends with termination type 2
    // instead of the file's 1.
    host.cancel();
    EXPECT_EQ(sink.events, With(kExampleRun, "end 2"));

    sink.events.clear();
    // Opening a second program first sends close for the one still open. The new file's
    // TerminationType 3 then appears in the end event.
    host.openJson(R"({"ProgramName": "P2", "TerminationType": 3, "Commands": [{"CommandId": "A"}]})");
    host.execute();
    // executeCommand(1) sends only the executed event for that command, with no end event.
    host.executeCommand(1);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"close COVER_OP20", "executed A/0", "end 3", "executed A/0"}));
}

TEST(HostScriptedHost, AHandlerThatDetachesReceivesNoFurtherEvents) {
    ScriptedHost host(Example());
    RecordingSink sink;
    int seen = 0;
    // On the second executed event the handler calls Advise(nullptr). The remaining four commands
    // and the end event then reach no sink, and sink() answers nullptr.
    sink.afterExecuted = [&](PartProgram&) {
        if (++seen == 2) host.EventSource()->Advise(nullptr);
    };
    host.EventSource()->Advise(&sink);
    host.execute();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"executed DIAM1/1105", "executed /0"}));
    EXPECT_EQ(host.sink(), nullptr);
}

TEST(HostScriptedHost, ClosingSendsTheEventThenLeavesNoProgram) {
    ScriptedHost host(Example());
    RecordingSink sink;
    host.EventSource()->Advise(&sink);
    // The close event still sees the program, because it is labelled with its name. Only
    // afterwards does DefaultValue answer "".
    host.closeProgram();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"close COVER_OP20"}));
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(host.ActivePartProgram()->DefaultValue(), "");
    // With nothing open, closeProgram sends no event, so the count stays at one.
    host.closeProgram();  // nothing open: no event
    EXPECT_EQ(sink.events.size(), 1u);
}

TEST(HostScriptedHost, OpenJsonRefusesAMalformedProgram) {
    ScriptedHost host;
    // "Nothing" is not a host member, so the parse refuses the file. openJson turns that into
    // std::invalid_argument and leaves no program open.
    EXPECT_THROW(host.openJson(R"({"Fail": ["Nothing"]})"), std::invalid_argument);
    EXPECT_FALSE(host.isOpen());
}

// For every member of the interface: with only that member in "Fail", calling it raises a host
// error naming it, so does every call that reaches its object through it, and every other call
// still answers.
TEST(HostScriptedHost, FailMakesExactlyTheListedMembersThrow) {
    // Each case pairs one member with a call reaching it and with the getters that call passes
    // through.
    struct Case {
        std::string member;
        std::vector<std::string> via;  // the members called to reach the object
        std::function<void(ScriptedHost&)> call;
    };
    const std::vector<std::string> toProgram = {"ActivePartProgram"};
    const std::vector<std::string> toCommand = {"ActivePartProgram", "Commands"};
    // Builds the via list for a part's members: program, commands, then that part's getter.
    auto part = [&](const char* getter) {
        std::vector<std::string> via = toCommand;
        via.push_back(getter);
        return via;
    };
    // Reaches the single command of the file built below.
    auto cmd = [](ScriptedHost& h) { return h.ActivePartProgram()->Commands()->Item(1); };
    auto dim = [cmd](ScriptedHost& h) { return cmd(h)->DimensionData(); };
    const std::vector<std::string> toDim = part("DimensionData");
    // The InteractiveFlag case reads and writes in one call. SetInteractiveFlag shares its Fail
    // entry, since no case names it separately.
    const Case cases[] = {
        {"ActivePartProgram", {}, [](ScriptedHost& h) { h.ActivePartProgram(); }},
        {"InteractiveFlag", {}, [](ScriptedHost& h) { h.SetInteractiveFlag(h.InteractiveFlag()); }},
        {"EventSource", {}, [](ScriptedHost& h) { h.EventSource(); }},
        {"AdministratorFlag", {}, [](ScriptedHost& h) { h.AdministratorFlag(); }},
        {"DefaultValue", toProgram, [](ScriptedHost& h) { h.ActivePartProgram()->DefaultValue(); }},
        {"PartName", toProgram, [](ScriptedHost& h) { h.ActivePartProgram()->PartName(); }},
        {"ProgramFolder", toProgram, [](ScriptedHost& h) { h.ActivePartProgram()->ProgramFolder(); }},
        {"RevisionNumber", toProgram, [](ScriptedHost& h) { h.ActivePartProgram()->RevisionNumber(); }},
        {"SerialNumber", toProgram, [](ScriptedHost& h) { h.ActivePartProgram()->SerialNumber(); }},
        {"ProgramName", toProgram, [](ScriptedHost& h) { h.ActivePartProgram()->ProgramName(); }},
        {"Commands", toProgram, [](ScriptedHost& h) { h.ActivePartProgram()->Commands(); }},
        {"Count", toCommand, [](ScriptedHost& h) { h.ActivePartProgram()->Commands()->Count(); }},
        {"VisitCommand", toCommand, [cmd](ScriptedHost& h) { h.ActivePartProgram()->Commands()->VisitCommand(*cmd(h)); }},
        {"CommandId", toCommand, [cmd](ScriptedHost& h) { cmd(h)->CommandId(); }},
        {"KindCode", toCommand, [cmd](ScriptedHost& h) { cmd(h)->KindCode(); }},
        {"DimensionData", toCommand, [cmd](ScriptedHost& h) { cmd(h)->DimensionData(); }},
        {"PrecisionData", toCommand, [cmd](ScriptedHost& h) { cmd(h)->PrecisionData(); }},
        {"HasDimension", toCommand, [cmd](ScriptedHost& h) { cmd(h)->HasDimension(); }},
        {"MarkedForRun", toCommand, [cmd](ScriptedHost& h) { cmd(h)->MarkedForRun(); }},
        {"CommentData", toCommand, [cmd](ScriptedHost& h) { cmd(h)->CommentData(); }},
        {"HasComment", toCommand, [cmd](ScriptedHost& h) { cmd(h)->HasComment(); }},
        {"StatisticsData", toCommand, [cmd](ScriptedHost& h) { cmd(h)->StatisticsData(); }},
        {"HasStatistics", toCommand, [cmd](ScriptedHost& h) { cmd(h)->HasStatistics(); }},
        {"TraceData", toCommand, [cmd](ScriptedHost& h) { cmd(h)->TraceData(); }},
        {"HasTrace", toCommand, [cmd](ScriptedHost& h) { cmd(h)->HasTrace(); }},
        {"FieldText", toCommand, [cmd](ScriptedHost& h) { cmd(h)->FieldText(1, 1); }},
        {"FieldNumber", toCommand, [cmd](ScriptedHost& h) { cmd(h)->FieldNumber(1, 1); }},
        {"DeviationValue", toDim, [dim](ScriptedHost& h) { dim(h)->DeviationValue(); }},
        {"DimensionLabel", toDim, [dim](ScriptedHost& h) { dim(h)->DimensionLabel(); }},
        {"FeatureRef1", toDim, [dim](ScriptedHost& h) { dim(h)->FeatureRef1(); }},
        {"FeatureRef2", toDim, [dim](ScriptedHost& h) { dim(h)->FeatureRef2(); }},
        {"FeatureRef3", toDim, [dim](ScriptedHost& h) { dim(h)->FeatureRef3(); }},
        {"NominalValue", toDim, [dim](ScriptedHost& h) { dim(h)->NominalValue(); }},
        {"MeasuredValue", toDim, [dim](ScriptedHost& h) { dim(h)->MeasuredValue(); }},
        {"MinusTolerance", toDim, [dim](ScriptedHost& h) { dim(h)->MinusTolerance(); }},
        {"PlusTolerance", toDim, [dim](ScriptedHost& h) { dim(h)->PlusTolerance(); }},
        {"OutOfTolerance", toDim, [dim](ScriptedHost& h) { dim(h)->OutOfTolerance(); }},
        {"OutputMode", toDim, [dim](ScriptedHost& h) { dim(h)->OutputMode(); }},
        {"UnitCode", toDim, [dim](ScriptedHost& h) { dim(h)->UnitCode(); }},
        {"AxisLetterText", toDim, [dim](ScriptedHost& h) { dim(h)->AxisLetterText(); }},
        {"IsGroupAxis", toDim, [dim](ScriptedHost& h) { dim(h)->IsGroupAxis(); }},
        {"IsPositionAxis", toDim, [dim](ScriptedHost& h) { dim(h)->IsPositionAxis(); }},
        {"CommentKind", part("CommentData"), [cmd](ScriptedHost& h) { cmd(h)->CommentData()->CommentKind(); }},
        {"Line", part("CommentData"), [cmd](ScriptedHost& h) { cmd(h)->CommentData()->Line(1); }},
        {"Mode", part("StatisticsData"), [cmd](ScriptedHost& h) { cmd(h)->StatisticsData()->Mode(); }},
        {"TargetText", part("StatisticsData"), [cmd](ScriptedHost& h) { cmd(h)->StatisticsData()->TargetText(); }},
        {"TraceName", part("TraceData"), [cmd](ScriptedHost& h) { cmd(h)->TraceData()->TraceName(); }},
        {"TraceValue", part("TraceData"), [cmd](ScriptedHost& h) { cmd(h)->TraceData()->TraceValue(); }},
        {"DecimalPlaces", part("PrecisionData"), [cmd](ScriptedHost& h) { cmd(h)->PrecisionData()->DecimalPlaces(); }},
    };
    // Every member of the interface is exercised.
    std::set<std::string> names, members;
    for (const Case& c : cases) names.insert(c.member);
    for (const MemberInfo& m : Members()) members.insert(m.name);
    // The set of names with a case must equal the set in Members() exactly. A member added to the
    // interface without a case fails here, and so does a case naming no member.
    ASSERT_EQ(names, members);

    // One command carrying every part, so each member has an object to be called on.
    PartProgramFile file;
    // One command carrying every part, so every getter answers an object rather than nothing.
    file.ProgramName = "P";
    CommandRecord& all = file.Commands.emplace_back();
    all.Dimension.emplace();
    all.Comment.emplace();
    all.Statistics.emplace();
    all.Trace.emplace();
    all.Precision.emplace();

    // A fresh host is built for each member, with Fail listing only that member, so no failure
    // carries over from the previous run.
    for (const MemberInfo& failing : Members()) {
        const std::string f = failing.name;
        file.Fail = {QString::fromStdString(f)};
        ScriptedHost host(file);
        for (const Case& c : cases) {
            // A call is expected to fail when it names the failing member or passes through it.
            // For example, with "Commands" failing, Count, CommandId and DimensionLabel all throw.
            const bool reached = c.member == f || std::find(c.via.begin(), c.via.end(), f) != c.via.end();
            if (!reached) {
                EXPECT_NO_THROW(c.call(host)) << c.member << " with " << f << " failing";
                continue;
            }
            try {
                c.call(host);
                ADD_FAILURE() << c.member << " did not fail with " << f << " failing";
            } catch (const HostError& e) {
                // The error names the member that failed, which may be a getter on the way to the
                // one called.
                EXPECT_EQ(S(e.member()), f) << c.member;
            }
        }
    }
}
