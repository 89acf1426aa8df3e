/*
 * Locates the running host by the class of its main window and attaches to its registered running
 * automation object. The window lookup finds the host's process, which is opened only so that it
 * can be waited on. The application object is resolved from the ProgID through the running-object
 * table and must offer IDispatch.
 */
#include "host/windows/hostfinder.h"

#include "host/windows/bridgeerror.h"
#include "host/windows/calltimeout.h"

#include <oleauto.h>
#include <windows.h>

namespace vantrel::host::win {

bool FindHostWindow() { return FindWindowA(HostWindowClass, nullptr) != nullptr; }

void* OpenHostProcess() {
    const HWND window = FindWindowA(HostWindowClass, nullptr);
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process) || process == 0) return nullptr;
    // SYNCHRONIZE access allows waiting on the handle only, and a failed open returns nullptr.
    return OpenProcess(SYNCHRONIZE, FALSE, process);
}

DispApplication AttachRunningApplication() {
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(HostProgId, &clsid);
    if (FAILED(hr)) throw ErrorOf("Application", hr, L"the host's automation server is not registered");
    ComRef<IUnknown> running;
    const CallTimeoutScope bounded;
    hr = GetActiveObject(clsid, nullptr, running.put());
    // A call that succeeds without an object is reported as E_POINTER.
    if (FAILED(hr) || !running) throw ErrorOf("Application", FAILED(hr) ? hr : E_POINTER, L"the host has no running application object");
    auto application = running.query<IDispatch>(IID_IDispatch);
    if (!application) throw ErrorOf("Application", E_NOINTERFACE, L"the host's application object has no dispatch interface");
    return DispApplication(std::move(application));
}

}  // namespace vantrel::host::win
