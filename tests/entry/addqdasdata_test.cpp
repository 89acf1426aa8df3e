// Events per characteristic: captions, the event rows of a group, what OK stores into the current
// characteristic, and the writer's K0005/K2060 lines for it afterwards.
#include "entry/addqdasdata.h"

#include "capture/characteristictable.h"
#include "lang/interfacetexts.h"
#include "output/catalog.h"
#include "output/transferfilewriter.h"
#include "runtime/clock.h"

#include <gtest/gtest.h>

using namespace vantrel;

// Lets gtest print QString values in failure messages as quoted text rather than as raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Two event groups, 1 and 6. The K4221 lines list group 6's members in the order 5, 3. Events 3, 4
// and 5 each get a name line and a detail line.
const char* const kCatalog =
    "K4220/1 All events\n"
    "K4220/6 Tooling\n"
    "K4221 5\n"
    "K4221 3\n"
    "K4222/3 Tool change\n"
    "K4223 worn\n"
    "K4222/4 Maintenance\n"
    "K4223 planned\n"
    "K4222/5 Offset\n"
    "K4223 corrected\n";

class AddQdasDataTest : public ::testing::Test {
protected:
    CharacteristicTable table;
    ParsedCatalog catalog = ParseCatalogLines(QString::fromLatin1(kCatalog).split(u'\n'));
    InterfaceTexts texts;

    // Texts 142 to 147 are filled in the order the dialog's captions use them. The table gets five
    // characteristics named C1 to C5.
    void SetUp() override {
        const char* lines[] = {"Add. Data Dialog", "Add. Data for Characteristic", "Events", "Use Catalog", "OK",
                               "Cancel"};
        for (int i = 0; i < 6; ++i) texts.set(142 + i, QString::fromLatin1(lines[i]));
        for (int i = 0; i < 5; ++i) {
            Characteristic& c = table.characteristic(*table.appendCharacteristic());
            c.Name = QStringLiteral("C%1").arg(i + 1);
            c.Measured = QStringLiteral("1.00000");
            c.Attribute = QStringLiteral("0");
        }
    }
    // currentRow is zero-based and rowCount is the number of list rows. A groupRow of -1 means no
    // group is preselected.
    AddQdasData dialog(int currentRow, int rowCount, int groupRow = -1) {
        return AddQdasData(table, catalog.tables, texts, catalog.lists.eventGroups, groupRow, currentRow, rowCount);
    }
};

// The caption number and the K0005/K2060 suffix are currentRow + 1, so row 3 gives "4". Without a
// current row the dialog keeps text 142 and the bare keys.
TEST_F(AddQdasDataTest, CaptionsNameTheCurrentCharacteristicOrNone) {
    struct Case {
        int currentRow, rowCount;
        const char *window, *key, *k2060;
    } cases[] = {
        {3, 5, "Add. Data for Characteristic 4", "K0005/4", "K2060/4"},
        {0, 1, "Add. Data for Characteristic 1", "K0005/1", "K2060/1"},
        {-1, 0, "Add. Data Dialog", "K0005", "K2060"},
        {-1, 5, "Add. Data Dialog", "K0005", "K2060"},  // rows but no current row: no characteristic
    };
    for (const auto& c : cases) {
        const auto captions = dialog(c.currentRow, c.rowCount).captions();
        EXPECT_EQ(captions.window, c.window);
        EXPECT_EQ(captions.lblKey, c.key);
        EXPECT_EQ(captions.lblK2060, c.k2060);
        EXPECT_EQ(captions.Label2, "Events");
        EXPECT_EQ(captions.Label28, "Use Catalog");
        EXPECT_EQ(captions.cmdOK, "OK");
        EXPECT_EQ(captions.cmdCancel, "Cancel");
    }
}

// eventRows(1) follows group 6's member order (5, then 3), not event number order. Row 0 lists all
// three events, and row -1 lists none.
TEST_F(AddQdasDataTest, GroupRowsAreCopiedWithTheirSelectionAndListTheirEvents) {
    const AddQdasData d = dialog(0, 5, 1);
    EXPECT_EQ(d.groupRows(), QStringList({"1  All events", "6  Tooling"}));
    EXPECT_EQ(d.initialGroupRow(), 1);
    EXPECT_EQ(d.eventRows(1), QStringList({"Offset  corrected  (5)", "Tool change  worn  (3)"}));
    EXPECT_EQ(d.eventRows(0).size(), 3);
    EXPECT_TRUE(d.eventRows(-1).isEmpty());
    EXPECT_EQ(dialog(0, 5, 7).initialGroupRow(), -1);  // a row the list does not have
}

// Row 3 is characteristic 4. The event numbers are joined in the order passed ("3,5"), and the
// group's own number 6 is stored, not its row 1.
TEST_F(AddQdasDataTest, OkStoresEventsAndGroupIntoTheCurrentCharacteristicAndNothingClears) {
    AddQdasData d = dialog(3, 5);
    d.OK(1, {"Tool change  worn  (3)", "Offset  corrected  (5)"});
    EXPECT_EQ(table.charKField(4, QdasSlot(u"K0005")), "3,5");
    EXPECT_EQ(table.charKField(4, QdasSlot(u"K2060")), "6");
    EXPECT_EQ(table.charKField(3, QdasSlot(u"K0005")), "");

    // A second OK with no group and no events writes empty values over the earlier ones.
    dialog(3, 5).OK(-1, {});
    EXPECT_EQ(table.charKField(4, QdasSlot(u"K0005")), "");
    EXPECT_EQ(table.charKField(4, QdasSlot(u"K2060")), "");
}

TEST_F(AddQdasDataTest, WithoutACharacteristicOkStoresNothing) {
    // Neither "no current row" nor "no rows at all" yields a characteristic, even currentRow 2
    // when rowCount is 0.
    for (auto [currentRow, rowCount] : {std::pair{-1, 0}, std::pair{-1, 5}, std::pair{2, 0}}) {
        dialog(currentRow, rowCount).OK(0, {"Tool change  worn  (3)"});
        EXPECT_EQ(table.charKFieldCount(), 0);
    }
}

TEST_F(AddQdasDataTest, WriterThenEmitsTheCharacteristicsOwnK0005AndK2060) {
    // Characteristic 3 has no events of its own, so its K0005 line carries this run-wide header
    // value "4".
    table.header()[QdasSlot(u"K0005")] = QStringLiteral("4");  // the run-wide events
    dialog(3, 5).OK(1, {"Tool change  worn  (3)", "Offset  corrected  (5)"});
    table.growCharKFields(table.CharCount);
    QdasLines lines;
    ASSERT_TRUE(WriteQdasDescription(table, {.rowCount = 5}, lines));
    // A fixed clock keeps the value lines independent of the time of the run.
    const FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9))};
    ASSERT_TRUE(WriteQdasValues(table, {.rowCount = 5}, clock, lines));
    const QByteArray text = lines.bytes().toByteArray();
    EXPECT_TRUE(text.contains("\r\nK0005/4 3,5\r\n")) << text.constData();
    // Characteristic 4's K2060 line is expected with the value 0, and characteristic 3 gets no
    // K2060 line at all.
    EXPECT_TRUE(text.contains("\r\nK2060/4 0\r\n"));
    EXPECT_TRUE(text.contains("\r\nK0005/3 4\r\n"));
    EXPECT_FALSE(text.contains("K2060/3"));
}

}  // namespace
