#pragma once
// frmAdvancedSettings: numbering and naming of characteristics, the catalog file and the folder
// of the value lists. Opened by the output setup dialog, which shows itself again when this one
// finishes (OK whatever the answer, Cancel, Escape or the frame).

#include "config/advancedsettings.h"
#include "config/forms/configdialogs.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmAdvancedSettings;
}

namespace vantrel {

class frmAdvancedSettings final : public QDialog {
    Q_OBJECT
public:
    explicit frmAdvancedSettings(ConfigDialogServices services, QWidget* parent = nullptr);
    ~frmAdvancedSettings() override;

    const AdvancedSettingsState& state() const { return state_; }

public slots:
    void reject() override;

private:
    void showState();
    void showFolder();
    void cmdOK_Click();

    std::unique_ptr<Ui::frmAdvancedSettings> ui_;
    ConfigDialogServices services_;
    AdvancedSettings logic_;
    AdvancedSettingsState state_;
    FolderChooser* folders_ = nullptr;
    bool closed_ = false;
};

}  // namespace vantrel
