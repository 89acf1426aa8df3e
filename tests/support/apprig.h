#pragma once
// The whole application short of its window, as the run-control and form tests start it: the
// converter as the program assembles it (app/converter.h), on a program folder of its own
// (VANTREL_HOME and VANTREL_REGISTRY point into it), the settings file there, recorded prompts,
// a scripted host and a fixed clock (12 December 2026, 10:30). A test fixture derives from it
// next to ::testing::Test; the converter's parts keep the names the tests use.

#include "app/converter.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "host/hostlocator.h"
#include "host/scriptedhost.h"
#include "runtime/clock.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <memory>

namespace vantrel::test {

struct AppRig {
    // A fixed version, so that what the tests read does not change with the build's version.
    AppRig() { converter.version = QStringLiteral("1.0.0"); }

    TempProgramFolder folder;
    SettingsFile store{folder.registry()};
    Settings settings{store};
    RecordingPrompts prompts;
    std::shared_ptr<host::ScriptedHost> hostApp = std::make_shared<host::ScriptedHost>();
    host::InProcessHostLocator locator{hostApp};
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0))};
    Converter converter{settings, prompts, locator, clock};
    InterfaceTexts& texts = converter.texts;
    CharacteristicTable& table = converter.table;
    CatalogTables& catalog = converter.catalog;
    CommandArgs& args = converter.args;
    host::modOrvConnect& connection = converter.connection;
};

}  // namespace vantrel::test
