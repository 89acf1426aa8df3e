/*
 * Backs the advanced settings dialog without widgets. Load fills the dialog state from the run's
 * naming flags and from the stored catalog path and value-list folder, and remembers that state.
 * The browse button and the folder and drive helpers only change the dialog state. cmdOK_Click
 * asks a Yes/No question; on Yes it passes the edited and the remembered state to
 * WriteChangedValues and copies the two flags back into the run.
 */
#include "config/advancedsettings.h"

#include "config/defaultsettings.h"
#include "config/folderchoice.h"
#include "config/settings.h"
#include "config/storedvalues.h"
#include "lang/interfacetexts.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"

#include <utility>

namespace vantrel {

AdvancedSettings::AdvancedSettings(Settings& settings, Prompts& prompts, const InterfaceTexts& texts,
                                   RunNamingFlags flags)
    : settings_(settings), prompts_(prompts), texts_(texts), flags_(flags) {}

AdvancedSettingsState AdvancedSettings::Load() {
    AdvancedSettingsState s;
    s.numberByCounter = flags_.numberByCounter;
    s.nameFromComment = flags_.nameFromComment;
    // When no catalog setting is stored, MyCatalog.dfd in the program folder's Catalogs subfolder
    // is shown.
    s.catalogPath = settings_.textOr(setting::CatalogPathName, DefaultCatalogPath(ProgramFolder()));
    // A stored folder is shown as stored, without checking that it exists; only the default goes
    // through SetValueFolder.
    if (const auto stored = settings_.readText(setting::ValueFilePath))
        ShowStoredFolder(s.valueDrive, s.valueFolder, *stored);
    else
        SetValueFolder(s, DefaultValueListFolder(ProgramFolder()));
    // Remembered so that OK can compare the edited state with the one the dialog opened with.
    loaded_ = s;
    return s;
}

void AdvancedSettings::cmdSearchQDASCatalog_Click(AdvancedSettingsState& state) {
    const auto chosen = prompts_.openFile(FileDialogRequest{texts_.text(TextCatalogFileDialogTitle),
                                                            CatalogFileFilter.toString(),
                                                            CatalogsFolder()});
    // A cancelled dialog keeps the path shown: blanking it would let OK destroy a working setting.
    if (chosen) state.catalogPath = NativePath(*chosen);
}

void AdvancedSettings::SetValueFolder(AdvancedSettingsState& state, const QString& folder) {
    ChooseFolder(state.valueDrive, state.valueFolder, folder);
}

void AdvancedSettings::SetValueDrive(AdvancedSettingsState& state, const QString& drive) {
    ChooseDrive(state.valueDrive, state.valueFolder, drive);
}

bool AdvancedSettings::cmdOK_Click(const AdvancedSettingsState& state) {
    const MessageAnswer answer =
        prompts_.message(texts_.text(TextAdvancedQuestion1) + u'\n' + texts_.text(TextAdvancedQuestion2),
                         MessageIcon::None, MessageButtons::YesNo, texts_.text(TextAdvancedQuestionTitle));
    if (answer != MessageAnswer::Yes) return false;
    // Maps a state to its four named values, so the edited and the loaded state are compared in
    // the same form.
    auto values = [](const AdvancedSettingsState& s) {
        return StoredValues{{setting::CatalogPathName.toString(), s.catalogPath},
                            {setting::ValueFilePath.toString(), s.valueFolder},
                            {setting::DimensionNumber.toString(), BoolText(s.numberByCounter)},
                            {setting::DimensionName.toString(), BoolText(s.nameFromComment)}};
    };
    WriteChangedValues(settings_, state, loaded_, values);
    // The flags are references into the run's characteristic table, so the new numbering and
    // naming choices reach the current run at once.
    flags_.numberByCounter = state.numberByCounter;
    flags_.nameFromComment = state.nameFromComment;
    return true;
}

}  // namespace vantrel
