#pragma once
// The converter put together from its core: the interface texts, the characteristic table, the
// catalog, the command line, the connection to the host and run control. The program builds it
// here, and so do the tests, the screenshot tool, the fuzz targets and the performance figures;
// what differs between them comes in from outside: the settings, the prompts, the host's locator,
// the clock and the window run control drives. The members are built in the order they depend
// on each other.

#include "app/maincontroller.h"
#include "capture/characteristictable.h"
#include "config/administratorgate.h"
#include "entry/dataentry.h"
#include "host/hostconnection.h"
#include "lang/interfacetexts.h"
#include "output/catalog.h"
#include "runtime/commandargs.h"

#include <QString>
#include <memory>

namespace vantrel {

class Clock;
class MainWindowView;
class Prompts;
class Settings;
namespace host {
class HostLocator;
}

class Converter {
public:
    Converter(Settings& settings, Prompts& prompts, host::HostLocator& locator, const Clock& clock);
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // What run control is built on.
    MainServices services();
    // Run control driving the window.
    std::unique_ptr<MainController> runControl(MainWindowView& window);
    // What the data entry dialogs work on: no one confirms them in the unattended run modes "I"
    // and "O", and the part's identity is read from the attached host.
    DataEntryContext dataEntry();
    // The setup dialogs store only for the host's administrator; the refusal is titled with the
    // executable's name.
    AdministratorGate administrator();

    Settings& settings;
    Prompts& prompts;
    const Clock& clock;
    InterfaceTexts texts;
    CharacteristicTable table;
    CatalogTables catalog;  // filled by the data entry dialog, read by the other entry dialogs
    CommandArgs args;
    host::modOrvConnect connection;
    // The program's version ("major.minor.revision") and its executable's name.
    QString version;
    QString executableName = QStringLiteral("vantrel");
};

}  // namespace vantrel
