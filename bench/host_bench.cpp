// Round trips to a real orvane-sim through its socket: one executed-command event (the event
// with its snapshot, a handler, the acknowledgement), and one property read. Every executed
// command of an online run pays the first, so it bounds how fast a run can be captured.
// Target: median below 200 microseconds per event.
#include "host/hostclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vantrel::host;

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "vantrel_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *app;
}

// A program of dimension commands, as an online run mostly executes.
QByteArray Program(int commands) {
    QByteArray json = R"({ "ProgramName": "BENCH", "Commands": [)";
    for (int i = 1; i <= commands; ++i) {
        json += (i > 1 ? "," : "") + QByteArray(R"({ "CommandId": "D)") + QByteArray::number(i) +
                R"(", "KindCode": 1105, "Dimension": { "DimensionLabel": "D", "AxisLetterText": "X",
                   "FeatureRef1": "CIR1", "NominalValue": 12.0, "MeasuredValue": 12.0134,
                   "PlusTolerance": 0.02, "MinusTolerance": 0.01, "DeviationValue": 0.0134 } })";
    }
    return json + "] }";
}

// orvane-sim started with the program, and a client connected to it.
struct Host {
    QTemporaryDir dir;
    QProcess process;
    HostClient client;
    bool ready = false;

    explicit Host(int commands) {
        App();
        const QString program = dir.filePath(QStringLiteral("bench.json"));
        QFile file(program);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(Program(commands));
        file.close();
        const QString socket = QStringLiteral("vantrel-bench-%1").arg(QCoreApplication::applicationPid());
        process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvane-sim")),
                      {QStringLiteral("--socket"), socket, QStringLiteral("--registry"),
                       dir.filePath(QStringLiteral("registry.ini")), program});
        ready = process.waitForReadyRead(5000) && client.connectToHost(socket);
    }
    ~Host() {
        client.disconnectFromHost();
        process.kill();
        process.waitForFinished(5000);
    }
};

class Sink final : public EventSink {
public:
    bool readMembers = false;
    qint64 events = 0;
    bool ended = false;
    double sum = 0;

    void OnObjectExecuted(PartProgram& partProg, Command& cmmd) override {
        ++events;
        if (!readMembers) return;
        // What the capture of a dimension reads: all served from the event's snapshot.
        if (partProg.ProgramName().isEmpty() || !cmmd.HasDimension()) return;
        sum += cmmd.KindCode() + cmmd.MarkedForRun() + cmmd.HasComment() + cmmd.HasTrace();
        const auto d = cmmd.DimensionData();
        sum += d->NominalValue() + d->MeasuredValue() + d->PlusTolerance() + d->MinusTolerance() +
               d->DeviationValue() + d->OutOfTolerance() + d->UnitCode() + d->OutputMode() +
               d->IsGroupAxis() + d->IsPositionAxis() + d->DimensionLabel().size() +
               d->AxisLetterText().size() + d->FeatureRef1().size() + cmmd.CommandId().size();
    }
    void OnEndExecution(PartProgram&, qint32) override {
        ++events;
        ended = true;
    }
    void OnClosePartProgram(PartProgram&) override {}
};

// Arg 0: the handler does nothing; 1: it reads what the capture of a dimension reads.
void BM_HostEventRoundTrip(benchmark::State& state) {
    Host host(2000);
    if (!host.ready) {
        state.SkipWithError("orvane-sim did not start");
        return;
    }
    Sink sink;
    sink.readMembers = state.range(0) == 1;
    host.client.application()->EventSource()->Advise(&sink);
    bool running = false;
    for (auto _ : state) {
        if (!running || sink.ended) {
            state.PauseTiming();
            sink.ended = false;
            host.process.write("execute\n");
            running = true;
            state.ResumeTiming();
        }
        const qint64 target = sink.events + 1;
        while (sink.events < target && host.client.isConnected())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HostEventRoundTrip)->Arg(0)->Arg(1)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HostPropertyRead(benchmark::State& state) {
    Host host(1);
    if (!host.ready) {
        state.SkipWithError("orvane-sim did not start");
        return;
    }
    const auto program = host.client.application()->ActivePartProgram();
    for (auto _ : state) benchmark::DoNotOptimize(program->PartName());
}
BENCHMARK(BM_HostPropertyRead)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
