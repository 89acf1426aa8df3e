#pragma once
// What an output run works on, assembled for tests and for the distribution child process:
// the settings file named by VANTREL_REGISTRY, recorded prompts, a window double, a scripted
// host with the part program COVER-7731 / C / SN0042 and a fixed clock (5 March 2024, 14:05:09).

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
    int listRowCount() const override { return 0; }
    void selectAllRows() override {}
    QString pathLabel() const override { return {}; }
    QString partNameLabel() const override { return partName; }
    QString serialNumberLabel() const override { return serialNumber; }
    QString revisionNumberLabel() const override { return revisionNumber; }
    void setStatusPanel1(const QString& text) override { status.append(text); }

    QString partName = QStringLiteral("PARTX");
    QString serialNumber = QStringLiteral("SN1");
    QString revisionNumber = QStringLiteral("B");
    QStringList status;
};

inline constexpr char kCoverProgram[] =
    R"({"ProgramName": "COVER_OP20", "PartName": "COVER-7731", "RevisionNumber": "C",
        "SerialNumber": "SN0042", "Commands": []})";

struct OutputRig {
    explicit OutputRig(const QByteArray& programJson = kCoverProgram) {
        host.openJson(programJson);
        texts.set(240, QStringLiteral("Upload started"));
        texts.set(241, QStringLiteral("Upload finished"));
    }

    SettingsFile store;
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

}  // namespace vantrel::test
