// The field description dialog's logic: loading, the gated save in registry order, and the
// export file in its own order.
#include "config/exportfiles.h"
#include "config/fielddescriptionsetup.h"
#include "config/settings.h"
#include "recordingstore.h"
#include "runtime/prompts.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::RecordingStore;
using vantrel::test::TempProgramFolder;

namespace {

// Store keys are compared through Settings::FullName so the tests address values exactly as
// Settings does.
QString Full(const QString& name) { return Settings::FullName(name); }

// Each test builds its own Rig. The gate calls the lambda on each check, so a test can set `admin`
// after construction. The export file lies in the rig's temporary folder.
struct Rig {
    TempProgramFolder tmp;
    RecordingStore store;
    Settings settings{store};
    RecordingPrompts prompts;
    bool admin = true;
    FieldDescriptionSetup setup{settings, prompts, AdministratorGate{[this] { return admin; }, "vantrel"},
                                tmp.file("QDAS_Settings.cfg")};
};

// K0011 is sixth and K1209 last here, while the export file moves K0011 to the end before K1209.
// Box i always belongs to entry i of this list.
const QStringList kRegistryOrder = {"K0006", "K0007", "K0008", "K0009", "K0010", "K0011",
                                    "K0012", "K0053", "K2320", "K2401", "K2402", "K1209"};

// Distinct texts with the characters an export file must survive.
FieldDescriptionTexts Awkward() {
    FieldDescriptionTexts t;
    // Each text holds a comma and quotes, which the export file must escape. Indexing
    // kRegistryOrder needs FieldDescriptionCount to be at most its 12 entries.
    for (int i = 0; i < FieldDescriptionCount; ++i) t[i] = QStringLiteral("Label %1, \"%2\"").arg(i).arg(kRegistryOrder[i]);
    // An empty text and one with outer spaces and a non-ASCII letter show that nothing is dropped
    // or trimmed on the way through.
    t[2] = "";
    t[3] = QString::fromUtf8("  Prüfer , Name  ");
    return t;
}

}  // namespace

TEST(ConfigFieldDescriptionSetup, BoxesStartWithTheBuiltInTextsAndTakeEveryReadableValue) {
    Rig rig;
    FieldDescriptionTexts texts = FieldDescriptionSetup::BuiltInTexts();
    rig.setup.LoadFieldDescriptions(texts);
    EXPECT_EQ(texts, (FieldDescriptionTexts{"Batch number", "Cavity number", "Operator name", "Text", "Machine number",
                                            "Process Parameter", "Gage number", "Order", "Contract number",
                                            "Gage number", "Gage description", "Inspection type"}));
    EXPECT_TRUE(rig.store.writes.empty());

    // The empty TXTK1209 value is readable and replaces the built-in text. TXTK0006 is marked
    // failing, so its box keeps "Batch number" despite the stored value.
    rig.store.values.insert(Full("TXTK0011"), "Setup");
    rig.store.values.insert(Full("TXTK1209"), "");
    rig.store.values.insert(Full("TXTK0006"), "never read");
    rig.store.failing.insert(Full("TXTK0006"));
    rig.setup.LoadFieldDescriptions(texts);
    EXPECT_EQ(texts[0], "Batch number");
    EXPECT_EQ(texts[5], "Setup");
    EXPECT_EQ(texts[11], "");
}

TEST(ConfigFieldDescriptionSetup, SaveByAnAdministratorWritesTheTwelveInRegistryOrder) {
    Rig rig;
    const FieldDescriptionTexts texts = Awkward();
    // The one failing write is skipped and the other eleven still go out in order; the save still
    // reports success and shows no message.
    rig.store.failing.insert(Full("TXTK0008"));
    EXPECT_TRUE(rig.setup.SaveFieldDescriptions(texts));
    QStringList expected;
    for (const QString& key : kRegistryOrder)
        if (key != "K0008") expected.append("TXT" + key);
    EXPECT_EQ(rig.store.writtenNames(Full("")), expected);
    EXPECT_EQ(rig.store.values.value(Full("TXTK1209")), texts[11]);
    EXPECT_EQ(rig.store.values.value(Full("TXTK0011")), texts[5]);
    EXPECT_TRUE(rig.prompts.messages.empty());
}

TEST(ConfigFieldDescriptionSetup, SaveWithoutAdministratorRightsWritesNothingAndSaysWhy) {
    Rig rig;
    // With the gate refusing, the save stops before any store write and shows one information
    // message titled with the gate's name.
    rig.admin = false;
    EXPECT_FALSE(rig.setup.SaveFieldDescriptions(Awkward()));
    EXPECT_TRUE(rig.store.writes.empty());
    ASSERT_EQ(rig.prompts.texts(), QStringList{"No Administrator Privilegs."});
    EXPECT_EQ(rig.prompts.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(rig.prompts.messages[0].title, "vantrel");
}

TEST(ConfigFieldDescriptionSetup, ExportThenImportRestoresEveryBoxAndStoresNothing) {
    Rig rig;
    const FieldDescriptionTexts texts = Awkward();
    // cmdSave_Click and cmdLoad_Click touch only the export file, never the store.
    rig.setup.cmdSave_Click(texts);
    FieldDescriptionTexts imported = FieldDescriptionSetup::BuiltInTexts();
    rig.setup.cmdLoad_Click(imported);
    EXPECT_EQ(imported, texts);
    EXPECT_TRUE(rig.store.writes.empty());
}

TEST(ConfigFieldDescriptionSetup, TheFileHoldsK0011AndK1209LastAndImportPutsThemInTheirBoxes) {
    Rig rig;
    FieldDescriptionTexts texts;
    for (int i = 0; i < FieldDescriptionCount; ++i) texts[i] = kRegistryOrder[i];
    rig.setup.cmdSave_Click(texts);
    // The file order differs from the registry order: K0012 follows K0010 directly, and K0011 and
    // K1209 close the file.
    EXPECT_EQ(rig.tmp.readFile("QDAS_Settings.cfg"),
              "\"K0006\"\r\n\"K0007\"\r\n\"K0008\"\r\n\"K0009\"\r\n\"K0010\"\r\n\"K0012\"\r\n\"K0053\"\r\n"
              "\"K2320\"\r\n\"K2401\"\r\n\"K2402\"\r\n\"K0011\"\r\n\"K1209\"\r\n");

    // A file written elsewhere: its eleventh item is K0011's, its twelfth K1209's.
    rig.tmp.writeFile("QDAS_Settings.cfg",
                      "\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n\"f, K0012\"\r\n\"g\"\r\n\"h\"\r\n\"i\"\r\n"
                      "\"j\"\r\n\"Process, K0011\"\r\n\"Inspection, K1209\"\r\n");
    FieldDescriptionTexts imported;
    rig.setup.cmdLoad_Click(imported);
    // Import maps by file position: item 11 goes to K0011's box 5, item 6 to K0012's box 6, and
    // item 12 to K1209's box 11.
    EXPECT_EQ(imported, (FieldDescriptionTexts{"a", "b", "c", "d", "e", "Process, K0011", "f, K0012", "g", "h", "i",
                                               "j", "Inspection, K1209"}));
}

TEST(ConfigFieldDescriptionSetup, ImportOfAMissingFileEmptiesEveryBoxAndOfAShortFileTheOnesItDoesNotReach) {
    Rig rig;
    FieldDescriptionTexts texts = Awkward();
    // A missing file clears every box instead of keeping the shown texts. A three-line file
    // likewise empties boxes 3 to 11.
    rig.setup.cmdLoad_Click(texts);
    EXPECT_EQ(texts, FieldDescriptionTexts{});

    rig.tmp.writeFile("QDAS_Settings.cfg", "\"Lot\"\r\n\"Nest, cavity\"\r\n\"Inspector\"\r\n");
    texts = Awkward();
    rig.setup.cmdLoad_Click(texts);
    FieldDescriptionTexts expected;
    expected[0] = "Lot";
    expected[1] = "Nest, cavity";
    expected[2] = "Inspector";
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(rig.store.writes.empty());
}
