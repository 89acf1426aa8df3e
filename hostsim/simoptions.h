#pragma once
// The command line of orvane-sim:
//   orvane-sim [--socket NAME] [--registry FILE] [--execute-when-attached]
//              [--quit-after-execution] [--stats] [PROGRAM.json]
//   orvane-sim --help | --version
// --stats: when it quits, one line on standard error with the events' acknowledgement waits.

#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel::hostsim {

struct SimOptions {
    QString socketName;    // --socket, else ORVANE_SOCKET, else the host's window class name
    bool socketChosen = false;  // by --socket or ORVANE_SOCKET: on Windows the socket instead of COM
    QString registryPath;  // --registry, else VANTREL_REGISTRY, else registry.ini in VANTREL_HOME or here (on Windows: empty, the registry)
    bool executeWhenAttached = false;
    bool quitAfterExecution = false;
    bool stats = false;
    bool help = false;     // --help: print SimUsageText() and end, serving nothing
    bool version = false;  // --version: print the version and end, serving nothing
    QString programPath;   // empty: no part program open
};

// What `orvane-sim --help` prints: the command line, the commands read on standard input and
// the environment.
QString SimUsageText();

// The options of the arguments (program name first); nothing, with a message, when they are
// not valid.
std::optional<SimOptions> ParseSimOptions(const QStringList& arguments, QString* error);

}  // namespace vantrel::hostsim
