// The logic of the advanced settings, the monitoring setup and the output path dialogs.
#include "config/advancedsettings.h"
#include "config/folderchoice.h"
#include "config/monitoringsetup.h"
#include "config/pathselect.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "lang/interfacetexts.h"
#include "numberedtexts.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::TempProgramFolder;

namespace {

// Each helper builds a fresh dialog object over the same settings and prompts, so state carries
// between calls only through the settings file and the fixture's two run flags.
class FolderDialogsTest : public ::testing::Test {
protected:
    // The Catalogs folder is created so the default catalog and value places point at a folder
    // that exists.
    FolderDialogsTest() { QDir(home.path()).mkpath("Catalogs"); }

    AdvancedSettings advanced() {
        // cmdOK_Click on Yes changes numberByCounter and nameFromComment on the fixture itself, so
        // these flags reach back into the two fields below.
        return AdvancedSettings(settings, prompts, texts, RunNamingFlags{numberByCounter, nameFromComment});
    }
    MonitoringSetup monitoring(bool administrator) {
        // The gate returns the captured value, so each call to monitoring() fixes who is asking.
        return MonitoringSetup(settings, prompts, AdministratorGate{[administrator] { return administrator; }, "vantrel"});
    }
    QString native(const QString& relative) const { return QDir::toNativeSeparators(home.file(relative)); }

    TempProgramFolder home;
    // The registry file is created only by a write; several tests check that it is still absent
    // after opening a dialog.
    SettingsFile store{home.registry()};
    Settings settings{store};
    RecordingPrompts prompts;
    // NumberedTexts makes each interface text show as its own number, "T" followed by the index,
    // as the expected titles and messages show.
    InterfaceTexts texts = test::NumberedTexts();
    bool numberByCounter = false;
    bool nameFromComment = false;
};

}  // namespace

// ---- Advanced settings ----------------------------------------------------------------------

TEST_F(FolderDialogsTest, AdvancedSettingsOpenAtTheCatalogPlacesOfTheProgramFolder) {
    const AdvancedSettingsState s = advanced().Load();
    // With nothing stored, all three options start off and the paths derive from the program
    // folder's Catalogs folder.
    EXPECT_FALSE(s.numberByCounter || s.nameFromComment || s.valuesFromDatabase);
    EXPECT_EQ(s.catalogPath, native("Catalogs/MyCatalog.dfd"));
    EXPECT_EQ(s.valueFolder, native("Catalogs"));
    EXPECT_EQ(s.valueDrive, FolderRoot(s.valueFolder));
    EXPECT_FALSE(QFile::exists(home.registry())) << "opening stores nothing";

    // Load reads the run flags at each call, and a stored catalog path replaces the default one.
    numberByCounter = true;
    settings.writeText(setting::CatalogPathName, "/srv/Plant.dfd");
    EXPECT_TRUE(advanced().Load().numberByCounter) << "the options show the run's flags";
    EXPECT_EQ(advanced().Load().catalogPath, "/srv/Plant.dfd");
}

TEST_F(FolderDialogsTest, AdvancedSettingsAskBeforeStoringAndSetTheRunFlagsOnYes) {
    AdvancedSettingsState s = advanced().Load();
    s.numberByCounter = true;
    s.nameFromComment = true;
    AdvancedSettings::SetValueFolder(s, home.path());

    // The queued No answer makes OK return false. Nothing is stored, the run flags stay unchanged
    // and no registry file appears.
    prompts.answers = {MessageAnswer::No};
    EXPECT_FALSE(advanced().cmdOK_Click(s));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "T270\nT271");
    EXPECT_EQ(prompts.messages[0].title, "T56");
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_FALSE(numberByCounter || nameFromComment);
    EXPECT_FALSE(QFile::exists(home.registry()));

    prompts.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(advanced().cmdOK_Click(s));
    EXPECT_TRUE(numberByCounter && nameFromComment);
    EXPECT_EQ(settings.readText(setting::CatalogPathName), s.catalogPath);
    // The value folder is stored as FolderText of the chosen path, and both options are stored as
    // the text "True".
    EXPECT_EQ(settings.readText(setting::ValueFilePath), FolderText(home.path()));
    EXPECT_EQ(settings.readText(setting::DimensionNumber), QString("True"));
    EXPECT_EQ(settings.readText(setting::DimensionName), QString("True"));
}

TEST_F(FolderDialogsTest, ACancelledCatalogDialogKeepsTheShownPath) {
    AdvancedSettingsState s = advanced().Load();
    const QString before = s.catalogPath;
    // Three file answers are queued: cancel, a path, then cancel. The first click uses only the
    // first one, and the shown path stays as it was.
    prompts.fileAnswers = {std::nullopt, QString("/srv/catalogs/Plant.dfd"), std::nullopt};
    advanced().cmdSearchQDASCatalog_Click(s);
    EXPECT_EQ(s.catalogPath, before);
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    EXPECT_EQ(prompts.fileDialogs[0].filter, "Q-DAS Catalog File  (*.dfd) |*.dfd|");
    EXPECT_EQ(prompts.fileDialogs[0].title, "T244");
    // The file dialog starts in the program folder's Catalogs folder.
    EXPECT_EQ(prompts.fileDialogs[0].initialFolder, home.file("Catalogs"));
    advanced().cmdSearchQDASCatalog_Click(s);
    EXPECT_EQ(s.catalogPath, QDir::toNativeSeparators("/srv/catalogs/Plant.dfd"));
    // The third answer is a cancel, so the path chosen on the second click stays.
    advanced().cmdSearchQDASCatalog_Click(s);
    EXPECT_EQ(s.catalogPath, QDir::toNativeSeparators("/srv/catalogs/Plant.dfd"));

    prompts.answers = {MessageAnswer::Yes};
    advanced().cmdOK_Click(s);
    // What OK stores is the shown path, which a cancelled dialog never blanked.
    EXPECT_EQ(settings.readText(setting::CatalogPathName), s.catalogPath) << "never stored empty";
}

// ---- Monitoring setup -----------------------------------------------------------------------

TEST_F(FolderDialogsTest, MonitoringOpensClearAtTheCurrentFolder) {
    const MonitoringState s = monitoring(true).Open();
    EXPECT_EQ(s.monitor, 0);
    // Open ignores the store here: the box starts clear and the folder is the process's current
    // folder, with its root as the drive.
    EXPECT_EQ(s.dir, CurrentFolder());
    EXPECT_EQ(s.drive, FolderRoot(CurrentFolder()));
}

TEST_F(FolderDialogsTest, MonitoringOKStoresForAnAdministratorOnly) {
    MonitoringState s = monitoring(true).Open();
    s.monitor = 1;
    MonitoringSetup::SetFolder(s, home.file("Catalogs"));

    // A refused OK shows the privilege message and stores nothing. Reopening therefore still shows
    // monitor 0.
    EXPECT_FALSE(monitoring(false).OKButton_Click(s));
    ASSERT_EQ(prompts.texts(), QStringList{"No Administrator Privilegs."});
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(prompts.messages[0].title, "vantrel");
    EXPECT_EQ(monitoring(false).Open().monitor, 0) << "reopening shows the box clear again";

    EXPECT_TRUE(monitoring(true).OKButton_Click(s));
    // The drive is stored as the root of the chosen folder, and the monitor flag as the text "1".
    EXPECT_EQ(settings.readText(setting::DRIVE_MONITOR), FolderRoot(native("Catalogs")));
    EXPECT_EQ(settings.readText(setting::DIR_MONITOR), native("Catalogs"));
    EXPECT_EQ(settings.readText(setting::MONITOR), QString("1"));
    // A stored state reopens exactly as saved.
    EXPECT_EQ(monitoring(true).Open(), s);

    MonitoringState edited = s;
    edited.monitor = 0;
    // Cancel overwrites the edited state with what Open would show from the store.
    monitoring(true).CancelButton_Click(edited);
    EXPECT_EQ(edited, s) << "Cancel puts the stored values back";
}

// ---- Output path ----------------------------------------------------------------------------

TEST_F(FolderDialogsTest, ThePathDialogOpensAtTheLabelsFolderOrTheProgramFolder) {
    // An empty label falls back to the program folder. A missing folder is returned unchanged,
    // without an existence check.
    EXPECT_EQ(PathSelect::InitialFolder(QString()), FolderText(home.path()));
    EXPECT_EQ(PathSelect::InitialFolder(native("gone")), native("gone")) << "a share that is down is kept";
    EXPECT_FALSE(QFile::exists(home.file("gone")));
    EXPECT_EQ(PathSelect::InitialFolder(native("Catalogs")), native("Catalogs"));
}

TEST_F(FolderDialogsTest, PathOKStoresTheFolderAndCancelEmptiesOnlyTheLabel) {
    PathSelect path(settings);
    EXPECT_EQ(path.cmdOK_Click(native("Catalogs")), native("Catalogs"));
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), native("Catalogs"));
    // The static Cancel returns an empty label and writes nothing, so the stored path stays.
    EXPECT_EQ(PathSelect::cmdCancel_Click(), QString());
    EXPECT_EQ(settings.readText(setting::LastSelectedPath), native("Catalogs"));
}
