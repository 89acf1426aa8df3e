/*
 * Checks the characteristic table: KFieldSlotOf maps K-field keys to fixed slots, charKField reads
 * missing entries as empty while writing through charKFields grows the store, resetRun clears the
 * run's counters and output name but keeps header and K-field values, and appendCharacteristic
 * numbers entries from 1 until MaxCount.
 */
#include "capture/characteristictable.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(CaptureTable, SlotTableMatchesTheKeys) {
    EXPECT_EQ(KFieldSlotOf(u"K0005"), 0);
    EXPECT_EQ(KFieldSlotOf(u"K1104"), 36);
    EXPECT_EQ(KFieldSlotOf(u"K1103"), 37);
    EXPECT_EQ(KFieldSlotOf(u"K1081"), 29);
    // For keys such as K2005 and K2404 the slot agrees with QdasSlot, while unknown and empty keys
    // give no slot.
    EXPECT_EQ(KFieldSlotOf(u"K2005"), QdasSlot(u"K2005"));
    EXPECT_EQ(KFieldSlotOf(u"K2404"), QdasSlot(u"K2404"));
    EXPECT_EQ(KFieldSlotOf(u"K8501"), 65);
    EXPECT_EQ(KFieldSlotOf(u"K9999"), std::nullopt);
    EXPECT_EQ(KFieldSlotOf(u""), std::nullopt);
}

TEST(CaptureTable, MissingKFieldEntriesReadAsEmpty) {
    CharacteristicTable t;
    EXPECT_EQ(t.charKField(5, QdasSlot(u"K2005")), QString());
    // Writing through charKFields(3) grows the store to three entries, so index 4 lies past the
    // end yet still reads empty.
    t.charKFields(3)[QdasSlot(u"K2005")] = "2";
    EXPECT_EQ(t.charKFieldCount(), 3);
    EXPECT_EQ(t.charKField(3, QdasSlot(u"K2005")), "2");
    EXPECT_EQ(t.charKField(4, QdasSlot(u"K2005")), QString());
    t.growCharKFields(2);
    EXPECT_EQ(t.charKFieldCount(), 3) << "never shrinks";
}

TEST(CaptureTable, ResetKeepsHeaderAndClassesButEmptiesTheRun) {
    CharacteristicTable t;
    t.header()[QdasSlot(u"K1001")] = "SN1";
    t.charKFields(1)[QdasSlot(u"K2005")] = "3";
    ASSERT_TRUE(t.appendCharacteristic());
    t.appendPendingName("N");
    ASSERT_TRUE(t.appendCommentBlock());
    t.OutputFileNameOverride = "F";
    t.resetRun();
    EXPECT_EQ(t.CharCount, 0);
    EXPECT_EQ(t.CharSerial, 0);
    EXPECT_EQ(t.CommentCount, 0);
    EXPECT_EQ(t.PendingNameCount, 0);
    EXPECT_TRUE(t.OutputFileNameOverride.isEmpty());
    EXPECT_EQ(t.header()[QdasSlot(u"K1001")], "SN1");
    EXPECT_EQ(t.charKField(1, QdasSlot(u"K2005")), "3");
    // After the reset, numbering starts at 1 again.
    ASSERT_EQ(t.appendCharacteristic(), 1);
    EXPECT_EQ(t.characteristic(1).Number, "1");
}

TEST(CaptureTable, CountersStopAtTheirLimitWithoutLosingEntries) {
    CharacteristicTable t;
    for (int i = 1; i <= MaxCount; ++i) ASSERT_EQ(t.appendCharacteristic(), i);
    t.characteristic(MaxCount).Name = "last";
    // Once MaxCount entries exist, a further append gives nullopt and leaves the count and the
    // last entry as they were; that entry's Number, 32767, equals its index.
    EXPECT_EQ(t.appendCharacteristic(), std::nullopt);
    EXPECT_EQ(t.CharCount, MaxCount);
    EXPECT_EQ(t.characteristic(MaxCount).Name, "last");
    EXPECT_EQ(t.characteristic(MaxCount).Number, "32767");
}
