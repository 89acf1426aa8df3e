// The output setup dialog's logic: initial states, loading, what OK stores and in which order,
// the administrator gate and the main window's path panel, export and import.
#include "config/codepagesetting.h"
#include "config/folderchoice.h"
#include "config/outputsetup.h"
#include "config/pathpanellayout.h"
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

#include <utility>
#include <vector>

using namespace vantrel;
using vantrel::test::TempProgramFolder;

namespace {

// The settings file, with every write recorded in order.
class FileRecordingStore final : public SettingsStore {
public:
    // Reads go straight to the wrapped settings file, so the dialog under test sees exactly what
    // is on disk.
    explicit FileRecordingStore(const QString& path) : file_(path) {}
    std::optional<QString> read(const QString& fullName) override { return file_.read(fullName); }
    // The record is made before the file write and holds the name with the SettingsKey prefix cut
    // off, so the tests compare short names such as "DIR", and a write that fails on disk is still
    // listed.
    bool write(const QString& fullName, const QString& value) override {
        writes.emplace_back(fullName.mid(SettingsKey.size()), value);
        return file_.write(fullName, value);
    }
    // Every write in call order as (short name, value). Tests clear it before the step they check,
    // so only that step's writes are compared.
    std::vector<std::pair<QString, QString>> writes;

private:
    SettingsFile file_;
};

// Each test gets a fresh program folder with its own settings file, recording prompts and English
// texts, so no state leaks from one test to the next.
class OutputSetupTest : public ::testing::Test {
protected:
    // A new OutputSetup is built on each call over the same settings, prompts and texts, so
    // anything that survives from one call to the next went through the store. The gate's lambda
    // returns the flag given here, and "vantrel" is the title that refusal messages carry.
    OutputSetup setup(bool administrator = true) {
        return OutputSetup(settings, prompts, AdministratorGate{[administrator] { return administrator; }, "vantrel"},
                           texts);
    }
    // A folder below the program folder, created.
    QString folderNamed(const QString& name) {
        // EXPECT rather than ASSERT because the helper returns a value: a failed mkpath marks the
        // test failed but still hands back the path.
        EXPECT_TRUE(QDir(home.path()).mkpath(name));
        // Returned with native separators, the form the tests compare the dialog's folder against.
        return QDir::toNativeSeparators(home.file(name));
    }

    TempProgramFolder home;
    // Members are built in declaration order: home must exist before the store opens its registry
    // path, and the store before settings, which is built on it.
    FileRecordingStore store{home.registry()};
    Settings settings{store};
    RecordingPrompts prompts;
    InterfaceTexts texts;  // no language file read: the messages in English
};

// Every control away from its initial state.
OutputSetupState Changed(const QString& dir) {
    // Used both as the input to OK or export and as the state expected back after reopening or
    // importing, so every field must differ from InitialState for those comparisons to mean
    // anything.
    OutputSetupState s = OutputSetup::InitialState();
    SetFolder(s, dir);
    // Selecting an option clears its partners, so this also leaves defaultFolder and
    // partProgFolder off; OK then stores them as "False".
    SetOption(s, OutputOption::SelectedFolder, true);
    s.fileName = {3, 6, 0, 2, 1};
    s.separator = 5;
    s.fileCounter = 1;
    s.multiLine = 0;
    // DFQ clears DFD, which is why OK stores DFD as "False".
    SetOption(s, OutputOption::DFQ, true);
    s.useCfg = 0;
    s.useQPos = 0;
    s.useFolders = 1;
    // Attribute256 clears Attribute255 the same way.
    SetOption(s, OutputOption::Attribute256, true);
    s.axisLetter = 1;
    s.qdv = 1;
    s.minimize = 1;
    s.statCmds = 1;
    // FileNameRule1 clears FileNameRule0, which also greys the name controls.
    SetOption(s, OutputOption::FileNameRule1, true);
    return s;
}

}  // namespace

TEST_F(OutputSetupTest, AnEmptyStoreOpensWithTheInitialStatesAndWritesNothing) {
    const OutputSetupState s = setup().Open();
    EXPECT_TRUE(s.defaultFolder && s.dfd && s.attribute255 && s.fileNameRule0);
    EXPECT_FALSE(s.selectFolder || s.partProgFolder || s.dfq || s.attribute256 || s.fileNameRule1);
    EXPECT_EQ(std::tie(s.multiLine, s.useCfg, s.useQPos), std::tuple(1, 1, 1));
    EXPECT_EQ(std::tie(s.useFolders, s.fileCounter, s.axisLetter, s.qdv, s.minimize, s.statCmds),
              std::tuple(0, 0, 0, 0, 0, 0));
    // Every component and the separator start at -1.
    EXPECT_EQ(s.fileName, (std::array<qint16, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(s.separator, -1);
    // With nothing stored, the folder is the current folder and the drive is that folder's root.
    EXPECT_EQ(s.dir, CurrentFolder());
    EXPECT_EQ(s.drive, FolderRoot(s.dir));
    EXPECT_TRUE(s.folderControlsEnabled());
    EXPECT_TRUE(s.nameControlsEnabled());
    // Opening only reads: the empty store stays empty and no message is shown.
    EXPECT_TRUE(store.writes.empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(OutputSetupTest, LoadingTakesEachValueAsItsControlDoes) {
    const QString out = folderNamed("out");
    settings.writeText(setting::DIR, out);
    settings.writeBool(setting::SelectFolder, true);
    // Read with the switch rule, so the text "True" gives the check box state 1.
    settings.writeText(setting::MultiLine, "True");  // a check box stored as a Boolean by the offline import
    settings.writeInt(setting::UseCFG, 0);
    settings.writeInt(setting::FileName1, 6);  // outside component 1's list: kept
    settings.writeInt(setting::FileName2, 6);
    settings.writeInt(setting::SEPERATOR, 3);
    settings.writeText(setting::UseQPos, "x");  // does not convert: kept
    settings.writeBool(setting::FileNameRule1, true);
    const OutputSetupState s = setup().Open();
    EXPECT_EQ(s.dir, out);
    EXPECT_EQ(s.drive, FolderRoot(out));
    EXPECT_TRUE(s.selectFolder);
    // Selecting a folder through the dialog greys the folder controls.
    EXPECT_FALSE(s.defaultFolder) << "selecting an option clears its partners";
    EXPECT_FALSE(s.folderControlsEnabled());
    EXPECT_EQ(s.multiLine, 1);
    EXPECT_EQ(s.useCfg, 0);
    EXPECT_EQ(s.useQPos, 1);
    EXPECT_EQ(s.fileName[0], -1);
    EXPECT_EQ(s.fileName[1], 6);
    EXPECT_EQ(s.separator, 3);
    EXPECT_TRUE(s.fileNameRule1);
    EXPECT_FALSE(s.fileNameRule0);
    // FileNameRule1 on greys the name controls, as it does when set interactively.
    EXPECT_FALSE(s.nameControlsEnabled());
}

TEST_F(OutputSetupTest, AStoredFolderThatIsGoneIsShownAsStoredAndIsNotCreated) {
    const QString gone = QDir::toNativeSeparators(home.file("gone/away"));
    settings.writeText(setting::DIR, gone);
    const OutputSetupState s = setup().Open();
    EXPECT_EQ(s.dir, gone) << "a share that is down comes back";
    EXPECT_FALSE(QFileInfo::exists(home.file("gone")));
}

TEST_F(OutputSetupTest, OKStoresTheTwentySixValuesInTheirOrderAndKinds) {
    const QString out = folderNamed("out");
    // Clears anything written before, so the comparison below holds only what OK writes.
    store.writes.clear();
    setup().OKButton_Click(Changed(out));
    const std::vector<std::pair<QString, QString>> expected = {
        {"DRIVE", FolderRoot(out)}, {"DIR", out},          {"PartProgFolder", "False"},
        {"FileName1", "3"},         {"FileName2", "6"},    {"FileName3", "0"},
        {"FileName4", "2"},         {"FileName5", "1"},    {"SEPERATOR", "5"},
        {"FileCounter", "1"},       {"SelectFolder", "True"}, {"MultiLine", "0"},
        {"DFD", "False"},           {"DFQ", "True"},       {"UseCFG", "0"},
        {"UseQPos", "0"},           {"UseFolders", "1"},   {"DefaultFolder", "False"},
        {"Attribute255", "False"},  {"Attribute256", "True"}, {"AxisLetter", "1"},
        {"QDV", "1"},               {"Minimize", "1"},     {"StatCmds", "1"},
        {"FileNameRule0", "False"}, {"FileNameRule1", "True"},
    };
    EXPECT_EQ(store.writes, expected);
    // Full state equality, so every control has to survive the store round trip.
    EXPECT_EQ(setup().Open(), Changed(out)) << "reopening shows what OK stored";
}

TEST_F(OutputSetupTest, TheGMRuleGreysTheNameControlsAndStaysSoAfterReopening) {
    OutputSetupState s = setup().Open();
    SetOption(s, OutputOption::FileNameRule1, true);
    EXPECT_FALSE(s.nameControlsEnabled());
    EXPECT_FALSE(s.fileNameRule0);
    // Stored, then read back by a new OutputSetup, so the greyed state comes from the store and
    // not from the in-memory state.
    setup().OKButton_Click(s);
    EXPECT_FALSE(setup().Open().nameControlsEnabled());
    // Choosing the other rule on the same state lights the name controls again.
    SetOption(s, OutputOption::FileNameRule0, true);
    EXPECT_TRUE(s.nameControlsEnabled());
}

TEST_F(OutputSetupTest, ANonAdministratorIsRefusedAndThePanelFollowsTheUnchangedStore) {
    settings.writeBool(setting::SelectFolder, false);
    settings.writeText(setting::LastSelectedPath, "/srv/last");
    // Only what the refused OK might write is left to check.
    store.writes.clear();
    OutputSetupState s = setup(false).Open();
    SetOption(s, OutputOption::SelectedFolder, true);
    // OK returns the layout the main window's path panel should take.
    const PathPanelLayout layout = setup(false).OKButton_Click(s);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "No Administrator Privilegs.");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(prompts.messages[0].title, "vantrel");
    EXPECT_TRUE(store.writes.empty());
    // The layout follows the stored SelectFolder (false), not the true in the refused state, and
    // carries an empty path.
    EXPECT_EQ(layout, (PathPanelLayout{false, QString()}));
    EXPECT_FALSE(setup().Open().selectFolder) << "reopening shows the old values";
}

TEST_F(OutputSetupTest, ThePathPanelFollowsTheStoredChoiceWithItsFallbacks) {
    // One row per stored combination, with the layout expected at start-up and after the setup
    // dialog.
    struct Case {
        std::optional<bool> selectFolder;
        std::optional<QString> lastSelected;
        PathPanelLayout startUp;
        PathPanelLayout afterSetup;
    };
    const QString programFolder = QDir::toNativeSeparators(home.path());
    // With nothing stored, start-up shows the panel but OK's layout hides it. With SelectFolder on
    // and no last path, start-up gives no path and after setup the path falls back to the program
    // folder. A stored last path is used only while SelectFolder is on.
    const Case cases[] = {
        {std::nullopt, std::nullopt, {true, std::nullopt}, {false, QString()}},
        {true, std::nullopt, {true, std::nullopt}, {true, programFolder}},
        {true, QString("/srv/last"), {true, QString("/srv/last")}, {true, QString("/srv/last")}},
        {false, QString("/srv/last"), {false, std::nullopt}, {false, QString()}},
    };
    for (const Case& c : cases) {
        // Removing the file resets the store between rows, because the settings file reads from
        // disk each time.
        QFile::remove(home.registry());
        if (c.selectFolder) settings.writeBool(setting::SelectFolder, *c.selectFolder);
        if (c.lastSelected) settings.writeText(setting::LastSelectedPath, *c.lastSelected);
        EXPECT_EQ(DecidePathPanel(settings, PathPanelMoment::StartUp), c.startUp);
        EXPECT_EQ(DecidePathPanel(settings, PathPanelMoment::AfterSetup), c.afterSetup);
    }
}

TEST_F(OutputSetupTest, ExportAndImportRoundTripAFolderWithCommasBlanksAndUmlauts) {
#ifdef Q_OS_WIN
    // Windows forbids '"' in file names.
    const QString awkward = folderNamed(QString::fromUtf8("Müller, 'Prüf' Lab  2"));
#else
    const QString awkward = folderNamed(QString::fromUtf8("Müller, \"Prüf\" Lab  2"));
#endif
    const OutputSetupState exported = Changed(awkward);
    // The export goes to OutputFile_Settings.cfg in the program folder.
    ASSERT_TRUE(setup().ExportOutputSettings(exported));
    EXPECT_TRUE(QFile::exists(home.file("OutputFile_Settings.cfg")));

    OutputSetupState imported = setup().Open();
    // On failure, the prompts' texts are printed to show why the import refused.
    ASSERT_TRUE(setup().ImportOutputSettings(imported)) << prompts.texts().join('|').toStdString();
    OutputSetupState expected = exported;
    expected.statCmds = 0;  // not in the file: the control keeps its state
    EXPECT_EQ(imported, expected);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(store.writes.empty()) << "only OK stores";
}

TEST_F(OutputSetupTest, AnOlderExportFileImportsItsTwentyItemsAndKeepsTheOtherFive) {
    ASSERT_TRUE(setup().ExportOutputSettings(Changed(folderNamed("out"))));
    QByteArray file = home.readFile("OutputFile_Settings.cfg");
    QList<QByteArray> lines = file.split('\n');
    // Keeps items 1 to 20 (DRIVE to Attribute256), one line each, and drops the rest, as a file
    // from an older export would.
    file = lines.mid(0, 20).join('\n') + '\n';
    home.writeFile("OutputFile_Settings.cfg", file);

    OutputSetupState s = setup().Open();
    ASSERT_TRUE(setup().ImportOutputSettings(s));
    EXPECT_TRUE(s.attribute256) << "item 20 was read";
    // Items past 20 are missing, so these keep their initial states.
    EXPECT_EQ(std::tie(s.axisLetter, s.qdv, s.minimize), std::tuple(0, 0, 0));
    EXPECT_TRUE(s.fileNameRule0);
    EXPECT_FALSE(s.fileNameRule1);
}

TEST_F(OutputSetupTest, AMissingOrShortExportFileChangesNothingAndSaysSo) {
    const OutputSetupState before = setup().Open();
    // A null QByteArray stands for no file at all; the second content has three items, far short
    // of twenty.
    for (const QByteArray& content : {QByteArray(), QByteArray("\"/\"\r\n\"/srv\"\r\n#TRUE#\r\n")}) {
        prompts.messages.clear();
        // A default-built QByteArray is null, so the missing-file case writes nothing.
        if (!content.isNull()) home.writeFile("OutputFile_Settings.cfg", content);
        OutputSetupState s = before;
        EXPECT_FALSE(setup().ImportOutputSettings(s));
        // Failing imports leave every control unchanged.
        EXPECT_EQ(s, before);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // The message names the export file's full path in native separators.
        EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(home.file("OutputFile_Settings.cfg"))))
            << prompts.messages[0].text.toStdString();
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    }
}

TEST_F(OutputSetupTest, CancelAfterAnImportDiscardsIt) {
    // The stored DFD is on, while the exported state has DFQ selected, so the two can be told
    // apart after Cancel.
    settings.writeBool(setting::DFD, true);
    ASSERT_TRUE(setup().ExportOutputSettings(Changed(folderNamed("out"))));
    OutputSetupState s = setup().Open();
    ASSERT_TRUE(setup().ImportOutputSettings(s));
    EXPECT_TRUE(s.dfq && s.fileNameRule1);
    store.writes.clear();
    // Cancel loads the stored values back into the state and writes nothing.
    setup().CancelButton_Click(s);
    EXPECT_TRUE(s.dfd && !s.dfq) << "the stored values are put back";
    EXPECT_TRUE(store.writes.empty());
    const OutputSetupState reopened = setup().Open();
    EXPECT_TRUE(reopened.dfd);
    EXPECT_FALSE(reopened.fileNameRule1);
    // Only DFD is stored and it matches its initial state, so after reopening the state equals
    // InitialState.
    EXPECT_EQ(reopened, OutputSetup::InitialState());
}

TEST_F(OutputSetupTest, TheComponentListsComeFromTheTexts) {
    // NumberedTexts names each text by its number, so the lists show which texts they are built
    // from.
    const InterfaceTexts text = test::NumberedTexts();
    EXPECT_EQ(FileNameComponentItems(1, text), (QStringList{"T90", "T97", "T98", "T101", "T102", "Trace 'FileName'"}));
    // Component 3's list starts with an extra item; component 1's has six items, indices 0 to 5.
    EXPECT_EQ(FileNameComponentItems(3, text),
              (QStringList{"T96", "T90", "T97", "T98", "T101", "T102", "Trace 'FileName'"}));
}

TEST(ConfigCodePage, OnlyTheSixCodePagesAreTakenAndEverythingElseMeans1252) {
    TempProgramFolder home;
    SettingsFile store{home.registry()};
    Settings settings{store};
#ifndef Q_OS_WIN
    // On platforms other than Windows, a missing value gives 1252.
    EXPECT_EQ(TransferCodePage(settings), 1252) << "missing";
#endif
    const struct {
        const char* stored;
        int codePage;
    } cases[] = {{"1250", 1250}, {"1251", 1251}, {"1252", 1252}, {"1253", 1253}, {"1254", 1254},
                 {"1257", 1257}, {"1255", 1252}, {"65001", 1252}, {"0", 1252},   {"Czech", 1252}};
    for (const auto& c : cases) {
        settings.writeText(setting::CodePage, c.stored);
        EXPECT_EQ(TransferCodePage(settings), c.codePage) << c.stored;
    }
}

TEST_F(OutputSetupTest, TheCodePageIsStoredByOKAndNotCarriedByTheExportFile) {
    OutputSetupState s = setup().Open();
    // With nothing stored, the list shows 1252.
    EXPECT_EQ(s.codePage, 1252);
    // List index and code page convert back and forth without loss.
    EXPECT_EQ(CodePageAtListIndex(CodePageListIndex(1250)), 1250);
    store.writes.clear();
    setup().OKButton_Click(s);
    EXPECT_EQ(settings.readText(setting::CodePage), std::nullopt) << "an unchanged list stores nothing";

    // A Czech folder name, exported in code page 1250 and imported again.
    const QString czech = folderNamed(QString::fromUtf8("Měření čep"));
    s = Changed(czech);
    s.codePage = 1250;
    setup().OKButton_Click(s);
    // Stored as a number and read back with the 16-bit integer rule.
    EXPECT_EQ(settings.readInt(setting::CodePage), qint16(1250));
    EXPECT_EQ(setup().Open().codePage, 1250);
    ASSERT_TRUE(setup().ExportOutputSettings(s));
    // The export writes the folder name as bytes in code page 1250, not in UTF-8.
    EXPECT_TRUE(home.readFile("OutputFile_Settings.cfg").contains("M\xEC\xF8" "en\xED \xE8" "ep")) << "the folder in 1250";
    // The code page itself is not written to the file.
    EXPECT_FALSE(home.readFile("OutputFile_Settings.cfg").contains("1250"));

    OutputSetupState imported = setup().Open();
    imported.codePage = 1257;  // the operator's current choice in the list
    ASSERT_TRUE(setup().ImportOutputSettings(imported)) << prompts.texts().join('|').toStdString();
    // The folder still comes back right, even though the state's list now says 1257.
    EXPECT_EQ(imported.dir, czech);
    EXPECT_EQ(imported.codePage, 1257) << "the import leaves the list alone";
}
