#pragma once
// The output setup dialog without widgets: its controls' states, the captions and list items,
// loading the 26 values, OK gated by the host's administrator flag, and the export file.

#include "config/exportfiles.h"
#include "config/guardedsetup.h"
#include "config/pathpanellayout.h"
#include "lang/addedtexts.h"
#include "lang/captionlines.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vantrel {

class InterfaceTexts;
class Prompts;
class Settings;

// The controls of the dialog: the 25 items of the export file plus "Support of Stat Commands".
// Option buttons are one flag each; list positions are 0-based, -1 when nothing is selected;
// check boxes are 0 or 1; drive and dir are the folder chooser's root and folder.
struct OutputSetupState : OutputSetupItems {
    qint16 statCmds = 0;
    // "CodePage": the code page of the files the converter writes; the export file leaves it out.
    qint16 codePage = 1252;

    // The drive list, the folder list and Label_Verzeichnis follow optDefaultFolder.
    bool folderControlsEnabled() const { return defaultFolder; }
    // "GM file name rules" greys out the component lists, the separator, the counter and their
    // labels.
    bool nameControlsEnabled() const { return !fileNameRule1; }

    bool operator==(const OutputSetupState&) const = default;
};

// Option buttons by group: folder, file structure, attribute, file-name rule.
enum class OutputOption {
    DefaultFolder, SelectedFolder, PartProgramFolder,
    DFD, DFQ,
    Attribute255, Attribute256,
    FileNameRule0, FileNameRule1,
};

// Setting an option button to selected clears the others of its group; clearing it touches
// only that button.
void SetOption(OutputSetupState& state, OutputOption option, bool selected);
// Whether an option button is the chosen one of its group.
bool OptionSelected(const OutputSetupItems& items, OutputOption option);

// Moves the folder chooser: a drive moves the folder to that drive unless it already lies
// there; a folder that does not exist opens at the program folder. Unknown drives are ignored.
void SetDrive(OutputSetupState& state, const QString& drive);
void SetFolder(OutputSetupState& state, const QString& folder);

// List contents: component 1 has six items, components 2-5 start with "no value".
inline constexpr int ComponentItemCount1 = 6;
inline constexpr int ComponentItemCount = 7;
QStringList FileNameComponentItems(int component, const InterfaceTexts& texts);
// Position of a code page in the dialog's list (CodePageChoices), and back.
int CodePageListIndex(int codePage);
int CodePageAtListIndex(int index);
inline constexpr std::array<QStringView, 6> SeparatorItems = {u"___", u"__", u"_", u"---", u"--", u"-"};

// Captions set from the text lines when the dialog loads; the rest keep their built-in text.
inline constexpr CaptionLine OutputSetupCaptions[] = {
    {u"frm_Ausgabedatei_Setup", 67}, {u"cmdExport", 68},         {u"cmdImport", 69},
    {u"OKButton", 70},               {u"CancelButton", 71},      {u"Frame1", 72},
    {u"Frame2", 73},                 {u"Frame3", 74},            {u"Frame5", 75},
    {u"frameFileName", 76},          {u"optOrvPartProgramFolder", 77}, {u"optSelectedFolder", 78},
    {u"optDefaultFolder", 79},       {u"Label1", 80},            {u"Label8", 81},
    {u"Label5", 82},                 {u"chkFileCounter", 83},    {u"chkMultiLine", 84},
    {u"chkCFG", 85},                 {u"chkQDASPos", 86},        {u"chkUseFolders", 87},
    {u"chkAxisLetter", 88},          {u"chkQDASDataDefaultValue", 89}, {u"chkFensterMinimieren", 105},
    {u"lblCodePage", 279},  // empty in older language files: the built-in caption stays
    // Lines that older language files do not have: the built-in caption stays.
    {u"chkStatCmds", added::StatCommandsCaption.line},
    {u"optFileNameRule_0", added::ApplicationRuleCaption.line},
    {u"optFileNameRule_1", added::FixedRuleCaption.line},
    {u"cmdAdvancedSettings", added::AdvancedSettingsCaption.line},
};

class OutputSetup : private GuardedSetup {
public:
    // texts word the export and import messages.
    OutputSetup(Settings& settings, Prompts& prompts, AdministratorGate administrator, const InterfaceTexts& texts)
        : GuardedSetup(settings, prompts, std::move(administrator)), texts_(texts) {}

    // The controls before anything is read: the states of an empty store.
    static OutputSetupState InitialState();

    // Reads the 26 values into the controls in their order; a missing or unconvertible value,
    // or a list position outside its list, leaves the control as it is. A stored folder is kept
    // as stored, also when it is relative or cannot be reached.
    void LoadOutputSettings(OutputSetupState& state) const;
    // The controls of a freshly opened dialog; OK compares with them.
    OutputSetupState Open();

    // Stores the 26 values when the host says the user is an administrator, otherwise shows the
    // refusal and stores nothing. Either way the main window's panel follows what is stored now.
    PathPanelLayout OKButton_Click(const OutputSetupState& state);
    // Of a dialog that was opened, only the values the person changed (a drive and its folder,
    // and the options of a frame, together); otherwise all 26.
    void SaveOutputSettings(const OutputSetupState& state);
    // Cancel and frame close: the stored values back into the controls.
    void CancelButton_Click(OutputSetupState& state) const { LoadOutputSettings(state); }

    // "\OutputFile_Settings.cfg" in the program folder.
    static QString ExportFilePath();
    // Writes the 25 items; a file that cannot be written is reported.
    bool ExportOutputSettings(const OutputSetupState& state);
    // Reads the 25 items into the controls (items 21-25 only where present). When the file is
    // missing, short or damaged, nothing changes and a message names the file.
    bool ImportOutputSettings(OutputSetupState& state);

private:
    std::optional<OutputSetupState> opened_;
    const InterfaceTexts& texts_;
};

}  // namespace vantrel
