#include "app/forms/characteristicrowdelegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

namespace vantrel {

void CharacteristicRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool current = view && view->currentIndex() == index;
    QStyleOptionViewItem plain(option);
    // The style's focus rectangle would be a second, fainter mark on the same row.
    if (current) plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (!current) return;

    // The text colour stands out on the row's background, selected or not, and differs from
    // the selection's own colour.
    const QColor mark = option.palette.color(QPalette::Text);
    const QRect r = option.rect;
    painter->save();
    painter->setPen(QPen(mark, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    // The bar fills the room before the text.
    painter->fillRect(QRect(r.left(), r.top(), std::max(2, ItemTextMargin(option.widget)), r.height()), mark);
    painter->restore();
}

}  // namespace vantrel
