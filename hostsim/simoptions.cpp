#include "simoptions.h"

#include <QCommandLineParser>
#include <QDir>

namespace vantrel::hostsim {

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
    parser.addOptions({socket, registry, executeWhenAttached, quitAfterExecution, stats});
    parser.addPositionalArgument(QStringLiteral("PROGRAM.json"), QStringLiteral("Part program to open."));
    const QString usage = QStringLiteral(
        "usage: orvane-sim [--socket NAME] [--registry FILE] [--execute-when-attached] "
        "[--quit-after-execution] [--stats] [PROGRAM.json]");
    if (!parser.parse(arguments)) {
        *error = parser.errorText() + u'\n' + usage;
        return std::nullopt;
    }
    if (parser.positionalArguments().size() > 1) {
        *error = QStringLiteral("more than one part program given\n") + usage;
        return std::nullopt;
    }

    SimOptions o;
    o.socketName = parser.value(socket);
    if (o.socketName.isEmpty()) o.socketName = qEnvironmentVariable("ORVANE_SOCKET");
    if (o.socketName.isEmpty()) o.socketName = QStringLiteral("TesselWorksOrvaneWndClass");

    o.registryPath = parser.value(registry);
    if (o.registryPath.isEmpty()) o.registryPath = qEnvironmentVariable("VANTREL_REGISTRY");
    if (o.registryPath.isEmpty()) {
        const QString home = qEnvironmentVariable("VANTREL_HOME");
        o.registryPath = QDir(home.isEmpty() ? QDir::currentPath() : home).filePath(QStringLiteral("registry.ini"));
    }

    o.executeWhenAttached = parser.isSet(executeWhenAttached);
    o.quitAfterExecution = parser.isSet(quitAfterExecution);
    o.stats = parser.isSet(stats);
    if (!parser.positionalArguments().isEmpty()) o.programPath = parser.positionalArguments().front();
    return o;
}

}  // namespace vantrel::hostsim
