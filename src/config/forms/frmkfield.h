#pragma once
// frmKField: the K-field selection dialog. Shows what KFieldSetup loads, hands the ticks to it
// on OK and closes; Cancel and the window's frame close without storing.

#include "config/kfieldsetup.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmKField;
}

namespace vantrel {

class InterfaceTexts;

class frmKField final : public QDialog {
    Q_OBJECT
public:
    frmKField(Settings& settings, Prompts& prompts, AdministratorGate administrator, const InterfaceTexts& texts,
              QWidget* parent = nullptr);
    ~frmKField() override;

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmKField> ui_;
    KFieldSetup logic_;
};

}  // namespace vantrel
