#pragma once
// Runs a host the Windows tests talk to (the test automation server, orvane-sim) in a process of
// its own, as the real host runs: sends it commands on standard input, collects its standard
// output, and ends it. Every wait is bounded and keeps the calling thread's messages flowing
// (events arrive as COM calls).

#include <windows.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace testing_win {

using namespace std::chrono_literals;

// Runs the calling thread's messages until `done` answers true or the timeout passes.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

// A file beside the test executable.
std::wstring BesideTests(const std::wstring& name);

class HostProcess {
public:
    // Starts the program with these arguments (its errors go where the test's go); throws when it
    // cannot.
    HostProcess(const std::wstring& executable, const std::wstring& arguments);
    // Asks it to quit and, when it has not ended within 10 s, terminates it.
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    void send(const std::string& command);
    // All it has printed so far, without carriage returns.
    std::string output() const;
    // Waits until the process has ended; false on timeout.
    bool waitForExit(std::chrono::milliseconds timeout);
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

}  // namespace testing_win
