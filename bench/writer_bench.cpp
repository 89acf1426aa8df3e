// Writing the DFQ file of the largest run (32767 characteristics) against writing the same bytes
// with a single write: building the lines must not dominate the disk write.
// Target: the writer's median at most 3 times the single write's median.
// Checking the written file (read from the disk, every line checked) takes at most as long as
// writing it: the check runs after every output run.
#include "capture/characteristictable.h"
#include "output/transferfilewriter.h"
#include "qdas/qdascheck.h"
#include "runtime/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace vantrel;

namespace {

// A full run as capture leaves it: named axes with feature references and comments, a header
// with the usual part and value keys.
struct LargeRun {
    QTemporaryDir dir;
    CharacteristicTable table;
    QdasWriteOptions options;
    QString path = dir.filePath(QStringLiteral("run.dfq"));

    LargeRun() {
        auto set = [this](QStringView key, const char* value) {
            table.header()[*KFieldSlotOf(key)] = QString::fromLatin1(value);
        };
        set(u"K1001", "COVER-7731");
        set(u"K1002", "Cover plate");
        set(u"K1004", "C");
        set(u"K1081", "Line 4");
        set(u"K1082", "Cell B");
        set(u"K2401", "Gauge 3");
        set(u"K0006", "LOT-17");
        set(u"K0008", "42");
        set(u"K0012", "77");
        set(u"K0053", "ORD-5");
        const QStringList axes = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("D")};
        while (auto index = table.appendCharacteristic()) {
            Characteristic& c = table.characteristic(*index);
            const int dimension = (*index + 2) / 3;
            c.Name = QStringLiteral("LOC%1.").arg(dimension) + axes[*index % 3];
            c.Feature1 = QStringLiteral("CIR%1").arg(dimension);
            c.Feature2 = QStringLiteral("PLN1");
            c.Unit = QStringLiteral("MM");
            c.Measured = QStringLiteral("12.01340");
            c.Nominal = QStringLiteral("12.00000");
            c.UpperTol = QStringLiteral("0.02000");
            c.LowerTol = QStringLiteral("-0.01000");
            c.UpperLimit = QStringLiteral("12.02");
            c.LowerLimit = QStringLiteral("11.99");
            c.Deviation = QStringLiteral("0.01340");
            c.OutOfTol = QStringLiteral("0.00000");
            c.Attribute = QStringLiteral("0");
            c.Decimals = QStringLiteral("4");
            c.AxisCount = 2;
            if (*index % 3 == 1) {
                const auto block = table.appendCommentBlock();
                if (block) table.commentBlock(*block).lines[1] = QStringLiteral("Bore %1").arg(dimension);
            }
            c.CommentIndex = table.CommentCount;
        }
        options.rowCount = table.CharCount;
    }
};

// The writer with the clock the program uses, read anew for every characteristic.
void BM_WriterDfq32767(benchmark::State& state) {
    LargeRun run;
    SystemClock clock;
    for (auto _ : state) {
        // The writer never replaces a file: each round writes a new one.
        state.PauseTiming();
        QFile::remove(run.path);
        state.ResumeTiming();
        if (WriteQdasFiles(run.table, run.options, clock, run.path, false) != QdasFileFault::None)
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * QFile(run.path).size());
}
BENCHMARK(BM_WriterDfq32767)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same with a clock that costs nothing: what the writer itself adds to the write.
void BM_WriterDfq32767FixedClock(benchmark::State& state) {
    LargeRun run;
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    for (auto _ : state) {
        // The writer never replaces a file: each round writes a new one.
        state.PauseTiming();
        QFile::remove(run.path);
        state.ResumeTiming();
        if (WriteQdasFiles(run.table, run.options, clock, run.path, false) != QdasFileFault::None)
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * QFile(run.path).size());
}
BENCHMARK(BM_WriterDfq32767FixedClock)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The floor: the same bytes, already in memory, with one write, flush and close.
void BM_SingleWriteSameBytes(benchmark::State& state) {
    LargeRun run;
    SystemClock clock;
    if (WriteQdasFiles(run.table, run.options, clock, run.path, false) != QdasFileFault::None) std::abort();
    QFile written(run.path);
    if (!written.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray bytes = written.readAll();
    written.close();
    for (auto _ : state) {
        QFile f(run.path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) std::abort();
        if (f.write(bytes) != bytes.size() || !f.flush()) std::abort();
        f.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SingleWriteSameBytes)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The check after the run: the file read from the disk and every line checked.
void BM_CheckDfq32767(benchmark::State& state) {
    LargeRun run;
    SystemClock clock;
    if (WriteQdasFiles(run.table, run.options, clock, run.path, false) != QdasFileFault::None) std::abort();
    QdasCheckOptions options;
    size_t findings = 0;
    for (auto _ : state) {
        const QdasCheckResult result = CheckTransferFileSet({run.path, QString(), false}, options);
        if (!result.unreadable.isEmpty()) std::abort();
        findings = result.findings.size();
    }
    state.counters["findings"] = double(findings);
    state.SetBytesProcessed(state.iterations() * QFile(run.path).size());
}
BENCHMARK(BM_CheckDfq32767)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
