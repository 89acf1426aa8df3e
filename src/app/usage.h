#pragma once
// The converter's `--help` and `--version`: what the command line and the environment mean, printed before
// anything else starts.

#include <QString>

namespace vantrel {

// True for the arguments that ask for the usage ("--help", "-h", "-?", "/?").
bool IsHelpRequest(const QString& argument);

// True for the arguments that ask for the version ("--version", "-V").
bool IsVersionRequest(const QString& argument);

// The version of this build as "major.minor.revision".
QString ProgramVersion();

// The line `--version` prints: "<program> <major.minor.revision>".
QString VersionText(const QString& programName, const QString& version);

// The usage text for the program started as `programName`.
QString UsageText(const QString& programName);

}  // namespace vantrel
