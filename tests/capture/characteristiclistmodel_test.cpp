// The rows of the characteristic list as an item model: appended batch by batch at the end, all
// removed at once.
#include "capture/characteristiclistmodel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantrel;

namespace {

// One rowsInserted signal, kept as its first and last row.
struct Insertion {
    int first;
    int last;
    friend bool operator==(const Insertion&, const Insertion&) = default;
};

TEST(CharacteristicListModel, EachBatchArrivesAsOneInsertionAtTheEnd) {
    CharacteristicListModel model;
    std::vector<Insertion> insertions;
    // Records each insertion's range; the parent index is ignored since the list is flat.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        insertions.push_back({first, last});
    });
    model.appendRows({"DIM1", "DIM2", "DIM3"});
    model.appendRows({});
    model.appendRow("   12  DIM4");

    // The batch of three arrives as rows 0 to 2, the empty batch emits nothing, and appendRow adds
    // row 3 on its own.
    EXPECT_EQ(insertions, (std::vector<Insertion>{{0, 2}, {3, 3}}));
    ASSERT_EQ(model.rowCount(), 4);
    // Row text is kept as given, leading spaces included.
    EXPECT_EQ(model.index(3).data().toString(), "   12  DIM4");
    EXPECT_EQ(model.rowText(1), "DIM2");
    EXPECT_FALSE(model.index(0).data(Qt::ToolTipRole).isValid()) << "the view decides when a row needs one";
    EXPECT_TRUE(model.flags(model.index(0)).testFlag(Qt::ItemIsSelectable));
    EXPECT_EQ(model.rowCount(model.index(0)), 0) << "a flat list";
}

TEST(CharacteristicListModel, ClearingRemovesEveryRowInOneReset) {
    CharacteristicListModel model;
    model.appendRows({"DIM1", "DIM2"});
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    model.clear();
    model.clear();  // nothing left: no reset
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets, 1);
    // A row past the end reads as an empty string rather than failing.
    EXPECT_TRUE(model.rowText(0).isEmpty());
}

}  // namespace
