/*
 * Wraps HostProcess for the test host executable beside the tests. The constructor blocks until
 * the host prints "ready". Line queries split the collected output at newlines, so waits can count
 * occurrences of a whole line from the start of output.
 */
#include "testhostprocess.h"

#include <algorithm>
#include <stdexcept>

namespace testing_win {

TestHostProcess::TestHostProcess(const std::string& arguments)
    : process_(BesideTests(L"orvane-testhost.exe"), std::wstring(arguments.begin(), arguments.end())) {
    if (!waitForLine("ready", 30s)) throw std::runtime_error("test host: not ready in time");
}

std::vector<std::string> TestHostProcess::lines() const {
    const std::string text = process_.output();
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

int TestHostProcess::count(const std::string& line) const {
    const auto all = lines();
    return int(std::count(all.begin(), all.end(), line));
}

// With occurrence 2, the wait ends only once the line has been printed twice in total.
bool TestHostProcess::waitForLine(const std::string& line, std::chrono::milliseconds timeout, int occurrence) {
    return PumpUntil([&] { return count(line) >= occurrence; }, timeout);
}

}  // namespace testing_win
