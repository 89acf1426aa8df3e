#include "windows/hostregistration.h"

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

std::wstring GuidText(const GUID& guid) {
    wchar_t text[64];
    StringFromGUID2(guid, text, 64);
    return text;
}

const std::wstring kClasses = L"Software\\Classes\\";

bool SetValue(HKEY root, const std::wstring& key, const std::wstring& value) {
    HKEY k = nullptr;
    const std::wstring path = kClasses + key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
    return status == ERROR_SUCCESS;
}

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
        SetValue(root, progId + L"\\CLSID", GuidText(clsid));
        SetValue(root, L"CLSID\\" + GuidText(clsid) + L"\\ProgID", progId);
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
        if (another) SetValue(r.key, progId + L"\\CLSID", r.previous);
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
    static const ATOM registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = HostWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = HostWindowClass;
        return RegisterClassW(&wc);
    }();
    if (!registered) return nullptr;
    return CreateWindowExW(0, HostWindowClass, L"orvane-sim", 0, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace vantrel::hostsim
