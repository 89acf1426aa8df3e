/*
 * Adds each tool bar button's shortcut, in the platform's notation, to the tooltip Qt shows for
 * it. A single event filter, owned by the toolbar, is shared by the buttons, and the action's own
 * tooltip text is never changed.
 */
#include "app/forms/shortcuttooltips.h"

#include <QAction>
#include <QHelpEvent>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace vantrel {

namespace {

class ShortcutToolTips final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        QAction* action = button ? button->defaultAction() : nullptr;
        // Returning false leaves Qt's plain tooltip for other events, for widgets that are not
        // tool buttons and for actions without a shortcut.
        if (!action || action->shortcut().isEmpty()) return false;
        const QString tip = action->toolTip() + QStringLiteral(" (") +
                            action->shortcut().toString(QKeySequence::NativeText) + u')';
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, button);
        // True consumes the event, so Qt does not show its own tooltip over this one.
        return true;
    }
};

}  // namespace

void ShowShortcutsInToolTips(QToolBar* toolbar) {
    auto* filter = new ShortcutToolTips(toolbar);
    // Only the buttons that exist now get the filter; actions added to the toolbar later keep
    // plain tooltips.
    for (QAction* action : toolbar->actions())
        if (QWidget* button = toolbar->widgetForAction(action)) button->installEventFilter(filter);
}

}  // namespace vantrel
