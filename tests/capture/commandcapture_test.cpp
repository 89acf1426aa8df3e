// The executed-command handler: from host commands to the run's characteristics.
#include "capturefixture.h"

#include "capture/kfieldrecord.h"
#include "host/hostclient.h"
#include "host/hostwire.h"
#include "host/remoteobjects.h"
#include "runtime/conversions.h"

#include <QFile>

#include <initializer_list>

using namespace vantrel;
using vantrel::test::CaptureFixture;

namespace {

QByteArray n(int v) { return QByteArray::number(v); }

// A JSON array of the given commands.
QByteArray commands(std::initializer_list<QByteArray> items) {
    // Starts the array. `out.size() > 1` is true once any item text follows the opening bracket,
    // so {A, B} gives "[A, B]" and an empty list gives "[]".
    QByteArray out = "[";
    for (const QByteArray& item : items) out += (out.size() > 1 ? ", " : "") + item;
    return out + "]";
}

// A dimension command of a kind; `dim` are members of its Dimension object, `cmd` further members
// of the command (with a trailing comma).
QByteArray dimension(int kind, const QByteArray& dim, const QByteArray& cmd = {}) {
    // `cmd` sits between KindCode and Dimension, so it must end in its own comma. For example
    // dimension(1105, "\"UnitCode\": 1") gives { "KindCode": 1105,  "Dimension": { "UnitCode": 1 }
    // }.
    return "{ \"KindCode\": " + n(kind) + ", " + cmd + " \"Dimension\": { " + dim + " } }";
}

// A trace-field command. `value` is spliced in raw, so JSON escapes in it are decoded by the
// parser; EmptyHugeAndMultiLineTexts relies on this to pass a CR LF through.
QByteArray trace(const QByteArray& name, const QByteArray& value) {
    return R"({ "Trace": { "TraceName": ")" + name + R"(", "TraceValue": ")" + value + R"(" } })";
}

// `linesJson` must already be a JSON array text. Kind 1 is the kind the tests expect to be
// captured as a comment block; kind 2 is used to show that other kinds are passed over.
QByteArray comment(const QByteArray& linesJson, int commentKind = 1) {
    return R"({ "Comment": { "CommentKind": )" + n(commentKind) + R"(, "Lines": )" + linesJson + " } }";
}

// A command that is neither a dimension, a comment, a trace field nor the precision command.
const QByteArray kPlain = R"({ "CommandId": "MOVE", "KindCode": 5 })";

// The fields of a characteristic that carry numbers, in the table's order.
struct Values {
    // QString members, so an empty text stands for a field that received no value, as the
    // non-finite and refused-read tests expect.
    QString Measured, Nominal, UpperTol, LowerTol, UpperLimit, LowerLimit, Deviation, OutOfTol;
    // The defaulted comparison lets a whole row of eight values be checked with one EXPECT_EQ.
    bool operator==(const Values&) const = default;
};
// Copies the eight numeric texts of a characteristic in the same order as Values, so table rows
// can be compared against a literal.
Values valuesOf(const Characteristic& c) {
    return {c.Measured, c.Nominal, c.UpperTol, c.LowerTol, c.UpperLimit, c.LowerLimit, c.Deviation, c.OutOfTol};
}
// Lets gtest print a failing Values as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << '[' << v.Measured.toStdString() << ' ' << v.Nominal.toStdString() << ' '
              << v.UpperTol.toStdString() << ' ' << v.LowerTol.toStdString() << ' '
              << v.UpperLimit.toStdString() << ' ' << v.LowerLimit.toStdString() << ' '
              << v.Deviation.toStdString() << ' ' << v.OutOfTol.toStdString() << ']';
}

// A dimension with every field filled. The tests expect the name DIAM1.PROF, limits 12 + 0.02 =
// 12.02 and 12 - 0.01 = 11.99, and the feature references CIR1 to CIR3.
const QByteArray kDiam = R"({ "CommandId": "DIAM1", "KindCode": 1105, "MarkedForRun": true,
  "Dimension": { "DimensionLabel": "DIAM1", "AxisLetterText": "D",
                 "FeatureRef1": "CIR1", "FeatureRef2": "CIR2", "FeatureRef3": "CIR3",
                 "NominalValue": 12.0, "MeasuredValue": 12.0134,
                 "PlusTolerance": 0.02, "MinusTolerance": 0.01,
                 "DeviationValue": 0.0134, "OutOfTolerance": 0.5,
                 "OutputMode": 0, "UnitCode": 1 } })";

// Adds nothing to CaptureFixture; it only gives these tests their own group name.
class CaptureHandler : public CaptureFixture {};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dispatch

TEST_F(CaptureHandler, EventsOfAnotherProgramChangeNothing) {
    // The body mixes a dimension, a K-field trace and a statistics command, so wrongly handling
    // any of the three would leave something visible in the checks below.
    const QByteArray body = commands({kDiam, trace("QDAS", "E"), R"({ "Statistics": { "Mode": 2 } })"});
    // The third argument of program() is the program name, and "Fail" makes the host refuse to
    // read the listed property. A case-only difference must still count as another program, so the
    // name comparison is case-sensitive. An unreadable name is treated like a foreign one.
    const struct {
        const char* what;
        QByteArray json;
    } cases[] = {
        {"other name", program(body, {}, "OTHER")},
        {"name differs in case only", program(body, {}, "prog")},
        {"name cannot be read", program(body, R"("Fail": ["ProgramName"],)")},
    };
    // There is no resetRun between cases because nothing is expected to change; the first case
    // that captures anything fails every later case too.
    for (const auto& c : cases) {
        run(c.json);
        // Every observable output is checked: table, progress, status text, end calls and message
        // prompts.
        EXPECT_EQ(table.CharCount, 0) << c.what;
        EXPECT_EQ(window.progress, 0) << c.what;
        EXPECT_TRUE(window.status2.isEmpty()) << c.what;
        EXPECT_EQ(window.endCalls, 0) << c.what;
        EXPECT_TRUE(prompts.messages.empty()) << c.what;
    }
}

TEST_F(CaptureHandler, ProgressAdvancesForEveryEventAlsoWhileTheGateIsClosed) {
    // With CaptureByCommand set, the gate stays closed and nothing is captured, yet each event
    // still moves the progress.
    table.CaptureByCommand = true;
    runCommands(commands({kDiam, kPlain, comment(R"(["c"])"), kDiam}));
    // Four events of four different sorts give progress 4; the plain and comment commands count
    // like the dimensions.
    EXPECT_EQ(window.progress, 4);
    EXPECT_EQ(table.CharCount, 0);
    EXPECT_EQ(table.CommentCount, 0);
}

// ---------------------------------------------------------------------------------------------
// Single dimensions

TEST_F(CaptureHandler, SingleDimensionFillsEveryField) {
    // kDiam alone, under the fixture's default settings.
    runCommands(commands({kDiam}));
    ASSERT_EQ(table.CharCount, 1);
    const Characteristic& c = ch(1);
    // The first captured characteristic of a run gets the serial number 1.
    EXPECT_EQ(c.Number, "1");
    // UnitCode 1 maps to MM; UnitAndNaturalLowerBoundaryByKindCode covers the other codes.
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(c.Feature1, "CIR1");
    EXPECT_EQ(c.Feature2, "CIR2");
    EXPECT_EQ(c.Feature3, "CIR3");
    // Label, a dot, then the suffix for kind 1105 under the default AxisLetter setting.
    EXPECT_EQ(c.Name, "DIAM1.PROF");
    // Measured 12.0134 is printed with five decimals as 12.01340. The minus tolerance 0.01 is
    // stored negated as -0.01000. The limits 12.02 and 11.99 are printed without trailing zeros.
    EXPECT_EQ(valuesOf(c), (Values{"12.01340", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "0.01340",
                                   "0.50000"}));
    EXPECT_EQ(c.CommentIndex, 0);
    EXPECT_EQ(c.NaturalLower, 0);
    EXPECT_EQ(c.Attribute, "0");
    EXPECT_EQ(c.AxisCount, 0);
    // Decimals is copied from the run's current RunDecimals at capture time; see
    // PrecisionCommandSetsTheDecimalsOfLaterCharacteristics.
    EXPECT_EQ(c.Decimals, QString::number(table.RunDecimals));
    EXPECT_EQ(c.PositionGroup, 0);
    EXPECT_EQ(c.PositionLink, 0);
    // One list row per characteristic, and the new row is selected by its 0-based index.
    EXPECT_EQ(window.rows, QStringList{"DIAM1.PROF"});
    EXPECT_EQ(window.selections, std::vector<int>{0});
}

// AxisLetter "1" names by kind: 1105 gives PROF, 1007 gives A1, and unlisted kinds such as 1150 or
// -7 give UnknownType. AxisLetter "0" uses AxisLetterText and falls back to M when it is empty. A
// pending K2001 name replaces the whole name, trimmed ("  BORE A  " becomes "BORE A"). With two
// pending names only the first is used.
TEST_F(CaptureHandler, SingleDimensionNames) {
    const struct {
        const char* axisLetter;
        QByteArray before;  // commands ahead of the dimension
        int kind;
        QByteArray dim;
        const char* name;
    } cases[] = {
        {"1", {}, 1105, R"("DimensionLabel": "D1", "AxisLetterText": "D")", "D1.PROF"},
        {"1", {}, 1007, R"("DimensionLabel": "D1", "AxisLetterText": "D")", "D1.A1"},
        {"1", {}, 1150, R"("DimensionLabel": "D1")", "D1.UnknownType"},
        {"1", {}, -7, R"("DimensionLabel": "D1")", "D1.UnknownType"},
        {"0", {}, 1105, R"("DimensionLabel": "D1", "AxisLetterText": "D")", "D1.D"},
        {"0", {}, 1105, R"("DimensionLabel": "D1", "AxisLetterText": "")", "D1.M"},
        {"1", trace("K2001", "  BORE A  ") + ",", 1105, R"("DimensionLabel": "D1")", "BORE A"},
        {"0", trace("K2001", "N1") + "," + trace("K2001", "N2") + ",", 1105, R"("DimensionLabel": "D1")", "N1"},
    };
    for (const auto& c : cases) {
        // Clears the table so CharCount and ch(1) refer to this case only.
        table.resetRun();
        set(setting::AxisLetter, c.axisLetter);
        // Built by hand because `before` carries its own trailing comma.
        runCommands("[" + c.before + dimension(c.kind, c.dim) + "]");
        ASSERT_EQ(table.CharCount, 1) << c.name;
        EXPECT_EQ(ch(1).Name, c.name);
        // Even when two names were pending, one dimension consumes all of them.
        EXPECT_EQ(table.PendingNameCount, 0) << c.name << ": pending names are used up";
    }
}

// N2 is discarded after D1 takes N1, so D2 falls back to its own label and suffix.
TEST_F(CaptureHandler, PendingNamesServeOnlyTheNextDimension) {
    runCommands(commands({trace("K2001", "N1"), trace("K2001", "N2"), dimension(1105, R"("DimensionLabel": "D1")"),
                          dimension(1105, R"("DimensionLabel": "D2")")}));
    ASSERT_EQ(table.CharCount, 2);
    EXPECT_EQ(ch(1).Name, "N1");
    EXPECT_EQ(ch(2).Name, "D2.PROF");
}

TEST_F(CaptureHandler, ValuesAreFormattedAndLimitsComeFromTheTexts) {
    // Case two: minus tolerance -0.1 is shown as 0.10000 and the lower limit is 5 - (-0.1) = 5.1.
    // Case three: -0.000001 rounds to 0.00000, not -0.00000, and 0.000005 rounds up to 0.00001.
    // Case four: the upper limit is 1.00000 + 0.00000 = 1 and the lower is 1.00000 - 0.00001 =
    // 0.99999, whereas the raw values would give 1.000008 and 0.999998.
    const struct {
        QByteArray dim;
        Values expected;
    } cases[] = {
        {R"("NominalValue": 12, "PlusTolerance": 0.02, "MinusTolerance": 0.01)",
         {"0.00000", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "0.00000", "0.00000"}},
        // A negative minus tolerance lies above the nominal.
        {R"("NominalValue": 5, "PlusTolerance": 0.3, "MinusTolerance": -0.1)",
         {"0.00000", "5.00000", "0.30000", "0.10000", "5.3", "5.1", "0.00000", "0.00000"}},
        // Rounding half away from zero, no grouping, minus only for non-zero results.
        {R"("NominalValue": -1234567.123455, "MeasuredValue": -0.000001, "DeviationValue": 0.000005,
            "PlusTolerance": 0, "MinusTolerance": 0, "OutOfTolerance": 12345678.9)",
         {"0.00000", "-1234567.12346", "0.00000", "0.00000", "-1234567.12346", "-1234567.12346", "0.00001",
          "12345678.90000"}},
        // The limits use the formatted texts, not the unrounded values.
        {R"("NominalValue": 1.000004, "PlusTolerance": 0.000004, "MinusTolerance": 0.000006)",
         {"0.00000", "1.00000", "0.00000", "-0.00001", "1", "0.99999", "0.00000", "0.00000"}},
    };
    // Each case is one dimension of kind 1105 in a fresh run.
    for (const auto& c : cases) {
        table.resetRun();
        runCommands(commands({dimension(1105, c.dim)}));
        ASSERT_EQ(table.CharCount, 1);
        EXPECT_EQ(valuesOf(ch(1)), c.expected) << c.dim.toStdString();
    }
}

// For kind 1105, unit code 0 gives INCH, 1 gives MM, and any other code gives an empty unit. Kinds
// 1108 and 1109 give DEG whatever the code. NaturalLower is set for kinds 1100 to 1104, 1110 to
// 1112, 1114 and 1115. It is not set for 1113, 1105, 1018 or 1209.
TEST_F(CaptureHandler, UnitAndNaturalLowerBoundaryByKindCode) {
    const struct {
        int kind;
        int unitCode;
        const char* unit;
        bool naturalLower;
    } cases[] = {
        {1105, 0, "INCH", false}, {1105, 1, "MM", false},  {1105, 2, "", false},   {1105, -1, "", false},
        {1108, 0, "DEG", false},  {1109, 1, "DEG", false}, {1109, 5, "DEG", false}, {1100, 1, "MM", true},
        {1101, 1, "MM", true},    {1102, 1, "MM", true},   {1103, 1, "MM", true},  {1104, 1, "MM", true},
        {1110, 1, "MM", true},    {1111, 1, "MM", true},   {1112, 1, "MM", true},  {1114, 1, "MM", true},
        {1115, 1, "MM", true},    {1113, 1, "MM", false},  {1018, 1, "MM", false}, {1209, 1, "MM", false},
    };
    for (const auto& c : cases) {
        table.resetRun();
        runCommands(commands({dimension(c.kind, "\"UnitCode\": " + n(c.unitCode))}));
        ASSERT_EQ(table.CharCount, 1) << c.kind;
        EXPECT_EQ(ch(1).Unit, c.unit) << c.kind << "/" << c.unitCode;
        // A set NaturalLower is stored as -1, a clear one as 0.
        EXPECT_EQ(ch(1).NaturalLower, c.naturalLower ? -1 : 0) << c.kind;
    }
}

// A dimension marked for the run gets "0" whatever the setting. An unmarked one gets "255" when
// Attribute255 reads True or 1, and "256" when it reads False.
TEST_F(CaptureHandler, AttributeFollowsMarkedForRunAndTheSetting) {
    const struct {
        const char* marked;
        const char* attribute255;
        const char* attribute;
    } cases[] = {
        {"true", "False", "0"},
        {"false", "True", "255"},
        {"false", "False", "256"},
        {"false", "1", "255"},
    };
    for (const auto& c : cases) {
        table.resetRun();
        set(setting::Attribute255, c.attribute255);
        // MarkedForRun is a member of the command, not of its Dimension object, so it goes in the
        // third argument with its trailing comma.
        runCommands(commands({dimension(1105, {}, QByteArray("\"MarkedForRun\": ") + c.marked + ",")}));
        ASSERT_EQ(table.CharCount, 1);
        EXPECT_EQ(ch(1).Attribute, c.attribute) << c.marked << " " << c.attribute255;
    }
}

TEST_F(CaptureHandler, ListRowsWithAndWithoutTheRunningNumber) {
    // With NumberByCounter on, each row is prefixed by the running number right-aligned in five
    // places plus two spaces.
    table.NumberByCounter = true;
    runCommands(commands({dimension(1105, R"("DimensionLabel": "NAME")"),
                          dimension(1105, R"("DimensionLabel": "NEXT")")}));
    table.NumberByCounter = false;
    // Replays command 1, the first in the list. With the counter now off, its row is the bare
    // name, which shows the flag is read per row.
    host.executeCommand(1);
    EXPECT_EQ(window.rows, (QStringList{"    1  NAME.PROF", "    2  NEXT.PROF", "NAME.PROF"}));
    // Every new row is selected, so the selections follow the row indexes 0, 1 and 2.
    EXPECT_EQ(window.selections, (std::vector<int>{0, 1, 2}));
}

// Modes 1, 3 and -1 are skipped, as is kind 1299 even in the default mode.
TEST_F(CaptureHandler, OnlyOutputModes0And2AreCapturedAndNumbered) {
    runCommands(commands({dimension(1105, R"("DimensionLabel": "M0", "OutputMode": 0)"),
                          dimension(1105, R"("DimensionLabel": "M1", "OutputMode": 1)"),
                          dimension(1105, R"("DimensionLabel": "M3", "OutputMode": 3)"),
                          dimension(1105, R"("DimensionLabel": "M2", "OutputMode": 2)"),
                          dimension(1105, R"("DimensionLabel": "MN", "OutputMode": -1)"),
                          dimension(1299, R"("DimensionLabel": "K1299")")}));
    ASSERT_EQ(table.CharCount, 2);
    // CharSerial 2 shows that skipped dimensions use up no serial number.
    EXPECT_EQ(table.CharSerial, 2);
    EXPECT_EQ(ch(1).Name, "M0.PROF");
    EXPECT_EQ(ch(2).Name, "M2.PROF");
    EXPECT_EQ(ch(2).Number, "2");
}

// ---------------------------------------------------------------------------------------------
// Group dimensions

TEST_F(CaptureHandler, GroupDimensionGivesOneCharacteristicPerAxis) {
    // The 1000 command heads the group with unit 0, features F1 to F3 and mode 2, and 1001 closes
    // it. The axes' own UnitCode 1 and FeatureRef1 OWN are expected to be ignored. The 1011 axis
    // yields no characteristic. The second header's unit code 7 leaves the earlier INCH in force,
    // while its missing features clear Feature1.
    runCommands(R"([
      { "CommandId": "GRP1", "KindCode": 1000,
        "Dimension": { "DimensionLabel": "HDR", "UnitCode": 0, "OutputMode": 2,
                       "FeatureRef1": "F1", "FeatureRef2": "F2", "FeatureRef3": "F3" } },
      { "KindCode": 1007, "Dimension": { "DimensionLabel": "AX", "UnitCode": 1, "FeatureRef1": "OWN",
          "IsGroupAxis": true, "NominalValue": 1, "MeasuredValue": 1.5, "PlusTolerance": 0.1, "MinusTolerance": 0.1 } },
      { "KindCode": 1011, "Dimension": { "DimensionLabel": "AX", "IsGroupAxis": true } },
      { "KindCode": 1018, "MarkedForRun": false, "Dimension": { "DimensionLabel": "AX", "IsGroupAxis": true } },
      { "KindCode": 1001 },
      { "KindCode": 1105, "Dimension": { "DimensionLabel": "AFTER" } },
      { "CommandId": "GRP2", "KindCode": 1000, "Dimension": { "UnitCode": 7 } },
      { "KindCode": 1007, "Dimension": { "DimensionLabel": "AX2", "IsGroupAxis": true } },
      { "KindCode": 1001 }
    ])");
    // AX 1007, AX 1018, AFTER and AX2: four characteristics from nine commands.
    ASSERT_EQ(table.CharCount, 4);
    EXPECT_EQ(ch(4).Unit, "INCH") << "a header with another unit code keeps the last unit";
    EXPECT_EQ(ch(4).Feature1, "") << "features are taken from every header";
    EXPECT_EQ(ch(1).Name, "AX.A1");
    // Axis values are read from the axis itself: limits 1 + 0.1 = 1.1 and 1 - 0.1 = 0.9.
    EXPECT_EQ(valuesOf(ch(1)), (Values{"1.50000", "1.00000", "0.10000", "-0.10000", "1.1", "0.9", "0.00000", "0.00000"}));
    EXPECT_EQ(ch(2).Name, "AX.A3");
    for (int i : {1, 2}) {
        EXPECT_EQ(ch(i).Unit, "INCH") << i;
        EXPECT_EQ(ch(i).Feature1, "F1") << i;
        EXPECT_EQ(ch(i).Feature2, "F2") << i;
        EXPECT_EQ(ch(i).Feature3, "F3") << i;
    }
    // Inside this group the 1018 axis has NaturalLower set, although a lone 1018 dimension in
    // UnitAndNaturalLowerBoundaryByKindCode does not.
    EXPECT_EQ(ch(1).NaturalLower, 0);
    EXPECT_EQ(ch(2).NaturalLower, -1);
    // The 1018 axis is not marked for the run, so under the default setting it gets 255.
    EXPECT_EQ(ch(2).Attribute, "255");
    // The skipped 1011 axis took no number, so the 1018 axis is number 2.
    EXPECT_EQ(ch(2).Number, "2");
    EXPECT_EQ(ch(3).Name, "AFTER.PROF");
    // After 1001 the axis index is back at 0 and the single-axis counter was never moved.
    EXPECT_EQ(table.AxisIndex, 0);
    EXPECT_EQ(table.AxesSinceHeader, 0) << "group axes do not count";
}

// AxisLetter "1" names by label and kind suffix. AxisLetter "0" uses the header's CommandId, a dot
// and the axis letter text, so an empty letter leaves "GRP1." with nothing after the dot, unlike
// the M fallback of single dimensions. One pending name serves only the first axis; a second
// pending name serves the second.
TEST_F(CaptureHandler, GroupAxisNames) {
    // Header GRP1; axis labels AX; axis letters "x" and "".
    const QByteArray group = R"(
      { "CommandId": "GRP1", "KindCode": 1000, "Dimension": { "DimensionLabel": "HDR" } },
      { "KindCode": 1007, "Dimension": { "DimensionLabel": "AX", "AxisLetterText": "x", "IsGroupAxis": true } },
      { "KindCode": 1018, "Dimension": { "DimensionLabel": "AX", "AxisLetterText": "", "IsGroupAxis": true } },
      { "KindCode": 1001 })";
    const struct {
        const char* axisLetter;
        QByteArray names;  // K2001 trace fields ahead of the dimension
        const char* first;
        const char* second;
    } cases[] = {
        {"1", {}, "AX.A1", "AX.A3"},
        {"0", {}, "GRP1.x", "GRP1."},
        {"1", trace("K2001", "N1") + ",", "N1", "GRP1.A3"},
        {"0", trace("K2001", "N1") + ",", "N1", "GRP1."},
        {"0", trace("K2001", "N1") + "," + trace("K2001", "N2") + ",", "N1", "N2"},
    };
    for (const auto& c : cases) {
        table.resetRun();
        set(setting::AxisLetter, c.axisLetter);
        // `names` ends in its own comma, and `group` starts with a newline, so the pieces join
        // into one array.
        runCommands("[" + c.names + group + "]");
        ASSERT_EQ(table.CharCount, 2);
        EXPECT_EQ(ch(1).Name, c.first) << c.axisLetter << " " << c.names.toStdString();
        EXPECT_EQ(ch(2).Name, c.second) << c.axisLetter << " " << c.names.toStdString();
        // Pending names are used up by the axes they name.
        EXPECT_EQ(table.PendingNameCount, 0);
    }
}

// Header mode 1 suppresses all its axes, and they take no numbers, so D after the group is number
// 1.
TEST_F(CaptureHandler, UnselectedGroupDimensionCapturesNoAxis) {
    runCommands(R"([
      { "CommandId": "GRP1", "KindCode": 1000, "Dimension": { "OutputMode": 1 } },
      { "KindCode": 1007, "Dimension": { "IsGroupAxis": true } },
      { "KindCode": 1008, "Dimension": { "IsGroupAxis": true } },
      { "KindCode": 1001 },
      { "KindCode": 1105, "Dimension": { "DimensionLabel": "D" } }
    ])");
    ASSERT_EQ(table.CharCount, 1);
    EXPECT_EQ(ch(1).Number, "1");
    EXPECT_EQ(ch(1).Name, "D.PROF");
}

// ---------------------------------------------------------------------------------------------
// Position dimensions

namespace {

// A position dimension POS1 with the given coordinate axes (kind codes) and a position value of
// tolerance 0.2; axis i has nominal 10*i and plus/minus tolerance 0.05.
QByteArray position(std::initializer_list<int> axes, const QByteArray& id = "POS1") {
    // The 1200 header carries the id as CommandId and unit 1. Each axis repeats the id as its
    // label, so the axis names become id.X, id.Y and so on.
    QByteArray out = R"({ "CommandId": ")" + id + R"(", "KindCode": 1200, "Dimension": { "UnitCode": 1 } })";
    // A 1-based axis index, so the first axis gets nominal 10 and the second 20.
    int i = 0;
    for (int kind : axes) {
        ++i;
        out += ", " + dimension(kind, R"("DimensionLabel": ")" + id + R"(", "IsPositionAxis": true,
            "NominalValue": )" + n(10 * i) + R"(, "MeasuredValue": 1, "PlusTolerance": 0.05, "MinusTolerance": 0.05)");
    }
    // The 1209 entry carries the position tolerance 0.2. Its MeasuredValue 99 is expected to be
    // ignored: the TP characteristic shows the deviation 0.031 as its measured value.
    out += ", " + dimension(1209, R"("DimensionLabel": ")" + id + R"(", "IsPositionAxis": true,
        "PlusTolerance": 0.2, "DeviationValue": 0.031, "MeasuredValue": 99)");
    // 1201 closes the position dimension.
    return out + R"(, { "KindCode": 1201 })";
}

}  // namespace

TEST_F(CaptureHandler, TwoAxisPositionFormsAGroup) {
    // A K2005 trace ahead of the position sets that field for the first coordinate only.
    runCommands("[" + trace("K2005", "3") + "," + position({1202, 1203}) + "]");
    ASSERT_EQ(table.CharCount, 3);
    const Characteristic &x = ch(1), &y = ch(2), &tp = ch(3);
    // Axis kinds 1202 and 1203 give the suffixes X and Y, and the 1209 value gives TP.
    EXPECT_EQ(x.Name, "POS1.X");
    EXPECT_EQ(y.Name, "POS1.Y");
    EXPECT_EQ(tp.Name, "POS1.TP");
    // The coordinates share the position tolerance as +-T/2.
    EXPECT_EQ(valuesOf(x), (Values{"1.00000", "10.00000", "0.10000", "-0.10000", "10.1", "9.9", "0.00000", "0.00000"}));
    // Y nominal 20 with the split tolerance 0.2 / 2 = 0.1 gives limits 20.1 and 19.9; the axis's
    // own 0.05 is replaced.
    EXPECT_EQ(valuesOf(y), (Values{"1.00000", "20.00000", "0.10000", "-0.10000", "20.1", "19.9", "0.00000", "0.00000"}));
    EXPECT_EQ(tp.Measured, "0.03100") << "the position value measures its deviation";
    EXPECT_EQ(tp.UpperTol, "0.20000");
    // The TP characteristic has NaturalLower set; the coordinates do not.
    EXPECT_EQ(tp.NaturalLower, -1);
    EXPECT_EQ(x.NaturalLower, 0);
    // Coordinates carry the group number as PositionLink, and the TP carries it as PositionGroup
    // with AxisCount 2; each side leaves the other field 0.
    EXPECT_EQ(x.PositionLink, 1);
    EXPECT_EQ(y.PositionLink, 1);
    EXPECT_EQ(x.PositionGroup, 0);
    EXPECT_EQ(tp.PositionGroup, 1);
    EXPECT_EQ(tp.PositionLink, 0);
    EXPECT_EQ(tp.AxisCount, 2);
    EXPECT_EQ(x.AxisCount, 0);
    EXPECT_EQ(table.charKField(1, QdasSlot(u"K2005")), "3") << "a class given ahead is kept";
    // The second coordinate gets K2005 "1" while the TP gets none, so only coordinates receive a
    // K2005 value.
    EXPECT_EQ(table.charKField(2, QdasSlot(u"K2005")), "1");
    EXPECT_EQ(table.charKField(3, QdasSlot(u"K2005")), "");
    // All position counters return to 0 at 1201, ready for the next dimension.
    EXPECT_EQ(table.PositionAxisCount, 0);
    EXPECT_EQ(table.AxisIndex, 0);

    // The next position dimension opens the next group.
    runCommands("[" + position({1202, 1203}, "POS2") + "]");
    // Characteristics 4 to 6 belong to POS2, which takes group number 2.
    ASSERT_EQ(table.CharCount, 6);
    EXPECT_EQ(ch(4).PositionLink, 2);
    EXPECT_EQ(ch(6).PositionGroup, 2);
}

TEST_F(CaptureHandler, ThreeAxisPositionWithdrawsTheGroupButSplitsTheTolerance) {
    // Runs of 3, 4 and 3 characteristics: P2 has X, Y and Z plus its TP.
    runCommands("[" + position({1202, 1203}, "P1") + "," + position({1202, 1203, 1204}, "P2") + "," +
                position({1202, 1203}, "P3") + "]");
    ASSERT_EQ(table.CharCount, 3 + 4 + 3);
    // A three-axis position gets no group, so links and group numbers of characteristics 4 to 7
    // all stay 0.
    for (int i = 4; i <= 7; ++i) {
        EXPECT_EQ(ch(i).PositionGroup, 0) << i;
        EXPECT_EQ(ch(i).PositionLink, 0) << i;
    }
    EXPECT_EQ(ch(6).Name, "P2.Z");
    // Even without a group, the tolerance is still split as 0.2 / 2 = 0.1.
    for (int i = 4; i <= 6; ++i) {
        EXPECT_EQ(ch(i).UpperTol, "0.10000") << i;
        EXPECT_EQ(ch(i).LowerTol, "-0.10000") << i;
    }
    // Z is the third axis, nominal 30, so its upper limit is 30 + 0.1 = 30.1.
    EXPECT_EQ(ch(6).UpperLimit, "30.1");
    // The withdrawn TP also reports no axis count.
    EXPECT_EQ(ch(7).AxisCount, 0);
    // The withdrawn number is handed out again.
    EXPECT_EQ(ch(8).PositionLink, 2);
    // P3 reuses the withdrawn group number 2, so the counter ends at 2 rather than 3.
    EXPECT_EQ(ch(10).PositionGroup, 2);
    EXPECT_EQ(table.PositionGroupCounter, 2);
}

TEST_F(CaptureHandler, ToleranceSplitOnlyForCoordinateNames) {
    // PA/PR designations split; a pending name without such an ending does not.
    runCommands("[" + trace("K2001", "HOLE_A") + "," + position({1203, 1208}) + "," + position({1207, 1202}) + "]");
    // Two positions of two axes plus TP each give 6 characteristics.
    ASSERT_EQ(table.CharCount, 6);
    EXPECT_EQ(ch(1).Name, "HOLE_A");
    // HOLE_A names the 1203 axis and it keeps its own tolerance 0.05.
    EXPECT_EQ(ch(1).UpperTol, "0.05000");
    EXPECT_EQ(ch(2).Name, "POS1.PA");
    // The 1208 axis gets the PA suffix and the split 0.2 / 2 = 0.1.
    EXPECT_EQ(ch(2).UpperTol, "0.10000");
    EXPECT_EQ(ch(4).Name, "POS1.PR");
    EXPECT_EQ(ch(4).LowerTol, "-0.10000");
    // Characteristic 5 is the 1202 axis, named POS1.X, so it is split too.
    EXPECT_EQ(ch(5).UpperTol, "0.10000");
}

// With UseQPos "0", no position group number is handed out at all.
TEST_F(CaptureHandler, WithoutUseQPosNoGroupIsOpened) {
    set(setting::UseQPos, "0");
    runCommands("[" + position({1202, 1203}) + "]");
    ASSERT_EQ(table.CharCount, 3);
    EXPECT_EQ(table.PositionGroupCounter, 0);
    EXPECT_EQ(ch(1).PositionLink, 0);
    EXPECT_EQ(ch(3).PositionGroup, 0);
    // The TP still counts its two axes and the coordinates still split the tolerance; only the
    // grouping is switched off.
    EXPECT_EQ(ch(3).AxisCount, 2);
    EXPECT_EQ(ch(1).UpperTol, "0.10000");
}

// Header mode 1 suppresses the coordinates and the TP alike, with no serials and no K-field
// entries.
TEST_F(CaptureHandler, UnselectedPositionDimensionCapturesNothing) {
    runCommands(R"([
      { "CommandId": "POS1", "KindCode": 1200, "Dimension": { "OutputMode": 1 } },
      { "KindCode": 1202, "Dimension": { "IsPositionAxis": true } },
      { "KindCode": 1203, "Dimension": { "IsPositionAxis": true } },
      { "KindCode": 1209, "Dimension": { "IsPositionAxis": true } },
      { "KindCode": 1201 }
    ])");
    EXPECT_EQ(table.CharCount, 0);
    EXPECT_EQ(table.CharSerial, 0);
    EXPECT_EQ(table.charKFieldCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Tolerance frames

TEST_F(CaptureHandler, ToleranceFrames) {
    // Kind 184 reads its values from numeric-keyed Fields. %TARGET% and %UNIT% are placeholders
    // that make() fills in.
    const QByteArray frame = R"({ "CommandId": "FCF1", "KindCode": 184,
      "Fields": { "165": %TARGET%, "172": %UNIT%, "657": "PLN1", "662": "0.0231", "687": "0",
                  "693": "0.05", "694": "0.01", "766": "0.25" } })";
    // QByteArray::replace works in place, so the template is copied first and stays intact for the
    // next call.
    auto make = [&](int target, int unit) {
        return QByteArray(frame).replace("%TARGET%", n(target)).replace("%UNIT%", n(unit));
    };
    // Of targets 0, 2, 4, 1 and 3, only 0, 1 and 3 are captured. Unit codes 2, 1 and 7 give MM,
    // INCH and an empty unit. The pending FLAT names the last frame.
    runCommands(commands({make(0, 2), make(2, 2), make(4, 2), make(1, 1), trace("K2001", "FLAT"), make(3, 7)}));
    ASSERT_EQ(table.CharCount, 3);
    const Characteristic& c = ch(1);
    EXPECT_EQ(c.Name, "FCF1");
    // Nominal 0 with tolerances +0.05 and -0.01 gives limits 0.05 and -0.01. The measured value
    // 0.0231 also appears as the deviation.
    EXPECT_EQ(valuesOf(c), (Values{"0.02310", "0.00000", "0.05000", "-0.01000", "0.05", "-0.01", "0.02310", "0.25000"}));
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(c.Feature1, "PLN1");
    EXPECT_EQ(c.Feature2, "");
    EXPECT_EQ(c.Feature3, "");
    // Frames have NaturalLower set, and their Feature2 and Feature3 are empty.
    EXPECT_EQ(c.NaturalLower, -1);
    EXPECT_EQ(c.Attribute, "0");
    EXPECT_EQ(ch(2).Number, "2") << "skipped targets take no number";
    EXPECT_EQ(ch(2).Unit, "INCH");
    EXPECT_EQ(ch(3).Name, "FLAT");
    EXPECT_EQ(ch(3).Unit, "");
    EXPECT_EQ(table.PendingNameCount, 0);
    // Frame rows show the CommandId or the pending name.
    EXPECT_EQ(window.rows, (QStringList{"FCF1", "FCF1", "FLAT"}));
}

// ---------------------------------------------------------------------------------------------
// Comments

TEST_F(CaptureHandler, CommentLinesJoinedIntoOneBlock) {
    // Builds ["L1","L2",…,"L25"] without a trailing comma.
    QByteArray many = "[";
    for (int i = 1; i <= 25; ++i) many += (i > 1 ? ",\"L" : "\"L") + n(i) + "\"";
    many += "]";
    // The expected text for 25 lines: only the first 20 are joined with " / ".
    QString first20 = "L1";
    for (int i = 2; i <= 20; ++i) first20 += " / L" + QString::number(i);
    const struct {
        QByteArray lines;
        // Lines are joined with " / " and CR and LF each become a space, so "main\r\nbore" becomes
        // "main  bore". Joining stops at the first empty line, so a leading empty line yields an
        // empty text.
        QString text;
    } cases[] = {
        {R"(["Bore", "main\r\nbore", "", "after the empty line"])", "Bore / main  bore"},
        {R"(["", "second"])", ""},
        {many, first20},
    };
    for (const auto& c : cases) {
        table.resetRun();
        runCommands(commands({comment(c.lines), kDiam, kDiam}));
        ASSERT_EQ(table.CommentCount, 1);
        // The joined text of a block is read at index 1 of its lines.
        EXPECT_EQ(table.commentBlock(1).lines[1], c.text);
        EXPECT_EQ(ch(1).CommentIndex, 1) << "the next dimension takes the comment";
        EXPECT_EQ(ch(2).CommentIndex, 0) << "and only that one";
    }
}

TEST_F(CaptureHandler, CommentReachesOnlyTheDimensionsThatDirectlyFollow) {
    const struct {
        const char* what;
        QByteArray between;
        // Trace fields, the precision command and comments of other kinds keep the pending comment
        // for the next dimension. A plain command drops it, giving index 0.
        qint16 index;
    } cases[] = {
        {"nothing between", {}, 1},
        {"a trace field", trace("K0006", "LOT") + ",", 1},
        {"the precision command", R"({ "KindCode": 114, "Precision": { "DecimalPlaces": 3 } },)", 1},
        {"a plain command", kPlain + ",", 0},
        {"a comment of another kind", comment(R"(["x"])", 2) + ",", 1},
    };
    for (const auto& c : cases) {
        table.resetRun();
        // `between` carries its own trailing comma, or is empty.
        runCommands("[" + comment(R"(["c"])") + "," + c.between + kDiam + "]");
        ASSERT_EQ(table.CharCount, 1);
        EXPECT_EQ(ch(1).CommentIndex, c.index) << c.what;
    }
}

TEST_F(CaptureHandler, MultiLineCommentGivesEachAxisItsLine) {
    set(setting::MultiLine, "1");
    runCommands(R"([
      { "Comment": { "CommentKind": 1, "Lines": ["first\r", "", "third"] } },
      { "CommandId": "GRP1", "KindCode": 1000, "Dimension": {} },
      { "KindCode": 1007, "Dimension": { "IsGroupAxis": true } },
      { "KindCode": 1008, "Dimension": { "IsGroupAxis": true } },
      { "KindCode": 1009, "Dimension": { "IsGroupAxis": true } },
      { "KindCode": 1001 },
      { "KindCode": 1105, "Dimension": {} }
    ])");
    EXPECT_EQ(table.CommentCount, 20) << "one block for each of the lines 1 to 20";
    // The lone "\r" is replaced by a space, which leaves "first ".
    EXPECT_EQ(table.commentBlock(1).lines[1], "first ");
    EXPECT_EQ(table.commentBlock(2).lines[1], "");
    EXPECT_EQ(table.commentBlock(3).lines[1], "third");
    ASSERT_EQ(table.CharCount, 4);
    EXPECT_EQ(ch(1).CommentIndex, 1);
    EXPECT_EQ(ch(2).CommentIndex, 2);
    EXPECT_EQ(ch(3).CommentIndex, 3);
    EXPECT_EQ(ch(4).CommentIndex, 0) << "the end of the dimension drops the comment";

    // 25 lines and 21 axes: lines past the 20th are not read, the 21st axis gets none.
    QByteArray lines = "[", axes;
    // 25 lines, to show that lines past the 20th are not read.
    for (int i = 1; i <= 25; ++i) lines += (i > 1 ? ",\"L" : "\"L") + n(i) + "\"";
    // Each axis ends in a comma, so the closing 1001 completes the array.
    for (int i = 1; i <= 21; ++i) axes += dimension(1007, R"("IsGroupAxis": true)") + ",";
    table.resetRun();
    runCommands("[" + comment(lines + "]") + R"(, { "CommandId": "G", "KindCode": 1000, "Dimension": {} },)" + axes +
                R"({ "KindCode": 1001 }])");
    EXPECT_EQ(table.CommentCount, 20);
    EXPECT_EQ(table.commentBlock(20).lines[1], "L20");
    ASSERT_EQ(table.CharCount, 21);
    EXPECT_EQ(ch(20).CommentIndex, 20);
    // The seventh axis points at the block holding the seventh line.
    EXPECT_EQ(table.commentBlock(ch(7).CommentIndex).lines[1], "L7");
    EXPECT_EQ(ch(21).CommentIndex, 0);
}

// MultiLine is left at the fixture's default, under which the lines are joined into one block
// shared by every axis.
TEST_F(CaptureHandler, SingleLineCommentGoesToEveryAxis) {
    runCommands(R"([
      { "Comment": { "CommentKind": 1, "Lines": ["a", "b"] } },
      { "CommandId": "GRP1", "KindCode": 1000, "Dimension": {} },
      { "KindCode": 1007, "Dimension": { "IsGroupAxis": true } },
      { "KindCode": 1008, "Dimension": { "IsGroupAxis": true } },
      { "KindCode": 1001 }
    ])");
    ASSERT_EQ(table.CommentCount, 1);
    EXPECT_EQ(table.commentBlock(1).lines[1], "a / b");
    EXPECT_EQ(ch(1).CommentIndex, 1);
    EXPECT_EQ(ch(2).CommentIndex, 1);
}

TEST_F(CaptureHandler, PrecisionCommandSetsTheDecimalsOfLaterCharacteristics) {
    // The precision command applies only to dimensions after it.
    runCommands(commands({kDiam, R"({ "KindCode": 114, "Precision": { "DecimalPlaces": 3 } })", kDiam}));
    ASSERT_EQ(table.CharCount, 2);
    EXPECT_EQ(table.RunDecimals, 3);
    // The first dimension keeps the run's starting value, 4.
    EXPECT_EQ(ch(1).Decimals, "4");
    EXPECT_EQ(ch(2).Decimals, "3");
}

// The bytes are a recorded event frame; the test only decodes them through FrameReader.
TEST_F(CaptureHandler, AnExecutedPrecisionCommandWithoutItsObjectKeepsTheDecimals) {
    // A complete event frame of the replacement host: command kind 114 whose PrecisionData
    // answers "no object".
    QFile file(test::SourcePath("tests/capture/fixtures/event-frame-precision-without-object.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // FrameReader buffers appended bytes, and next() yields the first complete message.
    host::wire::FrameReader reader;
    reader.append(file.readAll());
    const auto message = reader.next();
    ASSERT_TRUE(message && std::holds_alternative<host::wire::Event>(*message));
    // The attached name must match the program in the frame, or the event would be ignored as
    // EventsOfAnotherProgramChangeNothing shows; progress 1 below proves it matched.
    attachedName = QStringLiteral("COVER_OP20");
    // A preset that should survive the failed precision read.
    table.RunDecimals = 4;

    host::HostClient offline;  // anything not in the snapshot fails as a host error
    host::DeliverEvent(offline, std::get<host::wire::Event>(*message), sink);
    EXPECT_EQ(table.RunDecimals, 4);
    EXPECT_EQ(window.progress, 1) << "the event was handled as the attached program's";
    EXPECT_TRUE(prompts.messages.empty());
}

// ---------------------------------------------------------------------------------------------
// Settings

TEST_F(CaptureHandler, SettingsAreReadAtEachUse) {
    // D is unmarked and has axis letter "d", so both settings affect the result.
    runCommands(commands({dimension(1105, R"("DimensionLabel": "D", "AxisLetterText": "d")", R"("MarkedForRun": false,)")}));
    set(setting::AxisLetter, "0");
    set(setting::Attribute255, "False");
    // Replays the same command after changing the settings. The second capture uses the new
    // values, D.d and 256, so nothing is cached from the first.
    host.executeCommand(1);
    ASSERT_EQ(table.CharCount, 2);
    EXPECT_EQ(ch(1).Name, "D.PROF");
    EXPECT_EQ(ch(1).Attribute, "255");
    EXPECT_EQ(ch(2).Name, "D.d");
    EXPECT_EQ(ch(2).Attribute, "256");
}

TEST_F(CaptureHandler, UnreadableSwitchesCountAsSetAndAreNotWrittenBack) {
    // The four switches checked here for an unreadable value.
    const QStringList names = {"AxisLetter", "Attribute255", "UseQPos", "MultiLine"};
    for (const char* unreadable : {"", "abc"}) {
        QByteArray file;
        for (const QString& name : names) {
            // For "" no line is written, leaving the file empty; for "abc" each switch is set to
            // that text.
            if (*unreadable) file += (Settings::FullName(name) + "=" + unreadable + "\n").toUtf8();
        }
        folder.writeFile("registry.ini", file);
        table.resetRun();
        runCommands("[" + comment(R"(["c1", "c2"])") + R"(,
          { "CommandId": "POS1", "KindCode": 1200, "Dimension": {} },
          { "KindCode": 1202, "Dimension": { "DimensionLabel": "P", "AxisLetterText": "u", "IsPositionAxis": true } },
          { "KindCode": 1203, "MarkedForRun": false,
            "Dimension": { "DimensionLabel": "P", "AxisLetterText": "v", "IsPositionAxis": true } },
          { "KindCode": 1209, "Dimension": { "DimensionLabel": "P", "IsPositionAxis": true } },
          { "KindCode": 1201 } ])");
        // The 1203 axis is unmarked, and the comment goes ahead of the position.
        ASSERT_EQ(table.CharCount, 3) << unreadable;
        // P.X rather than P.u: AxisLetter behaves as if it were "1".
        EXPECT_EQ(ch(1).Name, "P.X") << "AxisLetter counts as set";
        EXPECT_EQ(ch(2).Attribute, "255") << "Attribute255 counts as set";
        // The TP gets group 1, so UseQPos behaves as set.
        EXPECT_EQ(ch(3).PositionGroup, 1) << "UseQPos counts as set";
        EXPECT_EQ(table.CommentCount, 20) << "MultiLine counts as set";
        EXPECT_EQ(ch(2).CommentIndex, 2);
        // The settings file is compared byte for byte with what was written, so the handler must
        // not store defaults.
        EXPECT_EQ(folder.readFile("registry.ini"), file) << "nothing is written online";
    }
}

// ---------------------------------------------------------------------------------------------
// Bad input

TEST_F(CaptureHandler, NonFiniteValuesLeaveTheirFieldsEmpty) {
    const struct {
        QByteArray dim;
        Values expected;
    } cases[] = {
        {R"("NominalValue": 12, "PlusTolerance": 0.02, "MinusTolerance": 0.01, "MeasuredValue": "NaN")",
         {"", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "0.00000", "0.00000"}},
        {R"("NominalValue": "Infinity", "PlusTolerance": 0.02, "MinusTolerance": 0.01)",
         {"0.00000", "", "0.02000", "-0.01000", "", "", "0.00000", "0.00000"}},
        {R"("NominalValue": 12, "PlusTolerance": "-Infinity", "MinusTolerance": 0.01)",
         {"0.00000", "12.00000", "", "-0.01000", "", "11.99", "0.00000", "0.00000"}},
        {R"("NominalValue": 12, "PlusTolerance": 0.02, "MinusTolerance": "NaN")",
         {"0.00000", "12.00000", "0.02000", "", "12.02", "", "0.00000", "0.00000"}},
        {R"("NominalValue": 12, "PlusTolerance": 0.02, "MinusTolerance": 0.01,
            "DeviationValue": "NaN", "OutOfTolerance": "Infinity")",
         {"0.00000", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "", ""}},
    };
    for (const auto& c : cases) {
        table.resetRun();
        runCommands(commands({dimension(1105, c.dim)}));
        ASSERT_EQ(table.CharCount, 1);
        EXPECT_EQ(valuesOf(ch(1)), c.expected) << c.dim.toStdString();
    }

    // Finite values whose limit is not finite: no limit either.
    table.resetRun();
    // 1e308 + 1e308 overflows to infinity, so the upper limit is empty while nominal and tolerance
    // stay finite.
    runCommands(commands({dimension(1105, R"("NominalValue": 1e308, "PlusTolerance": 1e308, "MinusTolerance": 0)")}));
    ASSERT_EQ(table.CharCount, 1);
    EXPECT_FALSE(ch(1).Nominal.isEmpty());
    EXPECT_EQ(ch(1).UpperLimit, "");
    // The lower limit is nominal - 0, printed in the limit format without trailing zeros, so it is
    // compared through Val and NumberToText rather than with the five-decimal Nominal text.
    EXPECT_EQ(ch(1).LowerLimit, NumberToText(Val(ch(1).Nominal)));
}

TEST_F(CaptureHandler, NonFinitePositionToleranceLeavesTheSplitEmpty) {
    // A NaN position tolerance leaves the split empty on both axes, even though each has nominal
    // 5.
    runCommands(R"([
      { "CommandId": "POS1", "KindCode": 1200, "Dimension": {} },
      { "KindCode": 1202, "Dimension": { "DimensionLabel": "P", "IsPositionAxis": true, "NominalValue": 5 } },
      { "KindCode": 1203, "Dimension": { "DimensionLabel": "P", "IsPositionAxis": true, "NominalValue": 5 } },
      { "KindCode": 1209, "Dimension": { "DimensionLabel": "P", "IsPositionAxis": true,
                                         "PlusTolerance": "NaN", "DeviationValue": "Infinity" } },
      { "KindCode": 1201 } ])");
    ASSERT_EQ(table.CharCount, 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(ch(i).UpperTol, "") << i;
        EXPECT_EQ(ch(i).LowerTol, "") << i;
        EXPECT_EQ(ch(i).UpperLimit, "") << i;
        EXPECT_EQ(ch(i).LowerLimit, "") << i;
    }
    // The infinite deviation leaves the TP's measured value empty.
    EXPECT_EQ(ch(3).Measured, "");
    EXPECT_EQ(ch(3).UpperTol, "");
}

TEST_F(CaptureHandler, RefusedHostReads) {
    const struct {
        const char* fail;
        int count;
        const char* name;
        Values values;
        const char* unit;
        const char* feature1;
    } cases[] = {
        {"DimensionData", 0, "", {}, "", ""},
        {"HasDimension", 0, "", {}, "", ""},
        {"MeasuredValue", 1, "DIAM1.PROF", {"", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "0.01340", "0.50000"}, "MM", "CIR1"},
        {"NominalValue", 1, "DIAM1.PROF", {"12.01340", "", "0.02000", "-0.01000", "", "", "0.01340", "0.50000"}, "MM", "CIR1"},
        {"UnitCode", 1, "DIAM1.PROF", {"12.01340", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "0.01340", "0.50000"}, "", "CIR1"},
        {"FeatureRef1", 1, "DIAM1.PROF", {"12.01340", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "0.01340", "0.50000"}, "MM", ""},
        {"DimensionLabel", 1, ".PROF", {"12.01340", "12.00000", "0.02000", "-0.01000", "12.02", "11.99", "0.01340", "0.50000"}, "MM", "CIR1"},
    };
    for (const auto& c : cases) {
        table.resetRun();
        // Progress is zeroed by hand so each case counts just its own two events.
        window.progress = 0;
        run(program(commands({kDiam, kPlain}), "\"Fail\": [\"" + QByteArray(c.fail) + "\"],"));
        // Both events advance the progress even when reads fail.
        EXPECT_EQ(window.progress, 2) << c.fail;
        ASSERT_EQ(table.CharCount, c.count) << c.fail;
        if (c.count == 0) continue;
        EXPECT_EQ(ch(1).Name, c.name) << c.fail;
        EXPECT_EQ(valuesOf(ch(1)), c.values) << c.fail;
        EXPECT_EQ(ch(1).Unit, c.unit) << c.fail;
        EXPECT_EQ(ch(1).Feature1, c.feature1) << c.fail;
    }
    // No failed read raises a message prompt.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CaptureHandler, EmptyHugeAndMultiLineTexts) {
    // 1 << 20 is 1048576 bytes.
    const QByteArray huge(1 << 20, 'w');
    runCommands(commands({
        dimension(1105, R"("DimensionLabel": "")"),
        dimension(1105, R"("DimensionLabel": ")" + huge + "\""),
        dimension(1105, R"("DimensionLabel": "A\r\nB")"),
        comment(R"([""])"),
        comment("[\"" + huge + "\", \"x\\ry\"]"),
        dimension(1105, R"("DimensionLabel": "C")"),
        trace("K2001", ""),
        dimension(1105, R"("DimensionLabel": "E")"),
        trace("K2001", "two\\r\\nlines"),
        dimension(1105, R"("DimensionLabel": "F")"),
    }));
    // Six dimensions, so the comments and traces add no characteristics.
    ASSERT_EQ(table.CharCount, 6);
    EXPECT_EQ(ch(1).Name, ".PROF");
    // A label is kept whole, however long.
    EXPECT_EQ(ch(2).Name, QString(huge) + ".PROF");
    EXPECT_EQ(ch(3).Name, "A\r\nB.PROF");
    EXPECT_EQ(table.commentBlock(1).lines[1], "");
    // Comment lines are cut at 255 characters, and "\r" becomes a space, giving "x y".
    EXPECT_EQ(table.commentBlock(2).lines[1], QString(255, 'w') + " / x y");
    // Two comments in a row: the second replaces the first for the next dimension C.
    EXPECT_EQ(ch(4).CommentIndex, 2);
    // An empty K2001 value still replaces the dimension's own name.
    EXPECT_EQ(ch(5).Name, "") << "an empty designation is still a designation";
    // The JSON escape was decoded, so the name holds a real CR LF.
    EXPECT_EQ(ch(6).Name, "two\r\nlines");
    EXPECT_TRUE(prompts.messages.empty());
}

// ---------------------------------------------------------------------------------------------
// The 16-bit limit of the run

TEST_F(CaptureHandler, RunEndsOnceWhenTheTableIsFull) {
    // One dimension captured by runCommands, then replayed below.
    runCommands(commands({dimension(1105, R"("DimensionLabel": "D", "NominalValue": 3, "MeasuredValue": 3.25,
                                             "PlusTolerance": 0.5, "MinusTolerance": 0.5)")}));
    // MaxCount further replays make MaxCount + 1 attempts, so the last one exceeds the limit.
    for (int i = 2; i <= MaxCount + 1; ++i) host.executeCommand(1);
    EXPECT_EQ(table.CharCount, MaxCount);
    EXPECT_EQ(table.CharSerial, MaxCount);
    // The limit message appears once, and the run is ended only once.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, CaptureLimitMessage);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(window.endCalls, 1);
    EXPECT_EQ(window.rows.size(), MaxCount);
    const Characteristic& last = ch(MaxCount);
    // The last serial is 32767, which is MaxCount here.
    EXPECT_EQ(last.Number, "32767");
    EXPECT_EQ(last.Name, "D.PROF");
    // The last row is still complete: 3 + 0.5 = 3.5 and 3 - 0.5 = 2.5.
    EXPECT_EQ(valuesOf(last), (Values{"3.25000", "3.00000", "0.50000", "-0.50000", "3.5", "2.5", "0.00000", "0.00000"}));
}

TEST_F(CaptureHandler, CommentBlocksAndPositionGroupsHaveTheSameLimit) {
    const struct {
        const char* what;
        const char* multiLine;
        QByteArray command;
        // With MultiLine "1" each comment uses 20 blocks. MaxCount / 20 + 1 = 1638 + 1 = 1639
        // comments need 32780 blocks, which passes the limit. Each 1200 header takes one group
        // number, so MaxCount + 1 headers pass it too.
        int events;  // the last one passes the limit
    } cases[] = {
        {"comment blocks (20 per comment)", "1", comment(R"(["c"])"), MaxCount / 20 + 1},
        {"position groups", "1", R"({ "CommandId": "P", "KindCode": 1200, "Dimension": {} })", MaxCount + 1},
    };
    for (const auto& c : cases) {
        table.resetRun();
        // The prompt and end-call counters are cleared by hand so each case checks its own single
        // prompt and end.
        prompts.messages.clear();
        window.endCalls = 0;
        set(setting::MultiLine, c.multiLine);
        // Loads the one-command program; each executeCommand(1) below replays that command.
        host.openJson(program(commands({c.command})));
        for (int i = 1; i <= c.events; ++i) host.executeCommand(1);
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompts.messages[0].text, CaptureLimitMessage) << c.what;
        EXPECT_EQ(window.endCalls, 1) << c.what;
    }
    // Checked after the last case, the position one: the group counter stops at MaxCount.
    EXPECT_EQ(table.PositionGroupCounter, MaxCount);
}
