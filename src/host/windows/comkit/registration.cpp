/*
 * Writes a host's COM registration under a chosen registry root and registers window classes for
 * this module. Each helper stands alone. WriteProgId links the ProgID and the class both ways
 * through SetClassesValue and GuidText.
 */
#include "host/windows/comkit/registration.h"

#include <objbase.h>

namespace vantrel::host::win::comkit {

std::wstring GuidText(const GUID& guid) {
    wchar_t text[64];
    StringFromGUID2(guid, text, 64);
    return text;
}

bool SetClassesValue(HKEY root, const std::wstring& key, const std::wstring& value) {
    HKEY k = nullptr;
    const std::wstring path = L"Software\\Classes\\" + key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return false;
    // The byte count includes the terminating null. For "abc" it is (3 + 1) * 2 = 8 bytes, since
    // wchar_t is two bytes on Windows.
    const LSTATUS status = RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
    return status == ERROR_SUCCESS;
}

void WriteProgId(HKEY root, const std::wstring& progId, const GUID& clsid) {
    SetClassesValue(root, progId + L"\\CLSID", GuidText(clsid));
    SetClassesValue(root, L"CLSID\\" + GuidText(clsid) + L"\\ProgID", progId);
}

bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    // A class that an earlier call in this process already registered counts as success, so
    // callers may register on every use.
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace vantrel::host::win::comkit
