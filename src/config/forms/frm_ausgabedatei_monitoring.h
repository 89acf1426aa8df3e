#pragma once
// frm_Ausgabedatei_Monitoring: the monitoring copy on or off and its folder. The main window
// hides while it is open and shows itself again on closed().

#include "config/forms/configdialogs.h"
#include "config/monitoringsetup.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frm_Ausgabedatei_Monitoring;
}

namespace vantrel {

class frm_Ausgabedatei_Monitoring final : public QDialog {
    Q_OBJECT
public:
    explicit frm_Ausgabedatei_Monitoring(ConfigDialogServices services, QWidget* parent = nullptr);
    ~frm_Ausgabedatei_Monitoring() override;

    const MonitoringState& state() const { return state_; }

signals:
    // OK (saved or refused), Cancel or the frame's close button.
    void closed();

public slots:
    void reject() override;

private:
    void showState();
    void finish();
    void OKButton_Click();

    std::unique_ptr<Ui::frm_Ausgabedatei_Monitoring> ui_;
    ConfigDialogServices services_;
    MonitoringSetup logic_;
    MonitoringState state_;
    FolderChooser* folders_ = nullptr;
    bool closed_ = false;
};

}  // namespace vantrel
