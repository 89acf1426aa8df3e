/*
 * Starts a program with its standard input and output on pipes, feeds it lines through send, and
 * collects everything it prints. A reader thread appends the output to text_ under lock_, and
 * output() copies it out. Every wait runs through PumpUntil, so the calling thread keeps
 * dispatching its messages while it waits. The destructor ends the program first, then closes its
 * input, lets the reader run out and closes the remaining handles.
 */
#include "hostprocess.h"

#include <algorithm>
#include <stdexcept>

namespace testing_win {

namespace {

// Takes what follows the last slash or backslash (the whole text when there is none) and narrows
// each character to char.
std::string FileName(const std::wstring& path) {
    const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    return std::string(name.begin(), name.end());
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        MSG msg;
        // The queue is drained before done is asked, so messages already waiting are handled
        // first.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // Waits at most 20 ms, so done is asked again even when no message arrives.
        // MWMO_INPUTAVAILABLE also wakes on input that is already queued but not yet removed.
        MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(std::min<long long>(left, 20)), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

std::wstring BesideTests(const std::wstring& name) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/") + 1) + name;
}

HostProcess::HostProcess(const std::wstring& executable, const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &input_, &inherit, 0) || !CreatePipe(&output_, &childOut, &inherit, 0))
        throw std::runtime_error(FileName(executable) + ": no pipes");
    // Only the child's ends may be inherited; a child holding the write end of its own input would
    // never see the end of input.
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = childIn;
    start.hStdOutput = childOut;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = L"\"" + executable + L"\" " + arguments;
    const BOOL started = CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &start, &process_);
    // Once the parent's copies are closed, the child holds the only write end of the output pipe,
    // so ReadFile fails when the child ends and the reader stops.
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) {
        CloseHandle(input_);
        CloseHandle(output_);
        throw std::runtime_error("cannot start " + FileName(executable));
    }
    reader_ = CreateThread(nullptr, 0, [](void* self) -> DWORD {
        static_cast<HostProcess*>(self)->readLoop();
        return 0;
    }, this, 0, nullptr);
}

// A process still running is asked to quit and is killed after 10 s. Closing input_ gives it end
// of input, and output_ is closed only after the reader has stopped.
HostProcess::~HostProcess() {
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

void HostProcess::send(const std::string& command) {
    const std::string line = command + "\n";
    DWORD written = 0;
    WriteFile(input_, line.data(), DWORD(line.size()), &written, nullptr);
}

void HostProcess::readLoop() {
    char buffer[512];
    DWORD n = 0;
    while (ReadFile(output_, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        std::lock_guard guard(lock_);
        text_.append(buffer, n);
    }
}

std::string HostProcess::output() const {
    std::lock_guard guard(lock_);
    std::string text = text_;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

bool HostProcess::waitForExit(std::chrono::milliseconds timeout) {
    return PumpUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, timeout);
}

DWORD HostProcess::exitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace testing_win
