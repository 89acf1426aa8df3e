/*
 * The advanced settings dialog loads an AdvancedSettings state, and three pairs of radio buttons,
 * a catalog search and a folder chooser edit it. cmdOK_Click hands the state to the logic. Cancel
 * only closes, with nothing passed on. The value folder's labels hold long paths without widening
 * the dialog and show them whole as tooltips.
 */
#include "config/forms/frmadvancedsettings.h"

#include "config/forms/captions.h"
#include "ui_frmadvancedsettings.h"

#include <QSignalBlocker>

namespace vantrel {

frmAdvancedSettings::frmAdvancedSettings(ConfigDialogServices services, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frmAdvancedSettings>()),
      services_(std::move(services)),
      logic_(services_.settings, services_.prompts, services_.texts, services_.flags) {
    ui_->setupUi(this);
    ApplyCaptions(this, AdvancedSettingsCaptions, services_.texts);
    for (QLabel* l : {ui_->lblQDASCatalog, ui_->lblPathForUserDefinedValues})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The chooser is parented to the tree and is deleted with it.
    folders_ = new FolderChooser(ui_->Drive1, ui_->Dir1);

    state_ = logic_.Load();
    showState();

    // The buttons of each pair are exclusive, so the second button's toggled signal alone tracks
    // the choice.
    connect(ui_->Option2, &QRadioButton::toggled, this, [this](bool on) { state_.numberByCounter = on; });
    connect(ui_->Option4, &QRadioButton::toggled, this, [this](bool on) { state_.nameFromComment = on; });
    connect(ui_->Option6, &QRadioButton::toggled, this, [this](bool on) { state_.valuesFromDatabase = on; });
    connect(ui_->cmdSearchQDASCatalog, &QPushButton::clicked, this, [this] {
        logic_.cmdSearchQDASCatalog_Click(state_);
        ui_->lblQDASCatalog->setText(state_.catalogPath);
        ui_->lblQDASCatalog->setToolTip(state_.catalogPath);
    });
    connect(folders_, &FolderChooser::driveChosen, this, [this](const QString& drive) {
        // A new drive can move the folder as well, so the chooser and the label are both shown
        // again.
        AdvancedSettings::SetValueDrive(state_, drive);
        showFolder();
    });
    connect(folders_, &FolderChooser::folderChosen, this, [this](const QString& folder) {
        // The chooser already shows this folder, so only the label is updated, and no new show()
        // resets the tree.
        AdvancedSettings::SetValueFolder(state_, folder);
        ui_->lblPathForUserDefinedValues->setText(state_.valueFolder);
        ui_->lblPathForUserDefinedValues->setToolTip(state_.valueFolder);
    });
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmAdvancedSettings::cmdOK_Click);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmAdvancedSettings::reject);
}

frmAdvancedSettings::~frmAdvancedSettings() = default;

void frmAdvancedSettings::showState() {
    const std::pair<QRadioButton*, QRadioButton*> pairs[] = {{ui_->Option1, ui_->Option2},
                                                             {ui_->Option3, ui_->Option4},
                                                             {ui_->Option5, ui_->Option6}};
    // True selects the second button of its pair, false the first.
    const bool second[] = {state_.numberByCounter, state_.nameFromComment, state_.valuesFromDatabase};
    for (int i = 0; i < 3; ++i) {
        // Blocked so that drawing the state does not write it back through the toggled handlers.
        const QSignalBlocker a(pairs[i].first), b(pairs[i].second);
        (second[i] ? pairs[i].second : pairs[i].first)->setChecked(true);
    }
    ui_->lblQDASCatalog->setText(state_.catalogPath);
    ui_->lblQDASCatalog->setToolTip(state_.catalogPath);
    showFolder();
}

void frmAdvancedSettings::showFolder() {
    folders_->show(state_.valueDrive, state_.valueFolder);
    ui_->lblPathForUserDefinedValues->setText(state_.valueFolder);
    ui_->lblPathForUserDefinedValues->setToolTip(state_.valueFolder);
}

void frmAdvancedSettings::cmdOK_Click() {
    // Only the first of OK or Cancel acts, so a later reject does nothing.
    if (closed_) return;
    closed_ = true;
    logic_.cmdOK_Click(state_);
    accept();
}

void frmAdvancedSettings::reject() {
    if (closed_) return;
    closed_ = true;
    // Nothing is handed to the logic on Cancel, so edits made in the dialog are dropped.
    QDialog::reject();
}

}  // namespace vantrel
