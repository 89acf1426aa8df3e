/*
 * Gives the monitoring dialog its state without widgets, then loads and saves that state. Open
 * starts from InitialState at the current folder, reads the stored values over it and keeps the
 * result in opened_. SaveMonitoringSettings hands WriteChangedValues the new state, that
 * remembered state and a lambda that turns a state into stored values. OKButton_Click runs the
 * save only when the administrator gate allows it.
 */
#include "config/monitoringsetup.h"

#include "config/folderchoice.h"
#include "config/settings.h"
#include "config/storedvalues.h"
#include "runtime/prompts.h"

namespace vantrel {

MonitoringState MonitoringSetup::InitialState() {
    MonitoringState s;
    s.dir = CurrentFolder();
    s.drive = FolderRoot(s.dir);
    return s;
}

void MonitoringSetup::SetDrive(MonitoringState& state, const QString& drive) {
    ChooseDrive(state.drive, state.dir, drive);
}

void MonitoringSetup::SetFolder(MonitoringState& state, const QString& folder) {
    ChooseFolder(state.drive, state.dir, folder);
}

void MonitoringSetup::LoadMonitoringSettings(MonitoringState& state) const {
    // The drive is read before the folder, so ShowStoredFolder works with the drive just chosen.
    if (const auto v = settings_.readText(setting::DRIVE_MONITOR)) SetDrive(state, *v);
    if (const auto v = settings_.readText(setting::DIR_MONITOR)) ShowStoredFolder(state.drive, state.dir, *v);
    if (const auto v = settings_.readCheckBox(setting::MONITOR)) state.monitor = *v;
}

MonitoringState MonitoringSetup::Open() {
    MonitoringState state = InitialState();
    LoadMonitoringSettings(state);
    // SaveMonitoringSettings compares with opened_. Without a prior Open it stays empty, and all
    // three values are written.
    opened_ = state;
    return state;
}

void MonitoringSetup::SaveMonitoringSettings(const MonitoringState& state) {
    // Drive and folder carry the same group number, so a change to either stores both together.
    constexpr int kFolderChooser = 1;
    auto values = [](const MonitoringState& s) {
        return StoredValues{{setting::DRIVE_MONITOR.toString(), s.drive, kFolderChooser},
                            {setting::DIR_MONITOR.toString(), s.dir, kFolderChooser},
                            {setting::MONITOR.toString(), QString::number(s.monitor)}};
    };
    WriteChangedValues(settings_, state, opened_, values);
}

bool MonitoringSetup::OKButton_Click(const MonitoringState& state) {
    return saveIfAdministrator([&] { SaveMonitoringSettings(state); });
}

}  // namespace vantrel
