#pragma once
// The converter's `--help`: what the command line and the environment mean, printed before
// anything else starts.

#include <QString>

namespace vantrel {

// True for the arguments that ask for the usage ("--help", "-h", "-?", "/?").
bool IsHelpRequest(const QString& argument);

// The usage text for the program started as `programName`.
QString UsageText(const QString& programName);

}  // namespace vantrel
