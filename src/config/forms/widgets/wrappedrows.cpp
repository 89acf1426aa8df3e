#include "config/forms/widgets/wrappedrows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace vantrel {

namespace {

const QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// The room the row's text has: the list's visible width, less the style's margins.
int TextWidth(const QStyleOptionViewItem& option, int rowWidth) {
    QStyleOptionViewItem o(option);
    o.rect = QRect(0, 0, rowWidth, std::max(o.rect.height(), 1));
    const QRect text = StyleOf(o)->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
    return std::max(1, text.width() - 2 * ItemTextMargin(o.widget));
}

}  // namespace

QSize WrappedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
    const int width = std::max(1, view ? view->viewport()->width() : o.rect.width());
    o.features |= QStyleOptionViewItem::WrapText;
    o.rect = QRect(0, 0, width, 1);
    const QStyle* style = StyleOf(o);
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), o.widget);
    // Some styles draw the text narrower than they measure it: the row is also as tall as the
    // text wrapped at the width it is drawn in, with the style's room above and below.
    QStyleOptionViewItem oneLine(o);
    oneLine.text = QStringLiteral("M");
    oneLine.features &= ~QStyleOptionViewItem::WrapText;
    const int padding = std::max(0, style->sizeFromContents(QStyle::CT_ItemViewItem, &oneLine, QSize(), o.widget).height() -
                                        o.fontMetrics.height());
    const QRect drawn = o.fontMetrics.boundingRect(QRect(0, 0, TextWidth(o, width), 1 << 20), Qt::TextWordWrap, o.text);
    return {std::min(size.width(), width), std::max(size.height(), drawn.height() + padding)};
}

bool WrappedRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !view || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const int width = TextWidth(o, std::min(o.rect.width(), view->viewport()->width() - o.rect.left()));
    const QRect need = o.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, o.text);
    if (need.width() > width || need.height() > o.rect.height()) {
        QToolTip::showText(event->globalPos(), ShownRowText(index.data(Qt::DisplayRole).toString()),
                           view->viewport(), option.rect);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void WrapRows(QListView* list) {
    list->setWordWrap(true);
    list->setUniformItemSizes(false);
    list->setResizeMode(QListView::Adjust);
    list->setTextElideMode(Qt::ElideNone);
    // Rows never need the width they would have on one line; a vertical scroll bar that is always
    // there keeps the width, so rows do not wrap anew when it would come and go.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setItemDelegate(new WrappedRowDelegate(list));
}

WrappedRowsList::WrappedRowsList(QWidget* parent) : QListWidget(parent) { WrapRows(this); }

void WrappedRowsList::setPreferredSize(int letters, int rows) {
    letters_ = letters;
    rows_ = rows;
    updateGeometry();
}

QSize WrappedRowsList::sizeFor(int letters, int rows) const {
    const QFontMetrics fm(font());
    const int frame = 2 * frameWidth();
    return {letters * fm.horizontalAdvance(QLatin1Char('M')) + frame + verticalScrollBar()->sizeHint().width(),
            rows * (fm.height() + 2 * ItemTextMargin(this)) + frame};
}

QSize WrappedRowsList::sizeHint() const { return sizeFor(letters_, rows_); }

QSize WrappedRowsList::minimumSizeHint() const { return sizeFor((letters_ + 1) / 2, std::max(2, (rows_ + 1) / 2)); }

}  // namespace vantrel
