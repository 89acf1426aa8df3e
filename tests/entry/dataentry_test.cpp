// The data entry dialog's logic: the Load sequence, what OK stores, Save Data, Delete Data and
// the event-group filtering.
#include "codepagetexts.h"
#include "entryfixture.h"

#include "entry/partdatafile.h"
#include "runtime/programfolder.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace vantrel;
using namespace vantrel::test;

namespace {

using DataEntryLoad = EntryFixture;

// Catalog combos list "text  name  (number)", while value lists keep their file lines as they are.
// An attended Load chooses nothing: every combo index is -1, no group is selected, and the entries
// are not confirmed.
TEST_F(DataEntryLoad, FillsTheListsFromTheCatalogAndTheValueListsWithNothingChosen) {
    const auto entry = load();
    const DataEntryState& s = entry->state();
    EXPECT_EQ(s[Field::comboMaschine].items, QStringList({"M-01  Lathe  (1)", "M-02  Mill  (2)"}));
    EXPECT_EQ(s[Field::comboPruefmittel].items, QStringList({"G-05  Caliper  (5)"}));
    EXPECT_EQ(s[Field::comboPruefer].items.size(), 2);
    EXPECT_EQ(s[Field::comboNest].items, QStringList({"N-3  Left  (3)"}));
    EXPECT_EQ(s.groupRows, QStringList({"10  All events", "20  Tooling", "30  Material"}));
    EXPECT_EQ(s.eventRows.size(), 3);
    EXPECT_EQ(s[Field::ComboMMKlasse].items, QStringList({"0 unimportant", "1 minor", "2 important"}));
    EXPECT_EQ(s[Field::ComboK1209].items, QStringList({"Serial", "First article"}));
    EXPECT_EQ(s[Field::ComboK2320].items, QStringList({"C-100", "C-200"}));
    EXPECT_EQ(s[Field::comboDokumentation].items, QStringList({"T131", "T132"}));
    for (const FieldInfo& info : Fields) {
        if (info.kind == FieldKind::Combo) {
            EXPECT_EQ(s[info.field].index, -1) << info.control.toString().toStdString();
        }
    }
    EXPECT_EQ(s.groupRow, -1);
    EXPECT_EQ(s.selectedEventRows(), std::vector<int>());
    EXPECT_EQ(catalog.EventGroupCount, 3) << "the process-wide tables are filled";
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" / ").toStdString();
    EXPECT_FALSE(loadConfirmed);
}

TEST_F(DataEntryLoad, ReportsTheMissingFilesInItsOrderAndStaysUsable) {
    // Points the catalog at a file that does not exist and removes five value lists, so six
    // prompts are expected.
    settings.writeText(setting::CatalogPathName, folder.file("Catalogs/Missing.dfd"));
    for (const char* f : {"K2320", "K2401", "K2402", "K2005", "K1209"})
        QFile::remove(folder.file(QStringLiteral("Catalogs/%1.dat").arg(f)));
    const auto entry = load();
    const QStringList texts = prompts.texts();
    // The catalog prompt comes first, followed by the value lists in the fixed order K2320, K2401,
    // K2402, K2005, K1209. The loop at index 1 checks that these five are informational. The lists
    // whose files are missing stay empty, while comboDokumentation keeps its two entries.
    ASSERT_EQ(texts.size(), 6) << texts.join(" / ").toStdString();
    EXPECT_TRUE(texts[0].startsWith("File ")) << "the catalog first";
    EXPECT_EQ(texts.mid(1), QStringList({"File K2320.dat did not exist.", "File K2401.dat did not exist.",
                                         "File K2402.dat did not exist.", "File K2005.dat did not exist.",
                                         "File K1209.dat did not exist."}));
    for (size_t i = 1; i < prompts.messages.size(); ++i)
        EXPECT_EQ(prompts.messages[i].icon, MessageIcon::Information);
    EXPECT_TRUE(entry->state()[Field::ComboMMKlasse].items.isEmpty());
    EXPECT_TRUE(entry->state().groupRows.isEmpty());
    EXPECT_EQ(entry->state()[Field::comboDokumentation].items.size(), 2);
}

// A K-field description becomes the caption as it is, except that frameK00011 gets the "K0011/0 "
// prefix. The other captions come from text lines T107 to T130, where chkFirstPart's line begins
// with a space. T118 is left out because it applies only when QDV is off.
TEST_F(DataEntryLoad, CaptionsComeFromTheFieldDescriptionsAndTheTextLines) {
    settings.writeText(setting::TXTK0006, "Serial number");
    settings.writeText(setting::TXTK0011, "Process");
    const auto entry = load();
    const auto& c = entry->state().captions;
    EXPECT_EQ(c.value("lblK0006"), "Serial number");
    EXPECT_EQ(c.value("frameK00011"), "K0011/0 Process");
    EXPECT_FALSE(c.contains("lblK0007")) << "a missing description keeps the design caption";
    const std::pair<const char*, const char*> lines[] = {
        {"frm_Dateneingabe", "T107"}, {"frameEvents", "T108"}, {"frameAddData", "T109"},
        {"framePartsData", "T110"}, {"frameCharacteristicsData", "T111"}, {"framePartSettings", "T112"},
        {"Label2", "T113"}, {"Label28", "T114"}, {"cmdOK", "T115"}, {"cmdDeleteData", "T116"},
        {"cmdSaveData", "T117"}, {"lblK1007", "T119"}, {"lblK1010", "T120"}, {"lblK1011", "T121"},
        {"lblK1053", "T122"}, {"lblK1101", "T123"}, {"lblK1203", "T124"}, {"lblK1303", "T125"},
        {"lblK1900", "T126"}, {"lblK2005", "T127"}, {"lblK2404", "T128"}, {"chkFirstPart", " T129"},
        {"cmdClearList", "T130"}};
    for (const auto& [control, text] : lines) EXPECT_EQ(c.value(control), text) << control;
}

// The first Load writes QDV as true when it is missing. With QDV set to 0, the Save button takes
// T118 instead of T117.
TEST_F(DataEntryLoad, QdvIsWrittenAsTrueWhenMissingAndNamesTheSaveButton) {
    load();
    EXPECT_EQ(settings.readSwitch(setting::QDV), true);
    settings.writeInt(setting::QDV, 0);
    EXPECT_EQ(load()->state().captions.value("cmdSaveData"), "T118");
}

TEST_F(DataEntryLoad, FieldsFollowTheKFieldSelectionAndItsInitialTicksWhenMissing) {
    enable(u"K0006", false);
    enable(u"K2005", true);
    // A value that is not a number falls back to the field's initial tick, just like a missing
    // one.
    settings.writeText(KFieldsSubkey.toString() + "K0009", "not a number");
    const auto entry = load();
    for (const KFieldDefault& d : KFieldSelectionDefaults) {
        const bool expected = d.key == u"K0006" ? false : d.key == u"K2005" ? true : d.ticked;
        const auto field = std::find_if(Fields.begin(), Fields.end(), [&](const FieldInfo& f) { return f.key == d.key; });
        ASSERT_NE(field, Fields.end());
        EXPECT_EQ(entry->state()[field->field].enabled, expected) << d.key.toString().toStdString();
    }
    // K1010 has no initial tick, so comboDokumentation starts disabled.
    EXPECT_FALSE(entry->state()[Field::comboDokumentation].enabled) << "K1010 starts off";
}

TEST_F(DataEntryLoad, PartSettingsFollowUseFolders) {
    EXPECT_FALSE(load()->state().partSettingsEnabled);
    settings.writeInt(setting::UseFolders, 1);
    EXPECT_TRUE(load()->state().partSettingsEnabled);
}

// Loaded hidden for the events dialog, the dialog is shown for a run later: what changed in
// between (descriptions, field selection, UseFolders, the part data file) is shown then. A Load
// that nobody has seen yet serves the showing without reading the files twice.
TEST_F(DataEntryLoad, ShowingForARunLoadsAgainOnceTheEntriesWereSeen) {
    // K2320.dat is missing, so each real Load adds exactly one prompt, which makes the number of
    // prompts a count of Loads.
    QFile::remove(folder.file("Catalogs/K2320.dat"));
    auto entry = load();
    entry->Form_LoadForShowing();
    // Form_LoadForShowing reuses a Load nobody has seen yet, so the prompt count stays at one.
    EXPECT_EQ(prompts.texts(), QStringList({"File K2320.dat did not exist."})) << "loaded once";

    entry = load();
    entry->entriesSeen();  // the events dialog read the groups
    settings.writeText(setting::TXTK0006, "Lot");
    enable(u"K0053", true);
    enable(u"K2005", true);
    settings.writeInt(setting::UseFolders, 1);
    folder.writeFile("PartData/Default.cfg", "\r\n\r\nLOT-5\r\n");
    EXPECT_FALSE(entry->Form_LoadForShowing());
    const DataEntryState& s = entry->state();
    EXPECT_EQ(s.captions.value("lblK0006"), "Lot");
    EXPECT_TRUE(s[Field::txtAuftrag].enabled);
    EXPECT_TRUE(s[Field::ComboMMKlasse].enabled);
    EXPECT_TRUE(s.partSettingsEnabled);
    EXPECT_EQ(s[Field::txtCharge].text, "LOT-5");
    // Three prompts: one from the first Load, one from the second load(), and one from the reload
    // that entriesSeen forced.
    EXPECT_EQ(prompts.texts().size(), 3);
}

TEST_F(DataEntryLoad, UseCfgIsWrittenAsOneWhenMissingAndOffSkipsThePartDataFile) {
    // The part data file's third line is the batch.
    folder.writeFile("PartData/Default.cfg", "\r\n\r\nLOT-1\r\n");
    EXPECT_EQ(load()->state()[Field::txtCharge].text, "LOT-1");
    // The first Load writes UseCFG as "1" when missing. With UseCFG at 0 the file is skipped and
    // the batch stays empty.
    EXPECT_EQ(settings.readText(setting::UseCFG), QString("1"));
    settings.writeInt(setting::UseCFG, 0);
    EXPECT_EQ(load()->state()[Field::txtCharge].text, "");
}

// The dialog reads the settings and stores its entries in the run only: loading and confirming
// it leaves a working settings file, relative catalog paths and all, byte for byte as it was.
TEST_F(DataEntryLoad, LoadAndOkLeaveAWorkingSettingsFileByteIdentical) {
    // Uses the sample settings file with its relative catalog paths. Having three items in
    // ComboMMKlasse proves that those paths resolved below the program folder.
    QFile sample(SourcePath("samples/registry.ini"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray before = sample.readAll();
    folder.writeFile("registry.ini", before);
    const auto entry = load();
    EXPECT_EQ(entry->state()[Field::ComboMMKlasse].items.size(), 3) << "the value lists below the program folder";
    EXPECT_TRUE(entry->cmdOK_Click());
    EXPECT_EQ(folder.readFile("registry.ini"), before);
}

// Run mode "I": the entries are confirmed at Load, also when there is no part data file.
TEST_F(DataEntryLoad, UnattendedRunConfirmsAtLoadWithOrWithoutAPartDataFile) {
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with a part data file" : "without a part data file");
        // load(true) is the unattended Load, which confirms at once. The header values set before
        // it are replaced: they take the file's values when the file exists and become empty when
        // it does not.
        if (withFile) folder.writeFile("PartData/Default.cfg", "\r\n\r\nLOT-1\r\n-1\r\n-1\r\nnight\r\n1\r\n");
        else QFile::remove(folder.file("PartData/Default.cfg"));
        setHeader(u"K0006", "before");
        setHeader(u"K0010", "before");
        load(true);
        EXPECT_TRUE(loadConfirmed);
        // The batch is stored with a leading "#".
        EXPECT_EQ(header(u"K0006"), withFile ? "#LOT-1" : "");
        EXPECT_EQ(header(u"K0009"), withFile ? "night" : "");
        EXPECT_EQ(header(u"K0010"), withFile ? "2" : "");
    }
}

// With K2005 switched on and no class chosen, the unattended Load is refused with the same message
// that OK would show.
TEST_F(DataEntryLoad, UnattendedRunWithoutADefaultClassIsRefusedLikeOk) {
    enable(u"K2005", true);
    load(true);
    EXPECT_FALSE(loadConfirmed);
    EXPECT_EQ(prompts.texts().last(), NoDefaultClassMessage);
}

// ---------------------------------------------------------------------------------------------
// OK

using DataEntryOk = EntryFixture;

TEST_F(DataEntryOk, StoresEveryEnabledFieldAsItsKeyWants) {
    // These five keys have no initial tick and are switched on here, so every field takes part.
    for (QStringView key : {u"K0053", u"K1010", u"K1053", u"K1209", u"K2005"}) enable(key, true);
    settings.writeInt(setting::UseFolders, 1);
    const auto entry = load();
    DataEntryState& s = entry->state();
    s[Field::txtCharge].text = "SN 17";
    s[Field::comboNest].index = 0;
    s[Field::comboPruefer].index = 1;
    s[Field::txtText].text = "night shift";
    s[Field::comboMaschine].index = 1;
    s[Field::lblProcessParameter].text = "[1][4]";
    s[Field::comboPruefmittel].index = 0;
    s[Field::txtAuftrag].text = "ORD-9";
    s[Field::txtTeilenummerK].text = "7731";
    s[Field::comboDokumentation].index = 1;
    s[Field::txtVariante].text = "V2";
    s[Field::txtK1053].text = "K-55";
    s[Field::txtAbteilung].text = "QA";
    s[Field::txtK1203].text = "Audit";
    s[Field::ComboK1209].index = 1;
    s[Field::txtWerk].text = "Plant 3";
    s[Field::txtK1900].text = "note";
    s[Field::ComboMMKlasse].index = 2;
    s[Field::ComboK2320].index = 0;
    s[Field::ComboK2401].index = 1;
    s[Field::ComboK2402].index = 0;
    s[Field::txtPruefmittelaufl].text = "0.001";
    // Row 1 lists events 9 and 4 in member order, and both are selected below.
    entry->lstKatalog_Click(1);  // "20  Tooling": events 9 and 4
    s.eventSelected = {true, true};
    s.firstPart = true;
    // Values the host gave before OK win for these four.
    setHeader(u"K0008", "from host");
    setHeader(u"K0053", "from host");

    // Each combo stores what its key needs: a number, a list entry or the entry's text (for
    // example "First article" for K1209). The events are joined in member order ("9,4") and the
    // group's number "20" is stored. Setting firstPart marks the reworked part.
    ASSERT_TRUE(entry->cmdOK_Click());
    const std::pair<const char16_t*, const char*> expected[] = {
        {u"K0006", "#SN 17"}, {u"K0007", "3"}, {u"K0008", "from host"}, {u"K0009", "night shift"},
        {u"K0010", "2"}, {u"K0011", "[1][4]"}, {u"K0012", "5"}, {u"K0053", "from host"},
        {u"K1007", "7731"}, {u"K1010", "1"}, {u"K1011", "V2"}, {u"K1053", "K-55"}, {u"K1101", "QA"},
        {u"K1203", "Audit"}, {u"K1209", "First article"}, {u"K1303", "Plant 3"}, {u"K1900", "note"},
        {u"K2005", "2"}, {u"K2320", "C-100"}, {u"K2401", "GN-2"}, {u"K2402", "Bore gauge"},
        {u"K2404", "0.001"}, {u"K0005", "9,4"}, {u"K2060", "20"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(header(key), value) << QString::fromUtf16(key).toStdString();
    EXPECT_TRUE(table.blnReworkedPart);
}

// K0053 and K0008 were empty, so they take the dialog's values. K0012 and K1053 already held
// values from the host, which are kept.
TEST_F(DataEntryOk, OnlyWhenStillEmptyKeysAreFilledWhenEmpty) {
    for (QStringView key : {u"K0053", u"K1053"}) enable(key, true);
    const auto entry = load();
    DataEntryState& s = entry->state();
    s[Field::txtAuftrag].text = "ORD-9";
    s[Field::txtK1053].text = "K-55";
    s[Field::comboPruefer].index = 0;
    s[Field::comboPruefmittel].index = 0;
    setHeader(u"K0012", "G-host");
    setHeader(u"K1053", "C-host");
    ASSERT_TRUE(entry->cmdOK_Click());
    EXPECT_EQ(header(u"K0053"), "ORD-9");
    EXPECT_EQ(header(u"K0008"), "7");
    EXPECT_EQ(header(u"K0012"), "G-host");
    EXPECT_EQ(header(u"K1053"), "C-host");
}

// K0006 is disabled and K1010 has no tick, so the host's values for them survive. The events are
// always stored, so having no group and no selection clears K0005 and K2060 to empty.
TEST_F(DataEntryOk, DisabledFieldsAreLeftAloneButEventsAreAlwaysStored) {
    enable(u"K0006", false);
    settings.writeInt(setting::UseFolders, 0);
    const auto entry = load();
    entry->state()[Field::txtCharge].text = "SN 17";
    entry->state().firstPart = true;
    setHeader(u"K0006", "#trace");
    setHeader(u"K1010", "0");
    setHeader(u"K0005", "99");
    setHeader(u"K2060", "99");
    ASSERT_TRUE(entry->cmdOK_Click());
    EXPECT_EQ(header(u"K0006"), "#trace");
    EXPECT_EQ(header(u"K1010"), "0") << "K1010 is off until switched on";
    EXPECT_EQ(header(u"K0005"), "");
    EXPECT_EQ(header(u"K2060"), "");
    EXPECT_FALSE(table.blnReworkedPart) << "chkFirstPart is disabled without UseFolders";
}

// The same dialog is confirmed three times. Only text that is not blank gets the "#" mark; blank
// input stores an empty value.
TEST_F(DataEntryOk, BatchIsMarkedAndBlankBatchIsEmpty) {
    const auto entry = load();
    for (const auto& [text, stored] : {std::pair{"4711", "#4711"}, std::pair{"   ", ""}, std::pair{"", ""}}) {
        entry->state()[Field::txtCharge].text = text;
        ASSERT_TRUE(entry->cmdOK_Click());
        EXPECT_EQ(header(u"K0006"), stored) << '"' << text << '"';
    }
}

// Row 0 lists every event in number order, so selecting all three gives "4,9,12", and the group's
// number is 10.
TEST_F(DataEntryOk, EventNumbersAreJoinedInListOrderAndTheFirstGroupListsAll) {
    const auto entry = load();
    entry->lstKatalog_Click(0);
    entry->state().eventSelected = {true, true, true};
    ASSERT_TRUE(entry->cmdOK_Click());
    EXPECT_EQ(header(u"K0005"), "4,9,12");
    EXPECT_EQ(header(u"K2060"), "10");
}

TEST_F(DataEntryOk, CatalogComboWithoutAChosenEntryOrNumberStoresTheEmptyText) {
    const auto entry = load();
    setHeader(u"K0010", "old");
    // This appended entry has no "(n)", so choosing it stores an empty K0010. comboPruefer was
    // never chosen, so K0007 is empty as well.
    entry->state()[Field::comboNest].items.append("no number here");
    entry->state()[Field::comboNest].index = 1;
    ASSERT_TRUE(entry->cmdOK_Click());
    EXPECT_EQ(header(u"K0010"), "");
    EXPECT_EQ(header(u"K0007"), "");
}

// The refusal shows one critical message and stores nothing, not even the valid K1101. Choosing
// class index 0 lets OK through and stores "0".
TEST_F(DataEntryOk, RefusesWithoutADefaultClassAndStoresNothing) {
    enable(u"K2005", true);
    const auto entry = load();
    entry->state()[Field::txtAbteilung].text = "QA";
    EXPECT_FALSE(entry->cmdOK_Click());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, NoDefaultClassMessage);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(header(u"K1101"), "");
    entry->state()[Field::ComboMMKlasse].index = 0;
    EXPECT_TRUE(entry->cmdOK_Click());
    EXPECT_EQ(header(u"K2005"), "0");
    EXPECT_EQ(header(u"K1101"), "QA");
}

// ---------------------------------------------------------------------------------------------
// Delete Data, event groups

TEST_F(EntryFixture, DeleteDataThenOkStoresEmptyValuesAndNoProcessParameters) {
    // A complete part data file of 24 lines fills the dialog, so Delete Data has something to
    // clear.
    folder.writeFile("PartData/Default.cfg",
                     "1\r\n0,1\r\nLOT\r\n0\r\n0\r\ntext\r\n0\r\n0\r\nord\r\n7731\r\n1\r\nV\r\nQA\r\nP3\r\n1\r\n"
                     "0.01\r\nwhy\r\nnote\r\nC\r\n0\r\n0\r\n0\r\n[1]\r\n0\r\n");
    const auto entry = load();
    ASSERT_EQ(entry->state()[Field::txtCharge].text, "LOT");
    entry->cmdDeleteData_Click();
    const DataEntryState& s = entry->state();
    for (const FieldInfo& info : Fields) {
        if (info.kind == FieldKind::Combo) {
            EXPECT_EQ(s[info.field].index, -1) << info.key.toString().toStdString();
        } else if (info.kind == FieldKind::Text) {
            EXPECT_EQ(s[info.field].text, "") << info.key.toString().toStdString();
        }
    }
    // Delete Data clears the process parameters to "[]" rather than to empty text, and OK stores
    // that "[]".
    EXPECT_EQ(s[Field::lblProcessParameter].text, "[]");
    EXPECT_EQ(s.groupRow, -1);
    EXPECT_EQ(s.selectedEventRows(), std::vector<int>());
    EXPECT_FALSE(s[Field::comboMaschine].items.isEmpty()) << "the lists stay";

    ASSERT_TRUE(entry->cmdOK_Click());
    for (QStringView key : {u"K0006", u"K0007", u"K0010", u"K1101", u"K2320", u"K0005", u"K2060"})
        EXPECT_EQ(header(key), "") << key.toString().toStdString();
    EXPECT_EQ(header(u"K0011"), "[]");
}

// Each case first selects every listed event, so an empty selection afterwards proves that
// changing the group clears it.
TEST_F(EntryFixture, AGroupRowListsItsMembersInMemberOrderAndClearsTheSelection) {
    const auto entry = load();
    struct Case {
        int row;
        QStringList events;
    } cases[] = {
        {0, {"Tool change  insert  (4)", "Tool break  drill  (9)", "New batch  bar stock  (12)"}},
        {1, {"Tool break  drill  (9)", "Tool change  insert  (4)"}},
        {2, {"New batch  bar stock  (12)"}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        entry->state().eventSelected.assign(entry->state().eventRows.size(), true);
        entry->lstKatalog_Click(c.row);
        EXPECT_EQ(entry->state().groupRow, c.row);
        EXPECT_EQ(entry->state().eventRows, c.events) << c.row;
        EXPECT_EQ(entry->state().selectedEventRows(), std::vector<int>()) << c.row;
    }
    // Clear Selection keeps the group row.
    entry->lstKatalog_Click(1);
    entry->state().eventSelected = {true, true};
    entry->cmdClearList_Click();
    EXPECT_EQ(entry->state().selectedEventRows(), std::vector<int>());
    EXPECT_EQ(entry->state().groupRow, 1) << "Clear Selection only clears the events";
}

// ---------------------------------------------------------------------------------------------
// Save Data

using DataEntrySave = EntryFixture;

// Part name and revision contain "/" and ":" so that the QDV-off file name shows how they are
// replaced.
TEST_F(DataEntrySave, RoundTripsEveryLineWithQdvOnAndOff) {
    for (const bool qdv : {true, false}) {
        SCOPED_TRACE(qdv ? "QDV on" : "QDV off");
        settings.writeInt(setting::QDV, qdv ? 1 : 0);
        partName = "COVER/7731";
        revision = "C:1";
        for (QStringView key : {u"K0053", u"K1010", u"K1053", u"K1209", u"K2005"}) enable(key, true);
        const auto saved = load();
        DataEntryState& s = saved->state();
        s[Field::txtCharge].text = "LOT, 17";
        s[Field::comboNest].index = 0;
        s[Field::comboPruefer].index = 1;
        s[Field::txtText].text = "Jürgen's €";
        s[Field::comboMaschine].index = 1;
        s[Field::comboPruefmittel].index = 0;
        s[Field::txtAuftrag].text = "ORD";
        s[Field::txtTeilenummerK].text = "7731";
        s[Field::comboDokumentation].index = 1;
        s[Field::txtVariante].text = "V";
        s[Field::txtAbteilung].text = "QA";
        s[Field::txtWerk].text = "P3";
        s[Field::ComboMMKlasse].index = 2;
        s[Field::txtPruefmittelaufl].text = "0.001";
        s[Field::txtK1203].text = "why";
        s[Field::txtK1900].text = "note";
        s[Field::txtK1053].text = "C";
        s[Field::ComboK2320].index = 1;
        s[Field::ComboK2401].index = 0;
        s[Field::ComboK2402].index = 1;
        s[Field::lblProcessParameter].text = "[2][5]";
        s[Field::ComboK1209].index = 1;
        saved->lstKatalog_Click(1);
        s.eventSelected = {false, true};
        // With QDV on the fixed Default.cfg is written. With QDV off the name is part and revision
        // joined by "__" with "/" and ":" turned into "_": COVER/7731 and C:1 give
        // COVER_7731__C_1.cfg.
        ASSERT_TRUE(saved->cmdSaveData_Click());

        const QString file = qdv ? "PartData/Default.cfg" : "PartData/COVER_7731__C_1.cfg";
        const QByteArray bytes = folder.readFile(file);
        // 24 lines, each ending in CR LF. The batch keeps its comma, and "ü" and "€" are written
        // as one byte each in the transfer code page, not as UTF-8.
        EXPECT_EQ(bytes.count("\r\n"), 24);
        EXPECT_TRUE(bytes.startsWith("1\r\n1\r\nLOT, 17\r\n0\r\n1\r\nJ\xfcrgen's \x80\r\n")) << bytes.left(60).toStdString();

        const auto restored = load();
        const DataEntryState& r = restored->state();
        for (const FieldInfo& info : Fields) {
            EXPECT_EQ(r[info.field].text, s[info.field].text) << info.key.toString().toStdString();
            EXPECT_EQ(r[info.field].index, s[info.field].index) << info.key.toString().toStdString();
        }
        EXPECT_EQ(r.groupRow, 1);
        EXPECT_EQ(r.eventRows, s.eventRows);
        EXPECT_EQ(r.selectedEventRows(), std::vector<int>({1}));
        // Removes the folder so that the second pass cannot read the first pass's file.
        QDir(folder.file("PartData")).removeRecursively();
    }
}

// Save Data writes in the transfer-file code page, and the dialog reads the file back in it, also
// where the bytes happen to form valid UTF-8.
TEST_F(DataEntrySave, TextsOfEveryCodePageComeBackAsSaved) {
    // Each text's bytes also form valid UTF-8, so reading the file back as UTF-8 would change it.
    for (const auto& [codePage, text] : TextsThatLookLikeUtf8) {
        SCOPED_TRACE(codePage);
        settings.writeInt(setting::CodePage, codePage);
        const QString written = QString::fromUtf16(text);
        const auto saved = load();
        for (const Field field : {Field::txtCharge, Field::txtText, Field::txtK1900}) saved->state()[field].text = written;
        ASSERT_TRUE(saved->cmdSaveData_Click());

        const auto restored = load();
        for (const Field field : {Field::txtCharge, Field::txtText, Field::txtK1900})
            EXPECT_EQ(restored->state()[field].text, written);
    }
}

TEST_F(DataEntrySave, RevisionsOfOnePartKeepSeparateFiles) {
    settings.writeInt(setting::QDV, 0);
    // With QDV off, the file name includes the revision, so A and B write separate files and A's
    // batch survives B's save.
    for (const char* rev : {"A", "B"}) {
        revision = rev;
        const auto entry = load();
        entry->state()[Field::txtCharge].text = QStringLiteral("lot of %1").arg(rev);
        ASSERT_TRUE(entry->cmdSaveData_Click());
    }
    revision = "A";
    EXPECT_EQ(load()->state()[Field::txtCharge].text, "lot of A");
    // The expected path uses backslashes and the default part name, giving COVER-7731__A.cfg.
    EXPECT_EQ(load()->partDataPath(), ProgramPath("\\PartData\\COVER-7731__A.cfg"));
}

TEST_F(DataEntrySave, AFolderThatCannotBeMadeIsReportedAndNothingSaved) {
    // A plain file named PartData stops the folder from being made. The message is compared word
    // for word.
    folder.writeFile("PartData", "a file where the folder belongs");
    const auto entry = load();
    EXPECT_FALSE(entry->cmdSaveData_Click());
    EXPECT_EQ(prompts.texts().last(), "System can't create the folder " + NativePath(folder.file("PartData")) +
                                          ". Please check your privilegs");
}

#ifdef Q_OS_UNIX
// A write that fails half-way (the file size limit here) leaves the saved entries as they were.
TEST_F(DataEntrySave, AFailedWriteKeepsTheOldFile) {
    folder.writeFile("PartData/Default.cfg", "0\r\n\r\nOLD\r\n");
    const auto entry = load();
    entry->state()[Field::txtCharge].text = QString(4000, u'x');

    // SIGXFSZ is ignored so that going over the 1024-byte limit makes the write fail instead of
    // ending the process. The batch of 4000 characters exceeds that limit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = entry->cmdSaveData_Click();
    // Restores the limit and the signal before any assertion, so that a failing expectation cannot
    // leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.readFile("PartData/Default.cfg"), "0\r\n\r\nOLD\r\n");
    // Besides the old content being kept, no other file is left behind in the folder.
    EXPECT_EQ(QDir(folder.file("PartData")).entryList(QDir::Files), QStringList({"Default.cfg"})) << "no leftovers";
    EXPECT_TRUE(prompts.texts().last().contains("could not be written")) << prompts.texts().last().toStdString();
}
#endif

}  // namespace
