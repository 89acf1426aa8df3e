/*
 * Builds the list panel's row texts, the details of a clicked row, the selection each of the four
 * buttons makes, and the out-of-tolerance report from a CharacteristicTable. Every function maps a
 * 0-based list row to a table characteristic through characteristicOfRow, so a row past the
 * table's CharCount yields no details and counts as within tolerance. SelectedRanges folds a
 * selection vector into contiguous row ranges.
 */
#include "capture/listpanel.h"

#include "capture/characteristictable.h"
#include "runtime/conversions.h"
#include "runtime/prompts.h"

#include <algorithm>

namespace vantrel {

namespace {

const Characteristic* characteristicOfRow(const CharacteristicTable& table, int row) {
    // The table counts characteristics from 1. With CharCount 3, row 2 gives characteristic 3,
    // while row 3 or a negative row gives nullptr.
    const int index = row + 1;
    if (row < 0 || index > table.CharCount) return nullptr;
    return &table.characteristic(index);
}

QStringList commentLines(const CharacteristicTable& table, int commentIndex) {
    QStringList lines;
    // A CommentIndex of 0 or one past CommentCount means the characteristic has no comment block,
    // so the list stays empty.
    if (commentIndex <= 0 || commentIndex > table.CommentCount) return lines;
    const CommentBlock& block = table.commentBlock(commentIndex);
    for (int line = 1; line <= MaxCommentLines; ++line) {
        // Lines are read from index 1 and stop at the first empty one, so an empty line hides
        // every line after it.
        if (block.lines[size_t(line)].isEmpty()) break;
        lines.append(block.lines[size_t(line)]);
    }
    return lines;
}

}  // namespace

bool IsOutOfTolerance(const Characteristic& c) { return Val(c.OutOfTol) > 0; }

QString ListRowText(const Characteristic& c, bool numberByCounter) {
    if (!numberByCounter) return c.Name;
    // Number "12" with Name "Bore" gives "   12  Bore". A number longer than 5 characters is not
    // cut and pushes the name right.
    return c.Number.rightJustified(5, u' ') + QStringLiteral("  ") + c.Name;
}

std::optional<RowDetails> DetailsOfRow(const CharacteristicTable& table, int row) {
    const Characteristic* c = characteristicOfRow(table, row);
    if (!c) return std::nullopt;
    RowDetails d;
    d.nominal = c->Nominal;
    d.measured = c->Measured;
    d.upperTol = c->UpperTol;
    d.lowerTol = c->LowerTol;
    d.deviation = c->Deviation;
    d.outOfTol = c->OutOfTol;
    d.upperLimit = c->UpperLimit;
    d.lowerLimit = c->LowerLimit;
    d.feature1 = c->Feature1;
    d.feature2 = c->Feature2;
    d.feature3 = c->Feature3;
    d.unit = c->Unit;
    d.outOfTolerance = IsOutOfTolerance(*c);
    d.naturalLower = c->NaturalLower != 0;
    // Only an Attribute of exactly "0" ticks the marked box.
    d.marked = c->Attribute == u"0";
    d.comments = commentLines(table, c->CommentIndex);
    return d;
}

std::vector<bool> SelectionAfter(const CharacteristicTable& table, int rowCount, ListButton button) {
    // A negative rowCount gives an empty selection instead of a huge allocation from the size_t
    // cast.
    std::vector<bool> selected(size_t(std::max(rowCount, 0)), false);
    for (int row = 0; row < int(selected.size()); ++row) {
        const Characteristic* c = characteristicOfRow(table, row);
        const bool oot = c && IsOutOfTolerance(*c);
        switch (button) {
        case ListButton::ClearList: selected[size_t(row)] = false; break;
        case ListButton::CheckList: selected[size_t(row)] = true; break;
        // Rows without a characteristic have oot false, so CheckOOT leaves them unselected and
        // CheckOK selects them.
        case ListButton::CheckOOT: selected[size_t(row)] = oot; break;
        case ListButton::CheckOK: selected[size_t(row)] = !oot; break;
        }
    }
    return selected;
}

std::vector<RowRange> SelectedRanges(const std::vector<bool>& selected) {
    std::vector<RowRange> ranges;
    const int n = int(selected.size());
    for (int row = 0; row < n;) {
        if (!selected[size_t(row)]) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < n && selected[size_t(last + 1)]) ++last;
        ranges.push_back({row, last});
        row = last + 1;
    }
    return ranges;
}

QString OutOfToleranceReport(int count) {
    return QString::number(count) + QStringLiteral(" Characteristics are out of tolerance.");
}

void ReportOutOfTolerance(Prompts& prompts, const std::vector<bool>& selection) {
    // The reported number is the count of true entries in the selection as passed, whichever
    // button produced it. It does not re-check tolerance.
    const auto count = std::count(selection.begin(), selection.end(), true);
    prompts.message(OutOfToleranceReport(int(count)), MessageIcon::Information);
}

}  // namespace vantrel
