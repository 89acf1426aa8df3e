#pragma once
// mdlQdasOutput: the Q-DAS transfer file writer. Turns the run's characteristic table into a DFQ
// file (or a DFD with its DFX), written into TempData and handed to the distribution.
//
// The whole content is built in memory and written with one write: a file is either written
// completely or the run fails without distributing anything.

#include "output/qdaslines.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vantrel {

class CharacteristicTable;
class Clock;
class InterfaceTexts;
struct OutputContext;

inline namespace mdlQdasOutput {

// How the characteristics of one output run are written.
struct QdasWriteOptions {
    int rowCount = 0;         // L: rows of lstMM
    bool AxisLetter = false;  // K2001/K2002 split the name at its first "."
    bool UseQPos = false;     // the setting `UseQPos` is on: position-group keys are written
    int codePage = 1252;      // the setting "CodePage"
};

// Header lines and one block per written characteristic. Comments used for K2002 are cleaned
// and stored back into their comment block.
bool WriteQdasDescription(CharacteristicTable& table, const QdasWriteOptions& options,
                          QdasLines& out);

// Value lines of every written characteristic; date and time are read from the clock anew for
// each characteristic.
bool WriteQdasValues(const CharacteristicTable& table, const QdasWriteOptions& options,
                     const Clock& clock, QdasLines& out);

// What kept a transfer file from being written completely.
enum class QdasFileFault {
    None,
    File,    // the DFQ file, or the DFD file, could not be written
    Values,  // the value section (the DFX file in the DFD form) could not be built or written
};

// Writes the description and value sections into path (DFQ), or into path and the file of the
// same name ending in "dfx" (DFD), each file with one write. replacedIn, when given, receives the
// path of every file written with a character its code page cannot hold.
QdasFileFault WriteQdasFiles(CharacteristicTable& table, const QdasWriteOptions& options,
                             const Clock& clock, const QString& path, bool dfd,
                             QStringList* replacedIn = nullptr);

// The output run: checks, folders, name, the file(s) in TempData, distribution. True when the
// file was written and distributed; false after a message (or distribution's own messages).
bool CreateQdasFile(OutputContext& ctx);

// Messages of the output run.
namespace qdasmsg {
inline constexpr QStringView NoCharacteristics = u"No Characteristics for Output available.";
inline constexpr QStringView SettingsMissing =
    u"Settings for the output file are missing. Output will be canceled. Please check you settings.";
inline constexpr QStringView NoPathSelected = u"No Path for output file selected.";
inline constexpr QStringView SelectedFolderMissing = u"Selected folder didn't exist.";
inline constexpr QStringView CommandLineFolderMissing = u"Folder in Command line didn't exist.";
inline constexpr QStringView ValueSectionFailed = u"Error during generation of the DFX file.";
QString CannotCreateFolder(const QString& folder);  // names the folder as the platform shows it
QString CannotWriteFile(const InterfaceTexts& texts, const QString& path);
// A file left in TempData for manual upload, moved aside before a new file of its name is written.
QString KeptFileMoved(const QString& from, const QString& to);
QString KeptFileNotMoved(const InterfaceTexts& texts, const QString& path);
// A run whose TempData name another converter held for the whole wait, written into Kept instead.
QString WrittenToKeptInstead(const InterfaceTexts& texts, const QString& path, const QString& kept);
// A claim no converter holds that cannot be taken over: the lock file to remove; for a run's
// Q-DAS file followed by a line break and where the run was written instead.
QString StaleClaimInTheWay(const InterfaceTexts& texts, const QString& lockFile);
QString WrittenInsteadTo(const InterfaceTexts& texts, const QString& kept);
// Upload log line for a file in which characters became "?".
QString CharactersReplaced(int codePage, const QString& path);
}  // namespace qdasmsg

}  // namespace mdlQdasOutput
}  // namespace vantrel
