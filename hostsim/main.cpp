// orvane-sim: the replacement host. Serves the host automation interface for the converter on
// a local socket (on Windows through COM, unless a socket is chosen), runs part program files,
// and takes its operator's commands on standard input.
// Standard output carries one line, when it is ready; everything else goes to standard error.
#include "simoptions.h"
#include "simulator.h"
#include "stdinreader.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vantrel::hostsim;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = ParseSimOptions(app.arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "orvane-sim: %s\n", qPrintable(error));
        return 2;
    }
    if (options->help || options->version) {
        const QString text = options->help ? SimUsageText()
                                           : QStringLiteral("orvane-sim %1.%2.%3\n")
                                                 .arg(VANTREL_VERSION_MAJOR)
                                                 .arg(VANTREL_VERSION_MINOR)
                                                 .arg(VANTREL_VERSION_PATCH);
        std::fputs(qPrintable(text), stdout);
        return 0;
    }

    Simulator simulator(*options);
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "orvane-sim: %s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(&simulator, &Simulator::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    StdinReader input;
    QObject::connect(&input, &StdinReader::lineRead, &simulator, &Simulator::command);
    input.start();

    std::printf("orvane-sim ready on %s\n", qPrintable(simulator.address()));
    std::fflush(stdout);
    const int status = app.exec();
    if (options->stats) {
        std::fprintf(stderr, "%s\n", qPrintable(simulator.stats().report()));
        std::fflush(stderr);
    }
    return status;
}
