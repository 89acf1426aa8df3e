// Performance figures of the converter (measured and printed, never asserted; not a test):
//
//   vantrel_e2e_perf generate COMMANDS FILE      a mixed part program (no run-control commands)
//   vantrel_e2e_perf startup RUNS PROGRAM        process start -> texts loaded -> window up with
//                                                capture on (mode "A", orvane-sim beside it)
//   vantrel_e2e_perf online RUNS PROGRAM         mode "I" through orvane-sim: start -> exit
//   vantrel_e2e_perf offline RUNS PROGRAM        the offline import in process over the scripted
//                                                host (MainController::fctGetValuesOffline)
//   vantrel_e2e_perf offline-socket RUNS PROGRAM the same over the socket client and orvane-sim
//   vantrel_e2e_perf online-inprocess RUNS PROGRAM  mode "I" through orvane-sim with the run
//                                                control in this process and no widgets: start-up
//                                                -> the file written (the online run without the
//                                                window's painting)
//   vantrel_e2e_perf ack-floor RUNS PROGRAM      the same program through orvane-sim to a
//                                                stand-in that acknowledges every event at once
//                                                (the floor of the host's acknowledgement waits)
//
// The runs through orvane-sim print its --stats line: the waits the host saw per event.
//
// Every process figure starts a fresh program folder, settings file and socket.
#include "app/commandline.h"
#include "app/converter.h"
#include "app/maincontroller.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "e2eprocess.h"
#include "e2eprogram.h"
#include "host/hostclient.h"
#include "host/hostlocator.h"
#include "host/scriptedhost.h"
#include "runtime/clock.h"
#include "runtime/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include "nullwindow.h"

#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vantrel;
using namespace vantrel::e2e;

namespace {

struct Series {
    const char* name;
    std::vector<double> ms;
};

void Report(const Series& s) {
    if (s.ms.empty()) {
        std::printf("%-44s no result\n", s.name);
        return;
    }
    std::vector<double> v = s.ms;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    std::printf("%-44s median %9.1f ms  min %9.1f  max %9.1f  (%zu runs:", s.name, median, v.front(), v.back(), n);
    for (double x : s.ms) std::printf(" %.1f", x);
    std::printf(")\n");
    std::fflush(stdout);
}

bool Fail(const char* what, ConverterProcess* converter = nullptr) {
    std::fprintf(stderr, "vantrel_e2e_perf: %s\n", what);
    if (converter) std::fprintf(stderr, "%s\n", qPrintable(converter->output()));
    return false;
}

QString CharacteristicCount(const QString& folder) {
    const QStringList files = FilesIn(folder);
    if (files.size() != 1) return QStringLiteral("?");
    QFile f(QDir(folder).filePath(files[0]));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    const QByteArray first = f.readLine().trimmed();
    return first.startsWith("K0100 ") ? QString::fromLatin1(first.mid(6)) : QStringLiteral("?");
}

// Start-up: from the process start to the texts loaded, and to the main window up with capture
// on (the last step of start-up in mode "A").
bool Startup(int runs, const QString& program) {
    Series texts{"start-up: process start -> texts loaded", {}};
    Series ready{"start-up: process start -> capture on (mode A)", {}};
    for (int run = 0; run < runs; ++run) {
        ConverterHome home;
        HostProcess sim(home.environment(), {program});
        if (!home.valid() || !sim.waitReady()) return Fail("orvane-sim did not start");
        ConverterProcess converter(home.environment(), {"A", home.outFolder()});
        if (converter.waitForLine("STATUS1: " + home.englishText(237)) < 0)
            return Fail("no texts-loaded line", &converter);
        texts.ms.push_back(double(converter.elapsed()));
        if (converter.waitForLine("STATUS1: " + home.englishText(233)) < 0)
            return Fail("no capture-on line", &converter);
        ready.ms.push_back(double(converter.elapsed()));
    }
    Report(texts);
    Report(ready);
    return true;
}

// orvane-sim's --stats line once it has quit.
void PrintSimStats(HostProcess& sim) {
    if (!sim.waitForExit(60000)) {
        std::printf("  (orvane-sim did not quit: no stats)\n");
        return;
    }
    for (const QByteArray& line : sim.standardError().split('\n'))
        if (line.startsWith("orvane-sim stats:")) std::printf("  %s\n", line.constData());
}

// An online run in mode "I": from the process start to its exit (the file written).
bool Online(int runs, const QString& program) {
    Series total{"online run (mode I): process start -> exit", {}};
    Series run{"online run (mode I): capture on -> exit", {}};
    QString count;
    for (int i = 0; i < runs; ++i) {
        ConverterHome home;
        HostProcess sim(home.environment(),
                        {"--stats", "--execute-when-attached", "--quit-after-execution", program});
        if (!home.valid() || !sim.waitReady()) return Fail("orvane-sim did not start");
        QProcessEnvironment environment = home.environment();
        // VANTREL_PERF_PLATFORM=xcb (under Xvfb) measures the window on a real display server.
        if (const QString platform = qEnvironmentVariable("VANTREL_PERF_PLATFORM"); !platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        ConverterProcess converter(environment, {"I", home.outFolder()});
        const int on = converter.waitForLine("STATUS1: " + home.englishText(233), 0, 120000);
        const qint64 onAt = converter.elapsed();
        if (on < 0 || !converter.waitForExit(300000)) return Fail("the run did not end", &converter);
        const qint64 end = converter.elapsed();
        if (converter.exitCode() != 0) return Fail("the converter ended with an error", &converter);
        total.ms.push_back(double(end));
        run.ms.push_back(double(end - onAt));
        count = CharacteristicCount(home.outFolder());
        // The converter is the only child reaped so far in the first run (orvane-sim is reaped
        // below); later runs give the largest of the children so far.
#ifdef Q_OS_UNIX
        rusage usage{};
        if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
            std::printf("  peak resident memory of the converter: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
#endif
        PrintSimStats(sim);
    }
    Report(total);
    Report(run);
    std::printf("  (characteristics in the written file: %s)\n", qPrintable(count));
    return true;
}

// The converter as main() assembles it (app/converter.h), with a window that only counts.
struct Controller {
    ConverterHome home;
    SettingsFile store{home.registry()};
    Settings settings{store};
    RecordingPrompts prompts;
    SystemClock clock;
    NullWindow window;
    std::unique_ptr<Converter> converter;
    std::unique_ptr<MainController> controller;

    Controller() {
        qputenv("VANTREL_HOME", QFile::encodeName(home.path()));
        qputenv("VANTREL_REGISTRY", QFile::encodeName(home.registry()));
        qputenv("ORVANE_SOCKET", home.socketName().toUtf8());
    }
    bool start(host::HostLocator& locator, const QStringList& arguments = {}) {
        converter = std::make_unique<Converter>(settings, prompts, locator, clock);
        converter->args = CommandArgsFromArguments(arguments, 2);
        controller = converter->runControl(window);
        return controller->Form_Load();
    }
    bool measure(int runs, Series& series) {
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            const bool ok = controller->fctGetValuesOffline();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (!ok) return Fail(qPrintable(prompts.texts().join(u" | ")));
            series.ms.push_back(ms);
        }
        Report(series);
        std::printf("  (characteristics: %d, list rows: %d, messages: %zu)\n", int(converter->table.CharCount),
                    window.rows, prompts.messages.size());
        return true;
    }
};

bool OfflineInProcess(int runs, const QString& program) {
    Controller c;
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly)) return Fail("cannot read the program");
    auto host = std::make_shared<host::ScriptedHost>();
    host->openJson(file.readAll());
    host::InProcessHostLocator locator(host);
    if (!c.start(locator)) return Fail(qPrintable(c.prompts.texts().join(u" | ")));
    Series series{"offline import, in process (scripted host)", {}};
    return c.measure(runs, series);
}

bool OfflineOverSocket(int runs, const QString& program) {
    Controller c;
    HostProcess sim(c.home.environment(), {program});
    if (!sim.waitReady()) return Fail("orvane-sim did not start");
    host::HostClient client;
    if (!c.start(client)) return Fail(qPrintable(c.prompts.texts().join(u" | ")));
    Series series{"offline import, socket client + orvane-sim", {}};
    const quint64 before = client.roundTrips();
    const bool ok = c.measure(runs, series);
    std::printf("  (round trips to the host per run: %.0f)\n", double(client.roundTrips() - before) / runs);
    client.disconnectFromHost();
    return ok;
}

// Mode "I" with the controller in this process: from start-up to the end of the program (the
// file written), the events dispatched by this process's event loop.
bool OnlineInProcess(int runs, const QString& program) {
    Series series{"online run (mode I), run control in process", {}};
    int characteristics = 0;
    for (int run = 0; run < runs; ++run) {
        Controller c;
        HostProcess sim(c.home.environment(), {"--stats", "--execute-when-attached", program});
        if (!sim.waitReady()) return Fail("orvane-sim did not start");
        host::HostClient client;
        QElapsedTimer clock;
        clock.start();
        if (!c.start(client, {"I", c.home.outFolder()})) return Fail(qPrintable(c.prompts.texts().join(u" | ")));
        // Woken by the end itself: a polling timer would wake this thread between the events.
        QEventLoop loop;
        c.window.ended = [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);
        if (!c.window.exitCode) loop.exec();
        c.window.ended = nullptr;
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (c.window.exitCode != 0) return Fail("the run did not end with the file written");
        series.ms.push_back(ms);
        characteristics = c.converter->table.CharCount;
        client.disconnectFromHost();
        sim.send("quit");
        PrintSimStats(sim);
    }
    Report(series);
    std::printf("  (characteristics: %d)\n", characteristics);
    return true;
}

// Receives the events and does nothing: the client acknowledges each as soon as it returns.
class AcknowledgingSink final : public host::EventSink {
public:
    void OnObjectExecuted(host::PartProgram&, host::Command&) override {}
    void OnEndExecution(host::PartProgram&, qint32) override {}
    void OnClosePartProgram(host::PartProgram&) override {}
};

// The same program through orvane-sim to a converter stand-in that acknowledges at once.
bool AckFloor(int runs, const QString& program) {
    for (int run = 0; run < runs; ++run) {
        ConverterHome home;
        HostProcess sim(home.environment(),
                        {"--stats", "--execute-when-attached", "--quit-after-execution", program});
        if (!home.valid() || !sim.waitReady()) return Fail("orvane-sim did not start");
        host::HostClient client;
        if (!client.connectToHost(home.socketName())) return Fail("cannot connect to orvane-sim");
        AcknowledgingSink sink;
        client.application()->EventSource()->Advise(&sink);
        QEventLoop loop;
        QObject::connect(&client, &host::HostClient::hostLost, &loop, &QEventLoop::quit);
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);
        loop.exec();
        std::printf("ack floor (stand-in acknowledging at once), run %d:\n", run + 1);
        PrintSimStats(sim);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto usage = [] {
        std::fprintf(stderr, "usage: vantrel_e2e_perf generate COMMANDS FILE | "
                             "(startup|online|online-inprocess|offline|offline-socket|ack-floor) RUNS PROGRAM\n");
        return 2;
    };
    if (a.size() != 4) return usage();
    const QString what = a[1];
    bool number = false;
    const int n = a[2].toInt(&number);
    if (!number || n < 1) return usage();
    const QString path = QFileInfo(a[3]).absoluteFilePath();

    if (what == u"generate") {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(MixedProgram(n)) < 0) return Fail("cannot write"), 1;
        return 0;
    }
    bool ok = false;
    if (what == u"startup") ok = Startup(n, path);
    else if (what == u"online") ok = Online(n, path);
    else if (what == u"offline") ok = OfflineInProcess(n, path);
    else if (what == u"offline-socket") ok = OfflineOverSocket(n, path);
    else if (what == u"online-inprocess") ok = OnlineInProcess(n, path);
    else if (what == u"ack-floor") ok = AckFloor(n, path);
    else return usage();
    return ok ? 0 : 1;
}
