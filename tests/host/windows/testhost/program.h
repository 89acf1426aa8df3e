#pragma once
// The part program the test host serves: a fixed program built in code, one command of each
// kind the converter reads, with the value types a COM host uses (16- and 32-bit integers, single
// and double precision numbers, booleans, texts with characters beyond ASCII).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testhost {

struct Dimension {
    std::wstring label, axis, ref1, ref2, ref3;
    double nominal = 0, measured = 0, plus = 0, minus = 0, deviation = 0, outOfTolerance = 0;
    int outputMode = 0, unitCode = 1;
    bool groupAxis = false, positionAxis = false;
};

struct Comment {
    int kind = 1;
    std::vector<std::wstring> lines;
};

struct Statistics {
    int mode = 0;
    std::wstring target;
};

struct Trace {
    std::wstring name, value;
};

struct Command {
    std::wstring id;
    int kindCode = 0;
    bool markedForRun = true;
    int decimalPlaces = 4;
    std::optional<Dimension> dimension;
    std::optional<Comment> comment;
    std::optional<Statistics> statistics;
    std::optional<Trace> trace;
    std::map<int, std::wstring> fields;  // field code -> value at index 1
};

struct Program {
    std::wstring programName, partName, revision, serial, folder;
    std::vector<Command> commands;
};

// The program every test reads: a dimension, a comment, a trace field, a statistics command and
// a command with fields.
Program FixedProgram();

}  // namespace testhost
