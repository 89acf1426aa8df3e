// orvane-testhost: a stand-in for the host's automation server, for the bridge's tests.
//
//   orvane-testhost [--no-window] [--no-rot] [--no-program] [--no-newenum] [--no-classinfo]
//                   [--fail MEMBER]... [--fail-code MEMBER]... [--hang-on MEMBER]...
//
// Registers the ProgID "ORVLRN.Application" for the current user, shows no window but owns one
// of the host's main window class, registers its application object as the running instance
// and prints "ready". Then it reads commands on standard input, one per line:
//   execute [T]  run the program: OnObjectExecuted per command, OnEndExecution with T (default 1)
//   close        OnClosePartProgram
//   die          end at once, as a crashing host would (exit code 3)
//   quit         revoke the running object and end (also at the end of input)
// It prints one line per notable call ("advise", "unadvise", "visit", "<event> delivered").
#include "objects.h"

#include "host/windows/comkit/registration.h"

#include <oleauto.h>
#include <windows.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr UINT kCommandMessage = WM_APP + 1;

std::mutex outputLock;
void Say(const std::string& line) {
    std::lock_guard guard(outputLock);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The ProgID for the running-object look-up.
void Register(HKEY root) {
    vantrel::host::win::comkit::WriteProgId(root, L"ORVLRN.Application", testhost::CLSID_OrvApplication);
}

std::mutex commandLock;
std::deque<std::string> commands;
bool busy = false;
IDispatch* application = nullptr;

void RunCommands() {
    if (busy) return;  // the run in progress picks them up when it ends
    busy = true;
    for (;;) {
        std::string line;
        {
            std::lock_guard guard(commandLock);
            if (commands.empty()) break;
            line = commands.front();
            commands.pop_front();
        }
        if (line.rfind("execute", 0) == 0) {
            const int termination = line.size() > 8 ? std::atoi(line.c_str() + 8) : 1;
            testhost::EventsOf(application).Execute(termination);
            Say("executed");
        } else if (line == "close") {
            testhost::EventsOf(application).ClosePartProgram();
        } else if (line == "quit") {
            PostQuitMessage(0);
        }
    }
    busy = false;
}

LRESULT CALLBACK CommandProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == kCommandMessage) {
        RunCommands();
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

HWND MakeWindow(const wchar_t* className, HWND parent) {
    vantrel::host::win::comkit::RegisterWindowClass(className, CommandProc);
    return CreateWindowExW(0, className, L"Orvane", 0, 0, 0, 100, 100, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    auto state = std::make_shared<testhost::HostState>();
    bool window = true, rot = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-window") window = false;
        else if (a == "--no-rot") rot = false;
        else if (a == "--no-program") state->options.hasProgram = false;
        else if (a == "--no-newenum") state->options.newEnum = false;
        else if (a == "--no-classinfo") state->options.classInfo = false;
        else if (a == "--fail" && i + 1 < argc) state->options.fail.insert(argv[++i]);
        else if (a == "--fail-code" && i + 1 < argc) state->options.failCode.insert(argv[++i]);
        else if (a == "--hang-on" && i + 1 < argc) state->options.hang.insert(argv[++i]);
        else {
            std::fprintf(stderr, "orvane-testhost: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (FAILED(OleInitialize(nullptr))) return 1;
    Register(HKEY_CURRENT_USER);
    // Wine does not merge the user's classes into HKEY_CLASSES_ROOT as Windows does.
    CLSID registered;
    if (FAILED(CLSIDFromProgID(L"ORVLRN.Application", &registered))) Register(HKEY_LOCAL_MACHINE);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring libraryPath = std::wstring(folder) + L"orvane-testhost-" + std::to_wstring(GetCurrentProcessId()) + L".tlb";
    try {
        state->typeLib = testhost::BuildTypeLibrary(libraryPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvane-testhost: %s\n", e.what());
        return 1;
    }
    state->log = Say;
    // The event interface as the host's installation registers it: its type library, which the
    // standard marshaler reads to carry the events into the converter's process.
    RegisterTypeLib(state->typeLib, const_cast<wchar_t*>(libraryPath.c_str()), nullptr);

    HWND main = window ? MakeWindow(L"TesselWorksOrvaneWndClass", nullptr) : nullptr;
    HWND control = MakeWindow(L"OrvaneTestHostCommands", HWND_MESSAGE);
    application = testhost::NewApplication(state);
    DWORD registration = 0;
    if (rot && FAILED(RegisterActiveObject(application, testhost::CLSID_OrvApplication, ACTIVEOBJECT_STRONG, &registration))) {
        std::fprintf(stderr, "orvane-testhost: RegisterActiveObject failed\n");
        return 1;
    }
    Say("ready");

    std::thread([control] {
        std::string line;
        while (std::getline(std::cin, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (line == "die") TerminateProcess(GetCurrentProcess(), 3);
            {
                std::lock_guard guard(commandLock);
                commands.push_back(line);
            }
            PostMessageW(control, kCommandMessage, 0, 0);
        }
        {
            std::lock_guard guard(commandLock);
            commands.push_back("quit");
        }
        PostMessageW(control, kCommandMessage, 0, 0);
    }).detach();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (registration) RevokeActiveObject(registration, nullptr);
    CoDisconnectObject(application, 0);
    application->Release();
    if (main) DestroyWindow(main);
    state->typeLib->Release();
    DeleteFileW(libraryPath.c_str());
    OleUninitialize();
    Say("ended");
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 0);  // the stdin reader may still be blocked
}
