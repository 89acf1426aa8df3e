// The executed-command handler's cost per dimension event: the scripted host delivers the events,
// the settings come from a settings file (read at every use, as the handler does), the window
// only counts what it is asked to show.
// Target: median below 5 microseconds per single-dimension event; the cost of a run grows
// linearly with its number of events up to the table's limit of 32767 characteristics.
#include "capture/captureview.h"
#include "capture/characteristictable.h"
#include "capture/commandcapture.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"
#include "capturesink.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace vantrel;

namespace {

class CountingWindow final : public CaptureView, public RunControl {
public:
    void appendListRow(const QString&) override { ++rows; }
    void selectLastRow() override {}
    void advanceProgress() override { ++progress; }
    void setStatusPanel2(const QString&) override {}
    void EndeEinlesevorgang() override { ++ends; }
    long rows = 0;
    long progress = 0;
    long ends = 0;
};

// A program of n single dimensions as a part program commonly has them.
host::PartProgramFile SingleDimensions(int n) {
    host::PartProgramFile file;
    file.ProgramName = QStringLiteral("BENCH");
    file.Commands.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        host::CommandRecord c;
        c.CommandId = QStringLiteral("DIAM%1").arg(i);
        c.KindCode = 1105;
        host::DimensionRecord d;
        d.DimensionLabel = c.CommandId;
        d.AxisLetterText = QStringLiteral("D");
        d.FeatureRef1 = QStringLiteral("CIR%1").arg(i);
        d.NominalValue = 12.0 + i * 0.001;
        d.MeasuredValue = d.NominalValue + 0.0134;
        d.PlusTolerance = 0.02;
        d.MinusTolerance = 0.01;
        d.DeviationValue = 0.0134;
        c.Dimension = d;
        file.Commands.push_back(std::move(c));
    }
    return file;
}

struct CaptureBench {
    QTemporaryDir dir;
    std::unique_ptr<SettingsFile> store;
    std::unique_ptr<Settings> settings;
    RecordingPrompts prompts;
    CountingWindow window;
    InterfaceTexts texts;
    CommandArgs args;
    CharacteristicTable table;
    QString attached = QStringLiteral("BENCH");
    std::unique_ptr<CommandCapture> capture;
    std::unique_ptr<test::CaptureSink> sink;
    host::ScriptedHost host;

    explicit CaptureBench(int dimensions) {
        store = std::make_unique<SettingsFile>(dir.filePath(QStringLiteral("registry.ini")));
        settings = std::make_unique<Settings>(*store);
        if (!settings->writeInt(setting::AxisLetter, 1) || !settings->writeBool(setting::Attribute255, true) ||
            !settings->writeInt(setting::UseQPos, 1) || !settings->writeInt(setting::MultiLine, 0))
            std::abort();
        for (int line = 1; line <= 52; ++line) texts.set(line, QStringLiteral("AXIS%1").arg(line));
        capture = std::make_unique<CommandCapture>(
            CaptureContext{table, *settings, prompts, window, window, texts, args, attached});
        sink = std::make_unique<test::CaptureSink>(*capture);
        host.open(SingleDimensions(dimensions));
        host.EventSource()->Advise(sink.get());
    }

    // One run: a fresh table, then every command of the program.
    void run(benchmark::State& state) {
        state.PauseTiming();
        table.resetRun();
        state.ResumeTiming();
        host.execute();
    }

    void check(benchmark::State& state, int perRun) {
        if (table.CharCount != perRun || !prompts.messages.empty()) state.SkipWithError("capture went wrong");
        state.counters["per_event"] = benchmark::Counter(double(state.iterations()) * perRun,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetComplexityN(perRun);
    }
};

// 1000 single dimensions per run; per_event is the time of one executed-command event.
void BM_CaptureSingleDimension(benchmark::State& state) {
    constexpr int kDimensions = 1000;
    CaptureBench fx(kDimensions);
    for (auto _ : state) fx.run(state);
    fx.check(state, kDimensions);
}
BENCHMARK(BM_CaptureSingleDimension)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Whole runs of growing size up to the table's limit: per_event stays flat.
void BM_CaptureRun(benchmark::State& state) {
    const int n = int(state.range(0));
    CaptureBench fx(n);
    for (auto _ : state) fx.run(state);
    fx.check(state, n);
}
BENCHMARK(BM_CaptureRun)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
