/*
 * Builds JSON part programs as byte arrays by plain concatenation. Header opens the top object and
 * leaves its Commands array open. The generators then append one command object per entry,
 * separated by ",\n", and the caller closes the array and object with "\n] }\n". MixedProgram
 * repeats numbered blocks of commands and cuts the last block short so that exactly the requested
 * count is written. DimensionProgram writes one statistics command followed by numbered single
 * dimensions.
 */
#include "e2eprogram.h"

#include <QList>

namespace vantrel::e2e {

namespace {

// Decimal text of i, appended to labels and feature names so that each block's identifiers differ,
// e.g. "DIAM3" and "CIR3" in block 3.
QByteArray Num(int i) { return QByteArray::number(i); }

QByteArray Header(const char* programName) {
    // Leaves the Commands array open: every caller must append its commands and then close with
    // "\n] }\n", or the result is not valid JSON.
    return QByteArray(R"({ "ProgramName": ")") + programName +
           R"(", "PartName": "PERF-100", "RevisionNumber": "A", "SerialNumber": "SN1",
  "DimensionDecimalPlaces": 5,
  "Commands": [
)";
}

QByteArray Single(int i, int kind, const char* label, const char* axis) {
    // CommandId and DimensionLabel are both label followed by i. The fixed values agree with each
    // other: 12.0134 measured minus 12.0 nominal gives the stated deviation 0.0134. An empty axis,
    // as used for "FLAT", still writes "AxisLetterText": "".
    return R"({ "CommandId": ")" + QByteArray(label) + Num(i) + R"(", "KindCode": )" + Num(kind) +
           R"(, "Dimension": { "DimensionLabel": ")" + label + Num(i) + R"(", "AxisLetterText": ")" + axis +
           R"(", "FeatureRef1": "CIR)" + Num(i) +
           R"(", "NominalValue": 12.0, "MeasuredValue": 12.0134, "PlusTolerance": 0.02,
    "MinusTolerance": 0.01, "DeviationValue": 0.0134 } })";
}

QByteArray Axis(int i, int kind, const char* label, const char* axis, const char* flag, double nominal) {
    // Writes no CommandId. The flag argument names a boolean member that is set to true. Measured
    // is nominal plus 0.012, matching the deviation 0.012; for example, nominal -15.0 gives
    // -14.988.
    return R"({ "KindCode": )" + Num(kind) + R"(, "Dimension": { "DimensionLabel": ")" + label + Num(i) +
           R"(", "AxisLetterText": ")" + axis + R"(", ")" + flag + R"(": true, "NominalValue": )" +
           QByteArray::number(nominal) + R"(, "MeasuredValue": )" + QByteArray::number(nominal + 0.012) +
           R"(, "PlusTolerance": 0.05, "MinusTolerance": 0.05, "DeviationValue": 0.012 } })";
}

// One block of the mixed program: 17 commands, 9 characteristics.
QList<QByteArray> Block(int i) {
    // Order within the block matters. The 1000 command is followed by its two axis commands and a
    // bare 1001. The 1200 command is followed by two axes, a "TP" entry and a bare 1201. The lot
    // trace uses i % 10000, so its number has at most four digits.
    return {
        R"({ "KindCode": 0, "Comment": { "CommentKind": 1, "Lines": ["Bore )" + Num(i) +
            R"(", "checked after honing"] } })",
        Single(i, 1105, "DIAM", "D"),
        R"({ "CommandId": "DIST)" + Num(i) + R"(", "KindCode": 1000, "Dimension": { "DimensionLabel": "DIST)" +
            Num(i) + R"(", "FeatureRef1": "PLN1", "FeatureRef2": "PLN2" } })",
        Axis(i, 1002, "DIST", "X", "IsGroupAxis", 45.0),
        Axis(i, 1003, "DIST", "Y", "IsGroupAxis", 30.0),
        R"({ "KindCode": 1001 })",
        R"({ "CommandId": "LOC)" + Num(i) + R"(", "KindCode": 1200, "Dimension": { "DimensionLabel": "LOC)" +
            Num(i) + R"(", "FeatureRef1": "CIR2", "FeatureRef2": "DATUM_A" } })",
        Axis(i, 1202, "LOC", "X", "IsPositionAxis", 20.0),
        Axis(i, 1203, "LOC", "Y", "IsPositionAxis", -15.0),
        R"({ "KindCode": 1209, "Dimension": { "DimensionLabel": "LOC)" + Num(i) +
            R"(", "AxisLetterText": "TP", "IsPositionAxis": true, "PlusTolerance": 0.1, "DeviationValue": 0.026 } })",
        R"({ "KindCode": 1201 })",
        R"({ "KindCode": 0, "Trace": { "TraceName": "K0006", "TraceValue": "LOT-)" + Num(i % 10000) + R"(" } })",
        R"({ "CommandId": "FCF)" + Num(i) + R"(", "KindCode": 184, "Fields": { "165": 0, "172": 2, "657": "PLN1",
    "662": "0.0231", "687": "0", "693": "0.05", "694": "0", "766": "0" } })",
        R"({ "KindCode": 0, "Trace": { "TraceName": "K2001", "TraceValue": "Flatness )" + Num(i) + R"(" } })",
        Single(i, 1101, "FLAT", ""),
        Single(i, 1108, "ANG", "A"),
        R"({ "KindCode": 0, "Trace": { "TraceName": "K1203", "TraceValue": "Cover, machined" } })",
    };
}

}  // namespace

// For example, with commands = 20, block 1 writes all 17 of its commands, block 2 writes 3 and
// then breaks, and written == 20 ends the outer loop. With commands <= 0 neither loop runs and the
// Commands array stays empty.
QByteArray MixedProgram(int commands) {
    QByteArray json = Header("PERF_OP10");
    int written = 0;
    for (int block = 1; written < commands; ++block) {
        for (const QByteArray& command : Block(block)) {
            if (written == commands) break;
            // written++ is zero only before the first command, so no separator comes before it and
            // no comma is left trailing.
            json += (written++ ? ",\n" : "") + command;
        }
    }
    return json + "\n] }\n";
}

QByteArray DimensionProgram(int dimensions) {
    QByteArray json = Header("LONG_OP10");
    // Because this statistics command always comes first, every dimension after it can be prefixed
    // with ",\n" unconditionally.
    json += R"({ "KindCode": 0, "Statistics": { "Mode": 1, "TargetText": "" } })";
    // Labels run D1 to Dn, all with axis "X" and the same measured values.
    for (int i = 1; i <= dimensions; ++i) json += ",\n" + Single(i, 1105, "D", "X");
    return json + "\n] }\n";
}

}  // namespace vantrel::e2e
