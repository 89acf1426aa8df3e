/*
 * Shows a text whole as tooltip only while its control cuts it. CutTextTooltipDelegate does this
 * for item view rows, and an event filter from ShowCutEntryAsTooltip does it for a closed combo
 * box. Both measure when the tooltip event arrives; if the text fits, they hide any tooltip and
 * ignore the event.
 */
#include "config/forms/widgets/cuttexttooltip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include <algorithm>

namespace vantrel {

int ItemTextMargin(const QWidget* widget) {
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // This is the focus frame's horizontal margin plus one pixel, and it is taken off both sides
    // of a row's text.
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

QString ShownRowText(const QString& text) {
    // With the limit of 1024, a 5000-character text becomes its first 1024 characters plus an
    // ellipsis (1025 in all), while a text of exactly 1024 characters is kept as it is.
    return text.size() > ShownRowCharacters ? text.left(ShownRowCharacters) + QChar(0x2026) : text;
}

void CutTextTooltipDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base fills in the model's text first; shortening it here means painting and measuring
    // only ever see the shortened text.
    option->text = ShownRowText(option->text);
}

bool CutTextTooltipDelegate::textIsCut(const QStyleOptionViewItem& option, const QModelIndex& index,
                                       const QWidget* viewport) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    if (o.text.isEmpty()) return false;
    const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    // The style draws the text inside this rectangle less a margin on either side, and elides it
    // when it is wider.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
    const int margin = ItemTextMargin(o.widget);
    // Example: a text rectangle from 10 to 209 with a margin of 3 leaves 13..206. A viewport
    // ending at 150 narrows that to 13..150, which is 138 pixels, so a text 140 pixels wide counts
    // as cut.
    int right = textRect.right() - margin;
    if (viewport) right = std::min(right, viewport->rect().right());
    const int visible = right - (textRect.left() + margin) + 1;
    return o.fontMetrics.horizontalAdvance(o.text) > visible;
}

bool CutTextTooltipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !view || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (textIsCut(option, index, view->viewport())) {
        QToolTip::showText(event->globalPos(), ShownRowText(index.data(Qt::DisplayRole).toString()), view->viewport(),
                           option.rect);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    // Both branches claim the tooltip event, so the base class never adds a tooltip of its own.
    return true;
}

bool CurrentEntryIsCut(const QComboBox* combo) {
    const QString text = combo->currentText();
    if (text.isEmpty()) return false;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // Only the edit field counts, not the arrow, so an entry can be cut even when the whole box is
    // wider than it.
    return combo->fontMetrics().horizontalAdvance(text) > field.width();
}

namespace {
// Decides at the moment the tooltip is asked for, so neither a resize nor a new entry leaves a
// stale tooltip behind.
class CutEntryTooltip final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || event->type() != QEvent::ToolTip) return false;
        if (!CurrentEntryIsCut(combo)) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), combo->currentText(), combo);
        return true;
    }
};
}  // namespace

// The filter is parented to the box, so it is deleted along with the box.
void ShowCutEntryAsTooltip(QComboBox* combo) { combo->installEventFilter(new CutEntryTooltip(combo)); }

}  // namespace vantrel
