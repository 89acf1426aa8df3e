#pragma once
// The main window's run control without widgets: start-up, switching online capture, the end
// of a run, the host's events, the toolbar and the language menu. The window forwards its
// events here and is driven through MainWindowView.

#include "capture/captureview.h"
#include "capture/commandcapture.h"
#include "config/pathpanellayout.h"
#include "host/hostinterface.h"
#include "lang/languageview.h"
#include "lang/interfacelanguage.h"

#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

namespace vantrel {

class CharacteristicTable;
class Clock;
class CommandArgs;
class InterfaceTexts;
class MainWindowView;
class Prompts;
class Settings;
namespace host {
class modOrvConnect;
}

// Toolbar buttons by index (2, 4 and 6 are separators).
namespace toolbar {
inline constexpr int OnlineImport = 1;
inline constexpr int OfflineImport = 3;
inline constexpr int CreateFile = 5;
inline constexpr int CloseApplication = 7;
}  // namespace toolbar

// The converter's exit statuses (the README lists them, `vantrel --help` prints them).
namespace exitstatus {
inline constexpr int Done = 0;      // ended by the operator, or a run of mode "I" or "O" written
inline constexpr int Failed = 1;    // start-up failed (interface texts or host) or the offline import failed
inline constexpr int HostLost = 2;  // mode "I": the host was lost mid-run; what was captured was written
inline constexpr int OfflineNotWritten = 3;  // mode "O": the file was not written or not distributed
}  // namespace exitstatus

// Text lines of the run control.
inline constexpr int TextWindowTitle = 177;
inline constexpr int TextCaptureOn = 233;
inline constexpr int TextCaptureOff = 234;
inline constexpr int TextCatalogPrompt1 = 242;
inline constexpr int TextCatalogPrompt2 = 243;
inline constexpr int TextCatalogDialogTitle = 244;
inline constexpr int TextHostLost = 276;  // empty in older language files: kHostLost stands in

struct MainServices {
    CharacteristicTable& table;
    Settings& settings;
    Prompts& prompts;
    InterfaceTexts& texts;
    CommandArgs& commandArgs;
    host::modOrvConnect& connection;
    const Clock& clock;
    // The program's version as "major.minor.revision".
    QString version;
    // The name of the program's executable (title of the cancelled-run question).
    QString executableName;
};

class MainController final : public host::EventSink, public RunControl, private LanguageView {
public:
    MainController(MainServices services, MainWindowView& view);

    // Start-up; false when the program has to end (texts or host missing): the view has then
    // been told to end the program.
    bool Form_Load();
    void ToggleOnline();
    void EndeEinlesevorgang() override;
    void Toolbar1_ButtonClick(int index);
    void OnLanguageMenu(int code);
    // The host went away (crashed, killed, closed): capture is switched off, the table stays,
    // ONLINE and OFFLINE are disabled and the identity says that no host is attached until a
    // host can be found again (CheckHostBack, every HostProbeInterval); the next ONLINE or
    // OFFLINE click then attaches to it.
    void OnHostLost();
    void CheckHostBack();
    bool hostLost() const { return hostLost_; }
    static constexpr std::chrono::milliseconds HostProbeInterval{1000};

    // Host events.
    void OnObjectExecuted(host::PartProgram& partProg, host::Command& cmmd) override;
    void OnEndExecution(host::PartProgram& partProg, qint32 terminationType) override;
    void OnClosePartProgram(host::PartProgram& partProg) override;

    // The offline import of the active part program; true when the walk completed.
    bool fctGetValuesOffline();
    // Run mode "O": the offline import, the transfer file written and distributed, the program
    // ended with its status, whatever happened.
    void ConvertOffline();

    bool captureSwitchedOn() const;

    // The output path panel and lblPath as decided from the stored settings.
    void LayOutPathPanel(const PathPanelLayout& layout);
    qint16 MinimizeOnRun = 0;

private:
    // LanguageView: the language module reaches the window through these.
    void setStatusPanel1(const QString& text) override;
    void setLanguageChecked(int code, bool checked) override;
    void rerunStartup() override;

    bool startup(bool first);
    // The interface texts from the active language file, in the code page the settings name.
    bool loadInterfaceTexts();
    // The attached program's identity into the table's header (cut to the keys' lengths).
    void readIdentity();
    void showIdentity();
    // After a loss: attaches to the host found again; false (after the connection module's
    // message) when that fails.
    bool reattach();
    bool unattendedRun() const;
    // EndeEinlesevorgang; in run mode "I" a written file ends the program with exitStatus, after
    // endMessage when there is one.
    void endRun(int exitStatus, const QString& endMessage = {});
    void switchCaptureOff();
    void adviseEvents(bool on);
    int attachedCommandCount() const;
    bool writeOutputFile();
    bool importOffline(bool openDataEntry);
    void endProgram(int exitCode);

    MainServices s_;
    MainWindowView& view_;
    modLanguage language_;
    CommandCapture capture_;
    bool ended_ = false;
    bool online_ = false;  // online capture is on: the host's events are attached
    bool hostLost_ = false;  // the attached host went away and none is attached since
    bool hostFoundAgain_ = false;  // since then a host has been found (not yet attached to)
    QTimer hostProbe_;
};

}  // namespace vantrel
