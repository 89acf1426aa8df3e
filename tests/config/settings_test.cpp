// Typed access to the converter's values: conversions, the three reading patterns and the names.
#include "config/settings.h"
#include "config/settingsfile.h"
#include "tempfolder.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::TempProgramFolder;

namespace {

// Converts bytes to std::string so that gtest prints them readably on failure.
std::string S(const QByteArray& b) { return b.toStdString(); }

// A settings file in a fresh program folder, with raw access to its bytes.
class ConfigSettings : public ::testing::Test {
protected:
    // A fresh program folder per test; the settings file lives in it and Settings reads and writes
    // through it.
    TempProgramFolder tmp;
    SettingsFile file{tmp.registry()};
    Settings settings{file};

    // Writes raw text under the full name, bypassing Settings' typed writes, so tests can place
    // values in any form. The ASSERT returns only from this helper on failure.
    void store(QStringView valueName, const QString& raw) {
        ASSERT_TRUE(file.write(Settings::FullName(valueName), raw));
    }
    // The file's raw bytes, used to prove that a call wrote nothing.
    QByteArray bytes() const { return tmp.readFile("registry.ini"); }
};

}  // namespace

TEST_F(ConfigSettings, SwitchRuleTurnsNumbersAndTrueFalseTextsIntoOnOrOff) {
    struct Case {
        const char* stored;
        std::optional<bool> expected;
    };
    // Any number that is not zero is on ("0.5", "-1", "2"). "true" and "false" in any letter case,
    // with surrounding blanks trimmed, count as on and off. Empty text, other words and "#TRUE#"
    // give no value.
    const Case cases[] = {
        {"1", true},        {"-1", true},       {"2", true},           {"0.5", true},
        {"True", true},     {"true", true},     {" TRUE ", true},      {"0", false},
        {"False", false},   {"fALSE", false},   {"", std::nullopt},    {"abc", std::nullopt},
        {"#TRUE#", std::nullopt}, {"Yes", std::nullopt},
    };
    for (const auto& c : cases) {
        store(setting::DFD, QString::fromLatin1(c.stored));
        EXPECT_EQ(settings.readSwitch(setting::DFD), c.expected) << '"' << c.stored << '"';
    }
    // A missing value gives no value, just as an unreadable one does.
    EXPECT_EQ(settings.readSwitch(setting::DFQ), std::nullopt);  // missing
}

TEST_F(ConfigSettings, ReadIntFollowsTheSixteenBitRule) {
    struct Case {
        const char* stored;
        std::optional<qint16> expected;
    };
    // Values outside -32768 to 32767 give no value. Halves round to the even neighbour: "2.5"
    // gives 2 and "3.5" gives 4. Blanks are trimmed, and "True" is not a number here.
    const Case cases[] = {
        {"32767", 32767}, {"-32768", -32768}, {"32768", std::nullopt}, {"2.5", 2},
        {"3.5", 4},       {" -1 ", -1},       {"abc", std::nullopt},   {"True", std::nullopt},
    };
    for (const auto& c : cases) {
        store(setting::FileName1, QString::fromLatin1(c.stored));
        EXPECT_EQ(settings.readInt(setting::FileName1), c.expected) << '"' << c.stored << '"';
    }
    EXPECT_EQ(settings.readInt(setting::FileName2), std::nullopt);  // missing
}

// writeInt stores "1" and writeBool stores "True"; the switch rule reads both as on, and both
// forms appear in stored files.
TEST_F(ConfigSettings, CheckBoxStateAndBooleanTrueBothCountAsOn) {
    ASSERT_TRUE(settings.writeInt(setting::MultiLine, 1));
    ASSERT_TRUE(settings.writeBool(setting::Attribute255, true));
    ASSERT_TRUE(settings.writeInt(setting::UseCFG, 0));
    ASSERT_TRUE(settings.writeBool(setting::DFD, false));
    EXPECT_EQ(settings.readSwitch(setting::MultiLine), true);
    EXPECT_EQ(settings.readSwitch(setting::Attribute255), true);
    EXPECT_EQ(settings.readSwitch(setting::UseCFG), false);
    EXPECT_EQ(settings.readSwitch(setting::DFD), false);
    EXPECT_EQ(settings.readText(setting::Attribute255), "True");
    EXPECT_EQ(settings.readText(setting::DFD), "False");
    EXPECT_EQ(settings.readText(setting::MultiLine), "1");
}

// Each keep* call returns whether it changed the target, and it changes it only when the value is
// present and converts.
TEST_F(ConfigSettings, KeepChangesTheTargetOnlyWhenTheValueReadsAndConverts) {
    store(setting::FileName1, "garbage");
    store(setting::DFD, "garbage");
    QString text = "initial";
    qint16 number = 7;
    bool on = true;
    // Missing values.
    EXPECT_FALSE(settings.keepText(setting::DIR, text));
    EXPECT_FALSE(settings.keepInt(setting::FileName2, number));
    EXPECT_FALSE(settings.keepSwitch(setting::DFQ, on));
    // Values that do not convert.
    EXPECT_FALSE(settings.keepInt(setting::FileName1, number));
    EXPECT_FALSE(settings.keepSwitch(setting::DFD, on));
    // After five refusals the targets still hold their starting values.
    EXPECT_EQ(text, "initial");
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(on);

    store(setting::DIR, "/srv/out");
    store(setting::FileName1, "-1");
    store(setting::DFD, "False");
    EXPECT_TRUE(settings.keepText(setting::DIR, text));
    EXPECT_TRUE(settings.keepInt(setting::FileName1, number));
    EXPECT_TRUE(settings.keepSwitch(setting::DFD, on));
    EXPECT_EQ(text, "/srv/out");
    EXPECT_EQ(number, -1);
    // A valid "False" does turn the switch off; the rule is not only about turning things on.
    EXPECT_FALSE(on);
}

// The *Or readers return the default when a value is missing or does not convert, and never write.
TEST_F(ConfigSettings, DefaultWithoutWritingLeavesTheStoreAlone) {
    EXPECT_EQ(settings.intOr(setting::Language, 1), 1);
    EXPECT_EQ(settings.textOr(setting::DIR, "x"), "x");
    EXPECT_TRUE(settings.switchOr(setting::DFD, true));
    // The file was not even created.
    EXPECT_TRUE(bytes().isEmpty());

    store(setting::Language, "German");
    const QByteArray before = bytes();
    // "German" is no number, so the default comes back and the file bytes stay as they were.
    EXPECT_EQ(settings.intOr(setting::Language, 1), 1);
    EXPECT_EQ(bytes(), before);

    store(setting::Language, "3");
    EXPECT_EQ(settings.intOr(setting::Language, 1), 3);
}

// The *OrWriteBack readers store the default whenever it is used, in the value's own kind: "0" for
// a check box, "False" for a switch, the text itself for a path.
TEST_F(ConfigSettings, DefaultAndWriteBackStoresTheDefaultWhenMissingOrUnreadable) {
    // Missing: the default is returned and stored.
    EXPECT_EQ(settings.checkBoxOrWriteBack(setting::AxisLetter, 0), 0);
    EXPECT_FALSE(settings.switchOrWriteBack(setting::DimensionNumber, false));
    EXPECT_EQ(settings.textOrWriteBack(setting::ValueFilePath, "/opt/vantrel/Catalogs/"),
              "/opt/vantrel/Catalogs/");
    EXPECT_EQ(settings.readText(setting::AxisLetter), "0");
    EXPECT_EQ(settings.readText(setting::DimensionNumber), "False");
    EXPECT_EQ(settings.readText(setting::ValueFilePath), "/opt/vantrel/Catalogs/");

    // Present but not convertible: replaced by the default.
    store(setting::QDV, "maybe");
    store(setting::Attribute255, "#TRUE#");
    EXPECT_EQ(settings.checkBoxOrWriteBack(setting::QDV, 1), 1);
    EXPECT_TRUE(settings.switchOrWriteBack(setting::Attribute255, true));
    EXPECT_EQ(settings.readText(setting::QDV), "1");
    EXPECT_EQ(settings.readText(setting::Attribute255), "True");

    // Present and valid: returned, nothing written.
    store(setting::MultiLine, "0");
    store(setting::UseCFG, "1");
    // An empty text is present and valid for a text value, so "" is returned rather than the
    // default.
    store(setting::CatalogPathName, "");
    const QByteArray before = bytes();
    EXPECT_FALSE(settings.switchOrWriteBack(setting::MultiLine, true));
    EXPECT_EQ(settings.checkBoxOrWriteBack(setting::UseCFG, 0), 1);
    EXPECT_EQ(settings.textOrWriteBack(setting::CatalogPathName, "/x.dfd"), "");
    EXPECT_EQ(bytes(), before);
}

TEST_F(ConfigSettings, KFieldAndHostValuesLieUnderTheirOwnKeys) {
    // K field values sit under the K_Fields_Settings subkey below the Settings key.
    const QString kField = Settings::FullName(KFieldsSubkey.toString() + "K0006");
    EXPECT_EQ(kField, "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\K_Fields_Settings\\K0006");
    ASSERT_TRUE(settings.writeInt(KFieldsSubkey.toString() + "K0006", 1));
    EXPECT_EQ(S(bytes()), "HKEY_LOCAL_MACHINE\\SOFTWARE\\VESTARA\\ORVQDAS\\Settings\\K_Fields_Settings\\K0006=1\n");
    // A write under the subkey is not seen as a value directly under Settings.
    EXPECT_EQ(settings.readSwitch(setting::MultiLine), std::nullopt);

    // Host values are read by their full name through readFull, apart from the converter's own
    // key.
    EXPECT_EQ(settings.readFull(HostDecimalPlacesName.toString()), std::nullopt);
    ASSERT_TRUE(file.write(HostDecimalPlacesName.toString(), "5"));
    EXPECT_EQ(settings.readFull(HostDecimalPlacesName.toString()), "5");
    // The host value is not found under the Settings key by its short name.
    EXPECT_EQ(settings.readText(u"DimensionDecimalPlaces"), std::nullopt);
}

TEST(ConfigSettingNames, TablesHoldEveryValueOnceWithItsReadingPattern) {
    const QStringList expected = {
        "DRIVE", "DIR", "PartProgFolder", "FileName1", "FileName2", "FileName3", "FileName4",
        "FileName5", "SEPERATOR", "FileCounter", "SelectFolder", "MultiLine", "DFD", "DFQ",
        "UseCFG", "UseQPos", "UseFolders", "DefaultFolder", "Attribute255", "Attribute256",
        "AxisLetter", "QDV", "Minimize", "StatCmds", "FileNameRule0", "FileNameRule1", "Language",
        "CatalogPathName", "ValueFilePath", "DimensionNumber", "DimensionName", "LastSelectedPath",
        "DRIVE_MONITOR", "DIR_MONITOR", "MONITOR", "TXTK0006", "TXTK0007", "TXTK0008", "TXTK0009",
        "TXTK0010", "TXTK0011", "TXTK0012", "TXTK0053", "TXTK2320", "TXTK2401", "TXTK2402",
        "TXTK1209", "CodePage"};
    const QSet<QString> writeBack = {"MultiLine", "Attribute255", "UseCFG", "QDV", "DimensionNumber",
                                     "DimensionName", "AxisLetter", "CatalogPathName", "ValueFilePath"};
    QSet<QString> names;
    // Names are compared case-folded, so two names differing only in letter case count as a
    // duplicate.
    for (const SettingInfo& info : SettingsTable) {
        const QString name = info.name.toString();
        EXPECT_FALSE(names.contains(name.toCaseFolded())) << "twice: " << name.toStdString();
        names.insert(name.toCaseFolded());
        EXPECT_TRUE(expected.contains(name)) << name.toStdString();
        // Names in the writeBack set use DefaultWriteBack, Language and CodePage use Default, and
        // every other name keeps its target.
        const MissingRule rule = writeBack.contains(name) ? MissingRule::DefaultWriteBack
                                 : name == u"Language" || name == u"CodePage" ? MissingRule::Default
                                                         : MissingRule::Keep;
        EXPECT_EQ(info.missing, rule) << name.toStdString();
    }
    // No duplicates, every name in the expected list, and the same count together mean the table
    // holds exactly the expected names.
    EXPECT_EQ(names.size(), expected.size());

    // The K field selection names must appear in exactly this order.
    const QStringList keys = {"K0006", "K0007", "K0008", "K0009", "K0010", "K0011", "K0012", "K0053",
                              "K1007", "K1010", "K1011", "K1053", "K1101", "K1203", "K1209", "K1303",
                              "K1900", "K2005", "K2320", "K2401", "K2402", "K2404"};
    QStringList actual;
    for (QStringView k : KFieldSelectionNames) actual.append(k.toString());
    EXPECT_EQ(actual, keys);
}
