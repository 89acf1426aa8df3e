#pragma once
// Texts of every transfer-file code page whose bytes in that page happen to form valid UTF-8
// ("Ø±0,05" is D8 B1 30 2C 30 35 in Windows-1252, and D8 B1 is the UTF-8 of "ر"). A file the
// converter writes in the code page and reads back must give them back unchanged.

#include <array>

namespace vantrel::test {

struct CodePageText {
    int codePage;
    const char16_t* text;
};

inline constexpr std::array<CodePageText, 7> TextsThatLookLikeUtf8 = {{
    {1250, u"Řš ČŠ Ăž"},
    {1251, u"Рё Пђ вЂ”"},
    {1252, u"Ø±0,05"},
    {1252, u"Ã© Ãœber â‚¬"},
    {1253, u"ΠΌ ΣΈ Τ±"},
    {1254, u"İ½ Ğ° Ø±0,05"},
    {1257, u"Šø Ūŗ Ž°"},
}};

}  // namespace vantrel::test
