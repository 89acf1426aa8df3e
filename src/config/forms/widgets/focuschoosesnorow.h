#pragma once
// A list that takes the keyboard focus with no current row keeps it so: the first Down then
// selects the first row. (An item view makes its first row current, unselected, as it takes the
// focus, and Down moved on to the second.) A list with a selected row but no current one starts
// from the selected row.

class QAbstractItemView;

namespace vantrel {

void LetFocusChooseNoRow(QAbstractItemView* view);

}  // namespace vantrel
