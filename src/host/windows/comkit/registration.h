#pragma once
// How a host makes itself known on Windows, as the real one's installation does: its ProgID and
// class under a registry root's Software\Classes, and window classes registered once.

#include <windows.h>

#include <string>

namespace vantrel::host::win::comkit {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::wstring GuidText(const GUID& guid);

// Sets the default value of Software\Classes\<key> under root; false when it cannot.
bool SetClassesValue(HKEY root, const std::wstring& key, const std::wstring& value);

// The ProgID names the class, the class its ProgID.
void WriteProgId(HKEY root, const std::wstring& progId, const GUID& clsid);

// Registers a window class of this module with the procedure, unless it is registered already;
// false when it cannot be.
bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

}  // namespace vantrel::host::win::comkit
