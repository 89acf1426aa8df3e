/*
 * Runs the field description dialog over FieldDescriptionSetup. The constructor finds one line
 * edit per FieldDescriptions entry, named "txt" plus its key. It fills the edits with the built-in
 * texts as changed by LoadFieldDescriptions, then wires the four buttons. boxTexts and setBoxTexts
 * copy between the edits and a FieldDescriptionTexts array by index, so boxes_ must stay in
 * FieldDescriptions order. OK saves the boxes and accepts, Export hands the current texts to the
 * setup, and Import lets the setup change a copy of them, which is then shown.
 */
#include "config/forms/frmqdasfielddescription.h"

#include "config/forms/captions.h"
#include "ui_frmqdasfielddescription.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace vantrel {

frmQdasFieldDescription::frmQdasFieldDescription(Settings& settings, Prompts& prompts,
                                                 AdministratorGate administrator, const InterfaceTexts& texts,
                                                 const QString& exportFile, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frmQdasFieldDescription>()),
      logic_(settings, prompts, std::move(administrator), exportFile) {
    ui_->setupUi(this);
    for (size_t i = 0; i < FieldDescriptions.size(); ++i) {
        boxes_[i] = findChild<QLineEdit*>(QStringLiteral("txt") + FieldDescriptions[i].key.toString());
        Q_ASSERT(boxes_[i]);
        // Room for a label of about thirty characters.
        boxes_[i]->setMinimumWidth(boxes_[i]->fontMetrics().averageCharWidth() * 32);
    }
    ApplyCaptions(this, FieldDescriptionCaptions, texts);
    // LoadFieldDescriptions gets the built-in texts and may change them in place; whatever results
    // is what the boxes show.
    FieldDescriptionTexts current = FieldDescriptionSetup::BuiltInTexts();
    logic_.LoadFieldDescriptions(current);
    setBoxTexts(current);

    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmQdasFieldDescription::cmdOK_Click);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->cmdSave, &QPushButton::clicked, this, &frmQdasFieldDescription::cmdSave_Click);
    connect(ui_->cmdLoad, &QPushButton::clicked, this, &frmQdasFieldDescription::cmdLoad_Click);
}

frmQdasFieldDescription::~frmQdasFieldDescription() = default;

FieldDescriptionTexts frmQdasFieldDescription::boxTexts() const {
    FieldDescriptionTexts texts;
    for (size_t i = 0; i < boxes_.size(); ++i) texts[i] = boxes_[i]->text();
    return texts;
}

void frmQdasFieldDescription::setBoxTexts(const FieldDescriptionTexts& texts) {
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(texts[i]);
}

void frmQdasFieldDescription::cmdOK_Click() {
    // The save happens before accept(), so the stored texts are those in the boxes when OK was
    // pressed.
    logic_.SaveFieldDescriptions(boxTexts());
    accept();
}

void frmQdasFieldDescription::cmdSave_Click() { logic_.cmdSave_Click(boxTexts()); }

void frmQdasFieldDescription::cmdLoad_Click() {
    // The current box texts go in, so any entry cmdLoad_Click leaves unchanged stays as typed.
    FieldDescriptionTexts texts = boxTexts();
    logic_.cmdLoad_Click(texts);
    setBoxTexts(texts);
}

}  // namespace vantrel
