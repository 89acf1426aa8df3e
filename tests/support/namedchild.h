#pragma once
// Finds a window's control by its object name, as the form tests address every control; a
// control that is missing fails the test and gives nullptr.

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace vantrel::test {

template <typename T>
T* NamedChild(const QObject* parent, const QString& name) {
    T* c = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

}  // namespace vantrel::test
