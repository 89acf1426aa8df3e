#include "windows/hostregistration.h"

#include "host/windows/comkit/registration.h"
#include "windows/typelib.h"

#include <oleauto.h>

#ifdef __MINGW32__
// Exported by oleaut32 since Windows Vista, but not declared by MinGW-w64's headers.
extern "C" {
HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* helpFolder);
HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND syskind);
}
#endif

namespace vantrel::hostsim {

namespace {

using host::win::comkit::GuidText;
using host::win::comkit::SetClassesValue;

const std::wstring kClasses = L"Software\\Classes\\";

bool KeyExists(HKEY root, const std::wstring& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, (kClasses + key).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

std::wstring ReadValue(HKEY root, const std::wstring& key) {
    wchar_t text[128] = {};
    DWORD size = sizeof(text) - sizeof(wchar_t);
    if (RegGetValueW(root, (kClasses + key).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

bool Resolves(const GUID& clsid) {
    CLSID found;
    return SUCCEEDED(CLSIDFromProgID(HostProgId, &found)) && IsEqualGUID(found, clsid);
}

}  // namespace

bool ProgIdRegistration::registerClass(const GUID& clsid) {
    clsid_ = clsid;
    const std::wstring progId = HostProgId;
    auto add = [&](HKEY root) {
        roots_.push_back({root, KeyExists(root, progId), ReadValue(root, progId + L"\\CLSID")});
        host::win::comkit::WriteProgId(root, progId, clsid);
    };
    add(HKEY_CURRENT_USER);
    // Wine does not merge the user's classes into HKEY_CLASSES_ROOT as Windows does; a value of
    // its own there is from an earlier run that did not end normally, to be cleaned up too.
    if (!Resolves(clsid) || ReadValue(HKEY_LOCAL_MACHINE, progId + L"\\CLSID") == GuidText(clsid))
        add(HKEY_LOCAL_MACHINE);
    return Resolves(clsid);
}

void ProgIdRegistration::unregister() {
    const std::wstring progId = HostProgId;
    for (const Root& r : roots_) {
        RegDeleteTreeW(r.key, (kClasses + L"CLSID\\" + GuidText(clsid_)).c_str());
        // A value of its own was left behind by an earlier run that did not end normally.
        const bool another = !r.previous.empty() && r.previous != GuidText(clsid_);
        if (another) SetClassesValue(r.key, progId + L"\\CLSID", r.previous);
        else if (r.hadProgId && r.previous.empty()) RegDeleteTreeW(r.key, (kClasses + progId + L"\\CLSID").c_str());
        else RegDeleteTreeW(r.key, (kClasses + progId).c_str());
    }
    roots_.clear();
}

bool EventTypesRegistration::registerLibrary(ITypeLib* library, const std::wstring& path) {
    TLIBATTR* attr = nullptr;
    if (FAILED(library->GetLibAttr(&attr)) || !attr) return false;
    libid_ = attr->guid;
    major_ = attr->wMajorVerNum;
    minor_ = attr->wMinorVerNum;
    lcid_ = attr->lcid;
    syskind_ = attr->syskind;
    library->ReleaseTLibAttr(attr);
    auto* file = const_cast<wchar_t*>(path.c_str());
    if (SUCCEEDED(RegisterTypeLib(library, file, nullptr))) {
        registered_ = true;
        forUser_ = false;
    } else if (SUCCEEDED(RegisterTypeLibForUser(library, file, nullptr))) {
        registered_ = true;  // without the rights to register it for the machine
        forUser_ = true;
    }
    return registered_;
}

void EventTypesRegistration::unregister() {
    if (!registered_) return;
    if (forUser_) UnRegisterTypeLibForUser(libid_, major_, minor_, lcid_, syskind_);
    else UnRegisterTypeLib(libid_, major_, minor_, lcid_, syskind_);
    registered_ = false;
}

namespace {

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

HWND CreateHostWindow() {
    if (!host::win::comkit::RegisterWindowClass(HostWindowClass, HostWindowProc)) return nullptr;
    return CreateWindowExW(0, HostWindowClass, L"orvane-sim", 0, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace vantrel::hostsim
