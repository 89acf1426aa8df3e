#include "entry/forms/frm_dateneingabe.h"

#include "config/forms/widgets/cuttexttooltip.h"
#include "config/forms/widgets/wrappedrows.h"
#include "entry/forms/frmk0011.h"
#include "ui_frm_dateneingabe.h"

#include <QCloseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace vantrel {

namespace {

void setCaption(QObject* control, const QString& text) {
    if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
}

// Items are put in only when they changed: a catalog may give thousands of entries.
void showItems(QComboBox* combo, const QStringList& items, int index) {
    bool same = combo->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
    if (!same) {
        combo->clear();
        combo->addItems(items);
        // The box itself may be narrower than its longest entry (it wishes for that width and
        // shrinks to twelve letters when the screen is narrow); its open list shows every entry
        // whole.
        QAbstractItemView* view = combo->view();
        view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                              view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view));
    }
    // Adding items chooses the first one; the dialog starts with none chosen.
    combo->setCurrentIndex(index >= 0 && index < items.size() ? index : -1);
}

void showRows(QListWidget* list, const QStringList& rows) {
    bool same = list->count() == rows.size();
    for (int i = 0; same && i < rows.size(); ++i) same = list->item(i)->text() == rows[i];
    if (same) return;
    list->clear();
    list->addItems(rows);
}

// A description wider than this many letters "M" wraps onto further lines: a long caption in one
// language takes height, which the dialog has, instead of width, which it has not.
constexpr int DescriptionLetters = 12;

void fitDescription(QLabel* label) {
    const QFontMetrics fm(label->font());
    int most = DescriptionLetters * fm.horizontalAdvance(QLatin1Char('M'));
    for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts))
        most = std::max(most, fm.horizontalAdvance(word));
    const bool wrap = fm.horizontalAdvance(label->text()) > most;
    label->setWordWrap(wrap);
    label->setMaximumWidth(wrap ? most : QWIDGETSIZE_MAX);
}

// What a window frame adds, until the window system tells: a border on either side and a title.
constexpr QSize FrameAllowance{2 * 8, 30 + 8};

}  // namespace

frm_Dateneingabe::frm_Dateneingabe(DataEntryContext context, QWidget* owner, std::function<bool()> minimizeOwner)
    : QDialog(nullptr),
      ui_(std::make_unique<Ui::frm_Dateneingabe>()),
      logic_(std::move(context)),
      owner_(owner),
      minimizeOwner_(std::move(minimizeOwner)) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The Designer file spells these two members in ASCII; their object names are the controls'.
    ui_->comboPruefmittel->setObjectName(InfoOf(Field::comboPruefmittel).control.toString());
    ui_->txtPruefmittelaufl->setObjectName(InfoOf(Field::txtPruefmittelaufl).control.toString());
    // Captions and entries are shown as they are, never as markup.
    for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);

    for (const FieldInfo& info : Fields) {
        const size_t i = size_t(info.field);
        inputs_[i] = findChild<QWidget*>(info.control.toString());
        descriptionLabels_[i] = findChild<QWidget*>(DescriptionLabelName(info.field));
        const QString keyLabel = KeyLabelName(info.field);
        keyLabels_[i] = keyLabel.isEmpty() ? nullptr : findChild<QWidget*>(keyLabel);
        Q_ASSERT(inputs_[i] && descriptionLabels_[i]);
        if (auto* combo = qobject_cast<QComboBox*>(inputs_[i])) ShowCutEntryAsTooltip(combo);
    }
    // The lists ask for a fixed room and wrap their rows in it, so that a group with longer
    // events does not change the dialog's size.
    ui_->lstKatalog->setPreferredSize(16, 4);
    ui_->lstEvents->setPreferredSize(20, 8);

    connect(ui_->cmdOK, &QPushButton::clicked, this, &frm_Dateneingabe::cmdOK_Click);
    connect(ui_->cmdSaveData, &QPushButton::clicked, this, &frm_Dateneingabe::cmdSaveData_Click);
    connect(ui_->cmdDeleteData, &QPushButton::clicked, this, &frm_Dateneingabe::cmdDeleteData_Click);
    connect(ui_->cmdClearList, &QPushButton::clicked, this, &frm_Dateneingabe::cmdClearList_Click);
    connect(ui_->cmdK0011, &QPushButton::clicked, this, &frm_Dateneingabe::cmdK0011_Click);
    connect(ui_->lstKatalog, &QListWidget::itemSelectionChanged, this, &frm_Dateneingabe::lstKatalog_Click);
}

frm_Dateneingabe::~frm_Dateneingabe() = default;

bool frm_Dateneingabe::load() { return showLoaded(logic_.Form_Load()); }

bool frm_Dateneingabe::showLoaded(bool confirmed) {
    showState();
    if (confirmed) unload();
    return confirmed;
}

void frm_Dateneingabe::showAtOwner() {
    // A dialog the operator has open (itself or through the process-parameter dialog) keeps the
    // entries; one loaded hidden earlier loads again for this run.
    if (!isVisible() && !parameters_ && showLoaded(logic_.Form_LoadForShowing())) return;
    // In the main window's place; a main window not shown yet (started hidden, or minimised)
    // has no place of its own to give, and the window system places the dialog whole on screen.
    if (owner_ && owner_->isVisible() && !owner_->isMinimized()) move(owner_->frameGeometry().topLeft());
    // Sized for the screen before it is shown, so that the dialog placed on the screen's centre
    // is placed whole (at its full size hint it is pushed to the top edge, title bar off screen),
    // and again once its frame is known.
    fitScreen();
    show();
    fitScreen();
    raise();
    activateWindow();
    ui_->cmdOK->setFocus();
    if (owner_) owner_->hide();
}

QStringList frm_Dateneingabe::eventGroupRows() {
    logic_.entriesSeen();
    return logic_.state().groupRows;
}

int frm_Dateneingabe::selectedEventGroupRow() {
    logic_.entriesSeen();
    return selectedGroupRow();
}

int frm_Dateneingabe::selectedGroupRow() const {
    const QList<QListWidgetItem*> selected = ui_->lstKatalog->selectedItems();
    return selected.isEmpty() ? -1 : ui_->lstKatalog->row(selected.first());
}

QString frm_Dateneingabe::processParameterText() const { return ui_->lblProcessParameter->text(); }

void frm_Dateneingabe::setProcessParameterText(const QString& text) {
    logic_.state()[Field::lblProcessParameter].text = text;
    ui_->lblProcessParameter->setText(text);
}

// ---------------------------------------------------------------------------------------------
// Events

void frm_Dateneingabe::cmdOK_Click() {
    takeState();
    if (logic_.cmdOK_Click()) unload();
}

void frm_Dateneingabe::cmdSaveData_Click() {
    takeState();
    logic_.cmdSaveData_Click();
}

void frm_Dateneingabe::cmdDeleteData_Click() {
    takeState();
    logic_.cmdDeleteData_Click();
    showState();
}

void frm_Dateneingabe::cmdClearList_Click() {
    takeState();
    logic_.cmdClearList_Click();
    showEventRows();
}

// The process-parameter dialog takes this dialog's place until it closes; its OK sets the label.
void frm_Dateneingabe::cmdK0011_Click() {
    auto* dialog = new frmK0011(logic_.context().catalog, logic_.context().texts, processParameterText());
    parameters_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &frmK0011::accepted, this, &frm_Dateneingabe::setProcessParameterText);
    connect(dialog, &frmK0011::closed, this, [this] { show(); });
    dialog->move(frameGeometry().topLeft());
    hide();
    dialog->show();
}

void frm_Dateneingabe::lstKatalog_Click() {
    if (showingState_) return;
    takeState();
    logic_.lstKatalog_Click(logic_.state().groupRow);
    showEventRows();
}

// Closing by the frame (or Escape) stores nothing.
void frm_Dateneingabe::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!unloading_) {
        unloading_ = true;
        if (owner_) {
            owner_->show();
            if (minimizeOwner_ && minimizeOwner_()) owner_->showMinimized();
        }
        emit unloaded();
    }
    // Not QDialog's own handler: it would reject(), which closes again.
}

void frm_Dateneingabe::reject() { close(); }

void frm_Dateneingabe::unload() { close(); }

// ---------------------------------------------------------------------------------------------
// State and widgets

void frm_Dateneingabe::showState() {
    showingState_ = true;
    const DataEntryState& s = logic_.state();
    for (auto it = s.captions.cbegin(); it != s.captions.cend(); ++it) {
        if (it.key() == FormName) setWindowTitle(it.value());
        else if (QObject* control = findChild<QObject*>(it.key())) setCaption(control, it.value());
    }
    for (QWidget* description : descriptionLabels_)
        if (auto* label = qobject_cast<QLabel*>(description)) fitDescription(label);
    for (const FieldInfo& info : Fields) {
        const size_t i = size_t(info.field);
        const EntryField& f = s[info.field];
        switch (info.kind) {
        case FieldKind::Text: static_cast<QLineEdit*>(inputs_[i])->setText(f.text); break;
        case FieldKind::Combo: showItems(static_cast<QComboBox*>(inputs_[i]), f.items, f.index); break;
        case FieldKind::Caption: static_cast<QLabel*>(inputs_[i])->setText(f.text); break;
        }
        // K0011: the frame holds the label, its button and the caption naming the key.
        if (info.field == Field::lblProcessParameter) {
            descriptionLabels_[i]->setEnabled(f.enabled);
            continue;
        }
        inputs_[i]->setEnabled(f.enabled);
        descriptionLabels_[i]->setEnabled(f.enabled);
        if (keyLabels_[i]) keyLabels_[i]->setEnabled(f.enabled);
    }
    ui_->framePartSettings->setEnabled(s.partSettingsEnabled);
    ui_->chkFirstPart->setEnabled(s.partSettingsEnabled);
    ui_->chkFirstPart->setChecked(s.firstPart);
    {
        const QSignalBlocker block(ui_->lstKatalog);
        showRows(ui_->lstKatalog, s.groupRows);
        ui_->lstKatalog->clearSelection();
        if (s.groupRow >= 0 && s.groupRow < ui_->lstKatalog->count()) {
            ui_->lstKatalog->setCurrentRow(s.groupRow, QItemSelectionModel::ClearAndSelect);
        }
    }
    showingState_ = false;
    showEventRows();
}

void frm_Dateneingabe::showEventRows() {
    const DataEntryState& s = logic_.state();
    QListWidget* list = ui_->lstEvents;
    const QSignalBlocker block(list);
    showRows(list, s.eventRows);
    // One selection of contiguous ranges, as the main window's list does.
    QItemSelection selection;
    const int n = int(s.eventSelected.size());
    for (int row = 0; row < n;) {
        if (!s.eventSelected[size_t(row)]) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < n && s.eventSelected[size_t(last + 1)]) ++last;
        selection.select(list->model()->index(row, 0), list->model()->index(last, 0));
        row = last + 1;
    }
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The dialog opens at the size its layout asks for, within the screen it is shown on, and keeps it
// while the operator works: the event lists wrap their rows instead of widening the dialog.
void frm_Dateneingabe::fitScreen() {
    const QScreen* shownOn = owner_ ? owner_->screen() : screen();
    const QSize frame = frameGeometry().width() > width() ? frameGeometry().size() - size() : FrameAllowance;
    const QSize room = shownOn ? shownOn->availableGeometry().size() - frame : sizeHint();
    resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
}

void frm_Dateneingabe::takeState() {
    DataEntryState& s = logic_.state();
    for (const FieldInfo& info : Fields) {
        const size_t i = size_t(info.field);
        EntryField& f = s[info.field];
        switch (info.kind) {
        case FieldKind::Text: f.text = static_cast<QLineEdit*>(inputs_[i])->text(); break;
        case FieldKind::Combo: f.index = static_cast<QComboBox*>(inputs_[i])->currentIndex(); break;
        case FieldKind::Caption: f.text = static_cast<QLabel*>(inputs_[i])->text(); break;
        }
    }
    s.firstPart = ui_->chkFirstPart->isChecked();
    s.groupRow = selectedGroupRow();
    s.eventSelected.assign(size_t(ui_->lstEvents->count()), false);
    for (const QModelIndex& index : ui_->lstEvents->selectionModel()->selectedRows())
        if (index.row() < int(s.eventSelected.size())) s.eventSelected[size_t(index.row())] = true;
}

}  // namespace vantrel
