#pragma once
// The characteristic table of a run: what capture appends, the list panel shows, the dialogs
// add to and the writer reads. One object, shared by reference, holds what were the
// process-wide tables; arrays are 1-based, as the capture rules and the trace-field rules that
// fill them count from 1.

#include "capture/kfieldrecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vantrel {

// One captured characteristic; field order as in the table's definition.
struct Characteristic {
    QString Number;      // CharSerial at creation
    QString Unit;        // "MM", "INCH", "DEG" or ""
    QString Feature1;
    QString Feature2;
    QString Feature3;
    QString Name;
    QString Measured;    // "######0.00000"
    QString Nominal;
    QString UpperTol;
    QString LowerTol;
    QString UpperLimit;  // plain number text
    QString LowerLimit;
    QString Deviation;
    QString OutOfTol;
    qint16 CommentIndex = 0;  // 0: no comment
    qint16 NaturalLower = 0;  // -1 true
    QString Attribute;   // "0", "255" or "256"
    qint16 AxisCount = 0;
    QString Decimals;
    qint16 PositionGroup = 0;
    qint16 PositionLink = 0;
};

// Lines 1..20 of a comment (line 0 is not used).
struct CommentBlock {
    std::array<QString, 21> lines;
};

// Largest value of the table's 16-bit counters.
inline constexpr int MaxCount = 32767;

class CharacteristicTable {
public:
    CharacteristicTable();

    // ---- Characteristics (1..CharCount) ----
    Characteristic& characteristic(int index) { return characteristics_[size_t(index)]; }
    const Characteristic& characteristic(int index) const { return characteristics_[size_t(index)]; }
    // Appends an empty characteristic and numbers it; nothing when the run already holds
    // MaxCount characteristics (the table is then unchanged).
    std::optional<int> appendCharacteristic();

    // ---- K-field records ----
    KFieldRecord& header() { return headerKFields_[1]; }
    const KFieldRecord& header() const { return headerKFields_[1]; }
    // Grows CharKFields to at least count entries (never shrinks).
    void growCharKFields(int count);
    int charKFieldCount() const { return int(charKFields_.size()) - 1; }
    // Entry i; grows the array to i first.
    KFieldRecord& charKFields(int index);
    // A slot of entry i; an entry never created reads as all slots empty.
    const QString& charKField(int index, int slot) const;

    // ---- Comments ----
    // Appends an empty block; nothing when MaxCount blocks exist.
    std::optional<int> appendCommentBlock();
    CommentBlock& commentBlock(int index) { return commentBlocks_[size_t(index)]; }
    const CommentBlock& commentBlock(int index) const { return commentBlocks_[size_t(index)]; }

    // ---- Pending names (1..PendingNameCount) ----
    const QString& pendingName(int index) const { return pendingNames_[size_t(index)]; }
    void appendPendingName(const QString& name);
    void clearPendingNames();

    // ---- Run life ----
    // The reset when online capture is switched on or an offline import starts. Header and
    // per-characteristic K-fields are kept.
    void resetRun();
    // The host command that ends a multi-axis dimension.
    void endMultiAxisDimension();

    // Run-level scalars, under the names the capture rules, the writer and the dialogs use.
    qint16 CharCount = 0;
    qint16 CharSerial = 0;
    qint16 CommentCount = 0;
    qint16 CommentLine = 0;
    qint16 AxisIndex = 0;
    qint16 PositionAxisCount = 0;
    qint16 PendingNameCount = 0;
    bool CommentPending = false;
    qint16 RunDecimals = 4;
    bool DimensionSelected = false;
    qint16 AxesSinceHeader = 0;
    qint16 PositionGroupCounter = 0;
    QString DimensionId;
    QString DimensionUnit;
    QString DimensionFeature1;
    QString DimensionFeature2;
    QString DimensionFeature3;
    QString CurrentCommentText;
    QString OutputFileNameOverride;
    bool CaptureOn = false;
    bool CaptureByCommand = false;
    std::array<qint16, 21> PendingComments{};  // index 0 not used

    // Run flags copied from the settings at start-up.
    bool NumberByCounter = false;
    bool NameFromComment = false;
    // Set by the data-entry dialog, read by the writer and the distribution.
    bool blnReworkedPart = false;
    QString OutputFileName;  // name of the last transfer file written, with extension

private:
    std::vector<Characteristic> characteristics_;  // [0] unused
    std::array<KFieldRecord, 2> headerKFields_;    // only [1] is used
    std::vector<KFieldRecord> charKFields_;        // [0] unused
    std::vector<CommentBlock> commentBlocks_;      // [0] unused
    std::vector<QString> pendingNames_;            // [0] unused
};

}  // namespace vantrel
