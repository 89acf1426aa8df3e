/*
 * Connects the add-event dialog to its AddQdasData logic. The constructor sizes both lists, puts
 * the logic's captions on the controls and fills the group list. Choosing a group refills the
 * event list from the logic. OK hands the logic the first selected group row and the texts of the
 * selected events, then accepts the dialog.
 */
#include "entry/forms/frmaddqdasdata.h"

#include "config/forms/widgets/listwidth.h"
#include "config/forms/widgets/wrappedrows.h"
#include "ui_frmaddqdasdata.h"

namespace vantrel {

frmAddQdasData::frmAddQdasData(CharacteristicTable& table, const CatalogTables& catalog,
                               const InterfaceTexts& texts, QStringList groupRows, int selectedGroupRow,
                               int currentRow, int rowCount, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frmAddQdasData>()),
      logic_(table, catalog, texts, std::move(groupRows), selectedGroupRow, currentRow, rowCount) {
    ui_->setupUi(this);
    // Each list as wide as its longest row (the events: every event), within sensible bounds; a
    // longer row wraps.
    FitListWidth(ui_->lstKatalog, logic_.groupRows(), EventGroupRowBounds);
    FitListWidth(ui_->lstEvents, logic_.eventRows(0), EventRowBounds);
    WrapRows(ui_->lstKatalog);
    WrapRows(ui_->lstEvents);

    const AddQdasData::Captions c = logic_.captions();
    setWindowTitle(c.window);
    ui_->lblKey->setText(c.lblKey);
    ui_->lblK2060->setText(c.lblK2060);
    ui_->Label2->setText(c.Label2);
    ui_->Label28->setText(c.Label28);
    ui_->cmdOK->setText(c.cmdOK);
    ui_->cmdCancel->setText(c.cmdCancel);

    ui_->lstKatalog->addItems(logic_.groupRows());
    connect(ui_->lstKatalog, &QListWidget::itemSelectionChanged, this, &frmAddQdasData::lstKatalog_Click);
    // The selection signal is connected before the first row is set, so setting it already fills
    // the event list through lstKatalog_Click.
    if (logic_.initialGroupRow() >= 0) ui_->lstKatalog->setCurrentRow(logic_.initialGroupRow());

    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmAddQdasData::cmdOK_Click);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmAddQdasData::~frmAddQdasData() = default;

void frmAddQdasData::lstKatalog_Click() {
    const QList<QListWidgetItem*> selected = ui_->lstKatalog->selectedItems();
    const int row = selected.isEmpty() ? -1 : ui_->lstKatalog->row(selected.first());
    // The list is cleared first so that events of the group chosen before do not stay. With no
    // group selected, the logic is asked for row -1.
    ui_->lstEvents->clear();
    ui_->lstEvents->addItems(logic_.eventRows(row));
}

void frmAddQdasData::cmdOK_Click() {
    int groupRow = -1;
    // The loop stops at the lowest selected row, so rows 2 and 4 selected give 2, and none
    // selected gives -1.
    for (int i = 0; i < ui_->lstKatalog->count() && groupRow < 0; ++i)
        if (ui_->lstKatalog->item(i)->isSelected()) groupRow = i;
    QStringList events;
    for (int i = 0; i < ui_->lstEvents->count(); ++i)
        if (ui_->lstEvents->item(i)->isSelected()) events.append(ui_->lstEvents->item(i)->text());
    // The logic gets the event texts, not their row numbers. accept() comes only after the logic
    // has taken the choice.
    logic_.OK(groupRow, events);
    accept();
}

}  // namespace vantrel
