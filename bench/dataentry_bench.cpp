// Opening the data entry dialog: the Load sequence (catalog, value lists, captions, settings,
// part data) and the form built and shown offscreen. Target: under 100 ms from the call to the
// dialog shown, with a catalog of 10,000 entries and five value lists of 1,000 lines.
// Its own program: the form needs a QApplication.
#include "capture/characteristictable.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "entry/dataentry.h"
#include "entry/forms/frm_dateneingabe.h"
#include "lang/interfacetexts.h"
#include "output/catalog.h"
#include "runtime/prompts.h"
#include "largecatalog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace vantrel;

namespace {

// A program folder with the large catalog and value lists, and everything Load reads.
struct Site {
    explicit Site(int entries, int valueLines) {
        qputenv("VANTREL_HOME", QFile::encodeName(home.path()));
        const QString folder = home.filePath(QStringLiteral("Catalogs"));
        if (!test::WriteLargeCatalogFolder(folder, entries, valueLines)) std::abort();
        settings.writeText(setting::CatalogPathName, folder + QStringLiteral("/MyCatalog.dfd"));
        settings.writeText(setting::ValueFilePath, folder);
        for (int line = 1; line <= InterfaceTexts::Count; ++line) texts.set(line, QStringLiteral("Text %1").arg(line));
    }
    DataEntryContext context() {
        return DataEntryContext{table, catalog, settings, prompts, texts, false,
                                [] { return PartIdentity{QStringLiteral("PART"), QStringLiteral("A"), {}}; }};
    }

    QTemporaryDir home;
    SettingsFile store{home.filePath(QStringLiteral("registry.ini"))};
    Settings settings{store};
    RecordingPrompts prompts;
    InterfaceTexts texts;
    CharacteristicTable table;
    CatalogTables catalog;
};

void BM_DataEntryLoad(benchmark::State& state) {
    Site site(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        DataEntry entry(site.context());
        entry.Form_Load();
        benchmark::DoNotOptimize(entry.state());
    }
    if (!site.prompts.messages.empty()) std::abort();
}
BENCHMARK(BM_DataEntryLoad)->Args({10000, 1000})->Unit(benchmark::kMillisecond);

// From the call to the dialog shown: form built, Load run, its state shown, the dialog shown in
// place of its owner.
void BM_DataEntryDialogOpen(benchmark::State& state) {
    Site site(int(state.range(0)), int(state.range(1)));
    QWidget owner;
    owner.show();
    for (auto _ : state) {
        auto* dialog = new frm_Dateneingabe(site.context(), &owner, [] { return false; });
        dialog->load();
        dialog->showAtOwner();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (!site.prompts.messages.empty()) std::abort();
}
BENCHMARK(BM_DataEntryDialogOpen)->Args({10000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
