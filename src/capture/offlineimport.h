#pragma once
// The offline import: walks the commands of a part program that has already run and captures
// them by the online rules (with the offline differences), then opens the data entry.

#include <QString>

namespace vantrel {

class CaptureView;
class CharacteristicTable;
class CommandCapture;
class InterfaceTexts;
class OfflineView;
class Prompts;
class Settings;
namespace host {
class Application;
}

inline namespace mdlGetValuesOffline {

// Status texts of the walk.
inline constexpr int TextOfflineRunning = 238;
inline constexpr int TextOfflineDone = 239;

extern const QString OfflineFatalMessage;

enum class OfflineResult {
    Completed,  // the table holds the program's results; the data entry is open
    Fatal,      // the host refused a value or the table is full: the message was shown and the
                // program has to end
};

struct OfflineImport {
    CharacteristicTable& table;
    Settings& settings;
    Prompts& prompts;
    CaptureView& captureView;
    OfflineView& view;
    const InterfaceTexts& texts;
    CommandCapture& capture;
    // False when the data entry was confirmed before the walk (unattended), so that the
    // program's trace fields win over the entries as they do online.
    bool openDataEntry = true;

    // fctGetValuesOffline: the walk over the application's active part program.
    OfflineResult run(host::Application& application);
};

}  // namespace mdlGetValuesOffline
}  // namespace vantrel
