/*
 * Holds the widget-free logic of the output dialog, built around one table, kFields. For each of
 * the 26 stored names, the table gives its kind (drive, folder, option button, check box or list
 * position) and, where needed, how to reach its qint16 in the state. Loading walks kLoadOrder,
 * while saving and import walk kSaveOrder; each step looks up its entry with FieldNamed and
 * dispatches on the kind. Open records the loaded state in opened_ so that saving writes only
 * changes. The code page is handled outside the table.
 */
#include "config/outputsetup.h"

#include "config/codepagesetting.h"
#include "config/folderchoice.h"
#include "config/settings.h"
#include "config/storedvalues.h"
#include "lang/interfacetexts.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"

#include <QDir>
#include <utility>

namespace vantrel {

namespace {

// ---- Option groups -------------------------------------------------------------------------

// The flag of an option button, for reading and for writing.
template <typename Items>
auto& OptionFlag(Items& s, OutputOption option) {
    // Because it is a template, the same switch gives OptionSelected a const reference and gives
    // SetOption a writable one.
    switch (option) {
    case OutputOption::DefaultFolder: return s.defaultFolder;
    case OutputOption::SelectedFolder: return s.selectFolder;
    case OutputOption::PartProgramFolder: return s.partProgFolder;
    case OutputOption::DFD: return s.dfd;
    case OutputOption::DFQ: return s.dfq;
    case OutputOption::Attribute255: return s.attribute255;
    case OutputOption::Attribute256: return s.attribute256;
    case OutputOption::FileNameRule0: return s.fileNameRule0;
    case OutputOption::FileNameRule1: return s.fileNameRule1;
    }
    // Reached only by a value outside the nine named enumerators.
    return s.defaultFolder;
}

// The four numbers are the four frames: folder, file structure, attribute and file-name rule.
// SavedValues turns them into stored groups 2 to 5.
int GroupOf(OutputOption option) {
    switch (option) {
    case OutputOption::DefaultFolder:
    case OutputOption::SelectedFolder:
    case OutputOption::PartProgramFolder: return 0;
    case OutputOption::DFD:
    case OutputOption::DFQ: return 1;
    case OutputOption::Attribute255:
    case OutputOption::Attribute256: return 2;
    case OutputOption::FileNameRule0:
    case OutputOption::FileNameRule1: return 3;
    }
    return -1;
}

// SetOption scans this list to find the other buttons in a selected option's group.
constexpr OutputOption kAllOptions[] = {
    OutputOption::DefaultFolder, OutputOption::SelectedFolder, OutputOption::PartProgramFolder,
    OutputOption::DFD,           OutputOption::DFQ,            OutputOption::Attribute255,
    OutputOption::Attribute256,  OutputOption::FileNameRule0,  OutputOption::FileNameRule1,
};

// ---- The 26 values ---------------------------------------------------------------------------

enum class FieldKind { Drive, Folder, Option, CheckBox, ListPosition };
using IntOf = qint16& (*)(OutputSetupState&);

// One entry per stored value. The field option applies only to the Option kind, value to CheckBox
// and ListPosition, and listSize to ListPosition alone.
struct SetupField {
    QStringView name;
    FieldKind kind;
    OutputOption option = OutputOption::DefaultFolder;  // Option
    IntOf value = nullptr;                              // CheckBox, ListPosition
    int listSize = 0;                                   // ListPosition
};

// The order of this table does not matter, because kLoadOrder and kSaveOrder fix the order of
// reading and writing.
const SetupField kFields[] = {
    {setting::DRIVE, FieldKind::Drive},
    {setting::DIR, FieldKind::Folder},
    {setting::PartProgFolder, FieldKind::Option, OutputOption::PartProgramFolder},
    {setting::FileName1, FieldKind::ListPosition, {}, [](OutputSetupState& s) -> qint16& { return s.fileName[0]; }, ComponentItemCount1},
    {setting::FileName2, FieldKind::ListPosition, {}, [](OutputSetupState& s) -> qint16& { return s.fileName[1]; }, ComponentItemCount},
    {setting::FileName3, FieldKind::ListPosition, {}, [](OutputSetupState& s) -> qint16& { return s.fileName[2]; }, ComponentItemCount},
    {setting::FileName4, FieldKind::ListPosition, {}, [](OutputSetupState& s) -> qint16& { return s.fileName[3]; }, ComponentItemCount},
    {setting::FileName5, FieldKind::ListPosition, {}, [](OutputSetupState& s) -> qint16& { return s.fileName[4]; }, ComponentItemCount},
    {setting::SEPERATOR, FieldKind::ListPosition, {}, [](OutputSetupState& s) -> qint16& { return s.separator; }, int(SeparatorItems.size())},
    {setting::FileCounter, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.fileCounter; }},
    {setting::SelectFolder, FieldKind::Option, OutputOption::SelectedFolder},
    {setting::MultiLine, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.multiLine; }},
    {setting::DFD, FieldKind::Option, OutputOption::DFD},
    {setting::DFQ, FieldKind::Option, OutputOption::DFQ},
    {setting::UseCFG, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.useCfg; }},
    {setting::UseQPos, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.useQPos; }},
    {setting::UseFolders, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.useFolders; }},
    {setting::DefaultFolder, FieldKind::Option, OutputOption::DefaultFolder},
    {setting::Attribute255, FieldKind::Option, OutputOption::Attribute255},
    {setting::Attribute256, FieldKind::Option, OutputOption::Attribute256},
    {setting::AxisLetter, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.axisLetter; }},
    {setting::QDV, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.qdv; }},
    {setting::Minimize, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.minimize; }},
    {setting::StatCmds, FieldKind::CheckBox, {}, [](OutputSetupState& s) -> qint16& { return s.statCmds; }},
    {setting::FileNameRule0, FieldKind::Option, OutputOption::FileNameRule0},
    {setting::FileNameRule1, FieldKind::Option, OutputOption::FileNameRule1},
};

// Linear search over the 26 entries. Every name passed in comes from kLoadOrder or kSaveOrder, and
// each of those names appears here.
const SetupField& FieldNamed(QStringView name) {
    for (const SetupField& f : kFields)
        if (f.name == name) return f;
    Q_UNREACHABLE();
}

// The order in which the dialog reads its values.
constexpr QStringView kLoadOrder[] = {
    setting::DRIVE,         setting::DIR,          setting::FileName1,    setting::FileName2,
    setting::FileName3,     setting::FileName4,    setting::FileName5,    setting::SEPERATOR,
    setting::FileCounter,   setting::SelectFolder, setting::MultiLine,    setting::PartProgFolder,
    setting::DFD,           setting::DFQ,          setting::UseCFG,       setting::UseQPos,
    setting::UseFolders,    setting::DefaultFolder, setting::Attribute255, setting::Attribute256,
    setting::AxisLetter,    setting::QDV,          setting::Minimize,     setting::StatCmds,
    setting::FileNameRule0, setting::FileNameRule1,
};

// The order in which OK writes them. The export file has the same order without "StatCmds".
constexpr QStringView kSaveOrder[] = {
    setting::DRIVE,         setting::DIR,          setting::PartProgFolder, setting::FileName1,
    setting::FileName2,     setting::FileName3,    setting::FileName4,    setting::FileName5,
    setting::SEPERATOR,     setting::FileCounter,  setting::SelectFolder, setting::MultiLine,
    setting::DFD,           setting::DFQ,          setting::UseCFG,       setting::UseQPos,
    setting::UseFolders,    setting::DefaultFolder, setting::Attribute255, setting::Attribute256,
    setting::AxisLetter,    setting::QDV,          setting::Minimize,     setting::StatCmds,
    setting::FileNameRule0, setting::FileNameRule1,
};

// Position -1 means nothing is selected and is accepted. For FileName1, with listSize 6, positions
// -1 to 5 pass and 6 is refused.
bool InList(const SetupField& f, int position) { return position >= -1 && position < f.listSize; }

// One value into its control, as the control takes it.
void ApplyText(OutputSetupState& s, const SetupField& f, const QString& text) {
    // Only the Drive and Folder kinds reach here, and any kind other than Drive is taken as the
    // folder.
    if (f.kind == FieldKind::Drive) SetDrive(s, text);
    else SetFolder(s, text);
}
void ApplySwitch(OutputSetupState& s, const SetupField& f, bool on) {
    // Option buttons go through SetOption, so selecting one clears the rest of its frame.
    if (f.kind == FieldKind::Option) SetOption(s, f.option, on);
    else f.value(s) = on ? 1 : 0;  // a check box is ticked or clear
}
void ApplyInt(OutputSetupState& s, const SetupField& f, qint16 value) {
    // A list position outside its list leaves the control as it is. For the other kinds any
    // non-zero number counts as on, so a stored 2 ticks a check box and sets it to 1.
    if (f.kind == FieldKind::ListPosition) {
        if (InList(f, value)) f.value(s) = value;
    } else {
        ApplySwitch(s, f, value != 0);
    }
}

}  // namespace

bool OptionSelected(const OutputSetupItems& items, OutputOption option) {
    return OptionFlag(items, option);
}

void SetOption(OutputSetupState& state, OutputOption option, bool selected) {
    // Selecting first clears every button of the group, this one included, and then sets it.
    // Clearing touches only this button.
    if (selected)
        for (OutputOption other : kAllOptions)
            if (GroupOf(other) == GroupOf(option)) OptionFlag(state, other) = false;
    OptionFlag(state, option) = selected;
}

void SetDrive(OutputSetupState& state, const QString& drive) { ChooseDrive(state.drive, state.dir, drive); }

void SetFolder(OutputSetupState& state, const QString& folder) { ChooseFolder(state.drive, state.dir, folder); }

// Component 1 gets six items, and components 2 to 5 get seven with "no value" first, which matches
// ComponentItemCount1 and ComponentItemCount. The stored positions index this list.
QStringList FileNameComponentItems(int component, const InterfaceTexts& texts) {
    QStringList items;
    if (component > 1) items.append(texts.text(96));  // no value
    for (int line : {90, 97, 98, 101, 102}) items.append(texts.text(line));
    items.append(QStringLiteral("Trace 'FileName'"));
    return items;
}

// One button of each of the four option groups starts selected, and the file-name lists and
// separator start with nothing selected.
OutputSetupState OutputSetup::InitialState() {
    OutputSetupState s;
    s.dir = CurrentFolder();
    s.drive = FolderRoot(s.dir);
    s.defaultFolder = true;
    s.dfd = true;
    s.attribute255 = true;
    s.fileNameRule0 = true;
    s.multiLine = 1;
    s.useCfg = 1;
    s.useQPos = 1;
    s.fileName.fill(-1);
    s.separator = -1;
    return s;
}

// Returns -1 for a code page that is not in the list.
int CodePageListIndex(int codePage) {
    for (size_t i = 0; i < CodePageChoices.size(); ++i)
        if (CodePageChoices[i].codePage == codePage) return int(i);
    return -1;
}

int CodePageAtListIndex(int index) {
    // An index outside the list gives 1252, the same as the state's default codePage.
    return index >= 0 && size_t(index) < CodePageChoices.size() ? CodePageChoices[size_t(index)].codePage : 1252;
}

void OutputSetup::LoadOutputSettings(OutputSetupState& state) const {
    // The code page comes from TransferCodePage rather than from the table, before the 26 values
    // are read.
    state.codePage = qint16(TransferCodePage(settings_));
    for (QStringView name : kLoadOrder) {
        const SetupField& f = FieldNamed(name);
        switch (f.kind) {
        case FieldKind::Drive:
            // DRIVE comes before DIR in kLoadOrder, so the stored folder is shown on the stored
            // drive.
            if (const auto v = settings_.readText(name)) SetDrive(state, *v);
            break;
        case FieldKind::Folder:
            if (const auto v = settings_.readText(name)) ShowStoredFolder(state.drive, state.dir, *v);
            break;
        case FieldKind::Option:
        case FieldKind::CheckBox:
            // A check box may have been stored as a Boolean by another writer: the switch rule.
            if (const auto v = settings_.readSwitch(name)) ApplySwitch(state, f, *v);
            break;
        case FieldKind::ListPosition:
            // ApplyInt drops any position that lies outside the field's list.
            if (const auto v = settings_.readInt(name)) ApplyInt(state, f, *v);
            break;
        }
    }
}

OutputSetupState OutputSetup::Open() {
    OutputSetupState state = InitialState();
    LoadOutputSettings(state);
    // SaveOutputSettings compares with this. A dialog that was never opened writes all 26 values.
    opened_ = state;
    return state;
}

namespace {

// The 26 values as OK writes them, in its order; the folder chooser and each option frame are
// stored together.
StoredValues SavedValues(const OutputSetupState& state) {
    // A copy is needed because OptionFlag on a non-const state and the IntOf accessors take a
    // non-const reference.
    OutputSetupState s = state;
    // Group 1 is the folder chooser, and groups 2 to 5 are the option frames. Check boxes and list
    // positions carry no group.
    constexpr int kFolderChooser = 1, kFirstOptionGroup = 2;
    StoredValues values;
    for (QStringView name : kSaveOrder) {
        const SetupField& f = FieldNamed(name);
        const QString n = name.toString();
        switch (f.kind) {
        case FieldKind::Drive: values.push_back({n, s.drive, kFolderChooser}); break;
        case FieldKind::Folder: values.push_back({n, s.dir, kFolderChooser}); break;
        case FieldKind::Option:
            values.push_back({n, BoolText(OptionFlag(s, f.option)), kFirstOptionGroup + GroupOf(f.option)});
            break;
        case FieldKind::CheckBox:
        case FieldKind::ListPosition: values.push_back({n, QString::number(f.value(s))}); break;
        }
    }
    return values;
}

}  // namespace

void OutputSetup::SaveOutputSettings(const OutputSetupState& state) {
    // WriteChangedValues compares against opened_ and uses SavedValues to turn a state into its
    // stored values.
    WriteChangedValues(settings_, state, opened_, SavedValues);
    // Stored only when chosen: a missing value keeps following the system (see TransferCodePage).
    const int shown = opened_ ? opened_->codePage : TransferCodePage(settings_);
    if (state.codePage != shown) settings_.writeInt(setting::CodePage, state.codePage);
}

PathPanelLayout OutputSetup::OKButton_Click(const OutputSetupState& state) {
    // The result of the save is not used, because the panel layout is read from whatever is stored
    // afterwards.
    saveIfAdministrator([&] { SaveOutputSettings(state); });
    return DecidePathPanel(settings_, PathPanelMoment::AfterSetup);
}

QString OutputSetup::ExportFilePath() { return ProgramPath(OutputSettingsFileName.toString()); }

bool OutputSetup::ExportOutputSettings(const OutputSetupState& state) {
    // The file is written with the code page from the settings, not with state.codePage.
    if (WriteOutputSetupFile(ExportFilePath(), state, TransferCodePage(settings_))) return true;
    prompts_.message(texts_.text(added::ExportFileNotWritten).arg(NativePath(ExportFilePath())),
                     MessageIcon::Exclamation);
    return false;
}

bool OutputSetup::ImportOutputSettings(OutputSetupState& state) {
    const QString path = ExportFilePath();
    // Every refusal adds the "dialog unchanged" line and returns false, before state has been
    // touched.
    auto refuse = [&](const QString& why) {
        prompts_.message(why + u'\n' + texts_.text(added::DialogUnchanged), MessageIcon::Information);
        return false;
    };
    // Items the file lacks (21-25 of older files) keep the controls' states.
    OutputSetupState file = state;
    const ImportResult read = ReadOutputSetupFile(path, file, TransferCodePage(settings_));
    if (!read.ok) return refuse(ImportErrorText(read, texts_));

    // The file's order is the saving order without "StatCmds", which the file does not carry.
    int item = 0;
    for (QStringView name : kSaveOrder) {
        if (name == setting::StatCmds) continue;
        ++item;
        const SetupField& f = FieldNamed(name);
        if (f.kind == FieldKind::ListPosition && !InList(f, f.value(file)))
            return refuse(texts_.text(added::ExportFileInvalid).arg(QString::number(item), NativePath(path)));
    }
    // The file's values go through the same setters as the controls do. Options go through
    // SetOption, and the folder goes through SetFolder, so a missing folder opens at the program
    // folder rather than being kept as stored.
    OutputSetupState result = state;
    for (QStringView name : kSaveOrder) {
        if (name == setting::StatCmds) continue;
        const SetupField& f = FieldNamed(name);
        switch (f.kind) {
        case FieldKind::Drive: ApplyText(result, f, file.drive); break;
        case FieldKind::Folder: ApplyText(result, f, file.dir); break;
        case FieldKind::Option: ApplySwitch(result, f, OptionFlag(file, f.option)); break;
        case FieldKind::CheckBox:
        // StatCmds, skipped above, keeps the value the controls had.
        case FieldKind::ListPosition: ApplyInt(result, f, f.value(file)); break;
        }
    }
    state = result;
    return true;
}

}  // namespace vantrel
