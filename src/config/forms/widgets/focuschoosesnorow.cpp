#include "config/forms/widgets/focuschoosesnorow.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>

namespace vantrel {

namespace {

class FocusChoosesNoRow final : public QObject {
public:
    explicit FocusChoosesNoRow(QAbstractItemView* view) : QObject(view), view_(view) {}

protected:
    // Runs before the view's own focus handling, which leaves a current row alone once one has
    // been set, even an empty one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::FocusIn && !view_->currentIndex().isValid()) {
            QItemSelectionModel* selection = view_->selectionModel();
            const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
            if (selected.isEmpty())
                view_->setCurrentIndex(QModelIndex());
            else
                selection->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* view_;
};

}  // namespace

void LetFocusChooseNoRow(QAbstractItemView* view) { view->installEventFilter(new FocusChoosesNoRow(view)); }

}  // namespace vantrel
