/*
 * Starts the simulator executable for tests in its own process and, when asked, pumps messages
 * until it prints its first line.
 */
#include "simprocess.h"

#include <stdexcept>

namespace simcom {

namespace {

std::wstring SimExecutable() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"ORVANE_SIM_EXE", path, MAX_PATH);
    // A length of MAX_PATH or more means the value did not fit, so it falls back to the copy
    // beside the tests.
    return n > 0 && n < MAX_PATH ? std::wstring(path, n) : BesideTests(L"orvane-sim.exe");
}

}  // namespace

SimProcess::SimProcess(const std::wstring& arguments, bool waitReady) : process_(SimExecutable(), arguments) {
    if (waitReady && !PumpUntil([this] { return output().find('\n') != std::string::npos; }, 60s))
        throw std::runtime_error("orvane-sim: not ready in time");
}

}  // namespace simcom
