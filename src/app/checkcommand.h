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

// Findings go to out (one line each, or a JSON list), what cannot be read and a wrong command line
// to err. Answers the exit status.
int RunCheckCommand(const CheckCommand& command, const QString& programName, std::FILE* out, std::FILE* err);

}  // namespace vantrel
