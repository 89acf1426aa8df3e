#pragma once
// A text cut by the edge of its control is shown whole as the control's tooltip, and no tooltip
// appears while the text fits: for list rows (a delegate) and for the closed list box.

#include <QStyledItemDelegate>

class QComboBox;

namespace vantrel {

// The room the style leaves on either side of a row's text.
int ItemTextMargin(const QWidget* widget);

// More characters than any screen shows in one line. A row is measured, elided and drawn from
// no more than these, and its tooltip holds no more: laying out a text of megabytes (a host's
// dimension label) for every paint froze the window for half a minute.
inline constexpr qsizetype ShownRowCharacters = 1024;

// A text cut to ShownRowCharacters, ending in "…" when it was longer.
QString ShownRowText(const QString& text);

class CutTextTooltipDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Whether the row's text is elided or runs past the visible part of the view.
    bool textIsCut(const QStyleOptionViewItem& option, const QModelIndex& index, const QWidget* viewport) const;
};

// The closed box shows its current entry whole as tooltip when its field cuts it.
void ShowCutEntryAsTooltip(QComboBox* combo);

// Whether the closed box's field is narrower than its current entry.
bool CurrentEntryIsCut(const QComboBox* combo);

}  // namespace vantrel
