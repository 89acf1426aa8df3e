#pragma once
// The eight interface languages: code stored in "Language", menu entry, file base name.

#include <QStringView>
#include <array>
#include <optional>

namespace vantrel {

struct LanguageInfo {
    int code;
    QStringView menuEntry;  // objectName of the main window's menu entry
    QStringView name;       // base name of the language file in Languages/
};

inline constexpr std::array<LanguageInfo, 8> Languages = {{
    {1, u"menuEnglish", u"English"},
    {2, u"menuGerman", u"German"},
    {3, u"menuFrench", u"French"},
    {4, u"menuItalian", u"Italian"},
    {5, u"menuCzech", u"Czech"},
    {6, u"menuSpanish", u"Spanish"},
    {7, u"menuPortuguese", u"Portuguese"},
    {8, u"menuHungaria", u"Hungaria"},
}};

inline std::optional<LanguageInfo> LanguageByCode(int code) {
    for (const auto& l : Languages)
        if (l.code == code) return l;
    return std::nullopt;
}

}  // namespace vantrel
