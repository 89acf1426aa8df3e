#pragma once
// Closes a dialog the three ways an operator can; then the dialog must have gone (deleted on
// close) and the main window be back.

#include "namedchild.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel::test {

enum class CloseBy { Ok, Cancel, Frame };

inline void CloseDialog(QDialog* dialog, CloseBy how, const QWidget& window) {
    QPointer<QDialog> watch(dialog);
    switch (how) {
    case CloseBy::Ok: QTest::mouseClick(NamedChild<QPushButton>(dialog, QStringLiteral("cmdOK")), Qt::LeftButton); break;
    case CloseBy::Cancel: QTest::mouseClick(NamedChild<QPushButton>(dialog, QStringLiteral("cmdCancel")), Qt::LeftButton); break;
    case CloseBy::Frame: dialog->close(); break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(window.isVisible());
}

}  // namespace vantrel::test
