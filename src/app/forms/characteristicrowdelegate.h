#pragma once
// How a row of the characteristic list is drawn: the row whose details are shown (the view's
// current row) carries a frame and a bar of its own, so it stays recognisable among selected
// rows and without keyboard focus; and a row whose text is cut shows the whole text as its
// tooltip.

#include <QStyledItemDelegate>

namespace vantrel {

class CharacteristicRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // Whether the row's text is elided or runs past the visible part of the view.
    bool textIsCut(const QStyleOptionViewItem& option, const QModelIndex& index, const QWidget* viewport) const;
};

}  // namespace vantrel
