#pragma once
// The whole application short of its window, as the run-control and form tests start it: a
// program folder of its own (VANTREL_HOME and VANTREL_REGISTRY point into it), the settings file
// there, recorded prompts, the interface texts, the characteristic table and catalog, the command
// line, a scripted host attached through the connection module and a fixed clock (12 December
// 2026, 10:30). A test fixture derives from it next to ::testing::Test; the members keep the
// names the tests use, and their order is the order they depend on each other.

#include "app/maincontroller.h"
#include "capture/characteristictable.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "host/hostconnection.h"
#include "host/hostlocator.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "output/catalog.h"
#include "runtime/clock.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <memory>

namespace vantrel::test {

struct AppRig {
    // What run control is built on, as the program builds it (version 1.0.0, executable "vantrel").
    MainServices services() {
        return MainServices{table, settings, prompts, texts, args, connection, clock, "1.0.0", "vantrel"};
    }

    TempProgramFolder folder;
    SettingsFile store{folder.registry()};
    Settings settings{store};
    RecordingPrompts prompts;
    InterfaceTexts texts;
    CharacteristicTable table;
    CatalogTables catalog;
    CommandArgs args;
    std::shared_ptr<host::ScriptedHost> hostApp = std::make_shared<host::ScriptedHost>();
    host::InProcessHostLocator locator{hostApp};
    host::modOrvConnect connection{locator, texts, prompts};
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0))};
};

}  // namespace vantrel::test
