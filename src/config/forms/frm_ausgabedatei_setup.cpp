/*
 * The output setup dialog keeps an OutputSetupState that OutputSetup opens, imports, exports,
 * saves or cancels. Radio buttons, check boxes and combo boxes are wired by object name through
 * two tables, and each change writes straight into state_. showState redraws every control from
 * state_ with signals blocked, then enables the folder and file name groups as the state allows.
 * The advanced settings dialog replaces this one on screen until it finishes. closed_ lets only
 * the first of OK or Cancel reach the logic.
 */
#include "config/forms/frm_ausgabedatei_setup.h"

#include "config/codepagesetting.h"
#include "config/forms/captions.h"
#include "config/forms/frmadvancedsettings.h"
#include "ui_frm_ausgabedatei_setup.h"

#include <QSignalBlocker>

namespace vantrel {

namespace {

// One radio button, found by object name, and the option it selects.
struct OptionControl {
    const char* name;
    OutputOption option;
};
constexpr OptionControl kOptions[] = {
    {"optDefaultFolder", OutputOption::DefaultFolder}, {"optSelectedFolder", OutputOption::SelectedFolder},
    {"optOrvPartProgramFolder", OutputOption::PartProgramFolder}, {"optDFD", OutputOption::DFD},
    {"optDFQ", OutputOption::DFQ}, {"optAttribute255", OutputOption::Attribute255},
    {"optAttribute256", OutputOption::Attribute256}, {"optFileNameRule_0", OutputOption::FileNameRule0},
    {"optFileNameRule_1", OutputOption::FileNameRule1},
};

// One check box and the member of the state it stores as 1 or 0.
struct CheckControl {
    const char* name;
    qint16 OutputSetupState::*value;
};
// The members of the base OutputSetupItems convert here to pointers into the derived
// OutputSetupState.
constexpr CheckControl kChecks[] = {
    {"chkFileCounter", &OutputSetupItems::fileCounter}, {"chkMultiLine", &OutputSetupItems::multiLine},
    {"chkCFG", &OutputSetupItems::useCfg},              {"chkQDASPos", &OutputSetupItems::useQPos},
    {"chkUseFolders", &OutputSetupItems::useFolders},   {"chkAxisLetter", &OutputSetupItems::axisLetter},
    {"chkQDASDataDefaultValue", &OutputSetupItems::qdv}, {"chkFensterMinimieren", &OutputSetupItems::minimize},
    {"chkStatCmds", &OutputSetupState::statCmds},
};

}  // namespace

frm_Ausgabedatei_Setup::frm_Ausgabedatei_Setup(ConfigDialogServices services, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frm_Ausgabedatei_Setup>()),
      services_(std::move(services)),
      logic_(services_.settings, services_.prompts, services_.administrator, services_.texts) {
    ui_->setupUi(this);
    ApplyCaptions(this, OutputSetupCaptions, services_.texts);
    QComboBox* components[] = {ui_->comboFileName1, ui_->comboFileName2, ui_->comboFileName3, ui_->comboFileName4,
                               ui_->comboFileName5};
    // Each of the five lists is filled for its own position, 1 to 5. Its item index is what the
    // state stores.
    for (int i = 0; i < 5; ++i) {
        components[i]->clear();
        components[i]->addItems(FileNameComponentItems(i + 1, services_.texts));
    }
    for (QStringView separator : SeparatorItems) ui_->comboSeperator->addItem(separator.toString());
    // The list order is that of CodePageChoices, so list positions and code pages are mapped both
    // ways below.
    for (const CodePageChoice& choice : CodePageChoices) ui_->comboCodePage->addItem(CodePageItem(choice, services_.texts));
    folder_ = new OutputFolderPanel(ui_->Drive_Ergebnis, ui_->Dir_Ergebnis, ui_->Label_Verzeichnis, state_.drive,
                                    state_.dir);

    // The panel and the lists exist before the stored state is shown on them.
    state_ = logic_.Open();
    showState();

    for (const OptionControl& o : kOptions) {
        auto* button = findChild<QRadioButton*>(QLatin1String(o.name));
        const OutputOption option = o.option;
        connect(button, &QRadioButton::toggled, this, [this, option](bool on) {
            // Only the button becoming checked acts. SetOption may change other options and what
            // is enabled, so every control is redrawn.
            if (!on) return;
            SetOption(state_, option, true);
            showState();
        });
    }
    for (const CheckControl& c : kChecks) {
        auto* box = findChild<QCheckBox*>(QLatin1String(c.name));
        const auto value = c.value;
        connect(box, &QCheckBox::toggled, this, [this, value](bool on) { state_.*value = on ? 1 : 0; });
    }
    for (int i = 0; i < 5; ++i)
        connect(components[i], &QComboBox::currentIndexChanged, this,
                [this, i](int index) { state_.fileName[size_t(i)] = qint16(index); });
    connect(ui_->comboSeperator, &QComboBox::currentIndexChanged, this,
            [this](int index) { state_.separator = qint16(index); });
    connect(ui_->comboCodePage, &QComboBox::currentIndexChanged, this,
            [this](int index) { state_.codePage = qint16(CodePageAtListIndex(index)); });
    connect(ui_->OKButton, &QPushButton::clicked, this, &frm_Ausgabedatei_Setup::OKButton_Click);
    connect(ui_->CancelButton, &QPushButton::clicked, this, &frm_Ausgabedatei_Setup::reject);
    connect(ui_->cmdExport, &QPushButton::clicked, this, [this] { logic_.ExportOutputSettings(state_); });
    connect(ui_->cmdImport, &QPushButton::clicked, this, [this] {
        // The controls are redrawn only when the import reports success.
        if (logic_.ImportOutputSettings(state_)) showState();
    });
    connect(ui_->cmdAdvancedSettings, &QPushButton::clicked, this, &frm_Ausgabedatei_Setup::cmdAdvancedSettings_Click);
}

frm_Ausgabedatei_Setup::~frm_Ausgabedatei_Setup() = default;

void frm_Ausgabedatei_Setup::showState() {
    for (const OptionControl& o : kOptions) {
        auto* button = findChild<QRadioButton*>(QLatin1String(o.name));
        const QSignalBlocker block(button);
        // A group may hold no selected button (as stored); exclusivity would refuse to clear one.
        button->setAutoExclusive(false);
        button->setChecked(OptionSelected(state_, o.option));
        button->setAutoExclusive(true);
    }
    for (const CheckControl& c : kChecks) {
        auto* box = findChild<QCheckBox*>(QLatin1String(c.name));
        const QSignalBlocker block(box);
        // Any nonzero stored value shows as checked.
        box->setChecked(state_.*c.value != 0);
    }
    QComboBox* components[] = {ui_->comboFileName1, ui_->comboFileName2, ui_->comboFileName3, ui_->comboFileName4,
                               ui_->comboFileName5};
    for (int i = 0; i < 5; ++i) {
        const QSignalBlocker block(components[i]);
        components[i]->setCurrentIndex(state_.fileName[size_t(i)]);
    }
    {
        const QSignalBlocker block(ui_->comboSeperator);
        ui_->comboSeperator->setCurrentIndex(state_.separator);
    }
    {
        const QSignalBlocker block(ui_->comboCodePage);
        ui_->comboCodePage->setCurrentIndex(CodePageListIndex(state_.codePage));
    }
    folder_->show();

    // The drive list, the folder list and their label are enabled together.
    const bool folders = state_.folderControlsEnabled();
    for (QWidget* w : {static_cast<QWidget*>(ui_->Drive_Ergebnis), static_cast<QWidget*>(ui_->Dir_Ergebnis),
                       static_cast<QWidget*>(ui_->Label_Verzeichnis)})
        w->setEnabled(folders);
    // All five name parts, the separator, the counter box and their labels follow one flag.
    const bool names = state_.nameControlsEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->comboFileName1, ui_->comboFileName2, ui_->comboFileName3,
                                                      ui_->comboFileName4, ui_->comboFileName5, ui_->comboSeperator,
                                                      ui_->chkFileCounter, ui_->Label3, ui_->Label4, ui_->Label5,
                                                      ui_->Label6, ui_->Label7, ui_->Label8})
        w->setEnabled(names);
}

void frm_Ausgabedatei_Setup::OKButton_Click() {
    if (closed_) return;
    closed_ = true;
    // The logic both saves (or refuses) and returns the layout. The signal then goes out before
    // accept(), so receivers run before finished.
    const PathPanelLayout layout = logic_.OKButton_Click(state_);
    emit closedByOK(layout);
    accept();
}

void frm_Ausgabedatei_Setup::reject() {
    if (closed_) return;
    closed_ = true;
    logic_.CancelButton_Click(state_);
    QDialog::reject();
}

void frm_Ausgabedatei_Setup::cmdAdvancedSettings_Click() {
    // The dialog has no parent and is deleted when it closes. It gets a copy of the services.
    auto* advanced = new frmAdvancedSettings(services_);
    advanced->setAttribute(Qt::WA_DeleteOnClose);
    // This dialog stays hidden while the advanced one is open and comes back however that one
    // ends.
    connect(advanced, &QDialog::finished, this, [this] { show(); });
    hide();
    advanced->show();
}

}  // namespace vantrel
