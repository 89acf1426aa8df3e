// frmK0011's logic: the "[...]" label text, the group, parameter and value lists from the
// catalog tables, adding and deleting pairs.
#include "entry/processparameters.h"
#include "output/catalog.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Three groups (the third numbered 0), parameters 1, 2, 3 and 5 (4 is a hole), values 1-4.
// Group 2 names a parameter 9 that does not exist; parameter 2 a value 7 that does not.
CatalogTables Catalog() {
    CatalogTables t;
    t.ParamGroups.push_back({2, "Machining", 1, {1, 2}});
    t.ParamGroups.push_back({2, "Assembly", 2, {3, 9}});
    t.ParamGroups.push_back({0, "Everything", 0, {}});
    t.ParamGroupCount = 3;
    // Parameters sit at the index of their own number. Slots 0 and 4 stay default, and the tests
    // below show neither in any list.
    t.ParamDefs.resize(6);
    t.ParamDefs[1] = {2, 1, "Spindle speed", "rpm", "S", {1, 2}};
    t.ParamDefs[2] = {2, 2, "Coolant", "", "C", {3, 7}};
    t.ParamDefs[3] = {1, 3, "Torque", "Nm", "T", {4}};
    t.ParamDefs[5] = {0, 5, "Fixture", "", "", {}};
    // Values 1 to 4 sit at their own indexes, and slot 0 stays default.
    t.ParamValues.resize(5);
    t.ParamValues[1] = {"1200", "slow", 1};
    t.ParamValues[2] = {"2400", "fast", 2};
    t.ParamValues[3] = {"on", "", 3};
    t.ParamValues[4] = {"12", "tight", 4};
    return t;
}

}  // namespace

TEST(EntryK0011, TheLabelTextGivesItsEntriesAndOkWritesThemBack) {
    const struct {
        const char* label;
        QStringList entries;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"[]", {}},
        {" [] ", {}},
        {"[", {}},
        {"[12 3,15 1]", {"12 3", "15 1"}},
        {"[12 3, 15 1]", {"12 3", " 15 1"}},  // pieces are not trimmed
        {"[ ]", {" "}},
        {"[12 3,]", {"12 3", ""}},
    };
    // Only text between brackets gives entries. Blanks, "[]" and a lone "[" give none; commas
    // split without trimming, and a trailing comma leaves an empty entry.
    for (const auto& c : cases) {
        EXPECT_EQ(K0011Entries(c.label), c.entries) << c.label;
        EXPECT_EQ(ProcessParameterSelection(Catalog(), c.label).selection(), c.entries) << c.label;
    }
    // OK puts the entries back inside brackets, joined by commas; with no entries it gives "[]".
    EXPECT_EQ(ProcessParameterSelection(Catalog(), "[12 3,15 1]").OK(), "[12 3,15 1]");
    EXPECT_EQ(ProcessParameterSelection(Catalog(), "").OK(), "[]");
    EXPECT_EQ(ProcessParameterSelection(Catalog(), "[]").OK(), "[]");
}

TEST(EntryK0011, LoadingListsTheGroupsAndTheFirstGroupsParameters) {
    const CatalogTables catalog = Catalog();
    ProcessParameterSelection s(catalog, "[]");
    EXPECT_EQ(s.groups(), (QStringList{"1   Machining", "2   Assembly", "0   Everything"}));
    EXPECT_EQ(s.groupRow(), 0);
    // Number, name, unit and symbol are joined by three spaces each, so Coolant's empty unit
    // leaves six spaces before C.
    EXPECT_EQ(s.parameters(), (QStringList{"1   Spindle speed   rpm   S", "2   Coolant      C"}));
    EXPECT_TRUE(s.values().isEmpty());
}

TEST(EntryK0011, GroupZeroListsEveryParameterAndMissingNumbersAreLeftOut) {
    const CatalogTables catalog = Catalog();
    ProcessParameterSelection s(catalog, "[]");
    // Group Everything, numbered 0, lists every defined parameter: 1, 2, 3 and 5.
    s.ComboK4240_Click(2);
    EXPECT_EQ(s.parameters(), (QStringList{"1   Spindle speed   rpm   S", "2   Coolant      C", "3   Torque   Nm   T",
                                           "5   Fixture      "}));
    s.ComboK4240_Click(1);  // parameter 9 does not exist
    EXPECT_EQ(s.parameters(), QStringList{"3   Torque   Nm   T"});
    s.ComboK4240_Click(0);
    // Coolant names values 3 and 7. Only 3 exists, and its empty description leaves a trailing
    // separator.
    s.VListK4243_Click(1);  // value 7 does not exist
    EXPECT_EQ(s.values(), QStringList{"3   on   "});
}

TEST(EntryK0011, GroupAndParameterNumbersOutsideTheTablesListNothingAndTheDialogStaysUsable) {
    CatalogTables catalog = Catalog();
    catalog.ParamGroups[2].Number = 40;  // looked up by its number: no group 40
    catalog.ParamGroupCount = 7;         // more groups counted than the table holds
    // Parameter 1 now names values 1, -3 and 32767, and only 1 lies inside the value table.
    catalog.ParamDefs[1].Members = {1, -3, 32767};
    ProcessParameterSelection s(catalog, "[1 1]");
    EXPECT_EQ(s.groups().size(), 3);
    // Row 1 lists no parameters here, so the add below has no pair and leaves the selection as it
    // was.
    s.ComboK4240_Click(1);
    EXPECT_TRUE(s.parameters().isEmpty());
    s.VListK4243_Click(0);
    s.cmdAddValue_Click(0, 0);
    EXPECT_EQ(s.selection(), QStringList{"1 1"});
    s.ComboK4240_Click(0);
    s.VListK4243_Click(0);
    // Only value 1 is listed; -3 and 32767 are skipped.
    EXPECT_EQ(s.values(), QStringList{"1   1200   slow"});
    s.cmdAddValue_Click(0, 0);
    // The added pair is the parameter number followed by the value number, appended after the
    // loaded entry.
    EXPECT_EQ(s.OK(), "[1 1,1 1]");

    const CatalogTables empty;
    // With empty tables there are no groups and no current group row. Add does nothing, and OK
    // returns the loaded entry unchanged.
    ProcessParameterSelection none(empty, "[2 3]");
    EXPECT_TRUE(none.groups().isEmpty());
    EXPECT_EQ(none.groupRow(), -1);
    none.cmdAddValue_Click(0, 0);
    EXPECT_EQ(none.OK(), "[2 3]");
}

TEST(EntryK0011, AddTakesTheChosenPairAgainAndAgainAndNeedsBothChosen) {
    const CatalogTables catalog = Catalog();
    ProcessParameterSelection s(catalog, "[5 1]");
    s.VListK4243_Click(0);
    EXPECT_EQ(s.values(), (QStringList{"1   1200   slow", "2   2400   fast"}));
    // cmdAddValue_Click takes the parameter row and then the value row; with either one at -1
    // nothing is added.
    s.cmdAddValue_Click(0, -1);
    s.cmdAddValue_Click(-1, 1);
    EXPECT_EQ(s.selection(), QStringList{"5 1"});
    s.cmdAddValue_Click(0, 1);
    s.cmdAddValue_Click(0, 1);
    // Parameter row 0 is Spindle speed, number 1, and value row 1 is 2400, number 2, so each add
    // appends "1 2".
    EXPECT_EQ(s.OK(), "[5 1,1 2,1 2]");
    // A new group: its parameters, and no values of a parameter it does not list.
    s.ComboK4240_Click(1);
    EXPECT_TRUE(s.values().isEmpty());
}

TEST(EntryK0011, DeleteRemovesTheChosenEntryOrWithNoneChosenEveryEntry) {
    const CatalogTables catalog = Catalog();
    ProcessParameterSelection s(catalog, "[1 1,2 3,3 4]");
    // Row 1 is "2 3"; the call with -1 then clears all the rest.
    s.cmdDeleteK0011_Click(1);
    EXPECT_EQ(s.OK(), "[1 1,3 4]");
    s.cmdDeleteK0011_Click(-1);
    EXPECT_EQ(s.OK(), "[]");
}
