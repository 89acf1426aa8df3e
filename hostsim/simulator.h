#pragma once
// orvane-sim's host: a scripted host (the part program files of the tests) served on a local
// socket (on Windows through COM unless a socket is chosen), driven by the commands of standard input:
//   open FILE   close the open program (OnClosePartProgram) and open FILE
//   execute     OnObjectExecuted for every command, then OnEndExecution(TerminationType)
//   cancel      the same, ending with termination type 2
//   close       OnClosePartProgram; no program is open afterwards
//   quit        end
// Commands are carried out in order, each event only after the previous one was acknowledged;
// a command that arrives meanwhile waits.

#include "host/partprogramfile.h"
#include "host/scriptedhost.h"
#include "ackstats.h"
#include "eventserver.h"
#include "simoptions.h"

#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::hostsim {

class Simulator final : public QObject {
    Q_OBJECT
public:
    explicit Simulator(SimOptions options, QObject* parent = nullptr);

    // Opens the program of the command line and starts serving; false with a message when the
    // program file is refused or the socket name cannot be served.
    bool start(QString* error);
    // One line of standard input.
    void command(const QString& line);
    // Where converters find this host.
    QString address() const { return server_->address(); }
    // The acknowledgement waits of the runs so far.
    const AckStats& stats() const { return stats_; }

signals:
    void quitRequested();

private:
    void pump();
    void perform(const QString& line);
    void open(const QString& path);
    void openLoaded(host::PartProgramFile file);
    void close();
    void execute(std::optional<qint32> terminationType);
    void advanceRun();
    void writeHostOption(const host::PartProgramFile& file) const;
    void quit();

    SimOptions options_;
    host::ScriptedHost host_;
    std::unique_ptr<EventServer> server_;
    std::deque<std::function<void()>> steps_;  // waiting commands, in order

    struct Run {
        qint32 next;  // 1-based position of the next command
        qint32 count;
        qint32 terminationType;
    };
    std::optional<Run> run_;
    qint32 commandCount_ = 0;
    qint32 terminationType_ = 1;
    // The opened programs, alive for the host's lifetime: events pass their objects by
    // reference, and a converter may still address them after the program was closed.
    std::vector<std::shared_ptr<host::PartProgram>> opened_;
    bool pinned_ = true;  // false: the open program's objects die when it is closed
    bool pumping_ = false;
    bool quitOnAck_ = false;
    bool quitting_ = false;
    QElapsedTimer clock_;
    AckStats stats_;
};

}  // namespace vantrel::hostsim
