/*
 * Parses orvane-sim's command line into SimOptions and supplies its help text. ParseSimOptions
 * returns early for --help or --version without checking anything else. Otherwise it fills the
 * socket name and the settings path by falling back from option to environment variable to
 * default, and it accepts at most one program file. Error messages end with the short usage line;
 * the full text comes from SimUsageText.
 */
#include "simoptions.h"

#include <QCommandLineParser>
#include <QDir>

namespace vantrel::hostsim {

namespace {
// The one-line synopsis shared by SimUsageText and every parse error message.
const QString kUsageLine = QStringLiteral(
    "usage: orvane-sim [--socket NAME] [--registry FILE] [--execute-when-attached] "
    "[--quit-after-execution] [--stats] [PROGRAM.json]");
}  // namespace

QString SimUsageText() {
    // The raw string starts with a line break, so the second synopsis line and the description
    // follow the usage line directly.
    return kUsageLine + QStringLiteral(R"(
       orvane-sim --help | --version

The replacement host: serves the host automation interface on a local socket for the
converter and runs part program files (JSON). Without PROGRAM.json no part program is open.
On Windows it serves it through COM instead, as the host's automation server
"ORVLRN.Application" with a window of the host's class, unless a socket name is given
(--socket or ORVANE_SOCKET).

Options:
  --socket NAME             socket name to serve under (on Windows: the socket, not COM)
  --registry FILE           settings file (the host's option DimensionDecimalPlaces is
                            written there when the program file carries it; on
                            Windows without a file it goes into the registry)
  --execute-when-attached   execute the program once a converter has attached
  --quit-after-execution    exit once the end of execution has been acknowledged
  --stats                   when quitting, print the acknowledgement waits on standard error

Commands on standard input, one per line:
  open FILE   open a part program file
  execute     execute the open part program
  cancel      execute it and end as a cancelled run
  close       close the part program
  quit        end

Environment:
  ORVANE_SOCKET      socket name (default: TesselWorksOrvaneWndClass); on Windows, when set,
                     the socket is served instead of COM
  VANTREL_REGISTRY   settings file (default: registry.ini in VANTREL_HOME, else in the
                     current folder)
)");
}

std::optional<SimOptions> ParseSimOptions(const QStringList& arguments, QString* error) {
    QCommandLineParser parser;
    const QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("Socket name to serve under."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption registry(QStringLiteral("registry"), QStringLiteral("Settings file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption executeWhenAttached(QStringLiteral("execute-when-attached"),
                                                 QStringLiteral("Execute once a converter attached."));
    const QCommandLineOption quitAfterExecution(QStringLiteral("quit-after-execution"),
                                                QStringLiteral("Exit once the end of execution is handled."));
    const QCommandLineOption stats(QStringLiteral("stats"),
                                   QStringLiteral("When quitting, print the acknowledgement waits."));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")},
                                  QStringLiteral("Print the usage."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Print the version."));
    parser.addOptions({socket, registry, executeWhenAttached, quitAfterExecution, stats, help, version});
    parser.addPositionalArgument(QStringLiteral("PROGRAM.json"), QStringLiteral("Part program to open."));
    const QString& usage = kUsageLine;
    // An unknown option or a missing option value fails here; the parser's message is followed by
    // the synopsis.
    if (!parser.parse(arguments)) {
        *error = parser.errorText() + u'\n' + usage;
        return std::nullopt;
    }
    SimOptions o;
    o.help = parser.isSet(help);
    o.version = parser.isSet(version);
    // Help and version take precedence: with either one, extra positional arguments are not
    // checked and the remaining fields keep their defaults.
    if (o.help || o.version) return o;
    // The parser itself accepts any number of positional arguments, so the limit of one
    // PROGRAM.json is checked here.
    if (parser.positionalArguments().size() > 1) {
        *error = QStringLiteral("more than one part program given\n") + usage;
        return std::nullopt;
    }

    o.socketName = parser.value(socket);
    if (o.socketName.isEmpty()) o.socketName = qEnvironmentVariable("ORVANE_SOCKET");
    // socketChosen records whether a name was given at all, before the default fills it in; an
    // empty --socket value falls through to ORVANE_SOCKET.
    o.socketChosen = !o.socketName.isEmpty();
    if (!o.socketChosen) o.socketName = QStringLiteral("TesselWorksOrvaneWndClass");

    // Example: with neither --registry nor VANTREL_REGISTRY set and VANTREL_HOME unset, the path
    // becomes registry.ini in the current directory; on Windows it stays empty.
    o.registryPath = parser.value(registry);
    if (o.registryPath.isEmpty()) o.registryPath = qEnvironmentVariable("VANTREL_REGISTRY");
#ifndef Q_OS_WIN
    // On Windows no file named means the registry itself, where the real host keeps its option.
    if (o.registryPath.isEmpty()) {
        const QString home = qEnvironmentVariable("VANTREL_HOME");
        o.registryPath = QDir(home.isEmpty() ? QDir::currentPath() : home).filePath(QStringLiteral("registry.ini"));
    }
#endif

    o.executeWhenAttached = parser.isSet(executeWhenAttached);
    o.quitAfterExecution = parser.isSet(quitAfterExecution);
    o.stats = parser.isSet(stats);
    // After the check above at most one positional argument remains, so front() is the program
    // file.
    if (!parser.positionalArguments().isEmpty()) o.programPath = parser.positionalArguments().front();
    return o;
}

}  // namespace vantrel::hostsim
