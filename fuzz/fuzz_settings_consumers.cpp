// A fuzzed settings file read by everything that reads the settings: the load of every setup
// dialog's logic and of the data entry dialog, the code page, the path panel, the host's decimal places, and a whole output
// run (offline import, transfer file, distribution) in a program folder of its own. The input is
// the settings file.
//
// Folders the settings name are taken below the program folder (".." cut), so that a run writes
// nowhere else; a folder that does not exist there stays one that does not exist. A run that ends
// as done has delivered its transfer file somewhere outside TempData.
#include "capture/commandcapture.h"
#include "config/advancedsettings.h"
#include "config/codepagesetting.h"
#include "config/fielddescriptionsetup.h"
#include "config/kfieldsetup.h"
#include "config/monitoringsetup.h"
#include "config/outputsetup.h"
#include "config/pathpanellayout.h"
#include "config/pathselect.h"
#include "config/settingnames.h"
#include "config/settingsfile.h"
#include "entry/dataentry.h"
#include "output/catalog.h"
#include "output/partidentity.h"
#include "fuzzinput.h"
#include "host/hostlocator.h"
#include "host/partprogramfile.h"
#include "host/scriptedhost.h"
#include "runcontrolrig.h"
#include "tempfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

using namespace vantrel;

namespace {

const host::PartProgramFile& Program() {
    static const host::PartProgramFile program =
        *host::LoadPartProgramFile(QStringLiteral(VANTREL_FUZZ_SOURCE_DIR "/samples/cover_op20.json")).program;
    return program;
}

// Every folder setting, when it reads, moved below the sandbox.
void KeepInside(Settings& settings, const QString& sandbox) {
    using namespace setting;
    for (QStringView name : {DRIVE, DIR, LastSelectedPath, DRIVE_MONITOR, DIR_MONITOR, CatalogPathName, ValueFilePath}) {
        if (const auto value = settings.readText(name)) {
            QString inside = *value;
            inside.replace(QStringLiteral(".."), QStringLiteral("__"));
            settings.writeText(name, sandbox + u'/' + inside);
        }
    }
}

bool DeliveredFileIn(const QString& programFolder) {
    QDirIterator files(programFolder, {QStringLiteral("*.dfq"), QStringLiteral("*.dfd")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        if (!files.next().startsWith(programFolder + QStringLiteral("/TempData/"))) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnsureCoreApplication();
    const test::TempProgramFolder folder;  // VANTREL_HOME and VANTREL_REGISTRY
    {
        QFile file(folder.registry());
        VANTREL_FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString sandbox = folder.file(QStringLiteral("out"));
    VANTREL_FUZZ_CHECK(QDir().mkdir(sandbox));
    host::PartProgramFile program = Program();
    program.ProgramFolder = sandbox;
    auto hostApp = std::make_shared<host::ScriptedHost>(program);
    host::InProcessHostLocator locator(hostApp);
    fuzz::BasicRunControlRig<SettingsFile> rig(locator);
    KeepInside(rig.settings, sandbox);

    const AdministratorGate administrator{[] { return true; }, QStringLiteral("vantrel")};
    (void)OutputSetup(rig.settings, rig.prompts, administrator, rig.texts).Open();
    (void)MonitoringSetup(rig.settings, rig.prompts, administrator).Open();
    (void)KFieldSetup(rig.settings, rig.prompts, administrator).Load(rig.texts);
    FieldDescriptionTexts descriptions = FieldDescriptionSetup::BuiltInTexts();
    FieldDescriptionSetup(rig.settings, rig.prompts, administrator, FieldDescriptionExportPath())
        .LoadFieldDescriptions(descriptions);
    bool numberByCounter = false, nameFromComment = false;
    (void)AdvancedSettings(rig.settings, rig.prompts, rig.texts, {numberByCounter, nameFromComment}).Load();
    const QString lastPath = rig.settings.textOr(setting::LastSelectedPath, QString());
    (void)PathSelect::InitialFolder(lastPath);
    (void)PathSelect::FolderOnDrive(lastPath, rig.settings.textOr(setting::DRIVE, QString()));
    const int codePage = TransferCodePage(rig.settings);
    VANTREL_FUZZ_CHECK(std::ranges::any_of(CodePageChoices, [codePage](const CodePageChoice& c) { return c.codePage == codePage; }));
    (void)RunDecimalsFromHostOption(rig.settings);
    CatalogTables catalog;
    DataEntry entry({rig.table, catalog, rig.settings, rig.prompts, rig.texts, false,
                     [&program] { return PartIdentity{program.PartName, program.RevisionNumber, program.SerialNumber}; }});
    entry.Form_Load();
    rig.controller->LayOutPathPanel(DecidePathPanel(rig.settings, PathPanelMoment::StartUp));
    rig.controller->LayOutPathPanel(DecidePathPanel(rig.settings, PathPanelMoment::AfterSetup));

    // The whole output run: it ends the program, with its file written or not.
    if (!rig.connection.OrvConnect()) return 0;
    rig.controller->ConvertOffline();
    VANTREL_FUZZ_CHECK(rig.window.exitCode.has_value());
    if (*rig.window.exitCode == exitstatus::Done) VANTREL_FUZZ_CHECK(DeliveredFileIn(folder.path()));
    return 0;
}
