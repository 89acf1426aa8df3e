#pragma once
// Runs orvane-testhost (the test automation server) as a separate process, as the real host is:
// sends it commands, collects the lines it prints, and ends it. Every wait is bounded.

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testing_win {

using namespace std::chrono_literals;

class TestHostProcess {
public:
    // Starts the host with these arguments and waits until it is ready (throws when it is not
    // within the timeout).
    explicit TestHostProcess(const std::string& arguments = {});
    ~TestHostProcess();
    TestHostProcess(const TestHostProcess&) = delete;
    TestHostProcess& operator=(const TestHostProcess&) = delete;

    void send(const std::string& command);
    // Waits until the host has printed this line (counting from the start); false on timeout.
    // Keeps the calling thread's messages flowing meanwhile (events arrive as COM calls).
    bool waitForLine(const std::string& line, std::chrono::milliseconds timeout = 10s, int occurrence = 1);
    int count(const std::string& line) const;
    std::vector<std::string> lines() const;
    // Waits until the process has ended; false on timeout.
    bool waitForExit(std::chrono::milliseconds timeout = 10s);

private:
    void readLoop();

    PROCESS_INFORMATION process_{};
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    HANDLE reader_ = nullptr;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

// Runs the calling thread's messages until `done` answers true or the timeout passes.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

}  // namespace testing_win
