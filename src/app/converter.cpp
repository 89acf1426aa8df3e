/*
 * Builds the converter's core from the parts handed in and gives run control, data entry and the
 * setup dialogs their views of it.
 */
#include "app/converter.h"

#include "app/usage.h"
#include "output/partidentity.h"

namespace vantrel {

Converter::Converter(Settings& settings, Prompts& prompts, host::HostLocator& locator, const Clock& clock)
    : settings(settings), prompts(prompts), clock(clock), connection(locator, texts, prompts),
      version(ProgramVersion()) {}

MainServices Converter::services() {
    return MainServices{table, settings, prompts, texts, args, connection, clock, version, executableName};
}

std::unique_ptr<MainController> Converter::runControl(MainWindowView& window) {
    return std::make_unique<MainController>(services(), window);
}

DataEntryContext Converter::dataEntry() {
    const RunMode mode = args.mode();
    const bool unattended = mode == RunMode::Unattended || mode == RunMode::Offline;
    // The identity reader captures this, so the converter must outlive the context; without an
    // attached host it answers an empty PartIdentity.
    return DataEntryContext{table, catalog, settings, prompts, texts, unattended, [this] {
                                return connection.OrvApplication ? ReadPartIdentity(*connection.OrvApplication)
                                                                 : PartIdentity{};
                            }};
}

AdministratorGate Converter::administrator() {
    // The flag is asked of the connection on each call, not once.
    return AdministratorGate{[this] { return connection.AdministratorFlag(); }, executableName};
}

}  // namespace vantrel
