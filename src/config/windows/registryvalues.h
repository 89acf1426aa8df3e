#pragma once
// Settings kept as Windows registry values, addressed by the full names the converter uses
// everywhere ("HKEY_LOCAL_MACHINE\SOFTWARE\VESTARA\ORVQDAS\Settings\DFD"). Plain C++ and the
// Windows SDK, so that it is tested under Wine without Qt.
//
// Every key is opened in the registry's 32-bit view (KEY_WOW64_32KEY): the converter's earlier
// installations were 32-bit programs, and their settings on a 64-bit Windows live there.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::win {

// The parts of a full value name: its root key's name as written ("HKEY_LOCAL_MACHINE" or the
// short "HKLM"), the key path below it and the value's name (after the last backslash).
struct RegistryValueName {
    std::wstring root;
    std::wstring key;
    std::wstring value;
};
// Nothing when the name has no root, no key or an unknown root.
std::optional<RegistryValueName> SplitRegistryValueName(std::wstring_view fullName);

// The value as text: a string value as it is stored, a 32- or 64-bit number as decimal text
// (as the shell object's RegRead hands numbers to the caller). Nothing when the key or value is
// missing, cannot be read or is of another type.
std::optional<std::wstring> ReadRegistryText(std::wstring_view fullName);

// Stores the text as a string value (REG_SZ), creating the key when needed. False when it cannot
// be written: no rights (a standard user under HKEY_LOCAL_MACHINE), an unknown root, a text
// holding a NUL character.
bool WriteRegistryText(std::wstring_view fullName, std::wstring_view text);

}  // namespace vantrel::win
