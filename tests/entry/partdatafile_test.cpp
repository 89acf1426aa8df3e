// Part data files as the dialog finds them: short, long, binary, with indexes that do not fit.
#include "entryfixture.h"

#include "entry/partdatafile.h"
#include "runtime/programfolder.h"

#include <QFileInfo>
#include <QRandomGenerator>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using PartDataFile = EntryFixture;

// Ends every line with CR LF, the last one included.
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines) out += QByteArray(l) + "\r\n";
    return out;
}

TEST_F(PartDataFile, FewerLinesApplyWhatIsThereAndNoLine23MeansNoProcessParameters) {
    folder.writeFile("PartData/Default.cfg", Lines({"2", "0", "LOT", "0"}));
    const auto entry = load();
    const DataEntryState& s = entry->state();
    EXPECT_EQ(s.groupRow, 2);
    EXPECT_EQ(s.eventRows, QStringList({"New batch  bar stock  (12)"}));
    EXPECT_EQ(s.selectedEventRows(), std::vector<int>({0}));
    EXPECT_EQ(s[Field::txtCharge].text, "LOT");
    EXPECT_EQ(s[Field::comboNest].index, 0);
    EXPECT_EQ(s[Field::comboPruefer].index, -1);
    EXPECT_EQ(s[Field::lblProcessParameter].text, "[]");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PartDataFile, AMissingLine24LeavesK1209AndAnEmptyLine1ListsAllEvents) {
    QByteArray bytes = Lines({"", ""});
    for (int line = 3; line <= 22; ++line) bytes += "\r\n";
    bytes += "[7]\r\n";
    folder.writeFile("PartData/Default.cfg", bytes);
    const auto entry = load();
    EXPECT_EQ(entry->state().groupRow, 0);
    EXPECT_EQ(entry->state().eventRows.size(), 3);
    EXPECT_EQ(entry->state()[Field::lblProcessParameter].text, "[7]");
    EXPECT_EQ(entry->state()[Field::ComboK1209].index, -1);
}

TEST_F(PartDataFile, IndexesThatAreNotNumbersOrOutsideTheirListChooseNothing) {
    struct Case {
        const char* line1;
        const char* line2;
        const char* comboNest;
        int groupRow;
        std::vector<int> events;
        int nest;
    } cases[] = {
        {"x", "0,x,,7,-1,2", "0", 0, {0, 2}, 0},  // not a number: the first group row
        {"9", "0", "1", -1, {}, -1},              // no such group row: no events listed
        {"1", "1", "-1", 1, {1}, -1},
        {"1.5", "0", "abc", 0, {0}, -1},   // not a whole number either
        {"1", "0", "99999999999", 1, {0}, -1},
        {"1e34", "0,77777777777777777777777777777777770", "-1e34", 0, {0}, -1},  // far beyond an int
    };
    // In the first case, "0,x,,7,-1,2" keeps only 0 and 2: the non-number, the empty piece, 7
    // beyond the list and -1 are each dropped. Nest index 0 fits but 1 does not, so the nest list
    // holds one entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line1) + " / " + c.line2 + " / " + c.comboNest);
        folder.writeFile("PartData/Default.cfg", Lines({c.line1, c.line2, "", c.comboNest}));
        const auto entry = load();
        EXPECT_EQ(entry->state().groupRow, c.groupRow);
        EXPECT_EQ(entry->state().selectedEventRows(), c.events);
        EXPECT_EQ(entry->state()[Field::comboNest].index, c.nest);
    }
}

TEST_F(PartDataFile, TenThousandLinesUseTheFirst24) {
    QByteArray bytes;
    for (int line = 1; line <= 10000; ++line) bytes += (line == 3 ? QByteArray("LOT") : QByteArray::number(0)) + "\r\n";
    folder.writeFile("PartData/Default.cfg", bytes);
    const auto entry = load();
    EXPECT_EQ(entry->state()[Field::txtCharge].text, "LOT");
    EXPECT_EQ(entry->state()[Field::lblProcessParameter].text, "0");
    EXPECT_EQ(entry->state()[Field::ComboK1209].index, 0);
}

TEST_F(PartDataFile, ABinaryFileLoadsWithoutHarmAndOkStillWorks) {
    QByteArray bytes(64 * 1024, '\0');
    // 64 KiB of random bytes from a fixed seed, so every run loads the same file.
    QRandomGenerator random(42);
    for (char& b : bytes) b = char(random.bounded(256));
    folder.writeFile("PartData/Default.cfg", bytes);
    const auto entry = load();
    for (const FieldInfo& info : Fields) {
        const EntryField& f = entry->state()[info.field];
        EXPECT_GE(f.index, -1);
        // Each index is -1 or inside its list. By this bound, a list with no items may also show
        // index 0.
        EXPECT_LT(f.index, std::max<qsizetype>(f.items.size(), 1));
    }
    // OK still succeeds on whatever state the binary file left behind.
    EXPECT_TRUE(entry->cmdOK_Click());
}

TEST(PartDataLines, WritesTwentyFourLinesWithoutBreaksInsideThem) {
    DataEntryState s;
    s[Field::txtText].text = "two\r\nlines";
    s[Field::comboNest].index = 3;
    const QStringList lines = PartDataFileLines(s);
    // All 24 lines are written, even from a mostly default state.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[3], "3");
    // Nest index 3 and the -1 of an unset combo are written as plain numbers.
    EXPECT_EQ(lines[4], "-1");
    // The CR LF inside the text comes out as two spaces, so the text stays on one line and the
    // count stays 24.
    EXPECT_EQ(lines[5], "two  lines");
}

// A part name longer than a file name can hold is cut; the revision and ".cfg" stay.
TEST(PartDataLines, ThePathOfALongPartNameIsCutToANameTheFileSystemHolds) {
    // 200 characters of three UTF-8 bytes each make 600 bytes, and the name keeps 82 of them.
    const QString path = PartDataPath(false, QString(200, QChar(0x4E2D)), "C");
    const QString name = QFileInfo(path).fileName();
    // 246 + 7 bytes of UTF-8 (on Windows too): one more character would not fit.
    EXPECT_EQ(name, QString(82, QChar(0x4E2D)) + "__C.cfg");
    EXPECT_EQ(QFileInfo(path).path(), ProgramPath("\\PartData"));
}

}  // namespace
