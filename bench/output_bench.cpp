// Q-DAS monitoring folders fill up: one value file per measured part, up to 9,999.
//
// Finding the next monitoring number must not examine the value files one by one. By design it
// costs one directory listing (ForEachEntryName: open the folder, read its entries in blocks,
// close it; the names decide, no status call per file) and one scan of a bitmap in memory.
// Measured once with strace on Linux/ext4 for 9,998 value files: openat 1, fstat 1,
// getdents64 11 (about 1,000 entries each), close 1 - fourteen calls per search.
// Target: a whole distribution (DFD + DFX, monitoring on) into a folder that already holds
// 9,998 value files takes at most 3x the time of one into an empty monitoring folder.
#include "capture/characteristictable.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "host/scriptedhost.h"
#include "lang/interfacetexts.h"
#include "output/distribution.h"
#include "output/outputcontext.h"
#include "output/startupcleanup.h"
#include "runtime/boundedwork.h"
#include "runtime/clock.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"
#include "runtime/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace vantrel;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// A monitoring folder holding value files 1..count, each the size of a small value file.
void fillMonitoringFolder(const QString& folder, int count) {
    QDir().mkpath(folder);
    const QByteArray values(600, 'v');
    for (int n = 1; n <= count; ++n) writeFile(folder + u'/' + MonitoringValueFileName(n), values);
}

void BM_NextMonitoringNumber(benchmark::State& state) {
    QTemporaryDir dir;
    const int present = int(state.range(0));
    fillMonitoringFolder(dir.path(), present);
    for (auto _ : state) {
        const std::vector<bool> taken = TakenMonitoringNumbers(dir.path());
        int next = 1;
        while (next <= MaxMonitoringNumber && taken[size_t(next)]) ++next;
        if (next != present + 1) std::abort();
        benchmark::DoNotOptimize(next);
    }
}
BENCHMARK(BM_NextMonitoringNumber)->Arg(0)->Arg(9998)->Unit(benchmark::kMicrosecond);

class NullView final : public OutputView {
public:
    int listRowCount() const override { return 0; }
    void selectAllRows() override {}
    QString pathLabel() const override { return {}; }
    QString partNameLabel() const override { return {}; }
    QString serialNumberLabel() const override { return {}; }
    QString revisionNumberLabel() const override { return {}; }
    void setStatusPanel1(const QString&) override {}
};

// A program folder with its settings, an output root and a monitoring root.
struct DistributionFixture {
    QTemporaryDir home;
    std::unique_ptr<SettingsFile> store;
    std::unique_ptr<Settings> settings;
    RecordingPrompts prompts;
    NullView view;
    CharacteristicTable table;
    CommandArgs args;
    host::ScriptedHost host;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9))};
    InterfaceTexts texts;
    std::unique_ptr<OutputContext> ctx;
    QString out = home.filePath(QStringLiteral("out"));
    QString monitoring = home.filePath(QStringLiteral("monitor/COVER-7731_C_SN0042"));

    DistributionFixture() {
        qputenv("VANTREL_HOME", QFile::encodeName(home.path()));
        store = std::make_unique<SettingsFile>(home.filePath(QStringLiteral("registry.ini")));
        settings = std::make_unique<Settings>(*store);
        settings->writeInt(setting::UseFolders, 0);
        settings->writeInt(setting::MONITOR, 1);
        settings->writeText(setting::DIR_MONITOR, home.filePath(QStringLiteral("monitor")));
        host.openJson(R"({"PartName": "COVER-7731", "RevisionNumber": "C", "SerialNumber": "SN0042",
                          "Commands": []})");
        ctx = std::make_unique<OutputContext>(
            OutputContext{table, *settings, prompts, view, args, host, clock, texts});
        QDir().mkpath(out);
        QDir().mkpath(home.filePath(QStringLiteral("TempData")));
        QDir().mkpath(monitoring);
        writeFile(monitoring + QStringLiteral("/00000001.dfd"), QByteArray(4000, 'd'));
    }
};

void BM_DistributeIntoMonitoringFolder(benchmark::State& state) {
    DistributionFixture fx;
    const int present = int(state.range(0));
    fillMonitoringFolder(fx.monitoring, present);
    const QString temp = fx.home.filePath(QStringLiteral("TempData/X"));
    const QString published = fx.monitoring + u'/' + MonitoringValueFileName(present + 1);
    for (auto _ : state) {
        state.PauseTiming();
        // Each run finds the folder as it was: its own copies of the last run are gone.
        QFile::remove(fx.out + QStringLiteral("/X.dfd"));
        QFile::remove(fx.out + QStringLiteral("/X.dfx"));
        QFile::remove(published);
        writeFile(temp + QStringLiteral(".dfd"), QByteArray(4000, 'd'));
        writeFile(temp + QStringLiteral(".dfx"), QByteArray(600, 'v'));
        state.ResumeTiming();
        if (!fctUploadFiles(*fx.ctx, fx.out, false, false, true, QStringLiteral("X"))) std::abort();
    }
}
BENCHMARK(BM_DistributeIntoMonitoringFolder)->Arg(0)->Arg(9998)->Unit(benchmark::kMicrosecond);

// What handing one step of the distribution to a thread of its own and waiting for it costs,
// without the step's work (each copy of a distribution is one such step).
void BM_BoundedStepOfNoWork(benchmark::State& state) {
    for (auto _ : state) {
        if (!RunBounded(CopyBound, [](const WorkTicket&) {})) std::abort();
    }
}
BENCHMARK(BM_BoundedStepOfNoWork)->Unit(benchmark::kMicrosecond);

}  // namespace

// Start-up removes what killed runs left from the converter's own folders before the window
// shows: one listing per folder, a status call only for names of its own pattern. Measured with
// a PartData of many counter files (a long-used installation) and a few leftovers.
void BM_StartUpCleanUpOfOwnFolders(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("VANTREL_HOME", QFile::encodeName(home.path()));
    QDir().mkpath(PartDataFolder());
    QDir().mkpath(TempDataFolder());
    for (int n = 0; n < int(state.range(0)); ++n)
        writeFile(PartDataFolder() + QStringLiteral("/FileCounter__PART%1__A__SN.dat").arg(n), "0001\r\n");
    for (int n = 0; n < 3; ++n)
        writeFile(TempDataFolder() + QStringLiteral("/.~vantrel-%1.tmp").arg(n, 16, 16, QChar(u'0')), "fresh");
    SettingsFile store(home.filePath(QStringLiteral("registry.ini")));
    Settings settings(store);
    for (auto _ : state) CleanUpAtStartUp(settings, store.path()).wait();
    qunsetenv("VANTREL_HOME");
}
BENCHMARK(BM_StartUpCleanUpOfOwnFolders)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
