/*
 * Splits a full value name into root, key path and value name, then reads or writes the value
 * under that key through the root's predefined handle. Reading turns string and number values into
 * text, while writing always stores a string value. A small holder closes each opened key when it
 * goes out of scope.
 */
#include "config/windows/registryvalues.h"

#include <windows.h>

#include <array>
#include <vector>

namespace vantrel::win {

namespace {

struct RootKey {
    std::wstring_view longName;
    std::wstring_view shortName;
    HKEY key;
};
const std::array<RootKey, 4> RootKeys = {{
    {L"HKEY_LOCAL_MACHINE", L"HKLM", HKEY_LOCAL_MACHINE},
    {L"HKEY_CURRENT_USER", L"HKCU", HKEY_CURRENT_USER},
    {L"HKEY_CLASSES_ROOT", L"HKCR", HKEY_CLASSES_ROOT},
    {L"HKEY_USERS", L"HKU", HKEY_USERS},
}};

// Root names compare without regard to letter case, as the registry's own names do.
bool SameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// Looks the name up among the four roots, accepting the long or the short form in any letter case;
// "hklm" matches.
std::optional<HKEY> RootOf(std::wstring_view name) {
    for (const RootKey& r : RootKeys)
        if (SameName(name, r.longName) || SameName(name, r.shortName)) return r.key;
    return std::nullopt;
}

class OpenKey {
public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    // Closes the key only when an open call filled it; copying is deleted so one handle is never
    // closed twice.
    ~OpenKey() {
        if (key_) RegCloseKey(key_);
    }
    // Gives RegOpenKeyExW or RegCreateKeyExW the still-empty handle slot to fill.
    HKEY* put() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

std::optional<RegistryValueName> SplitRegistryValueName(std::wstring_view fullName) {
    const size_t rootEnd = fullName.find(L'\\');
    const size_t valueStart = fullName.rfind(L'\\');
    // The root ends at the first backslash and the value name starts after the last one; with a
    // single backslash the two coincide and there is no key path. "HKLM\SOFTWARE\X\V" gives root
    // "HKLM", key "SOFTWARE\X" and value "V".
    if (rootEnd == std::wstring_view::npos || valueStart == rootEnd) return std::nullopt;
    RegistryValueName name{std::wstring(fullName.substr(0, rootEnd)),
                           std::wstring(fullName.substr(rootEnd + 1, valueStart - rootEnd - 1)),
                           std::wstring(fullName.substr(valueStart + 1))};
    if (!RootOf(name.root) || name.key.empty()) return std::nullopt;
    return name;
}

std::optional<std::wstring> ReadRegistryText(std::wstring_view fullName) {
    const std::optional<RegistryValueName> name = SplitRegistryValueName(fullName);
    if (!name) return std::nullopt;
    OpenKey key;
    if (RegOpenKeyExW(*RootOf(name->root), name->key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, key.put()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The size may grow between asking and reading (another process writes): ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(key.get(), name->value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<BYTE> data(size + sizeof(wchar_t));  // room for a terminator the value may lack
        DWORD got = size;
        const LONG rc = RegQueryValueExW(key.get(), name->value.c_str(), nullptr, &type, data.data(), &got);
        // After four rounds in which the value kept growing, the loop ends and nothing is
        // returned.
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS) return std::nullopt;
        switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            // The byte count becomes characters and trailing NULs are dropped: "True" stored with
            // its terminator is 10 bytes, which is 5 characters, then "True".
            std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), got / sizeof(wchar_t));
            while (!text.empty() && text.back() == L'\0') text.pop_back();
            return text;
        }
        case REG_DWORD:
            // A number value must have exactly its type's size; a DWORD holding 1 becomes "1".
            if (got != sizeof(DWORD)) return std::nullopt;
            return std::to_wstring(*reinterpret_cast<const DWORD*>(data.data()));
        case REG_QWORD:
            if (got != sizeof(ULONGLONG)) return std::nullopt;
            return std::to_wstring(*reinterpret_cast<const ULONGLONG*>(data.data()));
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool WriteRegistryText(std::wstring_view fullName, std::wstring_view text) {
    const std::optional<RegistryValueName> name = SplitRegistryValueName(fullName);
    // A NUL inside the text would end the stored string early, so such text is refused.
    if (!name || text.find(L'\0') != std::wstring_view::npos) return false;
    OpenKey key;
    // Creates any missing keys along the path and opens the last one for setting values only.
    if (RegCreateKeyExW(*RootOf(name->root), name->key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring value(text);
    // The copy gives the text a terminator, and the byte count includes it: "True" is (4 + 1) × 2
    // = 10 bytes.
    const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name->value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          bytes) == ERROR_SUCCESS;
}

}  // namespace vantrel::win
