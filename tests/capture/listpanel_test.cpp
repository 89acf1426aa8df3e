// The list panel's rules: row texts, the details of a row, the selection buttons and the
// out-of-tolerance report.
#include "capture/characteristictable.h"
#include "capture/listpanel.h"
#include "runtime/prompts.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// A table whose characteristics carry the given OutOfTol texts.
CharacteristicTable TableWithOutOfTol(std::initializer_list<const char*> amounts) {
    CharacteristicTable t;
    for (const char* amount : amounts) {
        // The index from appendCharacteristic is dereferenced without a check, so the helper
        // assumes the table has room. Characteristic indices start at 1: the second amount lands
        // on characteristic 2, which the tests below reach as row 1.
        const int i = *t.appendCharacteristic();
        t.characteristic(i).Name = QStringLiteral("C%1").arg(i);
        t.characteristic(i).OutOfTol = QString::fromLatin1(amount);
    }
    return t;
}

}  // namespace

// Only a text that reads as a number above zero counts. Zero, negatives, empty text and
// non-numbers are all within tolerance. A leading space is accepted (" 1.5"), and even 0.00001 is
// out.
TEST(CaptureListPanel, OnlyAPositiveAmountIsOutOfTolerance) {
    const struct {
        const char* amount;
        bool oot;
    } cases[] = {{"0.00000", false}, {"-0.01000", false}, {"", false}, {"abc", false},
                 {"0.00001", true},  {" 1.5", true}};
    for (const auto& c : cases) {
        Characteristic ch;
        ch.OutOfTol = QString::fromLatin1(c.amount);
        // Streaming the amount names the failing case in the test output.
        EXPECT_EQ(IsOutOfTolerance(ch), c.oot) << c.amount;
    }
}

TEST(CaptureListPanel, RowTextWithAndWithoutTheCounter) {
    Characteristic c;
    c.Name = "DIAM1.D";
    c.Number = "7";
    // Without the counter, the row is the name alone.
    EXPECT_EQ(ListRowText(c, false), "DIAM1.D");
    // With the counter, the number is right-aligned in five columns and followed by two spaces
    // before the name: "7" becomes four spaces, "7", then two spaces.
    EXPECT_EQ(ListRowText(c, true), "    7  DIAM1.D");
    c.Number = "123456";
    // A number wider than five columns is printed whole, so the two spaces still separate it from
    // the name.
    EXPECT_EQ(ListRowText(c, true), "123456  DIAM1.D") << "a longer number is not cut";
}

TEST(CaptureListPanel, DetailsShowTheFieldsOfTheRowsCharacteristic) {
    // OutOfTol of characteristic 1 is "0.00000" and of characteristic 2 is "0.10000". The fields
    // below are set only on characteristic 2.
    CharacteristicTable t = TableWithOutOfTol({"0.00000", "0.10000"});
    Characteristic& c = t.characteristic(2);
    c.Nominal = "5.00000";
    c.Measured = "5.20000";
    c.UpperTol = "0.10000";
    c.LowerTol = "-0.10000";
    c.Deviation = "0.20000";
    c.UpperLimit = "5.1";
    c.LowerLimit = "4.9";
    c.Feature1 = "CIR1";
    c.Feature2 = "PLN1";
    c.Feature3 = "LIN1";
    c.Unit = "MM";
    c.NaturalLower = -1;
    c.Attribute = "0";

    // Row 1 maps to characteristic 2, since rows count from 0 and characteristics from 1.
    const auto d = DetailsOfRow(t, 1);
    ASSERT_TRUE(d);
    // Each detail is the characteristic's text as stored. outOfTol is the "0.10000" the helper
    // gave characteristic 2.
    EXPECT_EQ(QStringList({d->nominal, d->measured, d->upperTol, d->lowerTol, d->deviation, d->outOfTol,
                           d->upperLimit, d->lowerLimit, d->feature1, d->feature2, d->feature3, d->unit}),
              QStringList({"5.00000", "5.20000", "0.10000", "-0.10000", "0.20000", "0.10000", "5.1", "4.9",
                           "CIR1", "PLN1", "LIN1", "MM"}));
    // NaturalLower set to -1 shows up as true. An Attribute of "0" marks the row; the empty
    // Attribute of characteristic 1 does not.
    EXPECT_TRUE(d->naturalLower);
    EXPECT_TRUE(d->marked);
    // The colour follows IsOutOfTolerance: "0.10000" is positive, so this row gets the
    // out-of-tolerance colour.
    EXPECT_EQ(d->ootColor(), OutOfToleranceColor);

    const auto first = DetailsOfRow(t, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ootColor(), WithinToleranceColor);
    EXPECT_FALSE(first->naturalLower);
    EXPECT_FALSE(first->marked) << "Attribute empty";

    // The table holds two characteristics, so row 2 has nothing behind it and yields no details;
    // the same goes for a negative row.
    EXPECT_FALSE(DetailsOfRow(t, 2)) << "no characteristic behind the row";
    EXPECT_FALSE(DetailsOfRow(t, -1));
}

TEST(CaptureListPanel, CommentLinesStopAtTheFirstEmptyLineOrAfterTwenty) {
    CharacteristicTable t = TableWithOutOfTol({"0", "0", "0", "0"});
    auto block = [&](const QStringList& lines) {
        const int b = *t.appendCommentBlock();
        // Comment lines are stored from index 1 and cut at MaxCommentLines. The block index is
        // returned as qint16, the type CommentIndex takes.
        for (int i = 0; i < lines.size() && i < MaxCommentLines; ++i) t.commentBlock(b).lines[size_t(i + 1)] = lines[i];
        return qint16(b);
    };
    QStringList full;
    for (int i = 1; i <= MaxCommentLines; ++i) full.append(QStringLiteral("L%1").arg(i));
    // The empty third line ends the comment, so "hidden" is never shown.
    t.characteristic(1).CommentIndex = block({"Bore", "main bore", "", "hidden"});
    // An empty first line ends the comment at once, so the text after it is lost.
    t.characteristic(2).CommentIndex = block({"", "after an empty first line"});
    t.characteristic(3).CommentIndex = block(full);
    // CommentIndex 0 stands for no comment block.
    t.characteristic(4).CommentIndex = 0;

    // Rows are 0-based here too: row 0 shows characteristic 1's block.
    EXPECT_EQ(DetailsOfRow(t, 0)->comments, QStringList({"Bore", "main bore"}));
    EXPECT_TRUE(DetailsOfRow(t, 1)->comments.isEmpty());
    EXPECT_EQ(DetailsOfRow(t, 2)->comments, full);
    EXPECT_TRUE(DetailsOfRow(t, 3)->comments.isEmpty());
}

TEST(CaptureListPanel, SelectionButtons) {
    // Rows 0 and 2 out of tolerance; row 3 has no characteristic behind it.
    const CharacteristicTable t = TableWithOutOfTol({"0.20000", "0.00000", "1", "-0.3"});
    // Five rows but only four characteristics, so row 4 has no characteristic behind it.
    const int rows = 5;
    using B = std::vector<bool>;
    // Rows 0 ("0.20000") and 2 ("1") are positive. "-0.3" and the row without a characteristic are
    // not out of tolerance.
    EXPECT_EQ(SelectionAfter(t, rows, ListButton::CheckOOT), B({true, false, true, false, false}));
    // CheckOK is the exact complement of CheckOOT, so it also selects row 4, which has no
    // characteristic.
    EXPECT_EQ(SelectionAfter(t, rows, ListButton::CheckOK), B({false, true, false, true, true}));
    // CheckList and ClearList do not look at the table; they set every row.
    EXPECT_EQ(SelectionAfter(t, rows, ListButton::CheckList), B(5, true));
    EXPECT_EQ(SelectionAfter(t, rows, ListButton::ClearList), B(5, false));

    RecordingPrompts prompts;
    // The report counts the true entries (two here) and shows a single Information message.
    ReportOutOfTolerance(prompts, SelectionAfter(t, rows, ListButton::CheckOOT));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "2 Characteristics are out of tolerance.");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
}

TEST(CaptureListPanel, SelectedRowsBecomeTheirUnbrokenRanges) {
    using B = std::vector<bool>;
    using R = std::vector<RowRange>;
    const struct {
        B selected;
        R ranges;
    } cases[] = {
        {B{}, R{}},
        {B(4, false), R{}},
        {B(4, true), R{{0, 3}}},
        {B{true}, R{{0, 0}}},
        {B{false, true, true, false, true}, R{{1, 2}, {4, 4}}},
        {B{true, false, false, true, true}, R{{0, 0}, {3, 4}}},
    };
    for (const auto& c : cases) {
        // SelectedRanges turns each unbroken run of true entries into one inclusive first-to-last
        // range. For example, {false, true, true, false, true} gives 1..2 and 4..4. Empty or
        // all-false input gives no ranges.
        EXPECT_EQ(SelectedRanges(c.selected), c.ranges) << ::testing::PrintToString(c.selected);
    }
}

TEST(CaptureListPanel, WithoutRowsTheButtonsSelectNothingAndTheReportCountsZero) {
    const CharacteristicTable t;
    for (auto b : {ListButton::ClearList, ListButton::CheckList, ListButton::CheckOOT, ListButton::CheckOK})
        EXPECT_TRUE(SelectionAfter(t, 0, b).empty());
    RecordingPrompts prompts;
    ReportOutOfTolerance(prompts, SelectionAfter(t, 0, ListButton::CheckOOT));
    // Even with nothing selected, the report is still shown, with a count of 0.
    EXPECT_EQ(prompts.texts(), QStringList{"0 Characteristics are out of tolerance."});
}
