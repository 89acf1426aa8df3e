#include "app/forms/frmmainwindow.h"

#include "app/forms/aboutbox.h"
#include "app/forms/accesskeymanager.h"
#include "app/forms/appicon.h"
#include "app/forms/shortcuttooltips.h"
#include "app/forms/characteristicrowdelegate.h"
#include "app/maincontroller.h"
#include "app/usage.h"
#include "app/forms/qtowntexts.h"
#include "app/forms/tolerancepicture.h"
#include "app/forms/toolbaricons.h"
#include "capture/characteristiclistmodel.h"
#include "capture/characteristictable.h"
#include "config/fielddescriptionsetup.h"
#include "config/forms/frmkfield.h"
#include "config/forms/frmqdasfielddescription.h"
#include "config/forms/frm_ausgabedatei_monitoring.h"
#include "config/forms/frm_ausgabedatei_setup.h"
#include "config/forms/frmpathselect.h"
#include "entry/forms/frm_dateneingabe.h"
#include "entry/forms/frmaddqdasdata.h"
#include "lang/interfacetexts.h"
#include "lang/languages.h"
#include "output/catalog.h"
#include "runtime/prompts.h"
#include "ui_frmmainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace vantrel {

namespace {

// Captions by text line: menus, frames, caption labels, buttons and check boxes.
struct Caption {
    const char* control;
    int line;
};
constexpr Caption kCaptions[] = {
    {"menuFile", 178},          {"menuLanguage", 179},       {"menuEnglish", 180},
    {"menuGerman", 181},        {"menuFrench", 182},         {"menuItalian", 183},
    {"menuCzech", 184},         {"menuSpanish", 185},        {"menuPortuguese", 186},
    {"menuExit", 187},          {"menuPreferences", 188},    {"menuSetup", 189},
    {"menuMonitor", 190},       {"menuQdasSettings", 191},   {"menuQdasKeySetup", 192},
    {"menuHelp", 193},          {"menuAbout", 195},          {"frameOrvPart", 204},
    {"lblOrvFileNameCaption", 205}, {"lblOrvPartNameCaption", 206}, {"lblOrvRevNumberCaption", 207},
    {"lblOrvSerNumberCaption", 208}, {"frameCharacteristicData", 209}, {"cmdClearList", 210},
    {"cmdCheckList", 211},      {"cmdCheckOOT", 212},        {"cmdCheckOK", 213},
    {"cmdQDASData", 214},       {"Label1", 215},             {"Label2", 216},
    {"Label3", 217},            {"Label4", 218},             {"Label5", 219},
    {"Label6", 220},            {"Label7", 221},             {"Label10", 222},
    {"Label9", 223},            {"Label12", 224},            {"Label11", 225},
    {"Label8", 226},            {"chkOTolNat", 227},         {"chkUTolNat", 228},
    {"chkMarked", 229},         {"framePathForOutput", 230},
};
// Toolbar buttons: caption line and tooltip line.
struct ToolbarCaption {
    int index;
    int caption;
    int tooltip;
};
constexpr ToolbarCaption kToolbarCaptions[] = {{1, 196, 197}, {3, 198, 199}, {5, 200, 201}, {7, 202, 203}};
// Older language files have no line for the Hungarian entry (empty line: the design caption).
constexpr int TextMenuHungaria = 278;
constexpr int TextStatusPanel1 = 231;
constexpr int TextStatusPanel1Tip = 232;

void setCaption(QObject* control, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(control)) a->setText(text);
    else if (auto* m = qobject_cast<QMenu*>(control)) m->setTitle(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
}

// An empty table for an about box opened before any texts were applied.
const InterfaceTexts& noTexts() {
    static const InterfaceTexts texts;
    return texts;
}

}  // namespace

frmMainWindow::frmMainWindow(CharacteristicTable& table, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::frmMainWindow>()), table_(table), prompts_(prompts) {
    ui_->setupUi(this);
    setUpStatusBar();
    setUpToolbar();
    setUpList();
    setUpDetails();
    connectToolbarAndMenus();
    connectListPanel();
}

void frmMainWindow::setUpStatusBar() {
    // Panel 1 (capture state), the progress bar while a run fills the list, panel 2.
    statusPanel1_ = new QLabel(this);
    statusPanel1_->setObjectName(QStringLiteral("StatusPanel1"));
    statusPanel2_ = new QLabel(this);
    statusPanel2_->setObjectName(QStringLiteral("StatusPanel2"));
    statusPanel2_->setAlignment(Qt::AlignCenter);
    statusPanel2_->setMinimumWidth(statusPanel2_->fontMetrics().horizontalAdvance(QStringLiteral("OFF")) * 2);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar_Hauptfenster"));
    progressBar_->setMaximumWidth(240);
    progressBar_->setVisible(false);
    ui_->StatusBar1->addWidget(statusPanel1_, 1);
    ui_->StatusBar1->addPermanentWidget(progressBar_);
    ui_->StatusBar1->addPermanentWidget(statusPanel2_);
}

void frmMainWindow::setUpToolbar() {
    // Pictures: button 1 shows image 1 released and image 2 pressed.
    onlineReleased_ = ToolbarIcon(ToolbarImage::OnlineReleased);
    onlinePressed_ = ToolbarIcon(ToolbarImage::OnlinePressed);
    ui_->Toolbar1Button1->setIcon(onlineReleased_);
    ui_->Toolbar1Button3->setIcon(ToolbarIcon(ToolbarImage::OfflineImport));
    ui_->Toolbar1Button5->setIcon(ToolbarIcon(ToolbarImage::CreateFile));
    ui_->Toolbar1Button7->setIcon(ToolbarIcon(ToolbarImage::CloseApplication));
    setWindowIcon(ApplicationIcon());
    // Every main action has a key of its own, named in its button's tooltip.
    ui_->Toolbar1Button1->setShortcut(QKeySequence(Qt::Key_F5));
    ui_->Toolbar1Button3->setShortcut(QKeySequence(Qt::Key_F6));
    ui_->Toolbar1Button5->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ui_->Toolbar1Button7->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    ShowShortcutsInToolTips(ui_->Toolbar1);
}

void frmMainWindow::setUpList() {
    listModel_ = new CharacteristicListModel(this);
    ui_->lstMM->setModel(listModel_);
    ui_->lstMM->setItemDelegate(new CharacteristicRowDelegate(ui_->lstMM));
    // The list rows are column-aligned (counter and name), so they need a fixed-pitch font.
    ui_->lstMM->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui_->lstMM->setMinimumWidth(ui_->lstMM->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);
    // Thousands of rows arrive one by one during a run: equal row heights keep layout cheap.
    ui_->lstMM->setUniformItemSizes(true);
    followLastRow_ = new QTimer(this);
    followLastRow_->setSingleShot(true);
    followLastRow_->setInterval(80);
    connect(followLastRow_, &QTimer::timeout, this, [this] {
        flushRun();
        followLastRow();
    });
}

void frmMainWindow::setUpDetails() {
    // Number values right-aligned and wide enough for "-0000000.00000".
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("-0000000.00000")) + 12;
    for (QLabel* l : {ui_->lblNom, ui_->lblMeas, ui_->lblUTol, ui_->lblLTol, ui_->lblDev, ui_->lblOOT,
                      ui_->lblUSL, ui_->lblLSL}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(numberWidth);
    }
    // The indicators show, they do not edit.
    for (QCheckBox* c : {ui_->chkOTolNat, ui_->chkUTolNat, ui_->chkMarked}) {
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
    }
    setOotColour(palette().color(QPalette::Button));
}

void frmMainWindow::connectToolbarAndMenus() {
    connect(ui_->Toolbar1Button1, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(toolbar::OnlineImport); });
    connect(ui_->Toolbar1Button3, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(toolbar::OfflineImport); });
    connect(ui_->Toolbar1Button5, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(toolbar::CreateFile); });
    connect(ui_->Toolbar1Button7, &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(toolbar::CloseApplication); });
    for (const LanguageInfo& language : Languages) {
        auto* entry = findChild<QAction*>(language.menuEntry.toString());
        const int code = language.code;
        connect(entry, &QAction::triggered, this, [this, code] {
            if (controller_) controller_->OnLanguageMenu(code);
        });
    }
    connect(ui_->menuExit, &QAction::triggered, this, &QWidget::close);
    connect(ui_->menuAbout, &QAction::triggered, this, &frmMainWindow::menuAbout_Click);
    connect(ui_->menuQdasKeySetup, &QAction::triggered, this, &frmMainWindow::menuQdasKeySetup_Click);
    connect(ui_->menuQdasSettings, &QAction::triggered, this, &frmMainWindow::menuQdasSettings_Click);
    connect(ui_->menuSetup, &QAction::triggered, this, &frmMainWindow::menuSetup_Click);
    connect(ui_->menuMonitor, &QAction::triggered, this, &frmMainWindow::menuMonitor_Click);
    connect(ui_->cmdPathSelect, &QPushButton::clicked, this, &frmMainWindow::cmdPathSelect_Click);
    connect(ui_->cmdQDASData, &QPushButton::clicked, this, &frmMainWindow::cmdQDASData_Click);
}

void frmMainWindow::connectListPanel() {
    // A click toggles the row's selection and shows its details; keys move the current row.
    connect(ui_->lstMM, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { lstMM_Click(index.row()); });
    connect(ui_->lstMM->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { lstMM_Click(current.row()); });
    // Tab order in reading order: the list and its buttons row by row, the details, the path.
    const QList<QWidget*> reading{ui_->lstMM,         ui_->cmdCheckList, ui_->cmdClearList, ui_->cmdCheckOK,
                                  ui_->cmdCheckOOT,   ui_->VListComment, ui_->cmdQDASData,  ui_->cmdPathSelect};
    for (qsizetype i = 1; i < reading.size(); ++i) setTabOrder(reading[i - 1], reading[i]);

    connect(ui_->cmdClearList, &QPushButton::clicked, this, [this] { listButton_Click(ListButton::ClearList); });
    connect(ui_->cmdCheckList, &QPushButton::clicked, this, [this] { listButton_Click(ListButton::CheckList); });
    connect(ui_->cmdCheckOOT, &QPushButton::clicked, this, [this] { listButton_Click(ListButton::CheckOOT); });
    connect(ui_->cmdCheckOK, &QPushButton::clicked, this, [this] { listButton_Click(ListButton::CheckOK); });
}

frmMainWindow::~frmMainWindow() {
    // The data entry dialog is a window of its own; it goes with the main window.
    delete dataEntry_.data();
}

QAction* frmMainWindow::toolbarButton(int index) const {
    switch (index) {
    case toolbar::OnlineImport: return ui_->Toolbar1Button1;
    case toolbar::OfflineImport: return ui_->Toolbar1Button3;
    case toolbar::CreateFile: return ui_->Toolbar1Button5;
    case toolbar::CloseApplication: return ui_->Toolbar1Button7;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Events forwarded to the run control

void frmMainWindow::Toolbar1_ButtonClick(int index) {
    // Button 1 shows the capture state, which the controller sets: undo Qt's own toggle.
    if (index == toolbar::OnlineImport) ui_->Toolbar1Button1->setChecked(onlineButtonPressed_);
    if (controller_) controller_->Toolbar1_ButtonClick(index);
}

void frmMainWindow::menuAbout_Click() { ShowAboutBox(this, captionTexts(), ProgramVersion()); }

const InterfaceTexts& frmMainWindow::captionTexts() const { return texts_ ? *texts_ : noTexts(); }

// ---------------------------------------------------------------------------------------------
// Configuration dialogs

void frmMainWindow::showInsteadOfMe(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // OK, Cancel and the frame's close button all finish the dialog.
    connect(dialog, &QDialog::finished, this, [this] {
        if (!ended_) show();
    });
    dialog->move(pos());
    hide();
    dialog->show();
}

void frmMainWindow::menuQdasKeySetup_Click() {
    if (!dialogs_.settings) return;
    showInsteadOfMe(new frmKField(*dialogs_.settings, prompts_, dialogs_.administrator, captionTexts()));
}

void frmMainWindow::menuQdasSettings_Click() {
    if (!dialogs_.settings) return;
    showInsteadOfMe(new frmQdasFieldDescription(*dialogs_.settings, prompts_, dialogs_.administrator,
                                                captionTexts(), FieldDescriptionExportPath()));
}

void frmMainWindow::menuSetup_Click() {
    if (!dialogs_.settings) return;
    auto* dialog = new frm_Ausgabedatei_Setup(configServices());
    // The panel follows the setup before the window shows again.
    connect(dialog, &frm_Ausgabedatei_Setup::closedByOK, this, [this](const PathPanelLayout& layout) {
        if (controller_) controller_->LayOutPathPanel(layout);
    });
    showInsteadOfMe(dialog);
}

void frmMainWindow::menuMonitor_Click() {
    if (!dialogs_.settings) return;
    showInsteadOfMe(new frm_Ausgabedatei_Monitoring(configServices()));
}

void frmMainWindow::cmdPathSelect_Click() {
    if (!dialogs_.settings) return;
    auto* dialog = new frmPathSelect(*dialogs_.settings, captionTexts(), pathLabel());
    connect(dialog, &frmPathSelect::chosen, this, &frmMainWindow::setPathLabel);
    showInsteadOfMe(dialog);
}

void frmMainWindow::cmdQDASData_Click() {
    // The group rows are the data entry dialog's: reading them loads that dialog (hidden) first.
    frm_Dateneingabe* entry = dataEntryDialog(true);
    flushRun();
    static const CatalogTables noCatalog;
    const CatalogTables* catalog = catalogTables();
    showInsteadOfMe(new frmAddQdasData(table_, catalog ? *catalog : noCatalog, captionTexts(),
                                       entry ? entry->eventGroupRows() : QStringList(),
                                       entry ? entry->selectedEventGroupRow() : -1, listCurrentRow(),
                                       listModel_->rowCount()));
}

ConfigDialogServices frmMainWindow::configServices() {
    return {*dialogs_.settings, prompts_, captionTexts(), dialogs_.administrator,
            {table_.NumberByCounter, table_.NameFromComment}};
}

// ---------------------------------------------------------------------------------------------
// List panel

void frmMainWindow::lstMM_Click(int row) {
    const auto d = DetailsOfRow(table_, row);
    if (!d) return;
    ui_->lblNom->setText(d->nominal);
    ui_->lblMeas->setText(d->measured);
    ui_->lblUTol->setText(d->upperTol);
    ui_->lblLTol->setText(d->lowerTol);
    ui_->lblDev->setText(d->deviation);
    ui_->lblOOT->setText(d->outOfTol);
    const RgbColor c = d->ootColor();
    setOotColour(QColor(c.red, c.green, c.blue));
    ui_->chkUTolNat->setChecked(d->naturalLower);
    ui_->chkMarked->setChecked(d->marked);
    ui_->VListComment->clear();
    ui_->VListComment->addItems(d->comments);
    ui_->lblLSL->setText(d->lowerLimit);
    ui_->lblUSL->setText(d->upperLimit);
    ui_->lblFeat1->setFullText(d->feature1);
    ui_->lblFeat2->setFullText(d->feature2);
    ui_->lblFeat3->setFullText(d->feature3);
    ui_->lblUnit->setText(d->unit);
    pictureValues_ = ToleranceValuesOf(*d);
    ui_->picTolerance->setPicture(TolerancePictureOf(*pictureValues_, captionTexts()));
}

int frmMainWindow::listCurrentRow() const {
    const QModelIndex current = ui_->lstMM->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmMainWindow::listButton_Click(ListButton button) {
    flushRun();
    const auto selected = SelectionAfter(table_, listModel_->rowCount(), button);
    selectRows(selected);
    if (button == ListButton::CheckOOT) ReportOutOfTolerance(prompts_, selected);
}

void frmMainWindow::selectRows(const std::vector<bool>& selected) {
    // One selection of contiguous ranges: a run may hold thousands of rows.
    QItemSelection selection;
    for (const RowRange& range : SelectedRanges(selected))
        selection.select(listModel_->index(range.top), listModel_->index(range.bottom));
    // Cleared first, then selected: replacing one many-range selection by another in a single
    // step makes Qt compare the two range by range, which takes seconds with thousands of ranges.
    QItemSelectionModel* model = ui_->lstMM->selectionModel();
    model->clearSelection();
    model->select(selection, QItemSelectionModel::Select);
}

void frmMainWindow::setOotColour(const QColor& colour) {
    QPalette p = ui_->lblOOT->palette();
    p.setColor(QPalette::Window, colour);
    ui_->lblOOT->setPalette(p);
}

void frmMainWindow::appendListRow(const QString& text) {
    if (!holdingRun_) {
        listModel_->appendRow(text);
        return;
    }
    pendingRows_.append(text);
    pendingSelected_.push_back(false);
    if (!followLastRow_->isActive()) followLastRow_->start();
}

void frmMainWindow::selectLastRow() {
    if (!pendingRows_.isEmpty()) {
        pendingSelected_.back() = true;
    } else {
        const int last = listModel_->rowCount() - 1;
        if (last < 0) return;
        selectRange(last, last);
    }
    if (!followLastRow_->isActive()) followLastRow_->start();
}

void frmMainWindow::selectRange(int top, int bottom) {
    QItemSelectionModel* selection = ui_->lstMM->selectionModel();
    const QModelIndex topIndex = listModel_->index(top);
    const QModelIndex bottomIndex = listModel_->index(bottom);
    // Capture selects every new row. While the selection is the unbroken run of rows above the
    // new ones, one range replaces it; a range per row would make every later check slower.
    const QItemSelection current = selection->selection();
    if (current.size() == 1 && current.first().bottom() == top - 1) {
        selection->select(QItemSelection(current.first().topLeft(), bottomIndex),
                          QItemSelectionModel::ClearAndSelect);
    } else {
        selection->select(QItemSelection(topIndex, bottomIndex), QItemSelectionModel::Select);
    }
}

void frmMainWindow::flushRun() {
    if (!pendingRows_.isEmpty()) {
        const int first = listModel_->rowCount();
        listModel_->appendRows(pendingRows_);
        for (const RowRange& range : SelectedRanges(pendingSelected_))
            selectRange(first + range.top, first + range.bottom);
        pendingRows_.clear();
        pendingSelected_.clear();
    }
    if (pendingProgress_ > 0) {
        progressBar_->setValue(int(std::min<qint64>(qint64(progressBar_->value()) + pendingProgress_,
                                                    progressBar_->maximum())));
        pendingProgress_ = 0;
    }
}

void frmMainWindow::followLastRow() {
    const int last = listModel_->rowCount() - 1;
    if (last < 0) return;
    const QModelIndex index = listModel_->index(last);
    // The current row follows without toggling the selection; moving it shows its details.
    const bool moves = ui_->lstMM->currentIndex() != index;
    ui_->lstMM->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    ui_->lstMM->scrollTo(index);
    if (!moves) lstMM_Click(last);
}

int frmMainWindow::listRowCount() const { return listModel_->rowCount() + int(pendingRows_.size()); }

void frmMainWindow::selectAllRows() {
    flushRun();
    ui_->lstMM->selectAll();
}

void frmMainWindow::clearListPanel() {
    followLastRow_->stop();
    pendingRows_.clear();
    pendingSelected_.clear();
    pendingProgress_ = 0;
    listModel_->clear();
    for (QLabel* l : {ui_->lblNom, ui_->lblMeas, ui_->lblUTol, ui_->lblLTol, ui_->lblDev, ui_->lblOOT, ui_->lblUSL,
                      ui_->lblLSL, ui_->lblUnit})
        l->clear();
    for (ElidedLabel* l : {ui_->lblFeat1, ui_->lblFeat2, ui_->lblFeat3}) l->setFullText(QString());
    for (QCheckBox* c : {ui_->chkOTolNat, ui_->chkUTolNat, ui_->chkMarked}) c->setChecked(false);
    ui_->VListComment->clear();
    pictureValues_.reset();
    ui_->picTolerance->setPicture(std::nullopt);
    setOotColour(palette().color(QPalette::Button));
}

// ---------------------------------------------------------------------------------------------
// Status bar and progress

namespace {
void echoStatus(std::FILE* stream, const char* panel, const QString& text) {
    if (!stream) return;
    const QByteArray line = QByteArray(panel) + ": " + OneLine(text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fflush(stream);
}
}  // namespace

void frmMainWindow::setStatusPanel1(const QString& text) {
    statusPanel1_->setText(text);
    echoStatus(statusEcho_, "STATUS1", text);
}

void frmMainWindow::echoCheckFinding(const QString& finding) { echoStatus(statusEcho_, "CHECK", finding); }

QString frmMainWindow::statusPanel1() const { return statusPanel1_->text(); }

void frmMainWindow::setStatusPanel2(const QString& text) {
    statusPanel2_->setText(text);
    echoStatus(statusEcho_, "STATUS2", text);
}

void frmMainWindow::advanceProgress() {
    if (holdingRun_) {
        ++pendingProgress_;
        if (!followLastRow_->isActive()) followLastRow_->start();
        return;
    }
    if (progressBar_->value() < progressBar_->maximum()) progressBar_->setValue(progressBar_->value() + 1);
}

void frmMainWindow::startProgress(int maximum) {
    flushRun();
    pendingProgress_ = 0;
    progressBar_->setRange(0, std::max(maximum, 0));
    progressBar_->setValue(0);
    progressBar_->setVisible(true);
    holdingRun_ = true;
}

void frmMainWindow::finishProgress(int value) {
    // The end of the run: the list, its newest row and the bar catch up at once.
    holdingRun_ = false;
    flushRun();
    if (followLastRow_->isActive()) {
        followLastRow_->stop();
        followLastRow();
    }
    progressBar_->setValue(std::clamp(value, progressBar_->minimum(), progressBar_->maximum()));
    progressBar_->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// The data entry dialog

frm_Dateneingabe* frmMainWindow::dataEntryDialog(bool loadIfNeeded) {
    if (dataEntry_ || !loadIfNeeded || !dataEntryContext_) return dataEntry_;
    auto* dialog = new frm_Dateneingabe(*dataEntryContext_, this,
                                        [this] { return controller_ && controller_->MinimizeOnRun != 0; });
    dataEntry_ = dialog;
    connect(dialog, &frm_Dateneingabe::unloaded, this, [this] { dataEntry_.clear(); });
    // Unattended, Load confirms and the dialog closes at once.
    if (dialog->load()) return nullptr;
    return dataEntry_;
}

void frmMainWindow::showDataEntryDialog() {
    if (frm_Dateneingabe* dialog = dataEntryDialog(true)) dialog->showAtOwner();
}

// ---------------------------------------------------------------------------------------------
// Captions, identity, path panel, toolbar state

void frmMainWindow::setWindowCaption(const QString& caption) { setWindowTitle(caption); }

void frmMainWindow::showAndRefresh() {
    show();
    update();
}

void frmMainWindow::applyCaptions(const InterfaceTexts& texts) {
    texts_ = &texts;
    for (const Caption& c : kCaptions) {
        QObject* control = findChild<QObject*>(QLatin1String(c.control));
        Q_ASSERT(control);
        setCaption(control, texts.text(c.line));
    }
    if (const QString& hungarian = texts.text(TextMenuHungaria); !hungarian.isEmpty())
        ui_->menuHungaria->setText(hungarian);
    for (const ToolbarCaption& t : kToolbarCaptions) {
        QAction* button = toolbarButton(t.index);
        button->setText(texts.text(t.caption));
        button->setToolTip(texts.text(t.tooltip));
    }
    setStatusPanel1(texts.text(TextStatusPanel1));
    statusPanel1_->setToolTip(texts.text(TextStatusPanel1Tip));
    ui_->picTolerance->setName(texts(added::TolerancePictureName));
    if (pictureValues_) ui_->picTolerance->setPicture(TolerancePictureOf(*pictureValues_, texts));
    if (AccessKeysManaged()) AssignAccessKeys(this);
}

QMenu* frmMainWindow::createPopupMenu() {
    // The tool bar holds every main action: no context menu offers to hide it.
    return nullptr;
}

void frmMainWindow::setLanguageChecked(int code, bool checked) {
    if (const auto language = LanguageByCode(code))
        if (auto* entry = findChild<QAction*>(language->menuEntry.toString())) entry->setChecked(checked);
    // The language ticked is the one in use (at start-up and after a switch): Qt speaks it too.
    if (checked) UseQtOwnTextsOf(code);
}

void frmMainWindow::setIdentity(const QString& programName, const QString& partName, const QString& revisionNumber,
                                const QString& serialNumber) {
    ui_->lblOrvFileName->setFullText(programName);
    ui_->lblOrvPartName->setFullText(partName);
    ui_->lblOrvRevNumber->setFullText(revisionNumber);
    ui_->lblOrvSerNumber->setFullText(serialNumber);
}

QString frmMainWindow::partNameLabel() const { return ui_->lblOrvPartName->fullText(); }
QString frmMainWindow::serialNumberLabel() const { return ui_->lblOrvSerNumber->fullText(); }
QString frmMainWindow::revisionNumberLabel() const { return ui_->lblOrvRevNumber->fullText(); }

void frmMainWindow::setPathPanelVisible(bool visible) {
    QWidget* frame = ui_->framePathForOutput;
    if (frame->isHidden() != visible) return;
    // The window grows or shrinks by the panel, so the list keeps its height.
    const int delta = frame->sizeHint().height() + ui_->layoutCentral->spacing();
    const int before = height();  // showing the panel may already raise the window's minimum
    frame->setVisible(visible);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    ui_->centralwidget->layout()->activate();
    layout()->activate();
    resize(width(), before + (visible ? delta : -delta));
}

QString frmMainWindow::pathLabel() const { return ui_->lblPath->text(); }

void frmMainWindow::setPathLabel(const QString& path) {
    ui_->lblPath->setText(path);
    ui_->lblPath->setToolTip(path);  // a long path is cut by the panel's width
}

void frmMainWindow::setOnlineButtonPressed(bool pressed) {
    onlineButtonPressed_ = pressed;
    ui_->Toolbar1Button1->setChecked(pressed);
    ui_->Toolbar1Button1->setIcon(pressed ? onlinePressed_ : onlineReleased_);
}

void frmMainWindow::setOfflineButtonEnabled(bool enabled) { ui_->Toolbar1Button3->setEnabled(enabled); }

void frmMainWindow::setOnlineButtonEnabled(bool enabled) { ui_->Toolbar1Button1->setEnabled(enabled); }

void frmMainWindow::restoreWindow() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

// ---------------------------------------------------------------------------------------------
// End of the program

void frmMainWindow::closeOtherWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
}

void frmMainWindow::endProgram(int exitCode) {
    if (ended_) return;
    ended_ = true;
    exitCode_ = exitCode;
    closeOtherWindows();
    hide();
    // Before the event loop runs, QCoreApplication::exit would be lost: post it instead.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
    else
        QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
}

void frmMainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    endProgram(0);
}

}  // namespace vantrel
