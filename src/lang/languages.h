#pragma once
// The eight interface languages: code stored in "Language", menu entry, file base name, and the
// locale of Qt's own translation (the texts Qt draws itself: context menus, file dialogs).

#include <QStringView>
#include <array>
#include <optional>

namespace vantrel {

struct LanguageInfo {
    int code;
    QStringView menuEntry;  // objectName of the main window's menu entry
    QStringView name;       // base name of the language file in Languages/
    QStringView qtLocale;   // Qt's translation "qtbase_<locale>.qm"
};

inline constexpr std::array<LanguageInfo, 8> Languages = {{
    {1, u"menuEnglish", u"English", u"en"},
    {2, u"menuGerman", u"German", u"de"},
    {3, u"menuFrench", u"French", u"fr"},
    {4, u"menuItalian", u"Italian", u"it"},
    {5, u"menuCzech", u"Czech", u"cs"},
    {6, u"menuSpanish", u"Spanish", u"es"},
    {7, u"menuPortuguese", u"Portuguese", u"pt_BR"},  // the translations are Brazilian
    {8, u"menuHungaria", u"Hungaria", u"hu"},
}};

inline std::optional<LanguageInfo> LanguageByCode(int code) {
    for (const auto& l : Languages)
        if (l.code == code) return l;
    return std::nullopt;
}

}  // namespace vantrel
