// The catalog and value lists: parsing, catalog numbers, event rows of a group, and reading the
// files named by the settings.
#include "output/catalog.h"

#include "config/settings.h"
#include "config/settingsfile.h"
#include "runtime/codepage.h"
#include "runtime/programfolder.h"
#include "runtime/prompts.h"
#include "childprocess.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace vantrel;

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

ParsedCatalog Parse(const char* text) {
    return ParseCatalogLines(QString::fromUtf8(text).split(u'\n'));
}

QStringList L(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* i : items) out.append(QString::fromUtf8(i));
    return out;
}

// A K4062 line gives the head text and a K4063 line with the same number adds its own text. The
// entry is "head  text  (number)", joined by two spaces each, and GetCatalogNumber reads the 3
// back out of the parentheses.
TEST(CatalogParse, MachineEntryCarriesItsHeadTextAndNumber) {
    const auto c = Parse("K4062/3 M-03\nK4063/3 Lathe");
    EXPECT_EQ(c.lists.machines, L({"M-03  Lathe  (3)"}));
    EXPECT_EQ(GetCatalogNumber(c.lists.machines.at(0)), 3);
}

// The spaces around the first line are trimmed. Each key pair fills only its own list, so machines
// stays empty. K4073/2 has no K4072 line of its own, so its entry is the whole previous entry
// "G-01  Caliper  (1)" followed by "  Micrometer  (2)".
TEST(CatalogParse, EachListKeyFillsItsOwnListAndTheRememberedTextChains) {
    const auto c = Parse(
        "   K4072/1 G-01   \n"
        "K4073/1 Caliper\n"
        "K4073/2 Micrometer\n"  // no head of its own: repeats the previous item
        "K4092/7 Miller\n"
        "K4093/7 Anna\n"
        "K4252/2 Nest 2\n"
        "K4253/2 left\n");
    EXPECT_EQ(c.lists.gauges, L({"G-01  Caliper  (1)", "G-01  Caliper  (1)  Micrometer  (2)"}));
    EXPECT_EQ(c.lists.operators, L({"Miller  Anna  (7)"}));
    EXPECT_EQ(c.lists.fixturePositions, L({"Nest 2  left  (2)"}));
    EXPECT_TRUE(c.lists.machines.isEmpty());
}

// Only "K4063 Uses five", "K4063/-2 Negative" and "K4063/4" make entries. "Uses five" takes the
// number 5 remembered from the unknown K9999 line, and its empty head starts the entry with two
// spaces. Numbers that are letters, empty, fractional or outside qint16 (70000) drop the line. A
// negative number is kept.
TEST(CatalogParse, ShortCommentedUnknownAndBadlyNumberedLinesAreIgnoredLineByLine) {
    const auto c = Parse(
        "K4063\n"                 // five characters
        "//K4063/9 Commented\n"
        "// K4063/9 Commented\n"
        "K9999/5 Unknown\n"       // unknown key, but its number is remembered
        "K4063 Uses five\n"
        "K4063/x Letter\n"
        "K4063/70000 Too big\n"
        "K4063/3.5 Fraction\n"
        "K4063/ Empty\n"
        "K4063/-2 Negative\n"
        "K4063/4\n");             // number alone: empty text
    // Each entry chains on the one before: "  Uses five  (5)" + "  Negative  (-2)", then that + "
    // (4)", where the empty text leaves four spaces before the number.
    EXPECT_EQ(c.lists.machines, L({"  Uses five  (5)", "  Uses five  (5)  Negative  (-2)",
                                   "  Uses five  (5)  Negative  (-2)    (4)"}));
}

// K4220/4 opens group 4. A K4221 line adds its integer text as a member of the last opened group,
// whatever number the K4221 line carries, so 99 is ignored and 13 is added. "twelve" and 70000
// (outside qint16) are dropped. A K4223 line without a number attaches to the last K4222 event,
// and K4223/13 attaches to event 13.
TEST(CatalogParse, EventGroupsCollectTheirMembersAndEventsTheirTexts) {
    const auto c = Parse(
        "K4220/4 Tooling\n"
        "K4221 12\n"      // no number: belongs to the last group
        "K4221/99 13\n"   // a number does not change the group either
        "K4221 twelve\n"  // not an integer: ignored
        "K4221 70000\n"
        "K4222/12 Tool change\n"
        "K4223 insert replaced\n"
        "K4222/13 Offset\n"
        "K4223/13 corrected\n");
    const CatalogTables& t = c.tables;
    // The count is 1 while the vector holds 2, because slot 0 is never used and the first group
    // sits at index 1.
    ASSERT_EQ(t.EventGroupCount, 1);
    ASSERT_EQ(t.EventGroups.size(), 2u);
    EXPECT_EQ(t.EventGroups[1].Number, 4);
    EXPECT_EQ(t.EventGroups[1].Text, "Tooling");
    EXPECT_EQ(t.EventGroups[1].Members, (std::vector<qint16>{12, 13}));
    EXPECT_EQ(t.EventGroups[1].MemberCount, 2);
    ASSERT_EQ(t.EventCount, 2);
    EXPECT_EQ(t.CatalogEvents[1].Number, 12);
    EXPECT_EQ(t.CatalogEvents[1].TextK4222, "Tool change");
    EXPECT_EQ(t.CatalogEvents[1].TextK4223, "insert replaced");
    EXPECT_EQ(t.CatalogEvents[2].TextK4223, "corrected");
    EXPECT_EQ(c.lists.eventGroups, L({"4  Tooling"}));
    EXPECT_EQ(c.lists.events, L({"Tool change  insert replaced  (12)", "Offset  corrected  (13)"}));
}

// K4240/n defines parameter group n, and K4241/n v adds member v to group n. K4242/10 defines
// parameter 10 at index 10. The unnumbered K4243, K4244 and K4249 lines attach to that last
// parameter, with K4249 adding value numbers to its Members. K4245/101 defines value 101 and K4246
// attaches to it.
TEST(CatalogParse, ProcessParameterTablesAreAddressedByNumber) {
    const auto c = Parse(
        "K4240/1 Cutting\n"
        "K4240/2 Cooling\n"
        "K4240/3 Clamping\n"
        "K4241/1 10\n"
        "K4241/3 30\n"
        "K4242/10 Feed\n"
        "K4243 mm/min\n"
        "K4244 feed rate\n"
        "K4249 101\n"
        "K4249 102\n"
        "K4245/101 200\n"
        "K4246 slow\n"
        "K4245/102 400\n");
    const CatalogTables& t = c.tables;
    ASSERT_EQ(t.ParamGroupCount, 3);
    // Each group's Number equals its index in ParamGroups.
    for (qint16 g = 1; g <= 3; ++g) EXPECT_EQ(t.ParamGroups[size_t(g)].Number, g);
    EXPECT_EQ(t.ParamGroups[1].Members, (std::vector<qint16>{10}));
    EXPECT_TRUE(t.ParamGroups[2].Members.empty());
    EXPECT_EQ(t.ParamGroups[3].Members, (std::vector<qint16>{30}));
    ASSERT_EQ(t.ParamDefs.size(), 11u);  // grown to the largest number
    const ParamDef& feed = t.ParamDefs[10];
    EXPECT_EQ(feed.Number, 10);
    EXPECT_EQ(feed.TextK4242, "Feed");
    EXPECT_EQ(feed.TextK4243, "mm/min");
    EXPECT_EQ(feed.TextK4244, "feed rate");
    EXPECT_EQ(feed.Members, (std::vector<qint16>{101, 102}));
    EXPECT_EQ(feed.MemberCount, 2);
    // 103 = largest value number 102 + 1, since values are stored at their own number.
    ASSERT_EQ(t.ParamValues.size(), 103u);
    EXPECT_EQ(t.ParamValues[101].TextK4245, "200");
    EXPECT_EQ(t.ParamValues[101].TextK4246, "slow");
    EXPECT_EQ(t.ParamValues[102].Number, 102);
}

// Every line here points at a record that does not exist yet, does not exist at all, or has index
// 0 or a negative number, so nothing is stored. ParamDefs and ParamValues keep only their unused
// slot 0, and "K4242/0 zero" does not fill that slot.
TEST(CatalogParse, ReferencesToMissingRecordsAreLeftOut) {
    const auto c = Parse(
        "K4221/1 5\n"          // no event group yet
        "K4223/1 orphan\n"     // no event yet
        "K4240/1 Only group\n"
        "K4241/2 7\n"          // group position 2 does not exist
        "K4241/-1 7\n"
        "K4243/5 unit\n"       // parameter 5 was never defined
        "K4249/5 1\n"
        "K4242/0 zero\n"       // index 0 is never used
        "K4242/-5 negative\n"
        "K4246/3 no value\n");
    const CatalogTables& t = c.tables;
    EXPECT_EQ(t.EventGroupCount, 0);
    EXPECT_EQ(t.EventCount, 0);
    EXPECT_TRUE(c.lists.events.isEmpty());
    EXPECT_TRUE(t.ParamGroups[1].Members.empty());
    EXPECT_EQ(t.ParamDefs.size(), 1u);
    EXPECT_EQ(t.ParamDefs[0].TextK4242, "");
    EXPECT_EQ(t.ParamValues.size(), 1u);
}

// 32767, the largest qint16, is accepted and sizes both tables to 32768. 32768 does not parse as a
// number, so the "Over" line neither grows the table nor stores anything.
TEST(CatalogParse, TheLargestParameterNumberBoundsTheTable) {
    const auto c = Parse("K4242/32767 Last\nK4245/32767 v\nK4242/32768 Over\n");
    ASSERT_EQ(c.tables.ParamDefs.size(), 32768u);
    EXPECT_EQ(c.tables.ParamDefs[32767].TextK4242, "Last");
    EXPECT_EQ(c.tables.ParamValues.size(), 32768u);
}

// One case: an entry, the text CatalogNumberText must return and the value GetCatalogNumber must
// return.
struct NumberCase {
    const char* entry;
    const char* text;
    qint16 number;
};

// The number comes only from the last parentheses, so "(old)" is skipped, and spaces around the
// entry are allowed. Every case without a whole qint16 in closed parentheses gives empty text and
// 0.
const NumberCase kNumberCases[] = {
    {"M-03  Lathe  (3)", "3", 3},
    {"Fixture (old)  left  (7)", "7", 7},
    {"  Gauge  (12)  ", "12", 12},
    {"Neg  (-4)", "-4", -4},
    {"", "", 0},
    {"No number", "", 0},
    {"Text (abc)", "", 0},
    {"Open (5", "", 0},
    {"Too big (40000)", "", 0},
    {"Fraction (2.5)", "", 0},
};

// Entries without a head of their own repeat the previous entry in front of their own text; a
// long run of them must not make every entry longer than the one before.
TEST(CatalogParse, HeadlessRunsKeepEveryEntryWithinTheLongestKFieldAndItsNumber) {
    // Each row holds a head key, the key that adds texts, and a pointer to the CatalogLists member
    // that pair fills.
    const struct {
        const char* head;
        const char* key;
        QStringList CatalogLists::*list;
    } cases[] = {
        {"K4062", "K4063", &CatalogLists::machines},
        {"K4072", "K4073", &CatalogLists::gauges},
        {"K4092", "K4093", &CatalogLists::operators},
        {"K4252", "K4253", &CatalogLists::fixturePositions},
        {"K4222", "K4223", &CatalogLists::events},
    };
    // One head line, then 3000 headless lines numbered 1 to 3000. Each would repeat the whole
    // previous entry if it were not cut.
    for (const auto& c : cases) {
        QStringList lines{QString::fromLatin1(c.head) + "/1 Head"};
        for (int n = 1; n <= 3000; ++n) lines.append(QString::fromLatin1(c.key) + "/" + QString::number(n) + " Entry");
        const ParsedCatalog parsed = ParseCatalogLines(lines);
        const QStringList& entries = parsed.lists.*c.list;
        ASSERT_EQ(entries.size(), 3000) << c.key;
        EXPECT_EQ(entries.first(), "Head  Entry  (1)") << c.key;
        for (int n = 2; n <= 3000; ++n) {
            const QString& entry = entries.at(n - 1);
            // The chain starts at 16 characters and grows by at least 12 per entry, so it reaches
            // the 255 cap after about twenty entries. From then on each entry is cut but still
            // ends in its own number.
            ASSERT_LE(entry.size(), 255) << c.key << " entry " << n;
            ASSERT_EQ(GetCatalogNumber(entry), n) << c.key;
            ASSERT_TRUE(entry.startsWith("Head  Entry  (1)  Entry  (2)")) << c.key << " entry " << n;
        }
        EXPECT_EQ(entries.last().size(), 255) << c.key;
    }
}

// longName is 249 'x', one emoji of two UTF-16 units and "tail": 255 units.
TEST(CatalogParse, LongTextsAreCutWithoutSplittingACharacterOrLosingTheNumber) {
    const QString longName = QString(249, u'x') + QString::fromUtf8("\U0001F600") + "tail";
    const auto c = ParseCatalogLines({"K4062/7 " + longName, "K4063/7 Lathe", "K4220/12 " + longName});
    ASSERT_EQ(c.lists.machines.size(), 1);
    const QString& machine = c.lists.machines[0];
    // "  (7)" takes 5 of the 255 units, leaving 250. Unit 250 is the first half of the emoji, so
    // the cut falls back to 249. The text "Lathe" is dropped entirely.
    EXPECT_EQ(machine, QString(249, u'x') + "  (7)");  // the cut never ends in half a character
    EXPECT_EQ(GetCatalogNumber(machine), 7);
    ASSERT_EQ(c.lists.eventGroups.size(), 1);
    // "12  " + 249 'x' + the 2-unit emoji is exactly 255, so only "tail" is cut. Group entries end
    // in no number, so nothing else needs to be kept.
    EXPECT_EQ(c.lists.eventGroups[0], "12  " + QString(249, u'x') + QString::fromUtf8("\U0001F600"));
}

TEST(CatalogNumber, IsTheNumberInTheLastParenthesesOrNothing) {
    for (const auto& c : kNumberCases) {
        EXPECT_EQ(CatalogNumberText(c.entry), QString(c.text)) << c.entry;
        EXPECT_EQ(GetCatalogNumber(c.entry), c.number) << c.entry;
    }
    // Entries without a number are skipped, and the others stay in list order, so 13 comes before
    // 11.
    EXPECT_EQ(JoinCatalogNumbers(L({"Tool  changed  (13)", "No number", "Start  shift  (11)"})), "13,11");
    EXPECT_EQ(JoinCatalogNumbers({}), "");
}

// Rows: "0  All events" at row 0, Tooling (members 13, 99, 11) at row 1 and Empty at row 2. There
// are three events, two of them numbered 13.
class EventRows : public ::testing::Test {
protected:
    ParsedCatalog c = Parse(
        "K4220/0 All events\n"
        "K4220/2 Tooling\n"
        "K4221 13\n"
        "K4221 99\n"  // no such event: left out
        "K4221 11\n"
        "K4220/3 Empty\n"
        "K4222/11 Start\n"
        "K4223 shift start\n"
        "K4222/13 Tool\n"
        "K4223 changed\n"
        "K4222/13 Tool again\n"  // not the first event numbered 13
        "K4223 second\n");
};

TEST_F(EventRows, FollowTheSelectedGroupRow) {
    const QStringList& groups = c.lists.eventGroups;
    EXPECT_TRUE(EventRowsForGroupRow(c.tables, groups, -1).isEmpty());
    // Row 0 lists every event in catalog order, including both events numbered 13.
    EXPECT_EQ(EventRowsForGroupRow(c.tables, groups, 0),
              L({"Start  shift start  (11)", "Tool  changed  (13)", "Tool again  second  (13)"}));
    // Members come in member order, 13 before 11. The member 99 has no event. For 13 only the
    // first event with that number is used.
    EXPECT_EQ(EventRowsForGroupRow(c.tables, groups, 1), L({"Tool  changed  (13)", "Start  shift start  (11)"}));
    EXPECT_TRUE(EventRowsForGroupRow(c.tables, groups, 2).isEmpty());
    EXPECT_TRUE(EventRowsForGroupRow(c.tables, groups, 3).isEmpty());
    // The group is found by the number in the row's text. "42" names no group and "no-number"
    // names none, so both give nothing.
    EXPECT_TRUE(EventRowsForGroupRow(c.tables, L({"x", "42  Unknown", "no-number"}), 1).isEmpty());
    EXPECT_TRUE(EventRowsForGroupRow(c.tables, L({"x", "42  Unknown", "no-number"}), 2).isEmpty());
}

// Reading the files that the settings name, in a program folder of its own.
class CatalogFiles : public ::testing::Test {
protected:
    // Each test gets a fresh temporary program folder and settings store. RecordingPrompts keeps
    // the messages so they can be checked instead of shown.
    test::TempProgramFolder folder;
    SettingsFile store;
    Settings settings{store};
    RecordingPrompts prompts;
    CatalogTables tables;
    CatalogLists lists;

    // The path in native separators, the form in which paths are written back to the settings.
    QString native(const QString& relative) const { return NativePath(folder.path() + u'/' + relative); }
};

// With no stored path, or only spaces, Catalogs/MyCatalog.dfd below the program folder is read.
// Its absolute native path is stored back, and CRLF line ends are read like '\n'.
TEST_F(CatalogFiles, MissingOrBlankCatalogPathUsesTheDefaultAndWritesItBack) {
    folder.writeFile("Catalogs/MyCatalog.dfd", "K4092/1 Miller\r\nK4093/1 Anna\r\n");
    for (const char* stored : {"", "   "}) {
        // For "" the setting is never written, which tests the missing case. For "   " it is
        // written, which tests the blank case.
        if (*stored) settings.writeText(setting::CatalogPathName, stored);
        ASSERT_TRUE(ReadCatalogFile(settings, prompts, tables, lists)) << stored;
        EXPECT_EQ(settings.readText(setting::CatalogPathName), native("Catalogs/MyCatalog.dfd"));
        EXPECT_EQ(lists.operators, L({"Miller  Anna  (1)"}));
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// The first read fills one event, so the second read's reset can be seen.
TEST_F(CatalogFiles, UnreadableCatalogIsReportedAndEmptiesTheTables) {
    folder.writeFile("site/cat.dfd", "K4220/1 G\nK4222/1 E\nK4223 e\n");
    settings.writeText(setting::CatalogPathName, native("site/cat.dfd"));
    ASSERT_TRUE(ReadCatalogFile(settings, prompts, tables, lists));
    EXPECT_EQ(tables.EventCount, 1);

    settings.writeText(setting::CatalogPathName, native("site/gone.dfd"));
    EXPECT_FALSE(ReadCatalogFile(settings, prompts, tables, lists));
    // A failed read empties the tables back to their unused slot 0 and clears the lists, so no
    // data from the earlier catalog is left.
    EXPECT_EQ(tables.EventCount, 0);
    EXPECT_EQ(tables.CatalogEvents.size(), 1u);
    EXPECT_TRUE(lists.events.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "File " + native("site/gone.dfd") +
                                            " can't be found. After you have copied the file, please "
                                            "restart the converter.");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Critical);
}

// A relative stored path is resolved against the program folder.
TEST_F(CatalogFiles, RelativeCatalogPathLiesBelowTheProgramFolder) {
    folder.writeFile("Catalogs/Site.dfd", "K4062/2 M-02\nK4063/2 Mill\n");
    settings.writeText(setting::CatalogPathName, "Catalogs/Site.dfd");
    ASSERT_TRUE(ReadCatalogFile(settings, prompts, tables, lists));
    EXPECT_EQ(lists.machines, L({"M-02  Mill  (2)"}));
}

// The file read is the value folder, then the key, then ".dat". Without a stored folder, Catalogs/
// is used and written back with its separator. The previous "stale" contents are replaced.
TEST_F(CatalogFiles, ValueListsComeFromTheDefaultFolderWrittenBack) {
    folder.writeFile("Catalogs/K2320.dat", "A1\r\n\r\n  spaced  \r\n");
    QStringList entries{"stale"};
    ASSERT_TRUE(ReadValueList(settings, prompts, u"K2320", entries));
    EXPECT_EQ(settings.readText(setting::ValueFilePath), native("Catalogs/"));
    EXPECT_EQ(entries, L({"A1", "", "  spaced  "}));  // as read: untrimmed, empty lines kept

    entries = {"stale"};
    // A missing file returns false and clears the list without a prompt. An unknown key returns
    // false as well.
    EXPECT_FALSE(ReadValueList(settings, prompts, u"K2401", entries));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_FALSE(ReadValueList(settings, prompts, u"K9999", entries));
    EXPECT_TRUE(prompts.messages.empty());
}

// A stored folder works the same with or without its trailing separator.
TEST_F(CatalogFiles, ValueListFolderFromTheSettingsWithOrWithoutItsSeparator) {
    folder.writeFile("lists/K2005.dat", "1\n2\n");
    for (const QString& stored : {native("lists"), native("lists/")}) {
        settings.writeText(setting::ValueFilePath, stored);
        QStringList entries;
        ASSERT_TRUE(ReadValueList(settings, prompts, u"K2005", entries)) << stored.toStdString();
        EXPECT_EQ(entries, L({"1", "2"}));
    }
}

// Only K1209 has the 20-character cap here. The second line has 21 characters, so it loses its
// last digit. The message text, including its wording, is what the prompt must show.
TEST_F(CatalogFiles, LongK1209EntriesAreCutAndReportedOnceForTheFile) {
    folder.writeFile("Catalogs/K1209.dat", "Short\n123456789012345678901\n");
    QStringList entries;
    ASSERT_TRUE(ReadValueList(settings, prompts, u"K1209", entries));
    EXPECT_EQ(entries, L({"Short", "12345678901234567890"}));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Item 123456789012345678901 in Catalog file K1209 is longer as 20 charaters.\r\n"
              "The Value will be cut to 20 characters.");
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);

    // Ten thousand such lines: still one message, naming the first and counting them all.
    QByteArray many = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
    for (int i = 0; i < 9999; ++i) many += "Entry longer than twenty " + QByteArray::number(i) + "\n";
    folder.writeFile("Catalogs/K1209.dat", many);
    prompts.messages.clear();
    ASSERT_TRUE(ReadValueList(settings, prompts, u"K1209", entries));
    ASSERT_EQ(entries.size(), 10000);
    EXPECT_EQ(entries[0], "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(entries[9999], "Entry longer than tw");
    EXPECT_EQ(prompts.texts(), QStringList{"Item ABCDEFGHIJKLMNOPQRSTUVWXYZ in Catalog file K1209 is longer as 20 "
                                           "charaters.\r\nThe Value will be cut to 20 characters.\r\n10000 lines of "
                                           "the file are longer than 20 characters; each will be cut."});
}

// 40000 lines: the second, at 300 characters, is cut to 255. Reading stops at 32767 entries, so
// the last kept entry is "Value 32767". A single message covers both kinds of cut.
TEST_F(CatalogFiles, OversizedValueListIsCutAndReportedOnceForTheWholeFile) {
    QByteArray list = "first\r\n" + QByteArray(300, 'L') + "\r\n";
    for (int n = 3; n <= 40000; ++n) list += "Value " + QByteArray::number(n) + "\r\n";
    folder.writeFile("Catalogs/K2401.dat", list);
    QStringList entries;
    ASSERT_TRUE(ReadValueList(settings, prompts, u"K2401", entries));
    ASSERT_EQ(entries.size(), 32767);  // as many as a catalog list holds
    EXPECT_EQ(entries[1], QString(255, u'L'));  // cut to the longest K-field
    EXPECT_EQ(entries.last(), "Value 32767");
    EXPECT_EQ(prompts.texts(), QStringList{"Catalog file " + native("Catalogs/K2401.dat") +
                                           " holds entries that are too long or too many. They were cut."});
}

#ifdef Q_OS_UNIX
// A value list of nothing but line ends, as large as a value list may be: its memory is what the
// kept entries take, not a record per line read.
TEST_F(CatalogFiles, AValueListOfFiftyMebibytesOfEmptyLinesReadsInLittleMemory) {
    // 50 MiB of '\n' is 52428800 empty lines, of which only 32767 are kept and one message is
    // given. The check runs in a child process bounded by qint64(512) << 20 bytes, which is 512
    // MiB.
    folder.writeFile("Catalogs/K2320.dat", QByteArray(50 * 1024 * 1024, '\n'));
    EXPECT_TRUE(test::PassesInChild(
        [&] {
            QStringList entries;
            return ReadValueList(settings, prompts, u"K2320", entries) && entries.size() == 32767 &&
                   entries.last().isEmpty() && prompts.messages.size() == 1;
        },
        qint64(512) << 20));
}
#endif

// The expected messages follow the order of ValueListKeys, one per key.
TEST(ValueListMessage, NamesTheFile) {
    const char* expected[] = {"File K2320.dat did not exist.", "File K2401.dat did not exist.",
                              "File K2402.dat did not exist.", "File K2005.dat did not exist.",
                              "File K1209.dat did not exist."};
    for (size_t i = 0; i < std::size(ValueListKeys); ++i)
        EXPECT_EQ(ValueListMissingMessage(ValueListKeys[i]), QString(expected[i]));
}

// The 100000 group lines have numbers 0 to 39999, repeating. The first 32767 (0 to 32766) are kept
// and the rest are dropped. The 40000 K4221 lines come after the cap, so they join no group.
TEST_F(CatalogFiles, HostileFilesLoadWhatFitsAndNeverStall) {
    QByteArray big;
    for (int i = 0; i < 100000; ++i) big += "K4220/" + QByteArray::number(i % 40000) + " G\n";
    big += QByteArray(10000, 'x') + "\n";
    big += "K4063/1 " + QByteArray(10000, 'L') + "\n";
    big += "K4242/1 P\xff\xfe\x80\n";  // not UTF-8: read as Windows-1252
    big += QByteArray("K4249/1 \0\0\0", 11) + "\n";
    for (int i = 0; i < 40000; ++i) big += "K4221 1\n";
    folder.writeFile("Catalogs/MyCatalog.dfd", big);
    ASSERT_TRUE(ReadCatalogFile(settings, prompts, tables, lists));
    EXPECT_EQ(tables.EventGroupCount, 32767);  // every further group is dropped
    EXPECT_EQ(lists.eventGroups.size(), 32767);
    EXPECT_EQ(tables.EventGroups[32767].Members.size(), 0u);  // members after the cap belong to none
    ASSERT_EQ(lists.machines.size(), 1);
    // The headless K4063 line repeats the last entry kept, the group "32766  G", because dropped
    // groups leave nothing remembered. 10 + 240 + 5 characters make exactly 255.
    EXPECT_EQ(lists.machines[0], "32766  G  " + QString(240, u'L') + "  (1)");  // cut to the longest K-field
    // The file is not valid UTF-8, so these bytes are read as Windows-1252, as the expected text
    // shows.
    EXPECT_EQ(tables.ParamDefs[1].TextK4242, QString::fromUtf8("P\u00ff\u00fe\u20ac"));
    // The K4249 text of NUL bytes is not an integer, so it adds no member.
    EXPECT_TRUE(tables.ParamDefs[1].Members.empty());

    // The value list is also invalid UTF-8 and is read the same way. The final "last" without a
    // line end still becomes an entry.
    folder.writeFile("Catalogs/K2402.dat", "ok\n\xc3\x28\xff\nlast");
    QStringList entries;
    ASSERT_TRUE(ReadValueList(settings, prompts, u"K2402", entries));
    EXPECT_EQ(entries, L({"ok", "\u00c3(\u00ff", "last"}));
}

// A site's catalog and value lists may be saved in its Windows code page: they read in the
// transfer-file code page the settings name. UTF-8 files read as UTF-8 whatever that code page is.
TEST_F(CatalogFiles, ACzechCatalogInWindows1250ReadsWithCodePage1250AndUtf8WithAnyCodePage) {
    const QStringList machines = L({"Řezačka  Šůr dílna  (1)"});
    const QStringList entries = L({"Příčný řez", "Úhel ů"});
    const QByteArray windows1250Catalog = "K4062/1 \xD8" "eza\xE8ka\r\nK4063/1 \x8A\xF9r d\xEDlna\r\n";
    const QByteArray windows1250List = "P\xF8\xED\xE8n\xFD \xF8" "ez\r\n\xDAhel \xF9\r\n";
    const QByteArray utf8Catalog = "K4062/1 Řezačka\r\nK4063/1 Šůr dílna\r\n";
    const QByteArray utf8List = "Příčný řez\r\nÚhel ů\r\n";
    // The same texts are stored first in the site code page and then in UTF-8. Each check sets the
    // CodePage setting and then reads both the catalog and the K2320 list.
    auto expectCzech = [&](int codePage) {
        settings.writeInt(setting::CodePage, codePage);
        ASSERT_TRUE(ReadCatalogFile(settings, prompts, tables, lists)) << codePage;
        EXPECT_EQ(lists.machines, machines) << "code page " << codePage;
        QStringList read;
        ASSERT_TRUE(ReadValueList(settings, prompts, u"K2320", read)) << codePage;
        EXPECT_EQ(read, entries) << "code page " << codePage;
    };

    folder.writeFile("Catalogs/MyCatalog.dfd", windows1250Catalog);
    folder.writeFile("Catalogs/K2320.dat", windows1250List);
    expectCzech(1250);

    folder.writeFile("Catalogs/MyCatalog.dfd", utf8Catalog);
    folder.writeFile("Catalogs/K2320.dat", utf8List);
    // The UTF-8 files must read the same under every supported code page.
    for (const int codePage : SupportedCodePages) expectCzech(codePage);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CatalogFiles, OversizedCatalogIsCutAndReportedOnceForTheWholeFile) {
    QByteArray catalog = "K4062/1 Head\r\n";
    // The 40000 headless machine lines carry numbers 1 to 30000, some of them twice. Only the
    // first 32767 entries are kept, but the operator lines after them are still parsed in full.
    for (int n = 1; n <= 40000; ++n) catalog += "K4063/" + QByteArray::number(n % 30000 + 1) + " Entry\r\n";
    for (int n = 1; n <= 3; ++n) catalog += "K4092/" + QByteArray::number(n) + " Op\r\nK4093 Name\r\n";
    folder.writeFile("Catalogs/MyCatalog.dfd", catalog);
    ASSERT_TRUE(ReadCatalogFile(settings, prompts, tables, lists));
    EXPECT_EQ(lists.machines.size(), 32767);  // a list holds what 16-bit positions can address
    EXPECT_EQ(lists.operators, L({"Op  Name  (1)", "Op  Name  (2)", "Op  Name  (3)"}));
    EXPECT_EQ(prompts.texts(), QStringList{"Catalog file " + native("Catalogs/MyCatalog.dfd") +
                                           " holds entries that are too long or too many. They were cut."});
}

// This reads the sample catalog and value lists from the source tree and checks that they are
// consistent with each other.
TEST(SampleCatalog, FillsEveryListAndEveryGroupMemberIsAnEvent) {
    test::TempProgramFolder folder;
    SettingsFile store;
    Settings settings{store};
    RecordingPrompts prompts;
    settings.writeText(setting::CatalogPathName, test::SourcePath("resources/Catalogs/MyCatalog.dfd"));
    settings.writeText(setting::ValueFilePath, test::SourcePath("resources/Catalogs"));
    CatalogTables tables;
    CatalogLists lists;
    ASSERT_TRUE(ReadCatalogFile(settings, prompts, tables, lists));
    for (const QStringList* l : {&lists.machines, &lists.gauges, &lists.operators, &lists.fixturePositions,
                                 &lists.eventGroups, &lists.events})
        EXPECT_GE(l->size(), 3);
    // Row 0 of the group list lists every event.
    EXPECT_EQ(EventRowsForGroupRow(tables, lists.eventGroups, 0), lists.events);
    for (int row = 1; row < lists.eventGroups.size(); ++row) {
        const auto rows = EventRowsForGroupRow(tables, lists.eventGroups, row);
        // Row r matches EventGroups[r + 1], because slot 0 is unused. Equal sizes mean every
        // member of each group names an existing event.
        EXPECT_EQ(rows.size(), tables.EventGroups[size_t(row) + 1].Members.size()) << row;
    }
    EXPECT_GE(tables.ParamGroupCount, 2);
    // Every parameter-group member must be a defined parameter with at least one value, and every
    // value it lists must exist at its own index.
    for (int g = 1; g <= tables.ParamGroupCount; ++g) {
        for (qint16 p : tables.ParamGroups[size_t(g)].Members) {
            ASSERT_LT(size_t(p), tables.ParamDefs.size());
            EXPECT_EQ(tables.ParamDefs[size_t(p)].Number, p);
            EXPECT_FALSE(tables.ParamDefs[size_t(p)].Members.empty()) << p;
            for (qint16 v : tables.ParamDefs[size_t(p)].Members) {
                ASSERT_LT(size_t(v), tables.ParamValues.size());
                EXPECT_EQ(tables.ParamValues[size_t(v)].Number, v);
            }
        }
    }
    for (const QStringView key : ValueListKeys) {
        QStringList entries;
        EXPECT_TRUE(ReadValueList(settings, prompts, key, entries)) << key.toString().toStdString();
        EXPECT_GE(entries.size(), 3);
    }
    EXPECT_TRUE(prompts.messages.empty());  // no K1209 entry needs cutting
}

}  // namespace
