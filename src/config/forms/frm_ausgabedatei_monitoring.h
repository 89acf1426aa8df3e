#pragma once
// frm_Ausgabedatei_Monitoring: the monitoring copy on or off and its folder. OK, Cancel, Escape
// and the frame all end in QDialog::finished.

#include "config/forms/configdialogs.h"
#include "config/forms/outputfolderpanel.h"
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

public slots:
    void reject() override;

private:
    void showState();
    void OKButton_Click();

    std::unique_ptr<Ui::frm_Ausgabedatei_Monitoring> ui_;
    ConfigDialogServices services_;
    MonitoringSetup logic_;
    MonitoringState state_;
    OutputFolderPanel* folder_ = nullptr;
    bool closed_ = false;
};

}  // namespace vantrel
