#pragma once
// A main window that only counts: for runs driven without widgets (measuring, fuzzing), where the
// window's answers matter only as far as run control reads them back.

#include "app/mainwindowview.h"

#include <QString>
#include <functional>
#include <optional>

namespace vantrel {

class NullWindow final : public MainWindowView {
public:
    void appendListRow(const QString&) override { ++rows; }
    void selectLastRow() override {}
    void advanceProgress() override {}
    void setStatusPanel2(const QString&) override {}
    int listRowCount() const override { return rows; }
    void selectAllRows() override {}
    QString pathLabel() const override { return {}; }
    QString partNameLabel() const override { return {}; }
    QString serialNumberLabel() const override { return {}; }
    QString revisionNumberLabel() const override { return {}; }
    void setStatusPanel1(const QString& text) override { status1 = text; }
    void clearListPanel() override { rows = 0; }
    void startProgress(int) override {}
    void finishProgress(int) override {}
    void showDataEntryDialog() override {}
    void setWindowCaption(const QString&) override {}
    void showAndRefresh() override {}
    void applyCaptions(const InterfaceTexts&) override {}
    QString statusPanel1() const override { return status1; }
    void setLanguageChecked(int, bool) override {}
    void setIdentity(const QString&, const QString&, const QString&, const QString&) override {}
    void setPathPanelVisible(bool) override {}
    void setPathLabel(const QString&) override {}
    void setOnlineButtonPressed(bool) override {}
    void setOfflineButtonEnabled(bool) override {}
    void setOnlineButtonEnabled(bool) override {}
    void restoreWindow() override {}
    void endProgram(int code) override {
        exitCode = code;
        if (ended) ended();
    }

    int rows = 0;
    QString status1;
    std::optional<int> exitCode;  // set when run control ends the program
    std::function<void()> ended;  // called then
};

}  // namespace vantrel
