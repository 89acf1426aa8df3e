#pragma once
// Everything an output run works on: the run's table, the settings, the prompts, the pieces of
// the main window it reads or updates, the command line, the host and the clock.

#include <QString>
#include <QStringList>
#include <chrono>

namespace vantrel {

class CharacteristicTable;
class Clock;
class CommandArgs;
class InterfaceTexts;
class Prompts;
class Settings;
namespace host {
class Application;
}

// What the writer and the distribution need of the main window.
class OutputView {
public:
    virtual ~OutputView() = default;
    virtual int listRowCount() const = 0;  // rows of lstMM
    virtual void selectAllRows() = 0;      // highlights every row of lstMM
    virtual QString pathLabel() const = 0;  // lblPath
    // Captions of the part identity labels.
    virtual QString partNameLabel() const = 0;       // lblOrvPartName
    virtual QString serialNumberLabel() const = 0;   // lblOrvSerNumber
    virtual QString revisionNumberLabel() const = 0;  // lblOrvRevNumber
    virtual void setStatusPanel1(const QString& text) = 0;
    // A finding of the check of the written file, for the window's echo of a headless run
    // ("CHECK: " line); a window without an echo shows findings only in its status bar.
    virtual void echoCheckFinding(const QString& finding) { (void)finding; }
};

// Output folders that did not answer within the copy bound during one output run (a file server
// that stopped answering): looks and copies there, and below them, fail at once instead of
// waiting out the bound again.
class UnansweredFolders {
public:
    void add(const QString& folder) { folders_.append(folder); }
    bool covers(const QString& folder) const {
        for (const QString& silent : folders_)
            if (folder == silent || (folder.startsWith(silent) && folder.mid(silent.size(), 1) == u"/")) return true;
        return false;
    }
    void clear() { folders_.clear(); }

private:
    QStringList folders_;
};

struct OutputContext {
    CharacteristicTable& table;
    Settings& settings;
    Prompts& prompts;
    OutputView& view;
    const CommandArgs& commandArgs;
    host::Application& host;  // the active part program's identity and folder
    const Clock& clock;
    const InterfaceTexts& texts;
    // The longest a run waits for a name that another converter's run holds (its TempData file,
    // its part's counter file) before it works around it.
    std::chrono::milliseconds claimWait{std::chrono::seconds(30)};
    UnansweredFolders unanswered{};  // of the output run under way
};

}  // namespace vantrel
