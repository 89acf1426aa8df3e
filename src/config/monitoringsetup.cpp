#include "config/monitoringsetup.h"

#include "config/folderchoice.h"
#include "config/settings.h"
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
    if (const auto v = settings_.readText(setting::DRIVE_MONITOR)) SetDrive(state, *v);
    if (const auto v = settings_.readText(setting::DIR_MONITOR)) SetFolder(state, *v);
    if (const auto v = settings_.readSwitch(setting::MONITOR)) state.monitor = *v ? 1 : 0;
}

MonitoringState MonitoringSetup::Open() const {
    MonitoringState state = InitialState();
    LoadMonitoringSettings(state);
    return state;
}

void MonitoringSetup::SaveMonitoringSettings(const MonitoringState& state) {
    settings_.writeText(setting::DRIVE_MONITOR, state.drive);
    settings_.writeText(setting::DIR_MONITOR, state.dir);
    settings_.writeInt(setting::MONITOR, state.monitor);
}

bool MonitoringSetup::OKButton_Click(const MonitoringState& state) {
    return saveIfAdministrator([&] { SaveMonitoringSettings(state); });
}

}  // namespace vantrel
