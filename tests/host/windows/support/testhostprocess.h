#pragma once
// Runs orvane-testhost (the test automation server) as a separate process, as the real host is:
// sends it commands, collects the lines it prints, and ends it. Every wait is bounded.

#include "hostprocess.h"

#include <string>
#include <vector>

namespace testing_win {

class TestHostProcess {
public:
    // Starts the host with these arguments and waits until it is ready (throws when it is not
    // within the timeout).
    explicit TestHostProcess(const std::string& arguments = {});

    void send(const std::string& command) { process_.send(command); }
    // Waits until the host has printed this line (counting from the start); false on timeout.
    // Keeps the calling thread's messages flowing meanwhile (events arrive as COM calls).
    bool waitForLine(const std::string& line, std::chrono::milliseconds timeout = 10s, int occurrence = 1);
    int count(const std::string& line) const;
    // The lines printed so far (a line counts once it has ended).
    std::vector<std::string> lines() const;
    // Waits until the process has ended; false on timeout.
    bool waitForExit(std::chrono::milliseconds timeout = 10s) { return process_.waitForExit(timeout); }

private:
    HostProcess process_;
};

}  // namespace testing_win
