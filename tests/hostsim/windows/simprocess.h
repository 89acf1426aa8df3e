#pragma once
// Runs orvane-sim.exe (from ORVANE_SIM_EXE, else beside the test) as the real host runs, in a
// process of its own: sends it commands on standard input, collects its standard output, and
// ends it. Every wait is bounded and keeps the calling thread's messages flowing (events arrive
// as COM calls).

#include "hostprocess.h"

#include <string>

namespace simcom {

using namespace std::chrono_literals;
using testing_win::BesideTests;

class SimProcess {
public:
    // Starts orvane-sim with these arguments and, unless told not to, waits for its ready line
    // (throws when it does not come in time).
    explicit SimProcess(const std::wstring& arguments, bool waitReady = true);

    void send(const std::string& command) { process_.send(command); }
    std::string output() const { return process_.output(); }
    // Waits until the process has ended; false on timeout.
    bool waitForExit(std::chrono::milliseconds timeout = 20s) { return process_.waitForExit(timeout); }
    DWORD exitCode() const { return process_.exitCode(); }

private:
    testing_win::HostProcess process_;
};

// Runs the calling thread's messages until `done` answers true or the timeout passes.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
    return testing_win::PumpUntil(done, timeout);
}

}  // namespace simcom
