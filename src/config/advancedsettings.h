#pragma once
// The advanced settings dialog without widgets: characteristic numbering and naming, the
// catalog file and the folder of the value lists, stored after a Yes/No question.

#include "config/dialogtexts.h"

#include <QString>

namespace vantrel {

class Prompts;
class Settings;

struct AdvancedSettingsState {
    bool numberByCounter = false;     // Option2 selected (else Option1)
    bool nameFromComment = false;     // Option4 selected (else Option3)
    bool valuesFromDatabase = false;  // Option6 selected (else Option5); neither stored nor read
    QString catalogPath;              // lblQDASCatalog
    QString valueFolder;              // Dir1, shown in lblPathForUserDefinedValues
    QString valueDrive;               // Drive1
    bool operator==(const AdvancedSettingsState&) const = default;
};

// The run's flags NumberByCounter and NameFromComment (they live in the characteristic table).
struct RunNamingFlags {
    bool& numberByCounter;
    bool& nameFromComment;
};

inline constexpr int TextAdvancedQuestion1 = 270;
inline constexpr int TextAdvancedQuestion2 = 271;
inline constexpr int TextAdvancedQuestionTitle = 56;
inline constexpr int TextCatalogFileDialogTitle = 244;
inline constexpr QStringView CatalogFileFilter = u"Q-DAS Catalog File  (*.dfd) |*.dfd|";

inline constexpr CaptionLine AdvancedSettingsCaptions[] = {
    {"frmAdvancedSettings", 257}, {"cmdCancel", 258}, {"cmdOK", 259}, {"Frame2", 260},
    {"Frame3", 261},              {"Frame4", 262},    {"Frame5", 263}, {"Option1", 264},
    {"Option2", 265},             {"Option3", 266},   {"Option4", 267}, {"Option5", 268},
    {"Option6", 269},
};

class AdvancedSettings {
public:
    AdvancedSettings(Settings& settings, Prompts& prompts, TextLookup text, RunNamingFlags flags);

    // The controls of a freshly opened dialog: the run's flags, the stored catalog file and
    // value-list folder, or their places below the program folder when nothing is stored.
    AdvancedSettingsState Load() const;

    // "...": the catalog file dialog; a chosen file is shown, a cancelled dialog changes
    // nothing. Nothing is stored yet.
    void cmdSearchQDASCatalog_Click(AdvancedSettingsState& state);
    // Moves the value-list folder; a folder that does not exist opens at the program folder.
    static void SetValueFolder(AdvancedSettingsState& state, const QString& folder);
    static void SetValueDrive(AdvancedSettingsState& state, const QString& drive);

    // OK: asks the question; on Yes stores the four values and sets the run's flags. True when
    // stored.
    bool cmdOK_Click(const AdvancedSettingsState& state);

private:
    Settings& settings_;
    Prompts& prompts_;
    TextLookup text_;
    RunNamingFlags flags_;
};

}  // namespace vantrel
