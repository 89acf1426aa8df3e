#pragma once
// The rules of the characteristic list panel without widgets: the text of a row, what the
// details of a clicked row show, and which rows the four selection buttons select. Row i of the
// list (counted from 0) belongs to characteristic i + 1 of the table.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel {

struct Characteristic;
class CharacteristicTable;
class Prompts;

// Out of tolerance means Val(OutOfTol) greater than 0.
bool IsOutOfTolerance(const Characteristic& c);

// The Name, or with NumberByCounter the Number right-aligned to 5, two blanks and the Name.
QString ListRowText(const Characteristic& c, bool numberByCounter);

struct RgbColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};
inline constexpr RgbColor OutOfToleranceColor{255, 0, 0};
inline constexpr RgbColor WithinToleranceColor{0, 255, 0};

// Most lines a comment block holds.
inline constexpr int MaxCommentLines = 20;

// What the detail labels, the indicators and the comment list show for one row.
struct RowDetails {
    QString nominal;     // lblNom
    QString measured;    // lblMeas
    QString upperTol;    // lblUTol
    QString lowerTol;    // lblLTol
    QString deviation;   // lblDev
    QString outOfTol;    // lblOOT
    QString upperLimit;  // lblUSL
    QString lowerLimit;  // lblLSL
    QString feature1;    // lblFeat1
    QString feature2;    // lblFeat2
    QString feature3;    // lblFeat3
    QString unit;        // lblUnit
    bool outOfTolerance = false;  // background of lblOOT
    bool naturalLower = false;    // chkUTolNat
    bool marked = false;          // chkMarked: Attribute "0"
    QStringList comments;         // VListComment

    RgbColor ootColor() const { return outOfTolerance ? OutOfToleranceColor : WithinToleranceColor; }
};

// The details of a row; nothing for a row without a characteristic (errors while the labels
// are prepared are ignored, so the panel then stays as it is).
std::optional<RowDetails> DetailsOfRow(const CharacteristicTable& table, int row);

// The four selection buttons of the panel.
enum class ListButton { ClearList, CheckList, CheckOOT, CheckOK };

// The selection of rows 0..rowCount-1 after a button; a row without a characteristic counts as
// within tolerance.
std::vector<bool> SelectionAfter(const CharacteristicTable& table, int rowCount, ListButton button);

// Rows top..bottom, both included.
struct RowRange {
    int top = 0;
    int bottom = 0;
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

// The unbroken runs of selected rows, top to bottom: a list selects thousands of rows as a few
// ranges rather than row by row.
std::vector<RowRange> SelectedRanges(const std::vector<bool>& selected);

// "Check OOT Values" reports the number of selected rows: "<n> Characteristics are out of
// tolerance." with an information icon.
QString OutOfToleranceReport(int count);
void ReportOutOfTolerance(Prompts& prompts, const std::vector<bool>& selection);

}  // namespace vantrel
