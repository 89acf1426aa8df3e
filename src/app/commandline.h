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

// `vantrel --check [--code-page N] [--format json] FILE...`: the check of transfer files, run
// instead of the converter.
bool IsCheckRequest(const QString& argument);

struct CheckCommand {
    QStringList files;
    int codePage = 1252;  // the files are read in it
    bool json = false;
    QString error;        // not empty: the arguments are not a check command line
};

// The arguments after "--check". Options and files may come in any order; "--" ends the options.
CheckCommand ParseCheckCommand(const QStringList& arguments);

}  // namespace vantrel
