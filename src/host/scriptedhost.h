#pragma once
// An in-process host for tests: serves every member of the host interface over a loaded part
// program file and sends the host's events when a test drives it. Every member named in the
// file's "Fail" list raises a HostError on every object of the host while that program is open.
//
// The host objects of a program are created once when it is opened; events pass references to
// them, so delivering an event allocates nothing.

#include "host/hostinterface.h"
#include "host/partprogramfile.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace vantrel::host {

class ScriptedHost final : public Application {
public:
    ScriptedHost();  // no part program open
    explicit ScriptedHost(PartProgramFile program);
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // Application. With no part program open, ActivePartProgram is an empty program whose
    // default value is "" (its texts are "", its command collection is empty).
    std::shared_ptr<host::PartProgram> ActivePartProgram() override;
    bool InteractiveFlag() override;  // true until set otherwise
    void SetInteractiveFlag(bool value) override;
    std::shared_ptr<host::EventSource> EventSource() override;
    bool AdministratorFlag() override;

    // Driving the host (what a test does in place of an operator).
    // Opens a program; a program already open is closed first (OnClosePartProgram).
    void open(PartProgramFile program);
    // Opens a program given as JSON text; throws std::invalid_argument with the loader's message.
    void openJson(const QByteArray& json);
    // OnClosePartProgram to the advised sink; afterwards no program is open.
    void closeProgram();
    // OnObjectExecuted for every command in order, then OnEndExecution with the file's
    // TerminationType.
    void execute();
    // The same, ending with termination type 2 (execution cancelled).
    void cancel();
    // OnObjectExecuted for the command at a 1-based position only.
    void executeCommand(qint32 index);
    // OnEndExecution alone.
    void endExecution(qint32 terminationType);

    bool isOpen() const;
    EventSink* sink() const;  // the advised sink, nullptr when none
    // The CommandIds passed to VisitCommand, in order.
    std::vector<QString>& visited();

private:
    struct State;
    void run(qint32 terminationType);
    std::unique_ptr<State> state_;
};

}  // namespace vantrel::host
