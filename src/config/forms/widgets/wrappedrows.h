#pragma once
// Lists whose rows wrap at the list's width: a catalog row is read whole however narrow the list
// is, so the list need not grow with its rows and its dialog keeps its size when they change.

#include "config/forms/widgets/cuttexttooltip.h"

#include <QListWidget>

namespace vantrel {

// Rows as tall as their text wrapped at the list's width. A row that still does not fit (a word
// wider than the list) shows its whole text as tooltip.
class WrappedRowDelegate final : public CutTextTooltipDelegate {
    Q_OBJECT
public:
    using CutTextTooltipDelegate::CutTextTooltipDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// Makes the list's rows wrap at its width and lays them out anew when the width changes.
void WrapRows(QListView* list);

// A list with wrapped rows that asks for a size given in letters and rows, not from its rows.
class WrappedRowsList : public QListWidget {
    Q_OBJECT
public:
    explicit WrappedRowsList(QWidget* parent = nullptr);
    // The size the list asks for: `letters` letters "M" wide, `rows` one-line rows high; it may
    // shrink to half of that.
    void setPreferredSize(int letters, int rows);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize sizeFor(int letters, int rows) const;
    int letters_ = 20;
    int rows_ = 6;
};

}  // namespace vantrel
