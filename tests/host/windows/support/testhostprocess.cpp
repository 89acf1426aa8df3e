#include "testhostprocess.h"

#include <stdexcept>

namespace testing_win {

namespace {

std::wstring HostExecutable() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/") + 1) + L"orvane-testhost.exe";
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

TestHostProcess::TestHostProcess(const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &input_, &inherit, 0) || !CreatePipe(&output_, &childOut, &inherit, 0))
        throw std::runtime_error("test host: no pipes");
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = childIn;
    start.hStdOutput = childOut;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const std::wstring exe = HostExecutable();
    std::wstring commandLine = L"\"" + exe + L"\" " + std::wstring(arguments.begin(), arguments.end());
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &start, &process_);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) throw std::runtime_error("test host: cannot start orvane-testhost.exe");
    reader_ = CreateThread(nullptr, 0, [](void* self) -> DWORD {
        static_cast<TestHostProcess*>(self)->readLoop();
        return 0;
    }, this, 0, nullptr);
    if (!waitForLine("ready", 30s)) throw std::runtime_error("test host: not ready in time");
}

TestHostProcess::~TestHostProcess() {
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

void TestHostProcess::send(const std::string& command) {
    const std::string line = command + "\n";
    DWORD written = 0;
    WriteFile(input_, line.data(), DWORD(line.size()), &written, nullptr);
}

void TestHostProcess::readLoop() {
    std::string pending;
    char buffer[512];
    DWORD n = 0;
    while (ReadFile(output_, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        pending.append(buffer, n);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pending.erase(0, end + 1);
            std::lock_guard guard(lock_);
            lines_.push_back(line);
            changed_.notify_all();
        }
    }
}

int TestHostProcess::count(const std::string& line) const {
    std::lock_guard guard(lock_);
    int n = 0;
    for (const auto& l : lines_) n += l == line;
    return n;
}

std::vector<std::string> TestHostProcess::lines() const {
    std::lock_guard guard(lock_);
    return lines_;
}

bool TestHostProcess::waitForLine(const std::string& line, std::chrono::milliseconds timeout, int occurrence) {
    return PumpUntil([&] { return count(line) >= occurrence; }, timeout);
}

bool TestHostProcess::waitForExit(std::chrono::milliseconds timeout) {
    return PumpUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, timeout);
}

}  // namespace testing_win
