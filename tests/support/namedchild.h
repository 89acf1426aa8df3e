#pragma once
// Finds a window's control by its object name, as the form tests address every control; a
// control that is missing fails the test and gives nullptr. Finds a shown top-level window by
// its object name likewise, without failing: a test also asks whether one has gone.

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace vantrel::test {

template <typename T>
T* NamedChild(const QObject* parent, const QString& name) {
    T* c = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// The top-level window of that name that is shown, or nullptr.
inline QWidget* VisibleWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

}  // namespace vantrel::test
