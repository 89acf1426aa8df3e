#pragma once
// Loading the interface texts from the active language file and switching languages.

#include "lang/interfacetexts.h"

#include <QString>

namespace vantrel {

class LanguageView;
class Prompts;
class Settings;

// Status texts of loading (lines of the table).
inline constexpr int TextLoadingLanguage = 235;
inline constexpr int TextLanguageLoadFailed = 236;
inline constexpr int TextLanguageLoaded = 237;

class modLanguage {
public:
    modLanguage(InterfaceTexts& texts, Settings& settings, Prompts& prompts, LanguageView& view)
        : texts_(texts), settings_(settings), prompts_(prompts), view_(view) {}

    // Reads "Languages/resource.dll" into the table; false (with a message) when it cannot be
    // read completely.
    bool LoadInterfaceTexts();
    // Copies the language's file over the active file and reloads the window's texts.
    void SwitchLanguage(const QString& languageName);
    // A language menu entry was chosen.
    void OnLanguageMenu(int code);
    // Ticks the menu entry of the stored language at start-up.
    void MarkLanguageMenuAtStartup();

    static QString ActiveFilePath();
    static QString SourceFilePath(const QString& languageName);

private:
    InterfaceTexts& texts_;
    Settings& settings_;
    Prompts& prompts_;
    LanguageView& view_;
};

}  // namespace vantrel
