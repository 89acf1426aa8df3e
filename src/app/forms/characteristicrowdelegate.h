#pragma once
// How a row of the characteristic list is drawn: the row whose details are shown (the view's
// current row) carries a frame and a bar of its own, so it stays recognisable among selected
// rows and without keyboard focus; and a row whose text is cut shows the whole text as its
// tooltip.

#include "config/forms/widgets/cuttexttooltip.h"

namespace vantrel {

class CharacteristicRowDelegate final : public CutTextTooltipDelegate {
    Q_OBJECT
public:
    using CutTextTooltipDelegate::CutTextTooltipDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vantrel
