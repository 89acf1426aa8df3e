// Settings as registry values, read and written by their full names in the 32-bit view.
#include "config/windows/registryvalues.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace vantrel::win;

namespace {

// The full names the tests write are Prefix followed by a value name, under HKEY_LOCAL_MACHINE.
const std::wstring Key = L"SOFTWARE\\VESTARA\\ORVQDAS\\Settings";
const std::wstring Prefix = L"HKEY_LOCAL_MACHINE\\" + Key + L"\\";

// Reads a value straight from a given view, bypassing the code under test.
std::optional<std::wstring> ReadInView(HKEY root, const std::wstring& key, const wchar_t* value, REGSAM view) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE | view, &k) != ERROR_SUCCESS) return std::nullopt;
    wchar_t data[256] = {};
    // The size leaves out the last wchar_t, so the zeroed buffer stays terminated. A value longer
    // than 255 characters fails the query and reads as nothing.
    DWORD size = sizeof(data) - sizeof(wchar_t), type = 0;
    const LONG rc = RegQueryValueExW(k, value, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(k);
    // A value that exists but is not REG_SZ also reads as nothing.
    if (rc != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::wstring(data);
}

}  // namespace

TEST(RegistryValues, FullNamesSplitIntoRootKeyAndValue) {
    const auto n = SplitRegistryValueName(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\K_Fields_Settings\\K0006");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->root, L"HKEY_LOCAL_MACHINE");
    EXPECT_EQ(n->key, L"SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\K_Fields_Settings");
    EXPECT_EQ(n->value, L"K0006");
    EXPECT_TRUE(SplitRegistryValueName(L"HKCU\\Software\\TSW\\Orvane\\Option\\DimensionDecimalPlaces"));
    // Each rejected name lacks a root, a key or a value, or has a root outside the known names.
    for (const wchar_t* bad : {L"", L"DFD", L"HKEY_LOCAL_MACHINE\\DFD", L"HKEY_NOWHERE\\Key\\DFD"})
        EXPECT_FALSE(SplitRegistryValueName(bad)) << bad;
}

TEST(RegistryValues, TextsAreStoredAsStringValuesInThe32BitViewAndReadBackUnchanged) {
    // The cases are empty text, non-Latin letters, a trailing backslash and 300 characters, which
    // is longer than ReadInView's buffer, so that one is checked only through ReadRegistryText.
    for (const std::wstring& text : {std::wstring(L"True"), std::wstring(L""), std::wstring(L"Pr\u00fcfung \u0141\u00f3d\u017a \u0416"),
                                    std::wstring(L"C:\\Q-DAS\\out\\"), std::wstring(300, L'x')}) {
        ASSERT_TRUE(WriteRegistryText(Prefix + L"TestText", text));
        EXPECT_EQ(ReadRegistryText(Prefix + L"TestText"), text);
    }
    ASSERT_TRUE(WriteRegistryText(Prefix + L"DFD", L"True"));
    EXPECT_EQ(ReadInView(HKEY_LOCAL_MACHINE, Key, L"DFD", KEY_WOW64_32KEY), L"True");
    // Where the 32-bit view is separate (a 64-bit Windows), the 64-bit view does not see it.
    BOOL wow = FALSE;
    // A 64-bit process, or a 32-bit one under WOW64, has separate views. On 32-bit Windows this
    // check is skipped.
    if (sizeof(void*) == 8 || (IsWow64Process(GetCurrentProcess(), &wow) && wow)) {
        EXPECT_FALSE(ReadInView(HKEY_LOCAL_MACHINE, Key, L"DFD", KEY_WOW64_64KEY));
    }
}

TEST(RegistryValues, NumbersReadAsDecimalTextAndMissingValuesAsNothing) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TSW\\Orvane\\Option", 0, nullptr, 0,
                              KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    const DWORD places = 4;
    // A REG_DWORD is written straight into the 32-bit view, so the read below must turn the number
    // into decimal text.
    RegSetValueExW(k, L"DimensionDecimalPlaces", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&places), sizeof(places));
    RegCloseKey(k);
    EXPECT_EQ(ReadRegistryText(L"HKEY_CURRENT_USER\\Software\\TSW\\Orvane\\Option\\DimensionDecimalPlaces"), L"4");
    EXPECT_FALSE(ReadRegistryText(Prefix + L"NoSuchValue"));
    EXPECT_FALSE(ReadRegistryText(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\NoSuchKey\\Value"));
}

TEST(RegistryValues, WritesThatCannotBeStoredFail) {
    EXPECT_FALSE(WriteRegistryText(L"HKEY_NOWHERE\\Key\\Value", L"1"));
    // Text with an embedded NUL, of length 3, is refused, and the next line expects that nothing
    // was stored.
    EXPECT_FALSE(WriteRegistryText(Prefix + L"Value", std::wstring(L"a\0b", 3)));
    EXPECT_FALSE(ReadRegistryText(Prefix + L"Value"));
}
