/*
 * Builds the one part program the tests read: five commands in a set order, a dimension, a
 * two-line comment, a trace, a statistics command not marked for run, and a command with fields.
 */
#include "program.h"

namespace testhost {

Program FixedProgram() {
    Program p;
    p.programName = L"COVER_OP20";
    p.partName = L"COVER-7731";
    p.revision = L"C";
    // Leading and trailing spaces are part of the value, so a client that trims it sees different
    // text.
    p.serial = L"  SN0042 ";
    p.folder = L"C:\\Parts\\Cover\\";

    Command diam;
    diam.id = L"DIAM1";
    diam.kindCode = 1105;
    diam.decimalPlaces = 3;
    // Fields in member order, so plus is 0.02, minus 0.25, deviation 0.0134, outputMode 2 and
    // positionAxis true.
    diam.dimension = Dimension{L"DIAM1", L"D", L"CIR1", L"", L"", 12.0, 12.0134, 0.02, 0.25, 0.0134, 0.0, 2, 1, false, true};
    p.commands.push_back(diam);

    Command comment;
    comment.comment = Comment{3, {L"Bore", L"main bore"}};
    p.commands.push_back(comment);

    Command trace;
    // The value carries characters beyond ASCII.
    trace.trace = Trace{L"K0006", L"LOT-17 \u00c4\u00d6\u20ac"};
    p.commands.push_back(trace);

    Command statistics;
    statistics.markedForRun = false;
    statistics.statistics = Statistics{1, L"C:\\QDAS\\out"};
    p.commands.push_back(statistics);

    Command fcf;
    fcf.id = L"FCF1";
    fcf.kindCode = 184;
    fcf.fields = {{657, L"PLN1"}, {662, L"0.0231"}};
    p.commands.push_back(fcf);
    return p;
}

}  // namespace testhost
