#pragma once
// The converter's command line: splitting the program's arguments into the CommandArgs value.

#include "runtime/commandargs.h"

#include <QString>
#include <QStringList>

namespace vantrel {

// Splits a raw command line: "/" and tab end an argument, everything else (blanks included)
// belongs to one; at most maxArgs arguments; each is trimmed of blanks.
CommandArgs GetCommandLine(QStringView commandLine, int maxArgs = 10);

// POSIX front end: each program argument (without the program name) is one argument, trimmed;
// a leading "/" of the first one is dropped, so "/I" and "I" mean the same.
CommandArgs CommandArgsFromArguments(const QStringList& arguments, int maxArgs = 10);

// The arguments the program was started with, split by the rules of this platform.
CommandArgs ProgramCommandArgs(int maxArgs = 10);

}  // namespace vantrel
