#pragma once
// Shared set-up of the capture tests: the executed-command handler wired to a scripted host, a
// settings file in a fresh program folder, recorded message boxes and a main window double.

#include "capture/captureview.h"
#include "capturesink.h"
#include "capture/characteristictable.h"
#include "capture/commandcapture.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace vantrel::test {

// The main window as capture sees it: remembers what it was asked to show.
class FakeMainWindow final : public CaptureView, public RunControl {
public:
    void appendListRow(const QString& text) override { rows.append(text); }
    void selectLastRow() override { selections.push_back(int(rows.size()) - 1); }
    void advanceProgress() override { ++progress; }
    void setStatusPanel2(const QString& text) override { status2.append(text); }
    void EndeEinlesevorgang() override { ++endCalls; }  // the run's end itself is not under test

    QStringList rows;
    std::vector<int> selections;  // row selected after each append
    int progress = 0;
    QStringList status2;
    int endCalls = 0;
};

// Axis designations that show which text line a kind code picked.
inline void LoadAxisTexts(InterfaceTexts& texts) {
    for (int line = 1; line <= 52; ++line) texts.set(line, QStringLiteral("A%1").arg(line));
    texts.set(27, QStringLiteral("PA"));
    texts.set(28, QStringLiteral("PR"));
    texts.set(33, QStringLiteral("X"));
    texts.set(34, QStringLiteral("Y"));
    texts.set(35, QStringLiteral("Z"));
    texts.set(36, QStringLiteral("TP"));
    texts.set(48, QStringLiteral("PROF"));
}

class CaptureFixture : public ::testing::Test {
protected:
    CaptureFixture() {
        LoadAxisTexts(texts);
        set(setting::AxisLetter, "1");
        set(setting::Attribute255, "True");
        set(setting::UseQPos, "1");
        set(setting::MultiLine, "0");
        host.EventSource()->Advise(&sink);
    }

    // A program named as the attached one, around a JSON array of commands; `members` are
    // further top-level members (with a trailing comma), e.g. R"("Fail": ["MeasuredValue"],)".
    static QByteArray program(const QByteArray& commands, const QByteArray& members = {},
                              const QByteArray& name = "PROG") {
        return "{ \"ProgramName\": \"" + name + "\", " + members + " \"Commands\": " + commands + " }";
    }
    // Opens a program and executes all its commands.
    void run(const QByteArray& json) {
        host.openJson(json);
        host.execute();
    }
    void runCommands(const QByteArray& commands) { run(program(commands)); }

    void set(QStringView name, const QString& value) { ASSERT_TRUE(settings.writeText(name, value)); }
    const Characteristic& ch(int index) const { return table.characteristic(index); }

    TempProgramFolder folder;
    SettingsFile store{folder.registry()};
    Settings settings{store};
    RecordingPrompts prompts;
    FakeMainWindow window;
    InterfaceTexts texts;
    CommandArgs args;
    CharacteristicTable table;
    QString attachedName = QStringLiteral("PROG");
    CommandCapture capture{CaptureContext{table, settings, prompts, window, window, texts, args, attachedName}};
    CaptureSink sink{capture};
    host::ScriptedHost host;
};

}  // namespace vantrel::test
