#pragma once
// What an output run works on, assembled for tests and for the distribution child process:
// the settings file named by VANTREL_REGISTRY (or settings in memory, where a test needs a value
// to be missing), recorded prompts, a window double, a scripted host with the part program
// COVER-7731 / C / SN0042 and a fixed clock (5 March 2024, 14:05:09).

#include "capture/characteristictable.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "output/outputcontext.h"
#include "runtime/clock.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"

#include <QStringList>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vantrel::test {

class FakeOutputView final : public OutputView {
public:
    int listRowCount() const override { return rows; }
    void selectAllRows() override { allSelected = true; }
    QString pathLabel() const override { return path; }
    QString partNameLabel() const override { return partName; }
    QString serialNumberLabel() const override { return serialNumber; }
    QString revisionNumberLabel() const override { return revisionNumber; }
    void setStatusPanel1(const QString& text) override { status.append(text); }
    void echoCheckFinding(const QString& finding) override { checkEcho.append(finding); }

    QString partName = QStringLiteral("PARTX");
    QString serialNumber = QStringLiteral("SN1");
    QString revisionNumber = QStringLiteral("B");
    QStringList status;
    QStringList checkEcho;
    int rows = 0;
    bool allSelected = false;
    QString path;
};

inline constexpr char kCoverProgram[] =
    R"({"ProgramName": "COVER_OP20", "PartName": "COVER-7731", "RevisionNumber": "C",
        "SerialNumber": "SN0042", "Commands": []})";

template <typename Store = SettingsFile>
struct BasicOutputRig {
    explicit BasicOutputRig(const QByteArray& programJson = kCoverProgram) {
        host.openJson(programJson);
        texts.set(240, QStringLiteral("Upload started"));
        texts.set(241, QStringLiteral("Upload finished"));
    }

    Store store;
    Settings settings{store};
    RecordingPrompts prompts;
    FakeOutputView view;
    CharacteristicTable table;
    CommandArgs args;
    host::ScriptedHost host;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9))};
    InterfaceTexts texts;
    OutputContext ctx{table, settings, prompts, view, args, host, clock, texts};
};
using OutputRig = BasicOutputRig<>;

}  // namespace vantrel::test
