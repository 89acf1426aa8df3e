#include "simprocess.h"

#include <algorithm>
#include <stdexcept>

namespace simcom {

std::wstring BesideTests(const std::wstring& name) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/") + 1) + name;
}

namespace {

std::wstring SimExecutable() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"ORVANE_SIM_EXE", path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(path, n) : BesideTests(L"orvane-sim.exe");
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(std::min<long long>(left, 20)), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

SimProcess::SimProcess(const std::wstring& arguments, bool waitReady) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &input_, &inherit, 0) || !CreatePipe(&output_, &childOut, &inherit, 0))
        throw std::runtime_error("orvane-sim: no pipes");
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = childIn;
    start.hStdOutput = childOut;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const std::wstring exe = SimExecutable();
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &start, &process_);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) throw std::runtime_error("cannot start orvane-sim.exe");
    reader_ = CreateThread(nullptr, 0, [](void* self) -> DWORD {
        static_cast<SimProcess*>(self)->readLoop();
        return 0;
    }, this, 0, nullptr);
    if (waitReady && !PumpUntil([this] { return output().find('\n') != std::string::npos; }, 60s))
        throw std::runtime_error("orvane-sim: not ready in time");
}

SimProcess::~SimProcess() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        send("quit");
        if (!waitForExit(10s)) TerminateProcess(process_.hProcess, 9);
    }
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(input_);
    WaitForSingleObject(reader_, 5000);
    CloseHandle(reader_);
    CloseHandle(output_);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void SimProcess::send(const std::string& command) {
    const std::string line = command + "\n";
    DWORD written = 0;
    WriteFile(input_, line.data(), DWORD(line.size()), &written, nullptr);
}

void SimProcess::readLoop() {
    char buffer[512];
    DWORD n = 0;
    while (ReadFile(output_, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        std::lock_guard guard(lock_);
        text_.append(buffer, n);
    }
}

std::string SimProcess::output() const {
    std::lock_guard guard(lock_);
    std::string text = text_;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

bool SimProcess::waitForExit(std::chrono::milliseconds timeout) {
    return PumpUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, timeout);
}

DWORD SimProcess::exitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace simcom
