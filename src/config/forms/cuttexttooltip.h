#pragma once
// A text cut by the edge of its control is shown whole as the control's tooltip, and no tooltip
// appears while the text fits: for list rows (a delegate) and for the closed list box.

#include <QStyledItemDelegate>

class QComboBox;

namespace vantrel {

// The room the style leaves on either side of a row's text.
int ItemTextMargin(const QWidget* widget);

class CutTextTooltipDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // Whether the row's text is elided or runs past the visible part of the view.
    bool textIsCut(const QStyleOptionViewItem& option, const QModelIndex& index, const QWidget* viewport) const;
};

// The closed box shows its current entry whole as tooltip when its field cuts it.
void ShowCutEntryAsTooltip(QComboBox* combo);

// Whether the closed box's field is narrower than its current entry.
bool CurrentEntryIsCut(const QComboBox* combo);

}  // namespace vantrel
