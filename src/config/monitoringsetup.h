#pragma once
// The monitoring setup dialog without widgets: the extra copy into a monitoring folder on or
// off, and that folder; saving gated by the host's administrator flag.

#include "config/guardedsetup.h"
#include "lang/captionlines.h"

#include <QString>
#include <optional>

namespace vantrel {

struct MonitoringState {
    qint16 monitor = 0;  // chkMonitoring
    QString drive;       // Drive_Ergebnis
    QString dir;         // Dir_Ergebnis, shown in Label_Verzeichnis
    bool operator==(const MonitoringState&) const = default;
};

inline constexpr CaptionLine MonitoringCaptions[] = {
    {u"frm_Ausgabedatei_Monitoring", 60}, {u"CancelButton", 61}, {u"OKButton", 62},
    {u"Frame1", 63},                      {u"chkMonitoring", 64}, {u"Label1", 65},
};

class MonitoringSetup : private GuardedSetup {
public:
    MonitoringSetup(Settings& settings, Prompts& prompts, AdministratorGate administrator)
        : GuardedSetup(settings, prompts, std::move(administrator)) {}

    // The states before anything is read: clear, at the current folder.
    static MonitoringState InitialState();
    // Reads "DRIVE_MONITOR", "DIR_MONITOR" and "MONITOR" in this order, each failure skipped;
    // the folder is kept as stored, also when it is relative or cannot be reached.
    void LoadMonitoringSettings(MonitoringState& state) const;
    // The controls of a freshly opened dialog; OK compares with them.
    MonitoringState Open();
    static void SetDrive(MonitoringState& state, const QString& drive);
    // A folder that does not exist opens at the program folder.
    static void SetFolder(MonitoringState& state, const QString& folder);

    // OK: stores the three values for an administrator, otherwise the refusal; true when stored.
    bool OKButton_Click(const MonitoringState& state);
    // Of a dialog that was opened, only what the person changed (the drive and folder together);
    // otherwise all three.
    void SaveMonitoringSettings(const MonitoringState& state);
    // Cancel and frame close.
    void CancelButton_Click(MonitoringState& state) const { LoadMonitoringSettings(state); }

private:
    std::optional<MonitoringState> opened_;
};

}  // namespace vantrel
