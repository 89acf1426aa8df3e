#pragma once
// frmQdasFieldDescription: the field description dialog. Its twelve boxes hold the labels of
// the data entry dialog's fields; OK saves them (administrators only) and closes, Cancel and
// the window's frame close without saving; "Export Settings" and "Import Settings" exchange
// the boxes with "\QDAS_Settings.cfg".

#include "config/fielddescriptionsetup.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace Ui {
class frmQdasFieldDescription;
}

namespace vantrel {

class InterfaceTexts;

class frmQdasFieldDescription final : public QDialog {
    Q_OBJECT
public:
    // exportFile: the export file's full path (FieldDescriptionExportPath() in the program).
    frmQdasFieldDescription(Settings& settings, Prompts& prompts, AdministratorGate administrator,
                            const InterfaceTexts& texts, const QString& exportFile, QWidget* parent = nullptr);
    ~frmQdasFieldDescription() override;

private:
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdLoad_Click();
    FieldDescriptionTexts boxTexts() const;
    void setBoxTexts(const FieldDescriptionTexts& texts);

    std::unique_ptr<Ui::frmQdasFieldDescription> ui_;
    FieldDescriptionSetup logic_;
    std::array<QLineEdit*, FieldDescriptionCount> boxes_{};  // registry order
};

}  // namespace vantrel
