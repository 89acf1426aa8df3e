// Run control end to end in one process: start-up, online runs through a scripted host, the end
// of a run with and without writing, cancelled runs, closing the part program, the offline
// import and the host going away.
#include "app/commandline.h"
#include "app/maincontroller.h"
#include "app/mainwindowview.h"
#include "apprig.h"
#include "capture/characteristictable.h"
#include "capture/offlineimport.h"
#include "config/advancedsettings.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "host/hostlocator.h"
#include "host/hostconnection.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Records every view call in public fields so a test can check what the controller asked the
// window to do; calls with nothing to observe do nothing. Both import buttons start enabled. A
// progressMax of -1 means startProgress was never called.
class FakeWindow final : public MainWindowView {
public:
    // CaptureView
    void appendListRow(const QString& text) override { rows.append(text); }
    void selectLastRow() override {}
    void advanceProgress() override { ++progress; }
    void setStatusPanel2(const QString& text) override { status2 = text; }
    // OutputView
    int listRowCount() const override { return int(rows.size()); }
    void selectAllRows() override {}
    QString pathLabel() const override { return path; }
    QString partNameLabel() const override { return partName; }
    QString serialNumberLabel() const override { return serial; }
    QString revisionNumberLabel() const override { return revision; }
    void setStatusPanel1(const QString& text) override { status1 = text; }
    // OfflineView
    void clearListPanel() override {
        rows.clear();
        ++clears;
    }
    // A new progress run starts from 0 and shows the bar; finishProgress below hides it again,
    // which the tests read as "no run in progress".
    void startProgress(int maximum) override {
        progressMax = maximum;
        progress = 0;
        progressVisible = true;
    }
    void finishProgress(int value) override {
        progress = value;
        progressVisible = false;
    }
    void showDataEntryDialog() override { ++dataEntries; }
    // MainWindowView
    void setWindowCaption(const QString& caption) override { captions.append(caption); }
    void showAndRefresh() override {}
    void applyCaptions(const InterfaceTexts&) override { ++captionUpdates; }
    QString statusPanel1() const override { return status1; }
    void setLanguageChecked(int code, bool checked) override { ticks[code] = checked; }
    // The label getters above return these same fields, so the controller reads back exactly the
    // identity it last set.
    void setIdentity(const QString& program, const QString& part, const QString& rev,
                     const QString& ser) override {
        programName = program;
        partName = part;
        revision = rev;
        serial = ser;
    }
    void setPathPanelVisible(bool visible) override { pathPanel = visible; }
    void setPathLabel(const QString& p) override { path = p; }
    void setOnlineButtonPressed(bool pressed) override { onlinePressed = pressed; }
    void setOfflineButtonEnabled(bool enabled) override { offlineEnabled = enabled; }
    void setOnlineButtonEnabled(bool enabled) override { onlineEnabled = enabled; }
    void restoreWindow() override {}
    // Only records the status; the test process goes on. An empty exit means the controller never
    // asked to end.
    void endProgram(int exitCode) override { exit = exitCode; }

    QStringList rows, captions;
    QString status1, status2, path, programName, partName, revision, serial;
    int progress = 0, progressMax = -1, clears = 0, dataEntries = 0, captionUpdates = 0;
    bool progressVisible = false, pathPanel = false, onlinePressed = false, offlineEnabled = true,
         onlineEnabled = true;
    std::map<int, bool> ticks;
    std::optional<int> exit;
};

// A part program without run-control commands: a single dimension, a two-axis position and a
// commented single dimension.
const char* kProgram = R"({
  "ProgramName": "COVER_OP20", "PartName": "COVER-7731", "RevisionNumber": " C ",
  "SerialNumber": "  SN0042 ", "DimensionDecimalPlaces": 4,
  "Commands": [
    { "CommandId": "DIAM1", "KindCode": 1105, "Dimension": { "DimensionLabel": "DIAM1",
      "NominalValue": 12.0, "MeasuredValue": 12.0134, "PlusTolerance": 0.02, "MinusTolerance": 0.01,
      "DeviationValue": 0.0134 } },
    { "CommandId": "LOC1", "KindCode": 1200, "Dimension": { "DimensionLabel": "LOC1", "FeatureRef1": "CIR1" } },
    { "KindCode": 1202, "Dimension": { "DimensionLabel": "LOC1", "IsPositionAxis": true,
      "NominalValue": 10, "MeasuredValue": 10.01 } },
    { "KindCode": 1203, "Dimension": { "DimensionLabel": "LOC1", "IsPositionAxis": true,
      "NominalValue": 20, "MeasuredValue": 19.99 } },
    { "KindCode": 1209, "Dimension": { "DimensionLabel": "LOC1", "IsPositionAxis": true,
      "PlusTolerance": 0.1, "DeviationValue": 0.028 } },
    { "KindCode": 1201 },
    { "KindCode": 0, "Comment": { "CommentKind": 1, "Lines": ["Bore", "main bore"] } },
    { "CommandId": "D2", "KindCode": 1105, "Dimension": { "DimensionLabel": "D2",
      "NominalValue": 5, "MeasuredValue": 5.2, "PlusTolerance": 0.1, "MinusTolerance": 0.1,
      "OutOfTolerance": 0.1 } }
  ]
})";

// The scripted host, except that one object-valued read answers "no object": "ActivePartProgram",
// "Commands" or "Item" (at position 2).
class NoObjectHost final : public host::Application {
public:
    // Forwards every call to the shared scripted host, except that the one read named by none
    // answers null. This lets a test reach the controller's handling of a missing object without
    // changing the scripted host.
    NoObjectHost(std::shared_ptr<host::ScriptedHost> host, std::string none)
        : host_(std::move(host)), none_(std::move(none)) {}

    // When the part program itself is not withheld, it is wrapped so that its command list, or an
    // item in that list, can be withheld further down.
    std::shared_ptr<host::PartProgram> ActivePartProgram() override {
        if (none_ == "ActivePartProgram") return nullptr;
        return std::make_shared<Program>(host_->ActivePartProgram(), none_);
    }
    bool InteractiveFlag() override { return host_->InteractiveFlag(); }
    void SetInteractiveFlag(bool value) override { host_->SetInteractiveFlag(value); }
    std::shared_ptr<host::EventSource> EventSource() override { return host_->EventSource(); }
    bool AdministratorFlag() override { return host_->AdministratorFlag(); }

private:
    struct List final : host::Commands {
        std::shared_ptr<host::Commands> inner;
        qint32 Count() override { return inner->Count(); }
        // Index 2 answers null whatever none holds. Only the "Item" case ever reaches it, because
        // the other two names stop the walk before any list exists.
        std::shared_ptr<host::Command> Item(qint32 index) override { return index == 2 ? nullptr : inner->Item(index); }
        void VisitCommand(host::Command& command) override { inner->VisitCommand(command); }
    };
    struct Program final : host::PartProgram {
        Program(std::shared_ptr<host::PartProgram> p, std::string none) : inner(std::move(p)), none(std::move(none)) {}
        std::shared_ptr<host::PartProgram> inner;
        std::string none;
        QString DefaultValue() override { return inner->DefaultValue(); }
        QString PartName() override { return inner->PartName(); }
        QString ProgramFolder() override { return inner->ProgramFolder(); }
        QString RevisionNumber() override { return inner->RevisionNumber(); }
        QString SerialNumber() override { return inner->SerialNumber(); }
        QString ProgramName() override { return inner->ProgramName(); }
        // Each call builds a new wrapper around the inner host's current command list.
        std::shared_ptr<host::Commands> Commands() override {
            if (none == "Commands") return nullptr;
            auto list = std::make_shared<List>();
            list->inner = inner->Commands();
            return list;
        }
    };

    // The wrapper and the test share this one host, so the interactive flag set through the
    // wrapper is the one the test checks on hostApp.
    std::shared_ptr<host::ScriptedHost> host_;
    std::string none_;
};

// Each test gets a fresh rig and fake window. The constructor copies the English texts in as the
// language file and writes the settings start-up reads: a catalog path, an output folder made
// under the temporary folder, and naming options all off.
class MainControllerTest : public ::testing::Test, protected test::AppRig {
protected:
    MainControllerTest() {
        QFile english(test::SourcePath("resources/Languages/English.dll"));
        EXPECT_TRUE(english.open(QIODevice::ReadOnly));
        folder.writeFile("Languages/resource.dll", english.readAll());
        settings.writeText(setting::CatalogPathName, "/catalogs/MyCatalog.dfd");
        settings.writeBool(setting::SelectFolder, false);
        settings.writeInt(setting::AxisLetter, 1);
        settings.writeBool(setting::DFD, false);
        // All file-name parts, the separator, the counter and folders are switched off, with rule
        // 0 on. Under these settings the tests expect the written file to be named after the part,
        // for example COVER-7731.dfq.
        for (auto name : {setting::FileName1, setting::FileName2, setting::FileName3, setting::FileName4,
                          setting::FileName5, setting::SEPERATOR, setting::FileCounter, setting::UseFolders})
            settings.writeInt(name, 0);
        settings.writeBool(setting::PartProgFolder, false);
        settings.writeBool(setting::FileNameRule0, true);
        settings.writeText(setting::DIR, folder.path());
        QDir(folder.path()).mkdir("out");
    }

    // The program must be opened before start, because start-up reads the attached program's
    // identity and commands.
    void open(const char* json = kProgram) { hostApp->openJson(json); }

    // Start-up with the given command line (POSIX arguments).
    bool start(const QStringList& arguments = {}) {
        // Each call builds a new controller in place of the previous one, from the arguments
        // given. Form_Load answers false when start-up ends the program.
        args = CommandArgsFromArguments(arguments, 2);
        controller = converter.runControl(window);
        return controller->Form_Load();
    }

    QString outputFolder() const { return folder.path() + "/out"; }

    FakeWindow window;
    std::unique_ptr<MainController> controller;
};

}  // namespace

TEST_F(MainControllerTest, StartUpShowsTheAttachedProgram) {
    open();
    ASSERT_TRUE(start());
    EXPECT_EQ(window.captions.first(), "Vantrel Version 1.0.0");
    EXPECT_EQ(window.captions.last(), texts.text(177) + " 1.0.0");
    EXPECT_EQ(window.programName, "COVER_OP20");
    EXPECT_EQ(window.partName, "COVER-7731");
    EXPECT_EQ(window.revision, "C");
    EXPECT_EQ(window.serial, "SN0042");
    EXPECT_EQ(table.header()[QdasSlot(u"K1001")], "SN0042");
    EXPECT_FALSE(window.pathPanel);
    EXPECT_EQ(window.ticks[1], true);
    EXPECT_EQ(settings.readText(setting::DimensionNumber), QString("False"));
    EXPECT_EQ(settings.readText(setting::DimensionName), QString("False"));
    EXPECT_FALSE(window.exit.has_value());
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join('|').toStdString();
    EXPECT_NE(window.status1, texts.text(TextCaptureOn)) << "capture stays off without a run mode";
}

// Removing the registry file leaves no stored settings. Start-up then explains with one
// information message, opens a catalog file dialog in the program's Catalogs folder and stores the
// chosen file. It also shows the path panel with the last selected path and stores "0" as the axis
// letter.
TEST_F(MainControllerTest, StartUpWithoutSettingsAsksForTheCatalogAndShowsThePathPanel) {
    QFile::remove(folder.registry());
    settings.writeText(setting::LastSelectedPath, "/srv/last");
    open();
    prompts.fileAnswers.push_back(QString("/srv/catalogs/Plant.dfd"));
    ASSERT_TRUE(start());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, texts.text(242) + "\n" + texts.text(243));
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    EXPECT_EQ(prompts.fileDialogs[0].filter, "Q-DAS Catalog File  (*.dfd) |*.dfd|");
    EXPECT_EQ(prompts.fileDialogs[0].title, texts.text(244));
    EXPECT_EQ(prompts.fileDialogs[0].initialFolder, folder.path() + "/Catalogs");
    EXPECT_EQ(settings.readText(setting::CatalogPathName), QString("/srv/catalogs/Plant.dfd"));
    EXPECT_TRUE(window.pathPanel);
    EXPECT_EQ(window.path, "/srv/last");
    EXPECT_EQ(settings.readText(setting::AxisLetter), QString("0"));
}

// The serial number is 34 characters long. After the message it keeps its first 30 characters, 0
// through 9 three times over.
TEST_F(MainControllerTest, LongIdentityValuesAreCutAfterAMessage) {
    open(R"({"ProgramName": "P", "SerialNumber": "0123456789012345678901234567890123", "Commands": []})");
    ASSERT_TRUE(start());
    EXPECT_EQ(prompts.texts(), QStringList{"Value for K1001 uses more then 30 characters. The string will be "
                                           "cut to 30 characters."});
    EXPECT_EQ(table.header()[QdasSlot(u"K1001")], "012345678901234567890123456789");
}

// Two failing start-ups in a row. The first has no language file. The second has the English file
// back but the host's program closed, and ends after one message naming 'OrvConnect2'. Both end
// with status 1.
TEST_F(MainControllerTest, StartUpEndsWithoutTextsOrHost) {
    QFile::remove(folder.file("Languages/resource.dll"));
    open();
    EXPECT_FALSE(start());
    EXPECT_EQ(window.exit, 1);

    window.exit.reset();
    prompts.messages.clear();
    folder.writeFile("Languages/resource.dll", QByteArray());
    QFile english(test::SourcePath("resources/Languages/English.dll"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    folder.writeFile("Languages/resource.dll", english.readAll());
    hostApp->closeProgram();
    EXPECT_FALSE(start());
    EXPECT_EQ(window.exit, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.endsWith(" 'OrvConnect2'"));
}

// The unattended mode with an output folder switches capture on at start-up. The progress maximum
// of 8 is the eight commands of kProgram. Execution captures five characteristics, writes the file
// and ends with 0. The host's stored option of 4 decimals gives the table 3 run decimals.
TEST_F(MainControllerTest, UnattendedRunWritesTheFileAndEnds) {
    open();
    store.write(HostDecimalPlacesName.toString(), "4");  // the host's option, as the host writes it
    ASSERT_TRUE(start({"/I", outputFolder()}));
    EXPECT_EQ(window.status1, texts.text(TextCaptureOn));
    EXPECT_TRUE(window.onlinePressed);
    EXPECT_FALSE(window.offlineEnabled);
    EXPECT_EQ(window.progressMax, 8);
    EXPECT_EQ(table.RunDecimals, 3);
    hostApp->execute();
    EXPECT_EQ(table.CharCount, 5);
    EXPECT_EQ(window.exit, 0);
    EXPECT_TRUE(QFile::exists(outputFolder() + "/COVER-7731.dfq")) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(window.status1, texts.text(241)) << "the distribution reports last";
    EXPECT_EQ(window.status2, "OFF");
}

// The attended mode captures the same five characteristics. It then waits with capture off and the
// progress hidden, writing nothing until the operator asks for it.
TEST_F(MainControllerTest, AttendedRunWaitsForTheOperator) {
    open();
    ASSERT_TRUE(start({"A"}));
    hostApp->execute();
    EXPECT_EQ(table.CharCount, 5);
    EXPECT_FALSE(window.exit.has_value());
    EXPECT_FALSE(QFile::exists(outputFolder() + "/COVER-7731.dfq"));
    EXPECT_EQ(window.status1, texts.text(TextCaptureOff));
    EXPECT_FALSE(window.progressVisible);
    EXPECT_GE(table.charKFieldCount(), 5);

    // The operator writes the file from the toolbar; the program then ends.
    args.set(2, outputFolder());
    // The output folder is set as a second argument only now, before the toolbar click; writing
    // then ends the program with 0.
    controller->Toolbar1_ButtonClick(toolbar::CreateFile);
    EXPECT_EQ(window.exit, 0);
    EXPECT_TRUE(QFile::exists(outputFolder() + "/COVER-7731.dfq"));
}

// The answer and the statistics-commands setting decide the outcome. No with that setting off ends
// the run and switches capture off; No with it on leaves the run going; Yes ends the program with
// 0. Each case opens the program again, starts from a fresh window and scripts exactly one answer.
TEST_F(MainControllerTest, CancelledRunAsksWhetherToClose) {
    struct Case {
        MessageAnswer answer;
        bool statCmds;
        bool runEnded;
        std::optional<int> exit;
    };
    const Case cases[] = {
        {MessageAnswer::No, false, true, std::nullopt},
        {MessageAnswer::No, true, false, std::nullopt},
        {MessageAnswer::Yes, false, false, 0},
    };
    for (const auto& c : cases) {
        settings.writeInt(setting::StatCmds, c.statCmds ? 1 : 0);
        open();
        window = FakeWindow();
        prompts.messages.clear();
        prompts.answers = {c.answer};
        ASSERT_TRUE(start({"A"}));
        hostApp->cancel();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, "Part program was canceld.\nWould you close the Vantrel?");
        EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(prompts.messages[0].title, "vantrel");
        EXPECT_EQ(window.status1 == texts.text(TextCaptureOff), c.runEnded);
        EXPECT_EQ(window.exit, c.exit);
    }
}

// Closing the program in the middle of an attended run must undo the whole run state: capture off,
// progress hidden, the online button released and the offline button usable again.
TEST_F(MainControllerTest, ClosingThePartProgramSwitchesCaptureOffAndHidesTheProgress) {
    open();
    ASSERT_TRUE(start({"A"}));
    ASSERT_TRUE(window.progressVisible);
    hostApp->closeProgram();
    EXPECT_EQ(window.status1, texts.text(TextCaptureOff));
    EXPECT_FALSE(window.progressVisible) << "no progress bar is left of a run that ended";
    EXPECT_FALSE(window.onlinePressed);
    EXPECT_TRUE(window.offlineEnabled);
}

// Runs an attended online run first, then an offline import over the same program. Every field
// listed must match characteristic by characteristic, counted from 1, and the list rows must match
// too.
TEST_F(MainControllerTest, OfflineImportGivesTheSameTableAsTheOnlineRun) {
    open();
    ASSERT_TRUE(start({"A"}));
    hostApp->execute();
    // A copy is taken because the offline import refills this same table.
    const CharacteristicTable online = table;
    const QStringList onlineRows = window.rows;

    controller->Toolbar1_ButtonClick(toolbar::OfflineImport);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join('|').toStdString();
    ASSERT_EQ(table.CharCount, online.CharCount);
    for (int i = 1; i <= table.CharCount; ++i) {
        const Characteristic& a = online.characteristic(i);
        const Characteristic& b = table.characteristic(i);
        EXPECT_EQ(std::tie(a.Number, a.Name, a.Measured, a.Nominal, a.UpperTol, a.LowerTol, a.UpperLimit,
                           a.LowerLimit, a.Deviation, a.OutOfTol, a.Unit, a.Feature1, a.Attribute,
                           a.PositionGroup, a.PositionLink, a.AxisCount, a.CommentIndex, a.NaturalLower),
                  std::tie(b.Number, b.Name, b.Measured, b.Nominal, b.UpperTol, b.LowerTol, b.UpperLimit,
                           b.LowerLimit, b.Deviation, b.OutOfTol, b.Unit, b.Feature1, b.Attribute,
                           b.PositionGroup, b.PositionLink, b.AxisCount, b.CommentIndex, b.NaturalLower))
            << "characteristic " << i;
    }
    EXPECT_EQ(window.rows, onlineRows);
    EXPECT_EQ(window.status1, texts.text(239));
    EXPECT_EQ(window.dataEntries, 2);
    // The six visits are the commands that carry a Dimension block; the end command and the
    // comment have none.
    EXPECT_EQ(hostApp->visited().size(), 6u) << "every dimension command is visited, headers too";
    EXPECT_TRUE(hostApp->InteractiveFlag()) << "restored after the walk";
}

// The offline import ignores the statistics and trace commands even with statistics commands on,
// so only D1 is captured and the program goes on. A scripted failure of the MeasuredValue read
// then ends the program with status 1 after a critical message.
TEST_F(MainControllerTest, OfflineImportIgnoresRunControlAndEndsOnHostErrors) {
    open(R"({"ProgramName": "P", "Commands": [
      { "KindCode": 0, "Statistics": { "Mode": 0 } },
      { "KindCode": 0, "Trace": { "TraceName": "QDAS", "TraceValue": "E" } },
      { "CommandId": "D1", "KindCode": 1105, "Dimension": { "DimensionLabel": "D1", "MeasuredValue": 1 } }
    ]})");
    settings.writeInt(setting::StatCmds, 1);
    ASSERT_TRUE(start());
    controller->Toolbar1_ButtonClick(toolbar::OfflineImport);
    EXPECT_EQ(table.CharCount, 1);
    EXPECT_FALSE(window.exit.has_value());

    open(R"({"ProgramName": "P", "Fail": ["MeasuredValue"], "Commands": [
      { "CommandId": "D1", "KindCode": 1105, "Dimension": { "DimensionLabel": "D1" } }
    ]})");
    controller->Toolbar1_ButtonClick(toolbar::OfflineImport);
    EXPECT_EQ(prompts.texts().last(),
              "Values can't read correctly because an error appeared. Error Code 'fctGetValuesOffline'");
    EXPECT_EQ(prompts.messages.back().icon, MessageIcon::Critical);
    EXPECT_EQ(window.exit, 1);
}

// The program is replaced in turn by one missing its part program, its command list and its third
// item. Each must end the offline import with the same host error and exit 1, and the interactive
// flag must still be restored. The connection's fields are swapped directly, with no reconnect.
TEST_F(MainControllerTest, NoObjectFromTheHostIsTheHostErrorOfThatRead) {
    open();
    ASSERT_TRUE(start());
    for (const char* none : {"ActivePartProgram", "Commands", "Item"}) {
        SCOPED_TRACE(none);
        window.exit.reset();
        prompts.messages.clear();
        const auto app = std::make_shared<NoObjectHost>(hostApp, none);
        connection.OrvApplication = app;
        connection.OrvPartProgram = app->ActivePartProgram();
        if (connection.OrvPartProgram) {
            // Switching on counts the program's commands: no count, an empty progress bar.
            controller->ToggleOnline();
            EXPECT_EQ(window.status1, texts.text(TextCaptureOn));
            EXPECT_EQ(window.progressMax, std::string(none) == "Commands" ? 0 : 8);
            controller->ToggleOnline();
        }
        controller->Toolbar1_ButtonClick(toolbar::OfflineImport);
        EXPECT_EQ(prompts.texts().last(),
                  "Values can't read correctly because an error appeared. Error Code 'fctGetValuesOffline'");
        EXPECT_EQ(window.exit, 1);
        EXPECT_TRUE(hostApp->InteractiveFlag()) << "given back after the walk";
    }
}

// The host is lost after one command in an attended run: the captured characteristic stays,
// capture goes off and one exclamation message is shown, but the program does not end.
TEST_F(MainControllerTest, HostLostKeepsTheTableAndSwitchesCaptureOff) {
    open();
    ASSERT_TRUE(start({"A"}));
    hostApp->executeCommand(1);
    controller->OnHostLost();
    EXPECT_EQ(table.CharCount, 1);
    EXPECT_EQ(window.status1, texts.text(TextCaptureOff));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(window.exit.has_value());
}

// Switches the language in the middle of a capture. The status panel must keep saying capture is
// on, now in German. The online button then switches capture off while keeping the characteristic,
// and later host events no longer reach the table.
TEST_F(MainControllerTest, ToolbarAfterALanguageSwitchDuringCaptureSwitchesCaptureOffAndKeepsTheTable) {
    QFile german(test::SourcePath("resources/Languages/German.dll"));
    ASSERT_TRUE(german.open(QIODevice::ReadOnly));
    folder.writeFile("Languages/German.dll", german.readAll());
    open();
    ASSERT_TRUE(start({"A"}));
    hostApp->executeCommand(1);
    ASSERT_EQ(table.CharCount, 1);

    controller->OnLanguageMenu(2);
    ASSERT_EQ(texts.text(TextCaptureOff), "Online-Import ist AUS");
    EXPECT_EQ(window.status1, texts.text(TextCaptureOn)) << "the panel tells that capture is on, in the new language";

    controller->Toolbar1_ButtonClick(toolbar::OnlineImport);
    EXPECT_EQ(table.CharCount, 1) << "the captured characteristics stay";
    EXPECT_EQ(window.status1, texts.text(TextCaptureOff));
    EXPECT_FALSE(window.progressVisible);
    EXPECT_FALSE(window.onlinePressed);
    EXPECT_TRUE(window.offlineEnabled);
    hostApp->executeCommand(1);
    EXPECT_EQ(table.CharCount, 1) << "no events arrive once capture is off";
}

// The interface language's settings: the stored language ticks its menu entry, a chosen one is
// stored, a site's own language file reads in the transfer-file code page, and a missing axis
// letter is written back as the texts load.
TEST_F(MainControllerTest, StartUpTicksTheStoredLanguageAndKeepsAStoredAxisLetter) {
    // Settings persist across iterations, so the case with no stored value has to run first. A
    // stored value that is not a number ticks language 1, just as no value does. The axis letter
    // the fixture stored as 1 must still read "1" after each start.
    const struct {
        const char* stored;  // nullptr: no value
        std::vector<int> ticked;
    } cases[] = {{nullptr, {1}}, {"abc", {1}}, {"3", {3}}};
    for (const auto& c : cases) {
        if (c.stored) settings.writeText(setting::Language, c.stored);
        open();
        window.ticks.clear();
        ASSERT_TRUE(start()) << (c.stored ? c.stored : "none");
        std::vector<int> ticked;
        for (auto [code, on] : window.ticks)
            if (on) ticked.push_back(code);
        EXPECT_EQ(ticked, c.ticked) << (c.stored ? c.stored : "none");
        EXPECT_EQ(settings.readText(setting::AxisLetter), QString("1"));
    }
}

// The chosen language is stored even though German is the only file copied in, so code 8, which
// has no file, is stored too. Code 9 is not a menu language and leaves 8 stored.
TEST_F(MainControllerTest, TheLanguageMenuStoresTheChosenLanguageAlsoWhenItsFileIsMissing) {
    QFile german(test::SourcePath("resources/Languages/German.dll"));
    ASSERT_TRUE(german.open(QIODevice::ReadOnly));
    folder.writeFile("Languages/German.dll", german.readAll());
    open();
    ASSERT_TRUE(start());
    controller->OnLanguageMenu(2);
    EXPECT_EQ(settings.readInt(setting::Language), qint16(2));
    controller->OnLanguageMenu(8);  // no Hungaria.dll
    EXPECT_EQ(settings.readInt(setting::Language), qint16(8));
    controller->OnLanguageMenu(9);  // no language
    EXPECT_EQ(settings.readInt(setting::Language), qint16(8));
}

// Text lines are numbered from 1, hence the index minus 1. The replaced line keeps the file's \r
// line ending. With code page 1251 set, the line must load as the Russian text expected below.
TEST_F(MainControllerTest, StartUpReadsALanguageFileInTheCodePageTheSettingsName) {
    QFile english(test::SourcePath("resources/Languages/English.dll"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = english.readAll().split('\n');
    lines[TextLanguageLoaded - 1] = "\xDF\xE7\xFB\xEA \xE7\xE0\xE3\xF0\xF3\xE6\xE5\xED\r";  // Windows-1251
    folder.writeFile("Languages/resource.dll", lines.join('\n'));
    settings.writeInt(setting::CodePage, 1251);
    open();
    ASSERT_TRUE(start());
    EXPECT_EQ(texts.text(TextLanguageLoaded).toStdString(), QString::fromUtf8("Язык загружен").toStdString());
}

// A host that can be gone and come back (the replacement host restarted) with another program.
struct ReturningHostLocator final : host::HostLocator {
    // FindHostWindow answers with present, and attaching hands out whatever application is set, so
    // a test can remove the host and bring another one back.
    std::shared_ptr<host::Application> application;
    bool present = true;
    bool FindHostWindow() override { return present; }
    std::shared_ptr<host::Application> AttachApplication() override { return application; }
};

// Builds the controller directly on a connection that uses this locator. The connection is a local
// here and is destroyed before the fixture's controller would be, which is why the controller is
// released at the end.
TEST_F(MainControllerTest, AfterTheHostIsLostOnlineAndOfflineWaitForAHostAndTheNextClickAttachesAgain) {
    open();
    ReturningHostLocator returning;
    returning.application = hostApp;
    host::modOrvConnect reconnecting{returning, texts, prompts};
    args = CommandArgsFromArguments({"A"}, 2);
    controller = std::make_unique<MainController>(
        MainServices{table, settings, prompts, texts, args, reconnecting, clock, "1.0.0", "vantrel"}, window);
    ASSERT_TRUE(controller->Form_Load());
    hostApp->executeCommand(1);

    // The host is gone both now and on the next check. Both import buttons must be disabled, the
    // program name replaced, and the part name kept.
    returning.present = false;
    controller->OnHostLost();
    EXPECT_EQ(table.CharCount, 1) << "the captured list stays";
    EXPECT_FALSE(window.onlineEnabled);
    EXPECT_FALSE(window.offlineEnabled);
    EXPECT_EQ(window.programName, "No host attached");
    EXPECT_EQ(window.partName, "COVER-7731");
    controller->CheckHostBack();
    EXPECT_FALSE(window.onlineEnabled) << "still no host";

    auto restarted = std::make_shared<host::ScriptedHost>();
    restarted->openJson(R"({ "ProgramName": "BRACKET_OP10", "PartName": "BRACKET-12",
                            "Commands": [ { "CommandId": "W1", "KindCode": 1105,
                                            "Dimension": { "DimensionLabel": "W1" } } ] })");
    returning.application = restarted;
    returning.present = true;
    // Finding the host again only enables the buttons. The new program is attached at the next
    // click, which must attach it without any message and switch capture on.
    controller->CheckHostBack();
    EXPECT_TRUE(window.onlineEnabled);
    EXPECT_TRUE(window.offlineEnabled);
    EXPECT_EQ(window.programName, "No host attached") << "attached only at the next click";

    const auto messagesBefore = prompts.messages.size();
    controller->Toolbar1_ButtonClick(toolbar::OnlineImport);
    EXPECT_EQ(prompts.messages.size(), messagesBefore) << "no error message, no exit";
    EXPECT_FALSE(window.exit.has_value());
    EXPECT_EQ(window.programName, "BRACKET_OP10");
    EXPECT_EQ(window.partName, "BRACKET-12");
    EXPECT_TRUE(window.onlinePressed);
    restarted->executeCommand(1);
    EXPECT_EQ(table.CharCount, 1);
    controller.reset();  // before the connection it uses
}

// The message normally comes from the language file's host-lost line. When that line is empty, the
// built-in English text is shown in its place.
TEST_F(MainControllerTest, HostLostMessageComesFromItsTextLineOrTheBuiltInText) {
    open();
    ASSERT_TRUE(start({"A"}));
    controller->OnHostLost();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, texts.text(TextHostLost));
    EXPECT_TRUE(texts.text(TextHostLost).startsWith("The connection to Orvane was lost."));

    // An older language file leaves the line empty.
    texts.set(TextHostLost, QString());
    prompts.messages.clear();
    controller->OnHostLost();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "The connection to Orvane was lost. Online import is switched off; the characteristics "
              "captured so far are kept.");
}

// Runs once with the statistics commands controlling the run and once without. Each case writes
// into its own subfolder, so the file list shows only that case's file.
TEST_F(MainControllerTest, HostLostInAnUnattendedRunWritesWhatWasCapturedAndEndsWithItsOwnStatus) {
    for (const bool statCmds : {false, true}) {
        SCOPED_TRACE(statCmds ? "statistics commands control the run" : "plain run");
        settings.writeInt(setting::StatCmds, statCmds ? 1 : 0);
        open(R"({"ProgramName": "P", "PartName": "PART", "Commands": [
          { "KindCode": 0, "Statistics": { "Mode": 1 } },
          { "CommandId": "D1", "KindCode": 1105, "Dimension": { "DimensionLabel": "D1", "MeasuredValue": 1 } },
          { "CommandId": "D2", "KindCode": 1105, "Dimension": { "DimensionLabel": "D2", "MeasuredValue": 2 } }
        ]})");
        window = FakeWindow();
        prompts.messages.clear();
        const QString out = outputFolder() + (statCmds ? "/stat" : "/plain");
        QDir().mkpath(out);
        ASSERT_TRUE(start({"I", out}));
        // Scripted commands are numbered from 1. Command 1 is the statistics command and command 2
        // is D1, so exactly one characteristic is captured when the host goes.
        hostApp->executeCommand(1);
        hostApp->executeCommand(2);
        controller->OnHostLost();  // before D2 and the end of execution
        EXPECT_EQ(window.exit, exitstatus::HostLost);
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"PART.dfq"}) << "the captured run is written";
        EXPECT_EQ(table.CharCount, 1);
        EXPECT_EQ(window.status2, "OFF");
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ(prompts.messages.back().text,
                  "The connection to Orvane was lost during an unattended run. The run was ended as a cancelled "
                  "run: the characteristics captured so far have been written. Vantrel ends with exit status 2.");
        EXPECT_EQ(prompts.messages.back().icon, MessageIcon::Exclamation);
    }
}

// Advanced settings answered with No change nothing in the next run. Answered with Yes, they
// number the rows by the counter in the very next run and store the choice for later start-ups.
TEST_F(MainControllerTest, AdvancedSettingsConfirmedWithYesSteerTheNextRunWithoutARestart) {
    open();
    ASSERT_TRUE(start({"A"}));
    hostApp->execute();
    const QStringList before = window.rows;
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(before[0].startsWith("DIAM1")) << before[0].toStdString();

    AdvancedSettings advanced(settings, prompts, texts,
                              RunNamingFlags{table.NumberByCounter, table.NameFromComment});
    AdvancedSettingsState choice = advanced.Load();
    choice.numberByCounter = true;
    prompts.answers = {MessageAnswer::No};
    advanced.cmdOK_Click(choice);
    // The attended run ended with capture off, so capture is switched on again before the program
    // runs a second time.
    controller->ToggleOnline();
    hostApp->execute();
    EXPECT_EQ(window.rows, before) << "No changes nothing";

    prompts.answers = {MessageAnswer::Yes};
    advanced.cmdOK_Click(choice);
    controller->ToggleOnline();
    hostApp->execute();
    ASSERT_EQ(window.rows.size(), before.size());
    EXPECT_EQ(window.rows[0], "    1  " + before[0]) << "numbered by the counter at once";
    EXPECT_EQ(settings.readText(setting::DimensionNumber), QString("True")) << "and at the next start-up";
}

// The offline mode imports at start-up instead of switching capture on: it captures five
// characteristics from six visited commands, shows the data entry dialog once, writes the file and
// ends with 0 without any message.
TEST_F(MainControllerTest, OfflineModeImportsWritesAndEnds) {
    open();
    ASSERT_TRUE(start({"O", outputFolder()}));
    EXPECT_EQ(table.CharCount, 5);
    EXPECT_NE(window.status1, texts.text(TextCaptureOn)) << "online capture is never switched on";
    EXPECT_EQ(window.dataEntries, 1);
    EXPECT_EQ(hostApp->visited().size(), 6u);
    EXPECT_EQ(window.exit, 0);
    EXPECT_TRUE(QFile::exists(outputFolder() + "/COVER-7731.dfq")) << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join('|').toStdString();
}

// Each case must end with its own non-zero status after at least one message, and must leave no
// file in the output folder. A lower-case "o" also selects the offline mode. Start's result is not
// checked, since it can be false.
TEST_F(MainControllerTest, OfflineModeEndsWithANonZeroStatusAfterItsMessage) {
    struct Case {
        const char* name;
        const char* program;
        QStringList arguments;
        QString lastMessage;
        int exit;
    };
    const Case cases[] = {
        {"host error", R"({"ProgramName": "P", "Fail": ["VisitCommand"], "Commands": [
            { "CommandId": "D1", "KindCode": 1105, "Dimension": { "DimensionLabel": "D1" } }]})",
         {"o", outputFolder()}, OfflineFatalMessage, 1},
        {"folder missing", kProgram, {"O", outputFolder() + "/missing"}, {}, exitstatus::OfflineNotWritten},
        {"nothing captured", R"({"ProgramName": "P", "Commands": []})", {"O", outputFolder()}, {},
         exitstatus::OfflineNotWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.program);
        window = FakeWindow();
        prompts.messages.clear();
        start(c.arguments);
        EXPECT_EQ(window.exit, c.exit);
        ASSERT_FALSE(prompts.messages.empty());
        if (!c.lastMessage.isEmpty()) {
            EXPECT_EQ(prompts.texts().last(), c.lastMessage);
        }
        EXPECT_TRUE(QDir(outputFolder()).entryList(QDir::Files).isEmpty());
    }
}
