#include "config/advancedsettings.h"

#include "config/defaultsettings.h"
#include "config/folderchoice.h"
#include "config/settings.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"

#include <utility>

namespace vantrel {

AdvancedSettings::AdvancedSettings(Settings& settings, Prompts& prompts, TextLine text, RunNamingFlags flags)
    : settings_(settings), prompts_(prompts), text_(std::move(text)), flags_(flags) {}

AdvancedSettingsState AdvancedSettings::Load() const {
    AdvancedSettingsState s;
    s.numberByCounter = flags_.numberByCounter;
    s.nameFromComment = flags_.nameFromComment;
    s.catalogPath = settings_.textOr(setting::CatalogPathName, DefaultCatalogPath(ProgramFolder()));
    const QString folder = settings_.textOr(setting::ValueFilePath, DefaultValueListFolder(ProgramFolder()));
    SetValueFolder(s, folder);
    return s;
}

void AdvancedSettings::cmdSearchQDASCatalog_Click(AdvancedSettingsState& state) {
    const auto chosen = prompts_.openFile(FileDialogRequest{text_(TextCatalogFileDialogTitle),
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
        prompts_.message(text_(TextAdvancedQuestion1) + u'\n' + text_(TextAdvancedQuestion2), MessageIcon::None,
                         MessageButtons::YesNo, text_(TextAdvancedQuestionTitle));
    if (answer != MessageAnswer::Yes) return false;
    settings_.writeText(setting::CatalogPathName, state.catalogPath);
    settings_.writeText(setting::ValueFilePath, state.valueFolder);
    settings_.writeBool(setting::DimensionNumber, state.numberByCounter);
    settings_.writeBool(setting::DimensionName, state.nameFromComment);
    flags_.numberByCounter = state.numberByCounter;
    flags_.nameFromComment = state.nameFromComment;
    return true;
}

}  // namespace vantrel
