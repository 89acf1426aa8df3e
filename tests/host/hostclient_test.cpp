// The client presents the replacement host's objects exactly as the host serves them: every
// member, read by round trip or from an event's snapshot, answers (or fails) as the same
// program does in process.
#include "host/hostclient.h"
#include "host/scriptedhost.h"
#include "simprocess.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <bit>
#include <functional>

using namespace vantrel;
using namespace vantrel::host;
using namespace vantrel::test;

namespace {

// Every field of a program a converter reads, with blanks, an empty comment line and values
// that are not the defaults.
constexpr char kProgram[] = R"({
  "ProgramName": "BRACKET_OP10", "PartName": " BRACKET ", "RevisionNumber": "B",
  "SerialNumber": "  SN 7  ", "ProgramFolder": "/parts/bracket", "AdministratorFlag": false,
  "TerminationType": 3, %FAIL%
  "Commands": [
    { "CommandId": "D1", "KindCode": 1105, "MarkedForRun": false,
      "Dimension": { "DimensionLabel": "D1", "AxisLetterText": "X", "FeatureRef1": "CIR1",
                     "FeatureRef2": "PLN1", "FeatureRef3": "LIN1", "NominalValue": 12.5,
                     "MeasuredValue": 12.5134, "PlusTolerance": 0.02, "MinusTolerance": 0.01,
                     "DeviationValue": 0.0134, "OutOfTolerance": "NaN", "OutputMode": 2,
                     "UnitCode": 0, "IsGroupAxis": true, "IsPositionAxis": true } },
    { "KindCode": 0, "Comment": { "CommentKind": 1, "Lines": ["Bore", "", "main bore"] } },
    { "KindCode": 0, "Trace": { "TraceName": "K0006", "TraceValue": "LOT-17" } },
    { "KindCode": 0, "Statistics": { "Mode": 2, "TargetText": "/srv/out" } },
    { "KindCode": 114, "Precision": { "DecimalPlaces": 3 } },
    { "CommandId": "FCF1", "KindCode": 184, "Fields": { "165": 1, "662": "0.0231", "657": "PLN1" } },
    { "CommandId": "FCF2", "KindCode": 184, "Fields": { "165": 3, "662": 0.5, "687": "0", "693": "0.1",
                                                        "694": "-0.1", "766": "0.4", "172": 2, "657": "CYL1" } },
    { "CommandId": "D2", "KindCode": 1100, "Dimension": { "DimensionLabel": "FLAT", "MeasuredValue": 0.004,
                                                           "PlusTolerance": 0.01 } }
  ]
})";

// Substitutes the fail text for the %FAIL% placeholder in kProgram. The field before the
// placeholder ends with a comma, and a non-empty fail text ends with one too, so either way the
// JSON stays valid: "" leaves `"TerminationType": 3,` followed directly by "Commands".
QByteArray Program(const char* fail) {
    return QByteArray(kProgram).replace("%FAIL%", fail);
}

// Every member as "Name=value" or "Name!<host error>".
class Describer {
public:
    // One entry per read, in call order; the tests compare whole vectors, so the order in which
    // members are read is part of what must match.
    std::vector<std::string> lines;

    // The text overload is picked by the type f returns. A HostError becomes "Name!" plus its
    // message, so a refused read has to fail with the same message on both sides, not just fail.
    // Any other exception is not caught here.
    template <class F>
    void read(const char* name, F f) {
        try {
            lines.push_back(std::string(name) + "=" + text(f()));
        } catch (const HostError& e) {
            lines.push_back(std::string(name) + "!" + e.what());
        }
    }

    void program(PartProgram& p) {
        read("DefaultValue", [&] { return p.DefaultValue(); });
        read("PartName", [&] { return p.PartName(); });
        read("ProgramFolder", [&] { return p.ProgramFolder(); });
        read("RevisionNumber", [&] { return p.RevisionNumber(); });
        read("SerialNumber", [&] { return p.SerialNumber(); });
        read("ProgramName", [&] { return p.ProgramName(); });
    }

    void command(Command& c) {
        read("CommandId", [&] { return c.CommandId(); });
        read("KindCode", [&] { return c.KindCode(); });
        read("MarkedForRun", [&] { return c.MarkedForRun(); });
        read("HasDimension", [&] { return c.HasDimension(); });
        read("HasComment", [&] { return c.HasComment(); });
        read("HasStatistics", [&] { return c.HasStatistics(); });
        read("HasTrace", [&] { return c.HasTrace(); });
        // The three reads make one line, so a failure of any of them replaces the whole line with
        // the error. Code 999 is not among any command's Fields in kProgram, so this also compares
        // how an absent field code answers.
        read("FieldText", [&] { return c.FieldText(662, 1) + "|" + c.FieldText(657, 1) + "|" + c.FieldText(999, 1); });
        // Summing makes one line of the two reads; if either read throws, the whole line records
        // the error.
        read("FieldNumber", [&] { return c.FieldNumber(165, 1) + c.FieldNumber(662, 1); });
        parts(c);
    }

    // What the offline walk reads of a command: its members, the collection's visit of a
    // command with a dimension, and a tolerance frame's fields.
    void walkedCommand(Commands& commands, Command& c) {
        read("CommandId", [&] { return c.CommandId(); });
        read("KindCode", [&] { return c.KindCode(); });
        read("MarkedForRun", [&] { return c.MarkedForRun(); });
        read("HasComment", [&] { return c.HasComment(); });
        read("HasStatistics", [&] { return c.HasStatistics(); });
        read("HasTrace", [&] { return c.HasTrace(); });
        read("HasDimension", [&] { return c.HasDimension(); });
        // HasDimension is read inside this lambda, so its failure is recorded on this line too.
        // Commands without a dimension still record "VisitCommand=true" without visiting.
        read("VisitCommand", [&] {
            if (c.HasDimension()) commands.VisitCommand(c);
            return true;
        });
        // For commands of the frame kind, each entry of wire::FrameFieldReads is read with the
        // member its dispid names: FieldText when it is dispid::FieldText, FieldNumber otherwise.
        // This uses the entry's own code with index 1.
        if (c.KindCode() == field::FrameKind)
            for (const wire::FieldRead& f : wire::FrameFieldReads) {
                if (f.dispid == dispid::FieldText) read("FieldText", [&] { return c.FieldText(f.code, 1); });
                else read("FieldNumber", [&] { return c.FieldNumber(f.code, 1); });
            }
        // presentOnly is set here, so only the parts whose Has... member answers true are opened,
        // as the walk does.
        parts(c, true);
    }

    // The parts of a command; with presentOnly those its Has... members name (and its precision).
    void parts(Command& c, bool presentOnly = false) {
        // Without presentOnly every part is opened, even absent ones, and the result is "none".
        // With it, the part's Has... member decides, read through ReadOr with false as its second
        // argument.
        const auto has = [&](auto member) { return !presentOnly || ReadOr(member, false); };
        if (has([&] { return c.HasDimension(); }))
            part("Dimension", [&] { return c.DimensionData(); }, [&](DimensionData& d) {
            read("DeviationValue", [&] { return d.DeviationValue(); });
            read("DimensionLabel", [&] { return d.DimensionLabel(); });
            read("FeatureRef1", [&] { return d.FeatureRef1(); });
            read("FeatureRef2", [&] { return d.FeatureRef2(); });
            read("FeatureRef3", [&] { return d.FeatureRef3(); });
            read("NominalValue", [&] { return d.NominalValue(); });
            read("MeasuredValue", [&] { return d.MeasuredValue(); });
            read("MinusTolerance", [&] { return d.MinusTolerance(); });
            read("PlusTolerance", [&] { return d.PlusTolerance(); });
            read("OutOfTolerance", [&] { return d.OutOfTolerance(); });
            read("OutputMode", [&] { return d.OutputMode(); });
            read("UnitCode", [&] { return d.UnitCode(); });
            read("AxisLetterText", [&] { return d.AxisLetterText(); });
            read("IsGroupAxis", [&] { return d.IsGroupAxis(); });
            read("IsPositionAxis", [&] { return d.IsPositionAxis(); });
        });
        if (has([&] { return c.HasComment(); }))
            part("Comment", [&] { return c.CommentData(); }, [&](CommentData& d) {
            read("CommentKind", [&] { return d.CommentKind(); });
            // The walk reads lines from the first on; the others are beyond its lines.
            for (qint32 n : presentOnly ? std::vector<qint32>{1, 2, 3, 4} : std::vector<qint32>{0, 1, 2, 3, 4, 21})
                read("Line", [&] { return d.Line(n); });
        });
        if (has([&] { return c.HasStatistics(); }))
            part("Statistics", [&] { return c.StatisticsData(); }, [&](StatisticsData& d) {
            read("Mode", [&] { return d.Mode(); });
            read("TargetText", [&] { return d.TargetText(); });
        });
        if (has([&] { return c.HasTrace(); }))
            part("Trace", [&] { return c.TraceData(); }, [&](TraceData& d) {
            read("TraceName", [&] { return d.TraceName(); });
            read("TraceValue", [&] { return d.TraceValue(); });
        });
        // Precision has no Has... member, so it is opened in both modes; a command without one
        // records "Precision none".
        part("Precision", [&] { return c.PrecisionData(); },
             [&](PrecisionData& d) { read("DecimalPlaces", [&] { return d.DecimalPlaces(); }); });
    }

private:
    static std::string text(const QString& s) { return s.toStdString(); }
    // Seventeen significant digits tell any two doubles apart, so a value changed at all on its
    // way over the wire shows as a mismatch.
    static std::string text(double d) { return QString::number(d, 'g', 17).toStdString(); }
    static std::string text(qint32 i) { return std::to_string(i); }
    static std::string text(bool b) { return b ? "true" : "false"; }

    // get returns something testable as a pointer. An empty result records "Name none" and skips
    // each. A HostError from get records "Name!message". Errors inside each are caught by its own
    // read calls, so one failing member does not hide the others.
    template <class Get, class Each>
    void part(const char* name, Get get, Each each) {
        try {
            const auto p = get();
            lines.push_back(std::string(name) + (p ? "" : " none"));
            if (p) each(*p);
        } catch (const HostError& e) {
            lines.push_back(std::string(name) + "!" + e.what());
        }
    }
};

// Describes the program, each command by position and each executed command's event.
class Walk : public EventSink {
public:
    std::vector<std::string> lines;

    // The two Application flags come first, then the active program, then every command by 1-based
    // index up to Count, all gathered in one Describer and appended as one block.
    void program(Application& app) {
        Describer d;
        d.read("AdministratorFlag", [&] { return app.AdministratorFlag(); });
        d.read("InteractiveFlag", [&] { return app.InteractiveFlag(); });
        const auto p = app.ActivePartProgram();
        d.program(*p);
        const auto commands = p->Commands();
        for (qint32 i = 1; i <= commands->Count(); ++i) d.command(*commands->Item(i));
        append(d);
    }
    // Records the program and command as the event hands them over; the same Describer output is
    // then compared with the in-process run.
    void OnObjectExecuted(PartProgram& p, Command& c) override {
        Describer d;
        d.program(p);
        d.command(c);
        append(d);
    }
    // Records the program as the end event hands it over, then "end N". append recognises that
    // line and sets ended.
    void OnEndExecution(PartProgram& p, qint32 terminationType) override {
        Describer d;
        d.program(p);
        d.lines.push_back("end " + std::to_string(terminationType));
        append(d);
    }
    void OnClosePartProgram(PartProgram&) override {}

    // Set by append; the test polls it to know the run has finished.
    bool ended = false;

private:
    void append(const Describer& d) {
        lines.insert(lines.end(), d.lines.begin(), d.lines.end());
        // Recomputed on each append from the last line, so ended turns true only when the newest
        // block closes with "end ".
        ended = !lines.empty() && lines.back().starts_with("end ");
    }
};

}  // namespace

// For each fail variant, the same JSON runs twice: in process through ScriptedHost, and through
// orvane-sim with HostClient. The two recorded line vectors must be equal.
TEST(HostClient, AnswersEveryMemberAsTheHostServesIt) {
    // The second variant names members for the host to refuse, so the error messages must match on
    // both paths as well as the values.
    const char* fails[] = {
        "",
        R"("Fail": ["SerialNumber", "KindCode", "MeasuredValue", "Line", "TraceValue", "FieldText",
                    "DecimalPlaces", "StatisticsData"],)",
    };
    for (const char* fail : fails) {
        SCOPED_TRACE(fail);
        TempProgramFolder home;
        home.writeFile("program.json", Program(fail));

        ScriptedHost local;
        local.openJson(Program(fail));
        Walk expected;
        expected.program(local);
        // Advise comes before execute so that every executed command and the end are recorded
        // after the program's own lines.
        local.EventSource()->Advise(&expected);
        local.execute();

        // The simulated host opens the same JSON from the temporary folder, so both sides start
        // from identical data.
        SimProcess sim({{home.file("program.json")}});
        ASSERT_TRUE(sim.waitReady()) << sim.standardError().toStdString();
        HostClient client;
        ASSERT_TRUE(client.connectToHost(sim.socketName()));
        const auto app = client.application();
        Walk actual;
        actual.program(*app);  // round trips
        app->EventSource()->Advise(&actual);
        sim.send("execute");  // the events' snapshots
        // Events reach the client's sink only while the event loop turns, which WaitUntil does
        // until the end event has arrived.
        ASSERT_TRUE(WaitUntil([&] { return actual.ended; }));
        EXPECT_EQ(actual.lines, expected.lines);
    }
}

// A flag written through the client reads back as written. Commands::VisitCommand accepts a
// command from its own collection. Item beyond Count fails as a HostError. A command from a
// different host (here an in-process ScriptedHost) is refused with a HostError.
TEST(HostClient, SetsTheInteractiveFlagAndVisitsItsOwnCommandsOnly) {
    SimProcess sim({{SourcePath("tests/host/fixtures/design_example.json")}});
    ASSERT_TRUE(sim.waitReady());
    HostClient client;
    ASSERT_TRUE(client.connectToHost(sim.socketName()));
    const auto app = client.application();
    app->SetInteractiveFlag(false);
    EXPECT_FALSE(app->InteractiveFlag());

    const auto commands = app->ActivePartProgram()->Commands();
    EXPECT_NO_THROW(commands->VisitCommand(*commands->Item(1)));
    EXPECT_THROW(commands->Item(99), HostError);
    ScriptedHost other;
    other.openJson(R"({ "ProgramName": "P", "Commands": [ { "KindCode": 1 } ] })");
    EXPECT_THROW(commands->VisitCommand(*other.ActivePartProgram()->Commands()->Item(1)), HostError);
}

TEST(HostClient, ReadsTheCommandsOfTheOfflineWalkInFewerRoundTripsThanCommands) {
    const char* fails[] = {"", R"("Fail": ["VisitCommand", "FieldText", "FieldNumber", "NominalValue"],)"};
    for (const char* fail : fails) {
        SCOPED_TRACE(fail);
        TempProgramFolder home;
        home.writeFile("program.json", Program(fail));
        // Count is passed in so that its round trip can happen before the counter is sampled.
        const auto walk = [](Commands& commands, qint32 count) {
            Describer d;
            for (qint32 i = 1; i <= count; ++i) d.walkedCommand(commands, *commands.Item(i));
            return d.lines;
        };

        ScriptedHost local;
        local.openJson(Program(fail));
        const auto localCommands = local.ActivePartProgram()->Commands();
        const auto expected = walk(*localCommands, localCommands->Count());

        SimProcess sim({{home.file("program.json")}});
        ASSERT_TRUE(sim.waitReady()) << sim.standardError().toStdString();
        HostClient client;
        ASSERT_TRUE(client.connectToHost(sim.socketName()));
        const auto commands = client.application()->ActivePartProgram()->Commands();
        const qint32 count = commands->Count();
        // kProgram has 8 commands, so at most bit_width(8) = 4 round trips are allowed: reads of
        // 1, 2 and 4 commands cover 7, and the fourth covers the last.
        const quint64 before = client.roundTrips();
        // The values must equal the in-process walk in both fail variants; making the client read
        // ahead must not change what any member answers.
        EXPECT_EQ(walk(*commands, count), expected);
        // Each round trip reads on twice as far as the one before.
        EXPECT_LE(client.roundTrips() - before, quint64(std::bit_width(unsigned(count))));
    }
}

TEST(HostClient, ReadsALongProgramOfLargeCommandsAsInProcess) {
    // Enough commands of twenty comment lines (and a few long texts) that reading ahead is
    // bounded by the answers and the bytes a reply may hold, not by the read-ahead.
    QJsonArray list;
    // This gives 700 commands of 20 lines each. Every fiftieth command (50, 100, …, 700, fourteen
    // in all) has a first line of 40000 copies of one letter; for 50 that is 'a' + 50 % 26 = 'a' +
    // 24 = 'y'.
    for (int i = 1; i <= 700; ++i) {
        QJsonArray lines;
        for (int n = 1; n <= 20; ++n) lines.append(QStringLiteral("line %1 of %2").arg(n).arg(i));
        if (i % 50 == 0) lines[0] = QString(40000, QChar(u'a' + i % 26));
        list.append(QJsonObject{{"CommandId", QStringLiteral("C%1").arg(i)}, {"KindCode", 0},
                                {"Comment", QJsonObject{{"CommentKind", 1}, {"Lines", lines}}},
                                {"Trace", QJsonObject{{"TraceName", "K0006"}, {"TraceValue", "LOT"}}}});
    }
    const QByteArray program =
        QJsonDocument(QJsonObject{{"ProgramName", "LONG"}, {"Commands", list}}).toJson(QJsonDocument::Compact);
    TempProgramFolder home;
    home.writeFile("program.json", program);
    // Count is read inside this lambda, as this test counts no round trips.
    const auto walk = [](Commands& commands) {
        Describer d;
        const qint32 count = commands.Count();
        for (qint32 i = 1; i <= count; ++i) d.walkedCommand(commands, *commands.Item(i));
        return d.lines;
    };

    ScriptedHost local;
    local.openJson(program);
    const auto expected = walk(*local.ActivePartProgram()->Commands());

    SimProcess sim({{home.file("program.json")}});
    ASSERT_TRUE(sim.waitReady()) << sim.standardError().toStdString();
    HostClient client;
    ASSERT_TRUE(client.connectToHost(sim.socketName()));
    EXPECT_EQ(walk(*client.application()->ActivePartProgram()->Commands()), expected);
    // The client is still connected once the large replies have been read, so splitting them did
    // not break the connection.
    EXPECT_TRUE(client.isConnected());
}

// Each case fetches the command, does something, then reads its id. With nothing in between, the
// id must come from what was already fetched, with no round trip. After another request or a turn
// of the event loop, the read must go to the host again, with one round trip.
TEST(HostClient, AsksTheHostAgainForACommandOnceItTalkedToTheHostOrItsEventLoopTurned) {
    struct Case {
        const char* between;
        std::function<void(Application&)> act;
        quint64 roundTripsOfTheRead;
    };
    const Case cases[] = {
        {"nothing", [](Application&) {}, 0},
        {"another request", [](Application& app) { app.AdministratorFlag(); }, 1},
        {"a turn of the event loop", [](Application&) { WaitUntil([] { return false; }, 10); }, 1},
    };
    SimProcess sim({{SourcePath("tests/host/fixtures/design_example.json")}});
    ASSERT_TRUE(sim.waitReady());
    HostClient client;
    ASSERT_TRUE(client.connectToHost(sim.socketName()));
    const auto app = client.application();
    const auto commands = app->ActivePartProgram()->Commands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        // Item is fetched anew in each case, so no case starts from the previous case's read.
        const auto command = commands->Item(1);
        c.act(*app);
        const quint64 before = client.roundTrips();
        EXPECT_EQ(command->CommandId(), QStringLiteral("DIAM1"));
        EXPECT_EQ(client.roundTrips() - before, c.roundTripsOfTheRead);
    }
}
