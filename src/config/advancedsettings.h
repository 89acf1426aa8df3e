#pragma once
// The advanced settings dialog without widgets: characteristic numbering and naming, the
// catalog file and the folder of the value lists, stored after a Yes/No question.

#include "lang/captionlines.h"

#include <QString>
#include <optional>

namespace vantrel {

class InterfaceTexts;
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
    {u"frmAdvancedSettings", 257}, {u"cmdCancel", 258}, {u"cmdOK", 259}, {u"Frame2", 260},
    {u"Frame3", 261},              {u"Frame4", 262},    {u"Frame5", 263}, {u"Option1", 264},
    {u"Option2", 265},             {u"Option3", 266},   {u"Option4", 267}, {u"Option5", 268},
    {u"Option6", 269},
};

class AdvancedSettings {
public:
    AdvancedSettings(Settings& settings, Prompts& prompts, const InterfaceTexts& texts, RunNamingFlags flags);

    // The controls of a freshly opened dialog: the run's flags, the stored catalog file and
    // value-list folder as stored (relative or not reachable alike), or their places below the
    // program folder when nothing is stored. OK compares with them.
    AdvancedSettingsState Load();

    // "...": the catalog file dialog; a chosen file is shown, a cancelled dialog changes
    // nothing. Nothing is stored yet.
    void cmdSearchQDASCatalog_Click(AdvancedSettingsState& state);
    // Moves the value-list folder; a folder that does not exist opens at the program folder.
    static void SetValueFolder(AdvancedSettingsState& state, const QString& folder);
    static void SetValueDrive(AdvancedSettingsState& state, const QString& drive);

    // OK: asks the question; on Yes stores the four values (of a loaded dialog, those the person
    // changed) and sets the run's flags. True when Yes.
    bool cmdOK_Click(const AdvancedSettingsState& state);

private:
    Settings& settings_;
    Prompts& prompts_;
    const InterfaceTexts& texts_;
    RunNamingFlags flags_;
    std::optional<AdvancedSettingsState> loaded_;
};

}  // namespace vantrel
