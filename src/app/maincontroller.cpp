#include "app/maincontroller.h"

#include "app/mainwindowview.h"
#include "capture/characteristictable.h"
#include "capture/offlineimport.h"
#include "config/codepagesetting.h"
#include "config/pathpanellayout.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "host/hostconnection.h"
#include "lang/interfacetexts.h"
#include "output/transferfilewriter.h"
#include "qdas/qdaskeys.h"
#include "runtime/commandargs.h"
#include "runtime/conversions.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"

namespace vantrel {

namespace {

// Messages of the run control.
const QString kNoActiveProgram =
    QStringLiteral("Converter cannot achieve the active part program.\nError Code EventToggleOnline");
const QString kRunCancelled = QStringLiteral("Part program was canceld.\nWould you close the Vantrel?");
const QString kOfflineFailed = QStringLiteral("Value can not be read.");
const QString kHostLost = QStringLiteral(
    "The connection to Orvane was lost. Online import is switched off; the characteristics "
    "captured so far are kept.");
// The program name label while no host is attached.
const QString kHostLostUnattended = QStringLiteral(
    "The connection to Orvane was lost during an unattended run. The run was ended as a cancelled "
    "run: the characteristics captured so far have been written. Vantrel ends with exit status %1.")
                                        .arg(exitstatus::HostLost);

// The identity keys filled at start-up, each cut to its cut length.
constexpr const QdasKey& kSerial = QdasKeyOf(u"K1001");
constexpr const QdasKey& kPartName = QdasKeyOf(u"K1002");
constexpr const QdasKey& kRevision = QdasKeyOf(u"K1004");

bool isRunMode(const QString& mode, bool unattendedOnly) {
    const RunMode m = RunModeOf(mode);
    return m == RunMode::Unattended || (!unattendedOnly && m == RunMode::Attended);
}

}  // namespace

MainController::MainController(MainServices services, MainWindowView& view)
    : s_(services),
      view_(view),
      language_(s_.texts, s_.prompts, *this),
      capture_(CaptureContext{s_.table, s_.settings, s_.prompts, view_, *this, s_.texts, s_.commandArgs,
                              s_.connection.AttachedProgramName()}) {
    hostProbe_.setInterval(HostProbeInterval);
    QObject::connect(&hostProbe_, &QTimer::timeout, &hostProbe_, [this] { CheckHostBack(); });
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool MainController::Form_Load() { return startup(true); }

bool MainController::startup(bool first) {
    view_.setWindowCaption(QStringLiteral("Vantrel Version ") + s_.version);
    if (!loadInterfaceTexts()) {
        endProgram(exitstatus::Failed);
        return false;
    }
    view_.showAndRefresh();

    // A language switch runs the start-up again; the host is attached only once.
    if (first) {
        if (!s_.connection.OrvConnect()) {
            endProgram(exitstatus::Failed);
            return false;
        }
        readIdentity();
    }
    showIdentity();

    view_.setWindowCaption(s_.texts.text(TextWindowTitle) + u' ' + s_.version);
    view_.applyCaptions(s_.texts);
    language_.MarkLanguageMenuAtStartup(s_.settings.intOr(setting::Language, 1));

    const auto catalog = s_.settings.readText(setting::CatalogPathName);
    if (!catalog || Trim(*catalog).isEmpty()) {
        s_.prompts.message(s_.texts.text(TextCatalogPrompt1) + u'\n' + s_.texts.text(TextCatalogPrompt2),
                           MessageIcon::Information);
        const auto chosen = s_.prompts.openFile(FileDialogRequest{
            s_.texts.text(TextCatalogDialogTitle), QStringLiteral("Q-DAS Catalog File  (*.dfd) |*.dfd|"),
            CatalogsFolder()});
        if (chosen) s_.settings.writeText(setting::CatalogPathName, *chosen);
    }

    LayOutPathPanel(DecidePathPanel(s_.settings, PathPanelMoment::StartUp));

    s_.table.NumberByCounter = s_.settings.switchOrWriteBack(setting::DimensionNumber, false);
    s_.table.NameFromComment = s_.settings.switchOrWriteBack(setting::DimensionName, false);

    if (first && s_.commandArgs.NumArgs() >= 1) {
        if (isRunMode(s_.commandArgs.runMode(), false)) ToggleOnline();
        else if (s_.commandArgs.mode() == RunMode::Offline) ConvertOffline();
    }
    return true;
}

void MainController::readIdentity() {
    auto identity = [&](const QdasKey& k, const QString& value) {
        QString v = value;
        if (v.size() > k.cutLength) {
            s_.prompts.message(QStringLiteral("Value for %1 uses more then %2 characters. The string will "
                                              "be cut to %2 characters.")
                                   .arg(k.key)
                                   .arg(k.cutLength),
                               MessageIcon::Information);
            v.truncate(k.cutLength);
        }
        s_.table.header()[k.slot] = v;
    };
    identity(kSerial, s_.connection.GetSerialNumber());
    identity(kPartName, s_.connection.GetPartName());
    identity(kRevision, s_.connection.GetPartRevision());
}

void MainController::showIdentity() {
    // The part identity stays with the captured list; the program name says whether a host is there.
    const KFieldRecord& h = s_.table.header();
    view_.setIdentity(hostLost_ ? s_.texts(added::NoHostAttached) : s_.connection.AttachedProgramName(), h[kPartName.slot],
                      h[kRevision.slot], h[kSerial.slot]);
}

void MainController::LayOutPathPanel(const PathPanelLayout& layout) {
    view_.setPathPanelVisible(layout.visible);
    if (layout.label) view_.setPathLabel(*layout.label);
}

// ---------------------------------------------------------------------------------------------
// Online capture

int MainController::attachedCommandCount() const {
    const auto& program = s_.connection.OrvPartProgram;
    return program ? host::ReadOr([&] { return host::Require(program->Commands(), "Commands")->Count(); }, 0) : 0;
}

// Decided by the state itself, not by status panel 1: a language switch rewrites the panel.
bool MainController::captureSwitchedOn() const { return online_; }

void MainController::adviseEvents(bool on) {
    const auto& app = s_.connection.OrvApplication;
    if (!app) return;
    // A host that refuses its event source delivers no events: nothing to detach.
    const auto source = host::ReadOr([&] { return app->EventSource(); }, std::shared_ptr<host::EventSource>());
    if (source) host::ReadOr([&] {
        source->Advise(on ? this : nullptr);
        return true;
    }, false);
}

void MainController::ToggleOnline() {
    s_.settings.keepInt(setting::Minimize, MinimizeOnRun);

    const auto& program = s_.connection.OrvPartProgram;
    const QString programTitle = program ? host::ReadOr([&] { return program->DefaultValue(); }, QString()) : QString();
    if (programTitle.isEmpty()) {
        s_.prompts.message(kNoActiveProgram, MessageIcon::Critical);
        return;
    }

    if (captureSwitchedOn()) {
        switchCaptureOff();
        return;
    }
    adviseEvents(true);
    online_ = true;
    CharacteristicTable& t = s_.table;
    t.resetRun();
    t.CaptureByCommand = s_.settings.switchOr(setting::StatCmds, false);
    t.RunDecimals = RunDecimalsFromHostOption(s_.settings);

    view_.setStatusPanel1(s_.texts.text(TextCaptureOn));
    view_.setOnlineButtonPressed(true);
    view_.setOfflineButtonEnabled(false);
    view_.startProgress(attachedCommandCount());
    view_.clearListPanel();
    view_.showDataEntryDialog();
}

void MainController::switchCaptureOff() {
    adviseEvents(false);
    online_ = false;
    view_.setStatusPanel1(s_.texts.text(TextCaptureOff));
    view_.setOnlineButtonPressed(false);
    view_.setOfflineButtonEnabled(true);
    // No run is under way any more: a bar standing at 0 % would say otherwise.
    view_.finishProgress(0);
    view_.restoreWindow();
}

bool MainController::unattendedRun() const {
    return s_.commandArgs.NumArgs() >= 1 && isRunMode(s_.commandArgs.runMode(), true);
}

void MainController::EndeEinlesevorgang() { endRun(exitstatus::Done); }

void MainController::endRun(int exitStatus, const QString& endMessage) {
    adviseEvents(false);
    online_ = false;
    view_.setStatusPanel2(QStringLiteral("OFF"));
    s_.table.CaptureOn = false;
    view_.setStatusPanel1(s_.texts.text(TextCaptureOff));
    view_.setOnlineButtonPressed(false);
    view_.setOfflineButtonEnabled(true);

    view_.finishProgress(attachedCommandCount());

    if (s_.table.charKFieldCount() < s_.table.CharCount) s_.table.growCharKFields(view_.listRowCount());

    if (unattendedRun()) {
        if (writeOutputFile()) {
            s_.connection.ReleaseHost();
            if (!endMessage.isEmpty()) s_.prompts.message(endMessage, MessageIcon::Exclamation);
            endProgram(exitStatus);
            return;
        }
    }
    if (MinimizeOnRun) view_.restoreWindow();
}

void MainController::OnObjectExecuted(host::PartProgram& partProg, host::Command& cmmd) {
    capture_.OnObjectExecuted(partProg, cmmd);
}

void MainController::OnEndExecution(host::PartProgram&, qint32 terminationType) {
    if (terminationType != 1) {
        const auto answer = s_.prompts.message(kRunCancelled, MessageIcon::None, MessageButtons::YesNo,
                                               s_.executableName);
        if (answer == MessageAnswer::Yes) {
            endProgram(exitstatus::Done);
            return;
        }
    }
    if (!s_.table.CaptureByCommand) EndeEinlesevorgang();
}

void MainController::OnClosePartProgram(host::PartProgram&) { ToggleOnline(); }

void MainController::OnHostLost() {
    if (ended_) return;
    if (hostLost_ && hostFoundAgain_) {
        // A host found again went away before it was attached to: nothing was lost this time.
        hostFoundAgain_ = false;
        view_.setOnlineButtonEnabled(false);
        view_.setOfflineButtonEnabled(false);
        hostProbe_.start();
        return;
    }
    if (unattendedRun() && captureSwitchedOn()) {
        // Nobody waits for this run and no further event can come: it ends as a cancelled run
        // answered No (also when statistics commands control the run), and the program ends with
        // a status of its own once the file is written. A file that could not be written keeps
        // the program open for the operator, after the writer's own messages.
        endRun(exitstatus::HostLost, kHostLostUnattended);
        if (ended_) return;
    }
    s_.prompts.message(s_.texts.textOr(TextHostLost, kHostLost), MessageIcon::Exclamation);
    online_ = false;
    // The host is gone: nothing to detach, the captured table stays as it is.
    s_.table.CaptureOn = false;
    view_.setStatusPanel1(s_.texts.text(TextCaptureOff));
    view_.setStatusPanel2(QStringLiteral("OFF"));
    view_.setOnlineButtonPressed(false);
    view_.finishProgress(0);
    // Nothing to switch on or import from until a host is there again.
    hostLost_ = true;
    view_.setOnlineButtonEnabled(false);
    view_.setOfflineButtonEnabled(false);
    showIdentity();
    hostProbe_.start();
}

void MainController::CheckHostBack() {
    if (!hostLost_ || ended_ || !s_.connection.HostAvailable()) return;
    hostProbe_.stop();
    hostFoundAgain_ = true;
    view_.setOnlineButtonEnabled(true);
    view_.setOfflineButtonEnabled(true);
}

bool MainController::reattach() {
    s_.connection.ReleaseHost();
    if (!s_.connection.OrvConnect()) return false;
    hostProbe_.stop();
    hostLost_ = false;
    hostFoundAgain_ = false;
    readIdentity();
    showIdentity();
    view_.setOnlineButtonEnabled(true);
    view_.setOfflineButtonEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Toolbar and menus

void MainController::Toolbar1_ButtonClick(int index) {
    const bool needsHost = index == toolbar::OnlineImport || index == toolbar::OfflineImport;
    if (needsHost && hostLost_ && !reattach()) return;
    switch (index) {
    case toolbar::OnlineImport:
        ToggleOnline();
        break;
    case toolbar::OfflineImport:
        MinimizeOnRun = 0;
        if (!fctGetValuesOffline() && !ended_) s_.prompts.message(kOfflineFailed);
        break;
    case toolbar::CreateFile:
        if (writeOutputFile() && s_.connection.ReleaseHost()) endProgram(exitstatus::Done);
        break;
    case toolbar::CloseApplication:
        endProgram(exitstatus::Done);
        break;
    default:
        break;
    }
}

void MainController::OnLanguageMenu(int code) {
    if (language_.OnLanguageMenu(code, TransferCodePage(s_.settings))) s_.settings.writeInt(setting::Language, code);
    // The load's last word is "language file loaded"; while capture is on the panel tells that
    // instead (the panel is how an operator sees whether the converter is listening).
    if (captureSwitchedOn()) view_.setStatusPanel1(s_.texts.text(TextCaptureOn));
}

bool MainController::writeOutputFile() {
    if (!s_.connection.OrvApplication) return false;
    OutputContext ctx{s_.table, s_.settings, s_.prompts, view_, s_.commandArgs,
                      *s_.connection.OrvApplication, s_.clock, s_.texts};
    return CreateQdasFile(ctx);
}

bool MainController::fctGetValuesOffline() { return importOffline(true); }

bool MainController::importOffline(bool openDataEntry) {
    if (!s_.connection.OrvApplication) return false;
    OfflineImport import{s_.table, s_.settings, s_.prompts, view_, view_, s_.texts, capture_, openDataEntry};
    const OfflineResult result = import.run(*s_.connection.OrvApplication);
    if (result == OfflineResult::Fatal) {
        endProgram(exitstatus::Failed);
        return false;
    }
    return result == OfflineResult::Completed;
}

void MainController::ConvertOffline() {
    // As the toolbar's "Import OFFLINE", except that the data entry is confirmed (unattended)
    // before the walk, as run mode "I" does at switch-on: the program's trace fields then win
    // over the stored entries, and the file is the one the online run writes.
    MinimizeOnRun = 0;
    view_.showDataEntryDialog();
    if (!importOffline(false)) {
        if (ended_) return;  // the import's fatal message was shown and the program is ending
        s_.prompts.message(kOfflineFailed);
        endProgram(exitstatus::Failed);
        return;
    }
    // The writer and the distribution report their own faults; nobody is there to retry.
    if (!writeOutputFile()) {
        endProgram(exitstatus::OfflineNotWritten);
        return;
    }
    s_.connection.ReleaseHost();
    endProgram(exitstatus::Done);
}

void MainController::endProgram(int exitCode) {
    ended_ = true;
    view_.endProgram(exitCode);
}

// ---------------------------------------------------------------------------------------------
// The interface language

bool MainController::loadInterfaceTexts() {
    // Start-up has always written a missing axis-letter setting back as it loads the texts.
    s_.settings.intOrWriteBack(setting::AxisLetter, 0);
    return language_.LoadInterfaceTexts(TransferCodePage(s_.settings));
}

// The language module's view of the window

void MainController::setStatusPanel1(const QString& text) { view_.setStatusPanel1(text); }

void MainController::setLanguageChecked(int code, bool checked) { view_.setLanguageChecked(code, checked); }

void MainController::rerunStartup() { startup(false); }

}  // namespace vantrel
