/*
 * Gives tests a Google Test fixture whose constructor fills a temporary program folder and points
 * the catalog and value file settings at it, so DataEntry reads this data. Tests change settings
 * through enable and then call load, which builds a DataEntry from context and runs Form_Load,
 * keeping its result in loadConfirmed. header and setHeader reach the characteristic table's
 * header through a field key's slot.
 */
#pragma once
// A program folder with a small catalog and the five value lists, the settings that name them,
// and a data entry dialog's logic over them.

#include "capture/characteristictable.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "config/settingsfile.h"
#include "entry/dataentry.h"
#include "lang/interfacetexts.h"
#include "numberedtexts.h"
#include "output/catalog.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <memory>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vantrel::test {

// Two machines, one gauge, two operators, one fixture position; event groups "all", 20 with
// events 9 and 4, 30 with event 12; events 4, 9 and 12.
inline constexpr char kCatalog[] =
    "K4062/1 M-01\r\nK4063/1 Lathe\r\nK4062/2 M-02\r\nK4063/2 Mill\r\n"
    "K4072/5 G-05\r\nK4073/5 Caliper\r\n"
    "K4092/7 4711\r\nK4093/7 Anna\r\nK4092/8 4712\r\nK4093/8 Ben\r\n"
    "K4252/3 N-3\r\nK4253/3 Left\r\n"
    "K4220/10 All events\r\n"
    "K4220/20 Tooling\r\nK4221 9\r\nK4221 4\r\n"
    "K4220/30 Material\r\nK4221 12\r\n"
    "K4222/4 Tool change\r\nK4223/4 insert\r\n"
    "K4222/9 Tool break\r\nK4223/9 drill\r\n"
    "K4222/12 New batch\r\nK4223/12 bar stock\r\n";

class EntryFixture : public ::testing::Test {
protected:
    EntryFixture() {
        folder.writeFile("Catalogs/MyCatalog.dfd", kCatalog);
        folder.writeFile("Catalogs/K2320.dat", "C-100\r\nC-200\r\n");
        folder.writeFile("Catalogs/K2401.dat", "GN-1\r\nGN-2\r\n");
        folder.writeFile("Catalogs/K2402.dat", "Bore gauge\r\nMicrometer\r\n");
        folder.writeFile("Catalogs/K2005.dat", "0 unimportant\r\n1 minor\r\n2 important\r\n");
        folder.writeFile("Catalogs/K1209.dat", "Serial\r\nFirst article\r\n");
        settings.writeText(setting::CatalogPathName, folder.file("Catalogs/MyCatalog.dfd"));
        settings.writeText(setting::ValueFilePath, folder.file("Catalogs"));
    }

    // The lambda captures this and reads partName and revision only when DataEntry calls it, so
    // changes made after the context is built still show; the serial number is always SN1.
    DataEntryContext context(bool unattended = false) {
        return DataEntryContext{table, catalog, settings, prompts, texts, unattended,
                                [this] { return PartIdentity{partName, revision, QStringLiteral("SN1")}; }};
    }
    // A freshly loaded dialog logic.
    std::unique_ptr<DataEntry> load(bool unattended = false) {
        auto entry = std::make_unique<DataEntry>(context(unattended));
        // Each call overwrites loadConfirmed with the latest Form_Load result.
        loadConfirmed = entry->Form_Load();
        return entry;
    }
    void enable(QStringView key, bool on) {
        // The setting's name is KFieldsSubkey's text with the key appended; true writes 1 and
        // false writes 0.
        settings.writeInt(KFieldsSubkey.toString() + key.toString(), on ? 1 : 0);
    }
    // The key must be one that KFieldSlotOf finds a slot for, because its result is dereferenced
    // directly.
    QString header(QStringView key) const { return table.header()[*KFieldSlotOf(key)]; }
    void setHeader(QStringView key, const QString& value) { table.header()[*KFieldSlotOf(key)] = value; }

    TempProgramFolder folder;
    // Members initialise in declaration order, so folder must come before store, which is built
    // from its registry, and store before settings.
    SettingsFile store{folder.registry()};
    Settings settings{store};
    RecordingPrompts prompts;
    InterfaceTexts texts = NumberedTexts();
    CharacteristicTable table;
    CatalogTables catalog;
    QString partName = QStringLiteral("COVER-7731");
    QString revision = QStringLiteral("C");
    bool loadConfirmed = false;
};

}  // namespace vantrel::test
