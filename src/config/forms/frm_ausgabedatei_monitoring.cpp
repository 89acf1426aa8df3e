/*
 * The monitoring dialog keeps a MonitoringState that MonitoringSetup opens and later saves or
 * cancels. The check box and the output folder panel edit that state. showState puts it back on
 * the controls, and closed_ lets only the first of OK or Cancel reach the logic.
 */
#include "config/forms/frm_ausgabedatei_monitoring.h"

#include "config/forms/captions.h"
#include "ui_frm_ausgabedatei_monitoring.h"

#include <QSignalBlocker>

namespace vantrel {

frm_Ausgabedatei_Monitoring::frm_Ausgabedatei_Monitoring(ConfigDialogServices services, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frm_Ausgabedatei_Monitoring>()),
      services_(std::move(services)),
      logic_(services_.settings, services_.prompts, services_.administrator) {
    ui_->setupUi(this);
    // The widgets must exist before their captions are set, so this follows setupUi.
    ApplyCaptions(this, MonitoringCaptions, services_.texts);
    folder_ = new OutputFolderPanel(ui_->Drive_Ergebnis, ui_->Dir_Ergebnis, ui_->Label_Verzeichnis, state_.drive,
                                    state_.dir);

    state_ = logic_.Open();
    showState();

    connect(ui_->chkMonitoring, &QCheckBox::toggled, this, [this](bool on) { state_.monitor = on ? 1 : 0; });
    connect(ui_->OKButton, &QPushButton::clicked, this, &frm_Ausgabedatei_Monitoring::OKButton_Click);
    connect(ui_->CancelButton, &QPushButton::clicked, this, &frm_Ausgabedatei_Monitoring::reject);
}

frm_Ausgabedatei_Monitoring::~frm_Ausgabedatei_Monitoring() = default;

void frm_Ausgabedatei_Monitoring::showState() {
    {
        // Blocked so that showing the stored value does not run the toggled handler and write it
        // back.
        const QSignalBlocker block(ui_->chkMonitoring);
        ui_->chkMonitoring->setChecked(state_.monitor != 0);
    }
    folder_->show();
}

void frm_Ausgabedatei_Monitoring::OKButton_Click() {
    // OK and every way to cancel pass through once. A reject arriving after OK does not also run
    // CancelButton_Click.
    if (closed_) return;
    closed_ = true;
    logic_.OKButton_Click(state_);
    accept();
}

void frm_Ausgabedatei_Monitoring::reject() {
    if (closed_) return;
    closed_ = true;
    logic_.CancelButton_Click(state_);
    QDialog::reject();
}

}  // namespace vantrel
