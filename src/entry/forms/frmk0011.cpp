#include "entry/forms/frmk0011.h"

#include "config/forms/captions.h"
#include "config/forms/widgets/listwidth.h"
#include "lang/interfacetexts.h"
#include "ui_frmk0011.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// The chosen row of a list, -1 when none.
int chosenRow(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}
}  // namespace

frmK0011::frmK0011(const CatalogTables& tables, const InterfaceTexts& texts, const QString& labelText,
                   QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmK0011>()), logic_(tables, labelText) {
    ui_->setupUi(this);
    ApplyCaptions(this, K0011Captions, texts);
    ui_->cmdAddValue->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui_->cmdDeleteK0011->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    // Arrow buttons without a caption: their names are tooltips and what a screen reader says.
    for (auto [button, text] : {std::pair{ui_->cmdAddValue, added::AddValue}, std::pair{ui_->cmdDeleteK0011, added::DeleteValue}}) {
        button->setToolTip(texts(text));
        button->setAccessibleName(texts(text));
    }
    // Each list as wide as the longest row it can show for any group or parameter, within
    // sensible bounds, so that choosing does not make the dialog jump.
    QStringList everyValue;
    for (const QString& parameter : ParameterRows(tables, 0))
        everyValue += ParameterValueRows(tables, EntryNumber(parameter));
    FitListWidth(ui_->VListK4243, ParameterRows(tables, 0), 16, 50);
    FitListWidth(ui_->VListK4245, everyValue, 14, 40);
    FitListWidth(ui_->VListK0011, logic_.selection(), 12, 30);

    ui_->ComboK4240->addItems(logic_.groups());
    if (logic_.groupRow() >= 0) ui_->ComboK4240->setCurrentIndex(logic_.groupRow());
    showList(ui_->VListK4243, logic_.parameters());
    showList(ui_->VListK4245, logic_.values());
    showList(ui_->VListK0011, logic_.selection());

    connect(ui_->ComboK4240, &QComboBox::currentIndexChanged, this, &frmK0011::ComboK4240_Click);
    connect(ui_->VListK4243, &QListWidget::itemSelectionChanged, this, &frmK0011::VListK4243_Click);
    connect(ui_->cmdAddValue, &QToolButton::clicked, this, &frmK0011::cmdAddValue_Click);
    connect(ui_->cmdDeleteK0011, &QToolButton::clicked, this, &frmK0011::cmdDeleteK0011_Click);
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmK0011::cmdOK_Click);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &frmK0011::closed);
}

frmK0011::~frmK0011() = default;

void frmK0011::showList(QListWidget* list, const QStringList& rows) {
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(rows);
}

void frmK0011::ComboK4240_Click(int row) {
    logic_.ComboK4240_Click(row);
    showList(ui_->VListK4243, logic_.parameters());
    showList(ui_->VListK4245, logic_.values());
}

void frmK0011::VListK4243_Click() {
    logic_.VListK4243_Click(chosenRow(ui_->VListK4243));
    showList(ui_->VListK4245, logic_.values());
}

void frmK0011::cmdAddValue_Click() {
    logic_.cmdAddValue_Click(chosenRow(ui_->VListK4243), chosenRow(ui_->VListK4245));
    showList(ui_->VListK0011, logic_.selection());
}

void frmK0011::cmdDeleteK0011_Click() {
    logic_.cmdDeleteK0011_Click(chosenRow(ui_->VListK0011));
    // After a removal nothing is chosen: the next press without a choice empties the list.
    showList(ui_->VListK0011, logic_.selection());
}

void frmK0011::cmdOK_Click() {
    emit accepted(logic_.OK());
    accept();
}

}  // namespace vantrel
