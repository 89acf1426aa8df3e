/*
 * Builds the K-field dialog from its form, with captions from the interface texts and with the
 * ticks and labels that KFieldSetup loads. On OK it reads the checkboxes back in KFieldLabels
 * order and hands them to KFieldSetup before accepting. Widgets are found by name, so the index in
 * KFieldLabels links each checkbox and label to the loaded arrays and to the stored ticks.
 */
#include "config/forms/frmkfield.h"

#include "config/forms/captions.h"
#include "lang/interfacetexts.h"
#include "ui_frmkfield.h"

#include <QCheckBox>
#include <QLabel>

namespace vantrel {

namespace {
// Each key in KFieldLabels needs a widget named "chk" plus the key and one named "lbl" plus the
// key; for example, a key X needs chkX and lblX.
QCheckBox* checkBox(QWidget* dialog, QStringView key) {
    return dialog->findChild<QCheckBox*>(QStringLiteral("chk") + key.toString());
}
QLabel* label(QWidget* dialog, QStringView key) {
    return dialog->findChild<QLabel*>(QStringLiteral("lbl") + key.toString());
}
}  // namespace

frmKField::frmKField(Settings& settings, Prompts& prompts, AdministratorGate administrator,
                     const InterfaceTexts& texts, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmKField>()), logic_(settings, prompts, std::move(administrator)) {
    ui_->setupUi(this);
    ApplyCaptions(this, KFieldCaptions, texts);
    const KFieldSelection s = logic_.Load(texts);
    for (size_t i = 0; i < KFieldLabels.size(); ++i) {
        checkBox(this, KFieldLabels[i].key)->setChecked(s.ticked[i]);
        label(this, KFieldLabels[i].key)->setText(s.labels[i]);
    }
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmKField::cmdOK_Click);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmKField::~frmKField() = default;

void frmKField::cmdOK_Click() {
    std::array<bool, KFieldCount> ticked{};
    // The ticks go in the same index order that Load used to fill the boxes.
    for (size_t i = 0; i < KFieldLabels.size(); ++i) ticked[i] = checkBox(this, KFieldLabels[i].key)->isChecked();
    logic_.cmdOK_Click(ticked);
    accept();
}

}  // namespace vantrel
