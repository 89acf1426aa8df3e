#pragma once
// frm_Ausgabedatei_Setup: the output setup dialog. It shows the state that the OutputSetup
// logic keeps and passes the user's choices to it. OK, Cancel, Escape and the frame all end in
// QDialog::finished; OK first reports how the main window's path panel follows.

#include "config/forms/configdialogs.h"
#include "config/forms/outputfolderpanel.h"
#include "config/outputsetup.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frm_Ausgabedatei_Setup;
}

namespace vantrel {

class frm_Ausgabedatei_Setup final : public QDialog {
    Q_OBJECT
public:
    explicit frm_Ausgabedatei_Setup(ConfigDialogServices services, QWidget* parent = nullptr);
    ~frm_Ausgabedatei_Setup() override;

    const OutputSetupState& state() const { return state_; }

signals:
    // OK (saved or refused), before the dialog finishes: the main window's output path panel as
    // it follows now.
    void closedByOK(const vantrel::PathPanelLayout& layout);

public slots:
    void reject() override;  // Esc and the frame's close button are Cancel

private:
    void showState();
    void OKButton_Click();
    void cmdAdvancedSettings_Click();

    std::unique_ptr<Ui::frm_Ausgabedatei_Setup> ui_;
    ConfigDialogServices services_;
    OutputSetup logic_;
    OutputSetupState state_;
    OutputFolderPanel* folder_ = nullptr;
    bool closed_ = false;
};

}  // namespace vantrel
