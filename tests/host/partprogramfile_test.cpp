// Part program files: the example file, defaults, field values and the messages that refuse a
// malformed file.
#include "host/partprogramfile.h"
#include "childprocess.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vantrel::host;
using vantrel::test::SourcePath;
using vantrel::test::TempProgramFolder;

namespace {

// Converts a QString to std::string, so gtest can compare it and print it in failure messages.
std::string S(const QString& s) { return s.toStdString(); }

// Parses text as though it came from a file named "t.json". If the text is refused, it records a
// test failure carrying the error and returns a default PartProgramFile, so the calling test goes
// on against defaults instead of crashing.
PartProgramFile Parse(const QByteArray& json) {
    PartProgramLoad load = ParsePartProgram(json, QStringLiteral("t.json"));
    EXPECT_TRUE(load.program.has_value()) << S(load.error);
    return load.program.value_or(PartProgramFile{});
}

// The opposite of Parse: records a failure carrying the offending JSON if the text is accepted. It
// returns the error message either way, so callers can compare it exactly.
QString ErrorOf(const QByteArray& json) {
    const PartProgramLoad load = ParsePartProgram(json, QStringLiteral("t.json"));
    EXPECT_FALSE(load.program.has_value()) << json.toStdString();
    return load.error;
}

}  // namespace

// Pins every top-level field of the fixture and its six commands. The fixture is found through
// SourcePath, so the test does not depend on the working directory.
TEST(HostPartProgramFile, LoadsTheExampleFile) {
    const PartProgramLoad load = LoadPartProgramFile(SourcePath("tests/host/fixtures/design_example.json"));
    ASSERT_TRUE(load.program) << S(load.error);
    const PartProgramFile& p = *load.program;
    EXPECT_EQ(p.ProgramName, "COVER_OP20");
    EXPECT_EQ(p.PartName, "COVER-7731");
    EXPECT_EQ(p.RevisionNumber, "C");
    EXPECT_EQ(p.SerialNumber, "SN0042");
    EXPECT_EQ(p.ProgramFolder, "");
    EXPECT_TRUE(p.AdministratorFlag);
    EXPECT_EQ(p.TerminationType, 1);
    // Fail holds host member names, as a set, so order and duplicates in the file do not matter.
    EXPECT_EQ(p.Fail, QSet<QString>{"SerialNumber"});
    EXPECT_EQ(p.DimensionDecimalPlaces, 5);
    ASSERT_EQ(p.Commands.size(), 6u);

    const CommandRecord& diam = p.Commands[0];
    EXPECT_EQ(diam.CommandId, "DIAM1");
    EXPECT_EQ(diam.KindCode, 1105);
    ASSERT_TRUE(diam.Dimension);
    const DimensionRecord& d = *diam.Dimension;
    EXPECT_EQ(d.DimensionLabel, "DIAM1");
    EXPECT_EQ(d.AxisLetterText, "D");
    EXPECT_EQ(d.FeatureRef1, "CIR1");
    EXPECT_EQ(d.NominalValue, 12.0);
    EXPECT_EQ(d.MeasuredValue, 12.0134);
    EXPECT_EQ(d.PlusTolerance, 0.02);
    EXPECT_EQ(d.MinusTolerance, 0.01);
    EXPECT_EQ(d.DeviationValue, 0.0134);
    EXPECT_EQ(d.UnitCode, 1);
    // The first command carries only a Dimension part. The other optional parts stay empty because
    // the fixture gives no key for them.
    EXPECT_FALSE(diam.Comment || diam.Trace || diam.Statistics || diam.Precision);

    ASSERT_TRUE(p.Commands[1].Comment);
    EXPECT_EQ(p.Commands[1].Comment->CommentKind, 1);
    EXPECT_EQ(p.Commands[1].Comment->Lines, (QStringList{"Bore", "main bore"}));
    ASSERT_TRUE(p.Commands[2].Trace);
    EXPECT_EQ(p.Commands[2].Trace->TraceName, "K0006");
    EXPECT_EQ(p.Commands[2].Trace->TraceValue, "LOT-17");
    ASSERT_TRUE(p.Commands[3].Statistics);
    EXPECT_EQ(p.Commands[3].Statistics->Mode, 1);
    ASSERT_TRUE(p.Commands[4].Precision);
    EXPECT_EQ(p.Commands[4].Precision->DecimalPlaces, 3);
    // Commands[5] carries eight field entries. Code 657 is one whose value is a text rather than a
    // number.
    EXPECT_EQ(p.Commands[5].Fields.size(), 8u);
    EXPECT_EQ(p.Commands[5].FieldText(657), "PLN1");
}

TEST(HostPartProgramFile, AbsentMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    // The unknown keys "Future", "Newer" and "Later" are parsed past without an error. Empty
    // objects still create their parts.
    const PartProgramFile p = Parse(R"({"Future": {"x": [1]}, "Commands": [
        {"Newer": true}, {"Dimension": {"Later": 1}, "Comment": {}, "Trace": {}, "Statistics": {}, "Precision": {}}]})");
    EXPECT_EQ(p.ProgramName, "");
    EXPECT_TRUE(p.AdministratorFlag);
    EXPECT_EQ(p.TerminationType, 1);
    EXPECT_TRUE(p.Fail.isEmpty());
    // With no DimensionDecimalPlaces in the file, the member tests false. The example file, by
    // contrast, sets it to 5.
    EXPECT_FALSE(p.DimensionDecimalPlaces);
    ASSERT_EQ(p.Commands.size(), 2u);

    const CommandRecord& bare = p.Commands[0];
    EXPECT_EQ(bare.CommandId, "");
    EXPECT_EQ(bare.KindCode, 0);
    // A command without MarkedForRun defaults to marked, just as AdministratorFlag defaults to
    // true and TerminationType to 1.
    EXPECT_TRUE(bare.MarkedForRun);
    EXPECT_FALSE(bare.Dimension || bare.Comment || bare.Trace || bare.Statistics || bare.Precision);

    const CommandRecord& parts = p.Commands[1];
    // Giving "{}" for a part is enough to create it. All of its members then take their defaults,
    // for example UnitCode 1 and OutputMode 0.
    ASSERT_TRUE(parts.Dimension && parts.Comment && parts.Trace && parts.Statistics && parts.Precision);
    const DimensionRecord& d = *parts.Dimension;
    EXPECT_EQ(d.DimensionLabel, "");
    EXPECT_EQ(d.NominalValue, 0);
    EXPECT_EQ(d.UnitCode, 1);
    EXPECT_EQ(d.OutputMode, 0);
    EXPECT_FALSE(d.IsGroupAxis || d.IsPositionAxis);
    EXPECT_TRUE(parts.Comment->Lines.isEmpty());
}

TEST(HostPartProgramFile, FieldValuesReadAsTextAndAsNumber) {
    const CommandRecord c = Parse(R"({"Commands": [{"Fields": {
        "1": 0.05, "2": 2, "3": -1e-7, "4": "0.0231", "5": "12abc", "6": "PLN1", "7": ""}}]})")
                                .Commands.at(0);
    // Each case gives one field code with the text and the number it must read as.
    struct Case {
        qint32 code;
        const char* text;
        double number;
    };
    // Numbers print in plain decimal without an exponent: -1e-7 reads back as "-0.0000001". A text
    // reads as a number by its leading numeric part: "12abc" gives 12, while "PLN1" and "" give 0.
    // A code the command lacks (99) gives "" and 0.
    const Case cases[] = {
        {1, "0.05", 0.05},    {2, "2", 2},       {3, "-0.0000001", -1e-7},
        {4, "0.0231", 0.0231}, {5, "12abc", 12}, {6, "PLN1", 0},
        {7, "", 0},           {99, "", 0},  // a code the command lacks
    };
    for (const Case& k : cases) {
        // The code is streamed after each expectation so a failure names the case.
        EXPECT_EQ(c.FieldText(k.code), k.text) << k.code;
        EXPECT_EQ(c.FieldNumber(k.code), k.number) << k.code;
    }
}

TEST(HostPartProgramFile, DimensionNumbersAcceptNonFiniteNames) {
    // The names "NaN", "Infinity" and "-Infinity" are accepted in place of numbers. A numeric text
    // such as "12" is still refused, as the malformed-members test shows.
    const DimensionRecord d = *Parse(R"({"Commands": [{"Dimension": {
        "NominalValue": "NaN", "MeasuredValue": "Infinity", "PlusTolerance": "-Infinity"}}]})")
                                   .Commands.at(0)
                                   .Dimension;
    EXPECT_TRUE(std::isnan(d.NominalValue));
    // Exact equality works here because infinities compare equal. NaN does not compare equal to
    // itself, so it needs std::isnan.
    EXPECT_EQ(d.MeasuredValue, std::numeric_limits<double>::infinity());
    EXPECT_EQ(d.PlusTolerance, -std::numeric_limits<double>::infinity());
}

TEST(HostPartProgramFile, LoadsMegabyteTexts) {
    // Three 1 MiB texts, one each in ProgramName, a trace value and a comment line, must all load
    // whole and unshortened.
    const QByteArray big(1 << 20, 'x');
    const PartProgramFile p = Parse(R"({"ProgramName": ")" + big + R"(", "Commands": [
        {"Trace": {"TraceName": "K0006", "TraceValue": ")" + big + R"("}},
        {"Comment": {"Lines": [")" + big + R"("]}}]})");
    EXPECT_EQ(p.ProgramName.size(), big.size());
    ASSERT_EQ(p.Commands.size(), 2u);
    EXPECT_EQ(p.Commands[0].Trace->TraceValue.size(), big.size());
    EXPECT_EQ(p.Commands[1].Comment->Lines.at(0).size(), big.size());
}

TEST(HostPartProgramFile, SyntaxErrorNamesFileLineAndColumn) {
    struct Case {
        const char* json;
        const char* place;
    };
    const Case cases[] = {
        {"{\"a\": tru}", "t.json: line 1, column 7: "},
        // The comma missing before "PartName"; the two-byte character counts as one column.
        {"{\n  \"ProgramName\": \"\xC3\x9C\"\n  \"PartName\": \"P\"\n}", "t.json: line 3, column 3: "},
        {"{\"a\": 1}\r\n\r\n  x", "t.json: line 3, column 3: "},
        {"", "t.json: line 1, column 1: "},
    };
    for (const Case& c : cases) {
        const QString error = ErrorOf(c.json);
        EXPECT_TRUE(error.startsWith(c.place)) << S(error);
    }
}

TEST(HostPartProgramFile, RefusesMalformedMembersNamingTheirPath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each path joins object keys with dots and array indexes in brackets, and field codes appear
    // as keys (Fields.12). 2147483648 is one past the qint32 maximum. "NaN" is refused for
    // integers even though dimension numbers accept it. 1.5 is refused because a 32-bit integer
    // must be whole. A Fail entry must name a host member, so "Serial" is refused at index 1 after
    // a valid entry. null is not accepted as true or false.
    const Case cases[] = {
        {R"([])", "t.json: expected an object at the top level"},
        {R"({"ProgramName": 5})", "t.json: ProgramName: expected a text"},
        {R"({"AdministratorFlag": 1})", "t.json: AdministratorFlag: expected true or false"},
        {R"({"TerminationType": "1"})", "t.json: TerminationType: expected a 32-bit integer"},
        {R"({"Commands": {}})", "t.json: Commands: expected an array"},
        {R"({"Commands": [{}, 3]})", "t.json: Commands[1]: expected an object"},
        {R"({"Commands": [{}, {}, {}, {"Dimension": {"NominalValue": "12"}}]})",
         "t.json: Commands[3].Dimension.NominalValue: expected a number (or \"NaN\", \"Infinity\", \"-Infinity\")"},
        {R"({"Commands": [{"Dimension": {"UnitCode": 1.5}}]})",
         "t.json: Commands[0].Dimension.UnitCode: expected a 32-bit integer"},
        {R"({"Commands": [{"KindCode": 2147483648}]})", "t.json: Commands[0].KindCode: expected a 32-bit integer"},
        {R"({"Commands": [{"KindCode": "NaN"}]})", "t.json: Commands[0].KindCode: expected a 32-bit integer"},
        {R"({"Commands": [{"MarkedForRun": null}]})", "t.json: Commands[0].MarkedForRun: expected true or false"},
        {R"({"Commands": [{"Trace": []}]})", "t.json: Commands[0].Trace: expected an object"},
        {R"({"Commands": [{"Comment": {"Lines": ["a", 2]}}]})", "t.json: Commands[0].Comment.Lines[1]: expected a text"},
        {R"({"Commands": [{"Fields": {"12": true}}]})", "t.json: Commands[0].Fields.12: expected a number or a text"},
        {R"({"Commands": [{"Fields": {"K12": 1}}]})",
         "t.json: Commands[0].Fields.K12: a field code must be a whole number"},
        {R"({"Fail": ["SerialNumber", "Serial"]})", "t.json: Fail[1]: \"Serial\" is not a host member"},
        {R"({"Fail": "SerialNumber"})", "t.json: Fail: expected an array"},
    };
    // Messages are compared in full, not by prefix.
    for (const Case& c : cases) EXPECT_EQ(S(ErrorOf(c.json)), c.message);
}

TEST(HostPartProgramFile, MissingFileIsRefusedWithItsPath) {
    // The temporary folder gives a path known to be free, so "absent.json" surely does not exist.
    TempProgramFolder tmp;
    const QString path = tmp.file("absent.json");
    const PartProgramLoad load = LoadPartProgramFile(path);
    EXPECT_FALSE(load.program);
    // Only the prefix, the path followed by ": cannot be read: ", is pinned. The reason that
    // follows is not.
    EXPECT_TRUE(load.error.startsWith(path + ": cannot be read: ")) << S(load.error);
}

#ifdef Q_OS_UNIX
// A small file takes little more memory than its size to load: the size limit is checked, not
// reserved (a process under an address-space limit could not load even the example otherwise).
TEST(HostPartProgramFile, AFileTakesMemoryForItsSizeNotForTheLimit) {
    const QString example = SourcePath("tests/host/fixtures/design_example.json");
    // The second argument is 64 << 20 bytes, 64 MiB. That allowance is small next to any limit
    // that might be reserved up front, but ample for the example file.
    EXPECT_TRUE(vantrel::test::PassesInChild([&] { return LoadPartProgramFile(example).program.has_value(); },
                                             qint64(64) << 20));
}
#endif
