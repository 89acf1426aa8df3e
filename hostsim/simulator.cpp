/*
 * Drives a ScriptedHost from the command line and from standard-input commands, serving it through
 * an EventServer. Each command becomes a step in steps_. pump() runs the steps and the current
 * run's events one at a time and stops whenever the server awaits an acknowledgement; the server's
 * acknowledged signal resumes it. Opened programs are held in opened_ so that their objects
 * outlive closing.
 */
#include "simulator.h"

#include "config/settingnames.h"
#include "config/settingsfile.h"
#ifdef Q_OS_WIN
#include "config/windows/qt/registrystore.h"
#endif

#include <cstdio>

namespace vantrel::hostsim {

using namespace host;

namespace {

void Complain(const QString& text) {
    std::fputs(("orvane-sim: " + text + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace

Simulator::Simulator(SimOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), server_(MakeEventServer(host_, options_)) {
    clock_.start();
    // Records the wait, then either completes a quit deferred until the last event's
    // acknowledgement or resumes the queue.
    connect(server_.get(), &EventServer::acknowledged, this, [this] {
        stats_.acknowledged(clock_.nsecsElapsed());
        if (quitOnAck_ && !server_->awaitingAck()) quit();
        else pump();
    });
    connect(server_.get(), &EventServer::attached, this, [this] {
        // Execution is queued as a step instead of run directly, so it starts only after any
        // commands already waiting.
        if (!options_.executeWhenAttached) return;
        steps_.push_back([this] { execute(std::nullopt); });
        pump();
    });
}

bool Simulator::start(QString* error) {
    if (!options_.programPath.isEmpty()) {
        PartProgramLoad load = LoadPartProgramFile(options_.programPath);
        if (!load.program) {
            *error = load.error;
            return false;
        }
        writeHostOption(*load.program);
        openLoaded(std::move(*load.program));
    }
    return server_->listen(options_.socketName, error);
}

void Simulator::command(const QString& line) {
    if (line.trimmed().isEmpty()) return;
    steps_.push_back([this, line] { perform(line); });
    pump();
}

// Carries out waiting commands and the steps of a run while no event is awaiting its
// acknowledgement.
void Simulator::pump() {
    // Guard against reentry: if a step raises acknowledged or calls command() synchronously, that
    // call returns here, and the outer loop picks up the new work.
    if (pumping_) return;
    pumping_ = true;
    while (!quitting_ && !server_->awaitingAck()) {
        // An active run comes before waiting commands, so a command typed during execution waits
        // until the run has ended.
        if (run_) {
            advanceRun();
            continue;
        }
        if (steps_.empty()) break;
        const auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }
    pumping_ = false;
}

void Simulator::perform(const QString& line) {
    const QString text = line.trimmed();
    // Example: "open  my file.json" gives word "open" and rest "my file.json", so paths may
    // contain spaces; every other command must have no argument.
    const QString word = text.section(u' ', 0, 0);
    const QString rest = text.section(u' ', 1).trimmed();
    if (word == u"open" && !rest.isEmpty()) open(rest);
    else if (word == u"execute" && rest.isEmpty()) execute(std::nullopt);
    else if (word == u"cancel" && rest.isEmpty()) execute(2);
    else if (word == u"close" && rest.isEmpty()) close();
    else if (word == u"quit" && rest.isEmpty()) quit();
    else Complain(QStringLiteral("unknown command: %1").arg(text));
}

void Simulator::open(const QString& path) {
    PartProgramLoad load = LoadPartProgramFile(path);
    if (!load.program) {
        Complain(load.error);
        return;
    }
    writeHostOption(*load.program);
    if (host_.isOpen()) {
        // The close event first; the new program opens once it has been handled.
        close();
        steps_.push_front([this, file = std::move(*load.program)]() mutable { openLoaded(std::move(file)); });
        return;
    }
    openLoaded(std::move(*load.program));
}

void Simulator::openLoaded(PartProgramFile file) {
    commandCount_ = qint32(file.Commands.size());
    terminationType_ = file.TerminationType;
    host_.open(std::move(file));
    try {
        opened_.push_back(host_.ActivePartProgram());
        pinned_ = true;
    } catch (const HostError&) {
        pinned_ = false;  // the program refuses ActivePartProgram: nothing can hold it
    }
}

void Simulator::close() {
    if (!host_.isOpen()) {
        Complain(QStringLiteral("no part program is open"));
        return;
    }
    host_.closeProgram();
    // Without a pin, the closed program's objects may be destroyed, so the table first drops every
    // entry it does not own.
    if (!pinned_) server_->objects().forgetUnkept();
}

void Simulator::execute(std::optional<qint32> terminationType) {
    if (!host_.isOpen()) {
        Complain(QStringLiteral("no part program is open"));
        return;
    }
    // Example: cancel on a three-command program sets Run{1, 3, 2}, so three command steps follow
    // and the run ends with termination type 2.
    run_ = Run{1, commandCount_, terminationType.value_or(terminationType_)};
}

// One event of the run (or, without an attached converter, one step that raises none).
void Simulator::advanceRun() {
    if (run_->next <= run_->count) {
        const std::int64_t at = clock_.nsecsElapsed();
        host_.executeCommand(run_->next++);
        // The time is taken before the call but recorded only when the event is actually awaited.
        if (server_->awaitingAck()) stats_.raised(at, false);
        return;
    }
    const qint32 terminationType = run_->terminationType;
    run_.reset();
    const std::int64_t at = clock_.nsecsElapsed();
    host_.endExecution(terminationType);
    if (server_->awaitingAck()) stats_.raised(at, true);
    if (options_.quitAfterExecution) {
        // The end event is still unacknowledged, so the quit waits for the acknowledged handler.
        if (server_->awaitingAck()) quitOnAck_ = true;
        else quit();
    }
}

void Simulator::writeHostOption(const PartProgramFile& file) const {
    if (!file.DimensionDecimalPlaces) return;
    std::unique_ptr<SettingsStore> store;
#ifdef Q_OS_WIN
    if (options_.registryPath.isEmpty()) store = std::make_unique<RegistryStore>();
#endif
    if (!store) store = std::make_unique<SettingsFile>(options_.registryPath);
    if (!store->write(HostDecimalPlacesName.toString(), QString::number(*file.DimensionDecimalPlaces))) {
        const QString where = options_.registryPath.isEmpty() ? QStringLiteral("the registry") : options_.registryPath;
        Complain(QStringLiteral("cannot write %1 into %2").arg(HostDecimalPlacesName.toString(), where));
    }
}

void Simulator::quit() {
    if (quitting_) return;
    quitting_ = true;
    emit quitRequested();
}

}  // namespace vantrel::hostsim
