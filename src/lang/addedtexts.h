#pragma once
// Texts the converter shows beyond the lines language files had from the start: each has a line
// of its own from 283 on. A file without the line (an older file, a site's own file) shows the
// English text given here. The texts that windows and messages quote as fixed English are not
// among them.

#include <QString>
#include <QStringView>

#include <array>

namespace vantrel {

// A text with a line of its own after the first ones, and the English text that stands in where
// a language file leaves the line empty or does not have it.
struct AddedText {
    int line;
    const char16_t* english;
};

// The text of an added line as the language gives it (lineText, empty when the file has no such
// line). A line that drops one of the English text's placeholders ("%1" …) is not used: the
// English text stands in, so that a message never loses the file or number it names.
QString AddedTextOf(const QString& lineText, AddedText t);

}  // namespace vantrel

namespace vantrel::added {

inline constexpr int FirstLine = 283;

// Main window: the identity label while no host is attached.
inline constexpr AddedText NoHostAttached{283, u"No host attached"};
// Process parameters: tooltips (and accessible names) of the two arrow buttons.
inline constexpr AddedText AddValue{284, u"Add"};
inline constexpr AddedText DeleteValue{285, u"Delete"};
// Main window: the tolerance picture; its name, the percentage beside the scale, why there is no
// scale, and its tooltip sentence: %1 measured, %2 where, %3 nominal, %4 verdict, %5 percentage.
inline constexpr AddedText TolerancePictureName{286, u"Tolerance picture"};
inline constexpr AddedText ToleranceUsed{287, u"%1 % of tolerance used"};
inline constexpr AddedText ToleranceWidthZero{288, u"Tolerance width is zero"};
inline constexpr AddedText NoToleranceNumbers{289, u"No picture: nominal, measured value or limits missing"};
inline constexpr AddedText ToleranceSentence{290, u"Measured %1 %2, nominal %3, %4; %5"};
inline constexpr AddedText BelowLowerLimit{291, u"below the lower limit %1"};
inline constexpr AddedText AboveUpperLimit{292, u"above the upper limit %1"};
inline constexpr AddedText WithinUpperLimitOnly{293, u"within the upper limit %1 (lower side open)"};
inline constexpr AddedText WithinLowerLimitOnly{294, u"within the lower limit %1 (upper side open)"};
inline constexpr AddedText WithinLimits{295, u"within the limits %1 to %2"};
inline constexpr AddedText BeyondScale{296, u", beyond the end of the scale"};
inline constexpr AddedText InTolerance{297, u"in tolerance"};
inline constexpr AddedText OutOfTolerance{298, u"out of tolerance"};
// Output setup: the names of the code pages in their list ("1250 (Central European)").
inline constexpr AddedText CodePage1250{299, u"Central European"};
inline constexpr AddedText CodePage1251{300, u"Cyrillic"};
inline constexpr AddedText CodePage1252{301, u"Western European"};
inline constexpr AddedText CodePage1253{302, u"Greek"};
inline constexpr AddedText CodePage1254{303, u"Turkish"};
inline constexpr AddedText CodePage1257{304, u"Baltic"};
// The buttons of every message box.
inline constexpr AddedText ButtonYes{305, u"Yes"};
inline constexpr AddedText ButtonNo{306, u"No"};
inline constexpr AddedText ButtonOk{307, u"OK"};
inline constexpr AddedText ButtonCancel{308, u"Cancel"};
// Messages of the output run (%1 the Q-DAS file, %2 where it was written instead).
inline constexpr AddedText NoOutputFolder{
    309, u"No output folder is set, so %1 was not copied. Please set the output folder and upload the file manually."};
inline constexpr AddedText WrittenByAnotherConverter{
    310, u"The Q-DAS file %1 is being written by another converter. This run was written to %2 instead; please "
         u"upload it manually."};
inline constexpr AddedText KeptFileNotMoved{
    311, u"The file %1, kept from an earlier run for manual upload, could not be moved aside. The new Q-DAS file "
         u"was not written."};
inline constexpr AddedText QdasFileNotWritten{312, u"The Q-DAS file %1 could not be written."};
// The counter file's message: two lines (%1 the counter file; %2 the counter used).
inline constexpr AddedText CounterNotWritten1{313, u"File counter file %1 could not be written."};
inline constexpr AddedText CounterNotWritten2{
    314, u"For the actual file the system will use %1 as file counter; the next file may get the same counter."};
// Data entry and catalogs.
inline constexpr AddedText PartDataNotWritten{
    315, u"The part data file %1 could not be written. The saved entries are unchanged."};
inline constexpr AddedText CatalogCut{
    316, u"Catalog file %1 holds entries that are too long or too many. They were cut."};
// Output setup: export and import of the settings file (%1 the file).
inline constexpr AddedText ExportFileNotWritten{317, u"The file %1 cannot be written."};
inline constexpr AddedText ExportFileNotRead{318, u"The file %1 cannot be read."};
inline constexpr AddedText ExportFileOpenQuote{319, u"The file %1 has a text without its closing quote."};
inline constexpr AddedText ExportFileShort{320, u"The file %1 holds only %2 of %3 settings."};
inline constexpr AddedText ExportFileInvalid{321, u"Setting %1 in the file %2 is not valid."};
inline constexpr AddedText DialogUnchanged{322, u"The settings in the dialog are unchanged."};
// Start-up: the host was found but does not answer (%1 why, %2 the host call; both as the host
// connection reports them).
inline constexpr AddedText CannotAttach{323, u"Converter cannot attach to Orvane: %1 (%2)."};
// Output setup: the captions the dialog otherwise keeps as designed (English in every language).
inline constexpr AddedText StatCommandsCaption{324, u"Support of Stat Commands"};
inline constexpr AddedText ApplicationRuleCaption{325, u"Application file name rule"};
inline constexpr AddedText FixedRuleCaption{326, u"GM file name rules"};
inline constexpr AddedText AdvancedSettingsCaption{327, u"Advanced Settings"};
// Output run: a claim that no converter holds but that cannot be taken over (%1 the lock file),
// and where the run went instead (%1 the file written).
inline constexpr AddedText StaleClaimInTheWay{
    328, u"The lock file %1 was left by a converter that has ended, and this converter cannot remove it. Please "
         u"remove it."};
inline constexpr AddedText WrittenInsteadTo{329, u"This run was written to %1 instead; please upload it manually."};
// The output run: the status after a distribution that failed (241 says it finished), and the
// message when monitoring is on without a monitoring folder (%1 the file not copied there).
inline constexpr AddedText UploadFailed{330, u"Upload of the Q-DAS files failed."};
inline constexpr AddedText NoMonitoringFolder{
    331, u"No folder for Q-DAS monitoring files is set, so %1 was not copied for monitoring. Please choose the "
         u"folder in the Q-DAS monitoring setup."};

// Every added text in line order: the language files and their README are checked against it.
inline constexpr std::array All{
    NoHostAttached,   AddValue,          DeleteValue,       TolerancePictureName, ToleranceUsed,
    ToleranceWidthZero, NoToleranceNumbers, ToleranceSentence, BelowLowerLimit,  AboveUpperLimit,
    WithinUpperLimitOnly, WithinLowerLimitOnly, WithinLimits, BeyondScale,       InTolerance,
    OutOfTolerance,   CodePage1250,      CodePage1251,      CodePage1252,        CodePage1253,
    CodePage1254,     CodePage1257,      ButtonYes,         ButtonNo,            ButtonOk,
    ButtonCancel,     NoOutputFolder,    WrittenByAnotherConverter, KeptFileNotMoved, QdasFileNotWritten,
    CounterNotWritten1, CounterNotWritten2, PartDataNotWritten, CatalogCut,      ExportFileNotWritten,
    ExportFileNotRead, ExportFileOpenQuote, ExportFileShort, ExportFileInvalid,  DialogUnchanged,
    CannotAttach,     StatCommandsCaption, ApplicationRuleCaption, FixedRuleCaption, AdvancedSettingsCaption,
    StaleClaimInTheWay, WrittenInsteadTo,
    UploadFailed,     NoMonitoringFolder,
};

constexpr bool InLineOrder() {
    int expected = FirstLine;
    for (const AddedText& t : All)
        if (t.line != expected++) return false;
    return true;
}
static_assert(InLineOrder(), "added texts take the lines after 282 one by one");
inline constexpr int LastLine = All.back().line;

}  // namespace vantrel::added
