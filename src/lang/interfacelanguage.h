#pragma once
// Loading the interface texts from the active language file and switching languages. The
// settings that steer them (the code page a site's own file may be in, the stored language) are
// read and written by run control, which passes them in.

#include "lang/interfacetexts.h"

#include <QString>

namespace vantrel {

class LanguageView;
class Prompts;

// Status texts of loading (lines of the table).
inline constexpr int TextLoadingLanguage = 235;
inline constexpr int TextLanguageLoadFailed = 236;
inline constexpr int TextLanguageLoaded = 237;

class modLanguage {
public:
    modLanguage(InterfaceTexts& texts, Prompts& prompts, LanguageView& view)
        : texts_(texts), prompts_(prompts), view_(view) {}

    // Reads "Languages/resource.dll" into the table, a file that is not UTF-8 in codePage;
    // false (with a message) when it cannot be read completely.
    bool LoadInterfaceTexts(int codePage);
    // Copies the language's file over the active file and reloads the window's texts.
    void SwitchLanguage(const QString& languageName, int codePage);
    // A language menu entry was chosen; false for a code no language has (nothing happens).
    bool OnLanguageMenu(int code, int codePage);
    // Ticks the menu entry of the stored language code at start-up (0: English).
    void MarkLanguageMenuAtStartup(qint16 storedCode);

    static QString ActiveFilePath();
    static QString SourceFilePath(const QString& languageName);

private:
    InterfaceTexts& texts_;
    Prompts& prompts_;
    LanguageView& view_;
};

}  // namespace vantrel
