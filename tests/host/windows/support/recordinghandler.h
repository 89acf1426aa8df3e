#pragma once
// An event handler that writes down each event as one line, with what it read from the host
// inside the handler, and on which thread it ran.

#include "host/windows/eventconnection.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_win {

class RecordingHandler : public vantrel::host::win::EventHandler {
public:
    using DispPartProgram = vantrel::host::win::DispPartProgram;
    using DispCommand = vantrel::host::win::DispCommand;

    void OnObjectExecuted(const DispPartProgram& partProg, const DispCommand& cmmd) override {
        enter();
        const int index = ++executed;
        if (duringCommand) duringCommand(index, cmmd);
        record(L"executed " + partProg.ProgramName() + L" " + cmmd.CommandId() + L" " +
               std::to_wstring(cmmd.KindCode()));
        leave();
    }
    void OnEndExecution(const DispPartProgram& partProg, int32_t terminationType) override {
        enter();
        record(L"end " + partProg.ProgramName() + L" " + std::to_wstring(terminationType));
        leave();
    }
    void OnClosePartProgram(const DispPartProgram& partProg) override {
        enter();
        record(L"close " + (partProg ? partProg.ProgramName() : std::wstring(L"-")));
        leave();
    }

    std::vector<std::wstring> events;
    std::vector<DWORD> threads;
    int deepest = 0;  // the most handlers that ran at once
    int executed = 0;
    // Runs inside OnObjectExecuted before the command is read (1-based count of such events).
    std::function<void(int, const DispCommand&)> duringCommand;

private:
    void enter() { deepest = std::max(deepest, ++depth_); }
    void leave() { --depth_; }
    void record(std::wstring line) {
        events.push_back(std::move(line));
        threads.push_back(GetCurrentThreadId());
    }
    int depth_ = 0;
};

}  // namespace testing_win
