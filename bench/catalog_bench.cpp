// The data entry dialog reads the site's catalog and the five value lists each time it opens.
// Target (whole dialog, measured by its own benchmark): under 100 ms with a catalog of 10,000
// entries and five value lists of 1,000 lines. These benchmarks measure the reading part alone:
// the parse over lines in memory, and the files read as the dialog reads them.
#include "config/settings.h"
#include "config/settingsfile.h"
#include "output/catalog.h"
#include "runtime/prompts.h"
#include "runtime/codepage.h"
#include "runtime/textfile.h"
#include "largecatalog.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace vantrel;

namespace {

void BM_ParseCatalogLines(benchmark::State& state) {
    const QStringList lines = SplitLines(DecodeSuppliedText(test::LargeCatalogBytes(int(state.range(0))), DefaultCodePage));
    for (auto _ : state) {
        ParsedCatalog c = ParseCatalogLines(lines);
        benchmark::DoNotOptimize(c);
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_ParseCatalogLines)->Arg(10000)->Unit(benchmark::kMillisecond);

// ReadCatalogFile and the five ReadValueList calls, in the dialog's order, from files.
void BM_ReadCatalogAndValueLists(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("VANTREL_HOME", QFile::encodeName(home.path()));
    const QString folder = home.filePath(QStringLiteral("Catalogs"));
    if (!test::WriteLargeCatalogFolder(folder, int(state.range(0)), int(state.range(1)))) std::abort();
    SettingsFile store(home.filePath(QStringLiteral("registry.ini")));
    Settings settings(store);
    settings.writeText(setting::CatalogPathName, folder + QStringLiteral("/MyCatalog.dfd"));
    settings.writeText(setting::ValueFilePath, folder);
    RecordingPrompts prompts;
    for (auto _ : state) {
        CatalogTables tables;
        CatalogLists lists;
        if (!ReadCatalogFile(settings, prompts, tables, lists)) std::abort();
        for (const QStringView key : ValueListKeys) {
            QStringList entries;
            if (!ReadValueList(settings, prompts, key, entries)) std::abort();
            benchmark::DoNotOptimize(entries);
        }
        benchmark::DoNotOptimize(tables);
    }
    if (!prompts.messages.empty()) std::abort();
}
BENCHMARK(BM_ReadCatalogAndValueLists)->Args({10000, 1000})->Unit(benchmark::kMillisecond);

// ReadCatalogFile over a catalog of the given size in MB: a site's usual mix of entries (0), or
// only entries without a head of their own (1), which repeat the previous entry and are cut to
// the longest K-field. Cost must stay linear in the file's size.
void BM_ReadLargeCatalogFile(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("VANTREL_HOME", QFile::encodeName(home.path()));
    const qsizetype bytes = qsizetype(state.range(0)) << 20;
    QByteArray catalog;
    if (state.range(1) == 0) {
        for (int entries = 10000; catalog.size() < bytes; entries *= 2) catalog = test::LargeCatalogBytes(entries);
        catalog.truncate(catalog.lastIndexOf('\n', bytes) + 1);
    } else {
        catalog = test::HeadlessCatalogBytes(bytes);
    }
    const QString path = home.filePath(QStringLiteral("MyCatalog.dfd"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(catalog) != catalog.size()) std::abort();
    }
    catalog = {};
    SettingsFile store(home.filePath(QStringLiteral("registry.ini")));
    Settings settings(store);
    settings.writeText(setting::CatalogPathName, path);
    RecordingPrompts prompts;
    for (auto _ : state) {
        CatalogTables tables;
        CatalogLists lists;
        if (!ReadCatalogFile(settings, prompts, tables, lists)) std::abort();
        benchmark::DoNotOptimize(lists);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadLargeCatalogFile)->Args({5, 0})->Args({5, 1})->Args({50, 0})->Args({50, 1})
    ->Unit(benchmark::kMillisecond);

// Refilling the events list for the first group row (every event) and for another group.
void BM_EventRowsForGroupRow(benchmark::State& state) {
    const QString text = DecodeSuppliedText(test::LargeCatalogBytes(int(state.range(0))), DefaultCodePage);
    const ParsedCatalog c = ParseCatalogLines(SplitLines(text));
    const int row = int(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(EventRowsForGroupRow(c.tables, c.lists.eventGroups, row));
}
BENCHMARK(BM_EventRowsForGroupRow)->Args({10000, 0})->Args({10000, 5})->Unit(benchmark::kMicrosecond);

}  // namespace
