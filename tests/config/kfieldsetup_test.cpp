// The K-field selection dialog's logic: initial ticks, stored states, labels, and the
// administrator gate on OK.
#include "config/fielddescriptionsetup.h"
#include "config/kfieldsetup.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "lang/interfacetexts.h"
#include "numberedtexts.h"
#include "recordingstore.h"
#include "runtime/prompts.h"

#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::RecordingStore;

namespace {

QString Full(const QString& name) { return Settings::FullName(name); }
// Kf gives the full store name of a K-field's tick state, under the K-field subkey.
QString Kf(QStringView key) { return Full(KFieldSettingName(key)); }
// IndexOf is a linear search of KFieldLabels and returns -1 for a key it does not list.
int IndexOf(QStringView key) {
    for (size_t i = 0; i < KFieldLabels.size(); ++i)
        if (KFieldLabels[i].key == key) return int(i);
    return -1;
}

struct Rig {
    RecordingStore store;
    Settings settings{store};
    RecordingPrompts prompts;
    bool admin = true;
    // As in the field description tests, the gate reads `admin` at each check.
    KFieldSetup setup{settings, prompts, AdministratorGate{[this] { return admin; }, QStringLiteral("vantrel")}};
};

}  // namespace

TEST(ConfigKFieldSetup, WithNothingStoredShowsTheInitialTicksAndBuiltInLabels) {
    Rig rig;
    const KFieldSelection s = rig.setup.Load(InterfaceTexts());
    // These five keys start unticked and every other one ticked. The loop checks both what Load
    // returns and the KFieldSelectionDefaults table.
    const QString off[] = {"K0053", "K1010", "K1053", "K1209", "K2005"};
    for (size_t i = 0; i < KFieldLabels.size(); ++i) {
        const bool expectOff = std::find(std::begin(off), std::end(off), KFieldLabels[i].key) != std::end(off);
        EXPECT_EQ(s.ticked[i], !expectOff) << KFieldLabels[i].key.toString().toStdString();
        EXPECT_EQ(KFieldSelectionDefaults[i].ticked, !expectOff);
        EXPECT_EQ(s.labels[i], KFieldLabels[i].builtIn.toString());
    }
    EXPECT_EQ(s.labels[0], "Part Serial Number");
    EXPECT_EQ(s.labels[1], "Fixture Position");
    // Loading with nothing stored writes no defaults back.
    EXPECT_TRUE(rig.store.writes.empty());
}

TEST(ConfigKFieldSetup, StoredStatesFollowTheSwitchRuleAndUnreadableOnesKeepTheInitialTick) {
    Rig rig;
    // Switch rule: "0" and "False" untick, while "1", "True" and "-1" tick. "ticked" and "" do not
    // convert, and a failing read behaves the same way, so each keeps its initial tick.
    rig.store.values.insert(Kf(u"K0006"), "0");
    rig.store.values.insert(Kf(u"K0053"), "1");
    rig.store.values.insert(Kf(u"K1010"), "True");
    rig.store.values.insert(Kf(u"K1053"), "-1");
    rig.store.values.insert(Kf(u"K0007"), "ticked");  // does not convert: keeps its tick
    rig.store.values.insert(Kf(u"K2005"), "");          // likewise keeps clear
    rig.store.values.insert(Kf(u"K0008"), "False");
    rig.store.failing.insert(Kf(u"K0009"));
    const KFieldSelection s = rig.setup.Load(InterfaceTexts());
    EXPECT_FALSE(s.ticked[IndexOf(u"K0006")]);
    EXPECT_TRUE(s.ticked[IndexOf(u"K0053")]);
    EXPECT_TRUE(s.ticked[IndexOf(u"K1010")]);
    EXPECT_TRUE(s.ticked[IndexOf(u"K1053")]);
    EXPECT_TRUE(s.ticked[IndexOf(u"K0007")]);
    EXPECT_FALSE(s.ticked[IndexOf(u"K2005")]);
    EXPECT_FALSE(s.ticked[IndexOf(u"K0008")]);
    // K0009 is ticked initially, so its failing read leaves it ticked.
    EXPECT_TRUE(s.ticked[IndexOf(u"K0009")]);
}

TEST(ConfigKFieldSetup, LabelsComeFromTheirTextLineOrTheirFieldDescription) {
    Rig rig;
    // Keys with a field description take the stored TXT value. K0011's read fails, so it keeps the
    // description's built-in "Process Parameter". K1007 to K2404 take text lines T155 to T164 and
    // ignore any TXT value.
    rig.store.values.insert(Full("TXTK0006"), "Batch, lot");
    rig.store.values.insert(Full("TXTK1209"), "Audit kind");
    rig.store.values.insert(Full("TXTK1007"), "never read");  // K1007 takes its text line
    rig.store.failing.insert(Full("TXTK0011"));
    const KFieldSelection s = rig.setup.Load(test::NumberedTexts());
    const struct {
        const char* key;
        QString label;
    } expected[] = {
        {"K0006", "Batch, lot"},  {"K0011", "Process Parameter"}, {"K1209", "Audit kind"}, {"K2320", "Contract number"},
        {"K1007", "T155"},        {"K1010", "T156"},              {"K1011", "T157"},       {"K1053", "T158"},
        {"K1101", "T159"},        {"K1203", "T160"},              {"K1303", "T161"},       {"K1900", "T162"},
        {"K2005", "T163"},        {"K2404", "T164"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(s.labels[IndexOf(QString::fromLatin1(e.key))], e.label) << e.key;
}

TEST(ConfigKFieldSetup, AnEmptyTextLineKeepsTheBuiltInLabel) {
    Rig rig;
    // Default InterfaceTexts give empty text lines, so those keys fall back to their built-in
    // labels.
    const KFieldSelection s = rig.setup.Load(InterfaceTexts());
    EXPECT_EQ(s.labels[IndexOf(u"K1007")], "Part number short");
    EXPECT_EQ(s.labels[IndexOf(u"K2404")], "Gage Resolution");
}

TEST(ConfigKFieldSetup, OkByAnAdministratorWritesAllTwentyTwoStatesInKeyOrder) {
    Rig rig;
    // Indices 0 and 14 are K0006 and K1209 in KFieldLabels order. The other twenty stay false and
    // are written as "0".
    std::array<bool, KFieldCount> ticked{};
    ticked[0] = true;   // K0006
    ticked[14] = true;  // K1209
    // The write for K0010 fails and is left out, so 21 names are expected, in KFieldSelectionNames
    // order.
    rig.store.failing.insert(Kf(u"K0010"));  // one failure is skipped, the rest written
    EXPECT_TRUE(rig.setup.cmdOK_Click(ticked));
    QStringList expectedNames;
    for (QStringView key : KFieldSelectionNames)
        if (key != u"K0010") expectedNames.append(key.toString());
    EXPECT_EQ(rig.store.writtenNames(Full(KFieldsSubkey.toString())), expectedNames);
    EXPECT_EQ(rig.store.values.value(Kf(u"K0006")), "1");
    EXPECT_EQ(rig.store.values.value(Kf(u"K1209")), "1");
    EXPECT_EQ(rig.store.values.value(Kf(u"K0007")), "0");
    EXPECT_TRUE(rig.prompts.messages.empty());

    // What was written is what the next opening shows.
    const KFieldSelection s = rig.setup.Load(InterfaceTexts());
    // K0010 is skipped because nothing was written for it, so Load shows its initial tick rather
    // than false.
    for (size_t i = 0; i < ticked.size(); ++i) {
        if (KFieldLabels[i].key == u"K0010") continue;
        EXPECT_EQ(s.ticked[i], ticked[i]) << i;
    }
}

TEST(ConfigKFieldSetup, OkWithoutAdministratorRightsWritesNothingAndSaysWhy) {
    // A gate without a check function refuses just as a check that returns false does. Both cases
    // show the same single Ok-button message and write nothing.
    for (const bool noGate : {false, true}) {
        Rig rig;
        rig.admin = false;
        KFieldSetup withoutCheck{rig.settings, rig.prompts, AdministratorGate{{}, QStringLiteral("vantrel")}};
        KFieldSetup& setup = noGate ? withoutCheck : rig.setup;
        // `{}` passes all twenty-two ticks as false. It does not matter, since the gate refuses
        // first.
        EXPECT_FALSE(setup.cmdOK_Click({}));
        EXPECT_TRUE(rig.store.writes.empty());
        ASSERT_EQ(rig.prompts.messages.size(), 1u);
        EXPECT_EQ(rig.prompts.messages[0].text, "No Administrator Privilegs.");
        EXPECT_EQ(rig.prompts.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(rig.prompts.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(rig.prompts.messages[0].title, "vantrel");
    }
}

TEST(ConfigKFieldSetup, FieldDescriptionsSavedByAnAdministratorBecomeTheSelectionLabels) {
    Rig rig;
    // The empty export path is never used, because only the store save is called.
    FieldDescriptionSetup descriptions{rig.settings, rig.prompts, AdministratorGate{[] { return true; }, "vantrel"},
                                       QString()};
    FieldDescriptionTexts texts = FieldDescriptionSetup::BuiltInTexts();
    descriptions.LoadFieldDescriptions(texts);
    texts[0] = "Lot";                      // K0006
    texts[11] = "Inspection by sampling";  // K1209
    ASSERT_TRUE(descriptions.SaveFieldDescriptions(texts));
    // Labels for K0006 and K1209 now come from the TXT values that SaveFieldDescriptions stored in
    // the same store.
    const KFieldSelection s = rig.setup.Load(test::NumberedTexts());
    EXPECT_EQ(s.labels[IndexOf(u"K0006")], "Lot");
    EXPECT_EQ(s.labels[IndexOf(u"K1209")], "Inspection by sampling");
    // K0007's field description box kept "Cavity number", yet the label is the selection's own
    // built-in "Fixture Position".
    EXPECT_EQ(s.labels[IndexOf(u"K0007")], "Fixture Position") << "a box left as it opened stores nothing";
    // K1007 has no field description, so it keeps its numbered text line.
    EXPECT_EQ(s.labels[IndexOf(u"K1007")], "T155");
}
