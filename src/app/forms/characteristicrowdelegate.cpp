#include "app/forms/characteristicrowdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace vantrel {

namespace {
// The room the style leaves on either side of a row's text.
int textMargin(const QWidget* widget) {
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}
}  // namespace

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
    painter->fillRect(QRect(r.left(), r.top(), std::max(2, textMargin(option.widget)), r.height()), mark);
    painter->restore();
}

bool CharacteristicRowDelegate::textIsCut(const QStyleOptionViewItem& option, const QModelIndex& index,
                                          const QWidget* viewport) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    if (o.text.isEmpty()) return false;
    const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    // The style draws the text inside this rectangle less a margin on either side, and elides it
    // when it is wider.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
    const int margin = textMargin(o.widget);
    int right = textRect.right() - margin;
    if (viewport) right = std::min(right, viewport->rect().right());
    const int visible = right - (textRect.left() + margin) + 1;
    return o.fontMetrics.horizontalAdvance(o.text) > visible;
}

bool CharacteristicRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !view || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (textIsCut(option, index, view->viewport())) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), option.rect);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

}  // namespace vantrel
