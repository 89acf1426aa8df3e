#pragma once
// The keyboard focus arriving at a control as a Tab into it brings it. Delivered to the control
// itself, so that it does not depend on the test's window being the active one.

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace vantrel::test {

inline void TabInto(QWidget* control) {
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(control, &tabbedIn);
}

}  // namespace vantrel::test
