/*
 * Holds a run's characteristics, their K-field records, comment blocks and pending names in
 * 1-based vectors whose slot 0 stays unused. Each append checks its count against MaxCount,
 * increments the count and grows its vector to count + 1. resetRun empties the table for a new
 * run, while endMultiAxisDimension clears only the state of one multi-axis dimension.
 */
#include "capture/characteristictable.h"

namespace vantrel {

CharacteristicTable::CharacteristicTable()
    : characteristics_(1), charKFields_(1), commentBlocks_(1), pendingNames_(1) {}

std::optional<int> CharacteristicTable::appendCharacteristic() {
    // Both counters are limited; a full table returns nullopt and changes nothing.
    if (CharCount >= MaxCount || CharSerial >= MaxCount) return std::nullopt;
    ++CharCount;
    characteristics_.resize(size_t(CharCount) + 1);
    ++CharSerial;
    Characteristic& c = characteristics_[size_t(CharCount)];
    c = Characteristic();
    // After resetRun the first characteristic gets slot 1 and Number "1".
    c.Number = QString::number(CharSerial);
    return CharCount;
}

void CharacteristicTable::growCharKFields(int count) {
    if (count > charKFieldCount()) charKFields_.resize(size_t(count) + 1);
}

KFieldRecord& CharacteristicTable::charKFields(int index) {
    growCharKFields(index);
    return charKFields_[size_t(index)];
}

const QString& CharacteristicTable::charKField(int index, int slot) const {
    static const QString empty;
    // Unlike charKFields, this read never grows the vector; an out-of-range index or slot yields a
    // shared empty string.
    if (index < 1 || index > charKFieldCount() || slot < 0 || slot >= KFieldSlotCount) return empty;
    return charKFields_[size_t(index)][slot];
}

std::optional<int> CharacteristicTable::appendCommentBlock() {
    if (CommentCount >= MaxCount) return std::nullopt;
    ++CommentCount;
    commentBlocks_.resize(size_t(CommentCount) + 1);
    commentBlocks_[size_t(CommentCount)] = CommentBlock();
    return CommentCount;
}

void CharacteristicTable::appendPendingName(const QString& name) {
    // A full list drops the name without any signal to the caller.
    if (PendingNameCount >= MaxCount) return;
    ++PendingNameCount;
    pendingNames_.resize(size_t(PendingNameCount) + 1);
    pendingNames_[size_t(PendingNameCount)] = name;
}

void CharacteristicTable::clearPendingNames() {
    pendingNames_.resize(1);
    PendingNameCount = 0;
}

void CharacteristicTable::resetRun() {
    CharCount = 0;
    CharSerial = 0;
    CommentCount = 0;
    PositionAxisCount = 0;
    PositionGroupCounter = 0;
    CommentPending = false;
    clearPendingNames();
    DimensionUnit.clear();
    DimensionFeature1.clear();
    DimensionFeature2.clear();
    DimensionFeature3.clear();
    OutputFileNameOverride.clear();
    characteristics_.resize(1);
    commentBlocks_.resize(1);
}

void CharacteristicTable::endMultiAxisDimension() {
    PendingComments[1] = 0;
    AxisIndex = 0;
    PositionAxisCount = 0;
    clearPendingNames();
}

}  // namespace vantrel
