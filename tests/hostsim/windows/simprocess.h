#pragma once
// Runs orvane-sim.exe (from ORVANE_SIM_EXE, else beside the test) as the real host runs, in a
// process of its own: sends it commands on standard input, collects its standard output, and
// ends it. Every wait is bounded and keeps the calling thread's messages flowing (events arrive
// as COM calls).

#include <windows.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace simcom {

using namespace std::chrono_literals;

class SimProcess {
public:
    // Starts orvane-sim with these arguments and, unless told not to, waits for its ready line
    // (throws when it does not come in time).
    explicit SimProcess(const std::wstring& arguments, bool waitReady = true);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    void send(const std::string& command);
    std::string output() const;
    // Waits until the process has ended; false on timeout.
    bool waitForExit(std::chrono::milliseconds timeout = 20s);
    DWORD exitCode() const;

private:
    void readLoop();

    PROCESS_INFORMATION process_{};
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    HANDLE reader_ = nullptr;
    mutable std::mutex lock_;
    std::string text_;
};

// Runs the calling thread's messages until `done` answers true or the timeout passes.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s);

// A file beside the test executable.
std::wstring BesideTests(const std::wstring& name);

}  // namespace simcom
