#pragma once
// `vantrel --check`: checks transfer files and prints the findings; no window, host or settings.

#include "app/commandline.h"

#include <cstdio>

namespace vantrel {

namespace checkexit {
inline constexpr int Clean = 0;
inline constexpr int Findings = 1;
inline constexpr int Trouble = 2;  // a file could not be read, or the command line is wrong
}  // namespace checkexit

// The arguments after "--check" of the program's command line; a file name is taken as the bytes
// it was given as, also where they are not UTF-8 (QCoreApplication's list has them replaced).
QStringList CheckArguments(int argc, char** argv);

// Findings go to out (one line each, or a JSON list), what cannot be read and a wrong command line
// to err; file names come out as the bytes they were given as. Answers the exit status.
int RunCheckCommand(const CheckCommand& command, const QString& programName, std::FILE* out, std::FILE* err);

}  // namespace vantrel
