// Reading one setting from the settings file while the file does not change: the converter
// reads values at each use, so this is on every path that consults a setting.
// Target: median below 2 microseconds per read.
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vantrel;

namespace {

// A settings file as a converter in use holds it: every value of the store, the K-field
// selection and the host's option (some 70 lines).
struct SettingsFixture {
    QTemporaryDir dir;
    std::unique_ptr<SettingsFile> file;
    std::unique_ptr<Settings> settings;

    SettingsFixture() {
        QByteArray bytes = "; Vantrel settings\n";
        auto add = [&bytes](const QString& fullName, const QString& value) {
            bytes += (fullName + u'=' + value + u'\n').toUtf8();
        };
        for (const SettingInfo& info : SettingsTable) {
            QString value;
            switch (info.kind) {
            case SettingKind::Text:
                value = QStringLiteral("/srv/qdas/Line 4/") + info.name.toString();
                break;
            case SettingKind::Integer:
                value = QStringLiteral("1");
                break;
            case SettingKind::Boolean:
                value = QStringLiteral("True");
                break;
            }
            add(Settings::FullName(info.name), value);
        }
        for (QStringView key : KFieldSelectionNames)
            add(Settings::FullName(KFieldsSubkey.toString() + key.toString()), QStringLiteral("1"));
        add(HostDecimalPlacesName.toString(), QStringLiteral("4"));

        const QString path = dir.filePath(QStringLiteral("registry.ini"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
        f.close();
        file = std::make_unique<SettingsFile>(path);
        settings = std::make_unique<Settings>(*file);
        if (!settings->readSwitch(setting::DFD) || !settings->readText(setting::DIR)) std::abort();
    }
};

void BM_SettingsReadSwitch(benchmark::State& state) {
    SettingsFixture fx;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fx.settings->readSwitch(setting::DFD));
    }
}
BENCHMARK(BM_SettingsReadSwitch)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SettingsReadText(benchmark::State& state) {
    SettingsFixture fx;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fx.settings->readText(setting::DIR));
    }
}
BENCHMARK(BM_SettingsReadText)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
