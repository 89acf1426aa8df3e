#pragma once

#include <cstdio>
// frmMainWindow: the main window. It shows what the run control tells it through
// MainWindowView, shows the list panel's details and selections, and forwards the toolbar and
// the language menu to the MainController; the run control itself lives there.

#include "app/dialogservices.h"
#include "app/mainwindowview.h"
#include "config/forms/configdialogs.h"
#include "capture/listpanel.h"
#include "capture/tolerancegeometry.h"
#include "entry/dataentry.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class QAction;
class QDialog;
class QLabel;
class QProgressBar;

namespace Ui {
class frmMainWindow;
}

class QTimer;

namespace vantrel {

class CharacteristicListModel;
class CharacteristicTable;
class MainController;
class frm_Dateneingabe;
class Prompts;

class frmMainWindow final : public QMainWindow, public MainWindowView {
    Q_OBJECT
public:
    // The table is what the list rows stand for; the prompts report the out-of-tolerance count.
    frmMainWindow(CharacteristicTable& table, Prompts& prompts, QWidget* parent = nullptr);
    ~frmMainWindow() override;

    // The controller is made with the window as its view, so it comes in afterwards.
    void setController(MainController* controller) { controller_ = controller; }
    // Headless runs: every change of a status panel is also written to the stream as one line,
    // "STATUS1: <text>" or "STATUS2: <text>", so that scripts can follow a run.
    void setStatusEcho(std::FILE* stream) { statusEcho_ = stream; }

    // The settings and the administrator gate of the configuration dialogs.
    void setDialogServices(DialogServices services) { dialogs_ = std::move(services); }
    // What the data entry dialog works with (the run's header, the process-wide catalog tables,
    // settings, texts); without it no data entry dialog is shown.
    void setDataEntryContext(const DataEntryContext& context) { dataEntryContext_.emplace(context); }
    // The catalog tables the data entry dialog fills at its Load; nullptr without a context.
    CatalogTables* catalogTables() const { return dataEntryContext_ ? &dataEntryContext_->catalog : nullptr; }
    // The loaded data entry dialog. When none is loaded and loadIfNeeded is set, it is loaded
    // hidden (the whole Load sequence); nullptr when none is loaded then (not asked to, no
    // context, or the unattended confirmation of run mode "I" closed it at once).
    frm_Dateneingabe* dataEntryDialog(bool loadIfNeeded);

    // Toolbar button by its index (1, 3, 5, 7); nullptr for the separators.
    QAction* toolbarButton(int index) const;
    // Whether endProgram ran, and with which status.
    bool programEnded() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // ---- CaptureView ----
    void appendListRow(const QString& text) override;
    void selectLastRow() override;
    void advanceProgress() override;
    void setStatusPanel2(const QString& text) override;
    // ---- OutputView ----
    int listRowCount() const override;
    void selectAllRows() override;
    QString pathLabel() const override;
    QString partNameLabel() const override;
    QString serialNumberLabel() const override;
    QString revisionNumberLabel() const override;
    void setStatusPanel1(const QString& text) override;
    void echoCheckFinding(const QString& finding) override;
    // ---- OfflineView ----
    void clearListPanel() override;
    void startProgress(int maximum) override;
    void finishProgress(int value) override;
    void showDataEntryDialog() override;
    // ---- MainWindowView ----
    void setWindowCaption(const QString& caption) override;
    void showAndRefresh() override;
    void applyCaptions(const InterfaceTexts& texts) override;
    QString statusPanel1() const override;
    void setLanguageChecked(int code, bool checked) override;
    void setIdentity(const QString& programName, const QString& partName, const QString& revisionNumber,
                     const QString& serialNumber) override;
    void setPathPanelVisible(bool visible) override;
    void setPathLabel(const QString& path) override;
    void setOnlineButtonPressed(bool pressed) override;
    void setOfflineButtonEnabled(bool enabled) override;
    void setOnlineButtonEnabled(bool enabled) override;
    void restoreWindow() override;
    void endProgram(int exitCode) override;

    // None: the tool bar cannot be hidden.
    QMenu* createPopupMenu() override;

    // Shown again after a dialog took its place, the window comes back where it was (where the
    // operator left it), not where the window manager would place a new window.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Start-up, in this order: the status bar, the toolbar, the list, the details, then what the
    // toolbar, the menus and the list panel's controls do.
    void setUpStatusBar();
    void setUpToolbar();
    void setUpList();
    void setUpDetails();
    void connectToolbarAndMenus();
    void connectListPanel();

    void Toolbar1_ButtonClick(int index);
    void lstMM_Click(int row);
    int listCurrentRow() const;
    void followLastRow();
    // Puts the rows, selections and progress steps held back during a run into the widgets.
    void flushRun();
    // Selects rows top..bottom in addition, merged into the selection's range above them.
    void selectRange(int top, int bottom);
    void listButton_Click(ListButton button);
    void menuAbout_Click();
    void menuQdasKeySetup_Click();
    void menuQdasSettings_Click();
    // Shows a dialog without blocking in place of this window, which comes back when the
    // dialog closes in any way.
    void showInsteadOfMe(QDialog* dialog);
    const InterfaceTexts& captionTexts() const;
    void setOotColour(const QColor& colour);
    void selectRows(const std::vector<bool>& selected);
    void closeOtherWindows();
    // The configuration dialogs: each hides this window while it is open.
    void menuSetup_Click();
    void menuMonitor_Click();
    void cmdPathSelect_Click();
    // Events for the current characteristic.
    void cmdQDASData_Click();
    ConfigDialogServices configServices();

    std::unique_ptr<Ui::frmMainWindow> ui_;
    CharacteristicTable& table_;
    Prompts& prompts_;
    CharacteristicListModel* listModel_ = nullptr;  // the rows of lstMM
    MainController* controller_ = nullptr;
    const InterfaceTexts* texts_ = nullptr;  // the table applyCaptions last used
    // The numbers the tolerance picture shows, so that a language switch words it anew.
    std::optional<ToleranceValues> pictureValues_;
    DialogServices dialogs_;

    QLabel* statusPanel1_ = nullptr;
    QLabel* statusPanel2_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QIcon onlineReleased_;  // image 1
    QIcon onlinePressed_;   // image 2
    bool onlineButtonPressed_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    std::optional<QPoint> hiddenAt_;  // where the window was when it was last hidden
    // While a run fills the list (progress bar shown), new rows, their selection and the
    // progress steps are held here and reach the widgets at most once per interval and at the
    // end of the run, so that handling an event never waits for the list to lay out or paint.
    bool holdingRun_ = false;
    QStringList pendingRows_;
    std::vector<bool> pendingSelected_;  // per pending row: selected by capture
    int pendingProgress_ = 0;
    // Following the newest row (current row, scrolling, details) is done at most once per
    // interval while events arrive, not once per characteristic.
    QTimer* followLastRow_ = nullptr;
    std::FILE* statusEcho_ = nullptr;
    std::optional<DataEntryContext> dataEntryContext_;
    QPointer<frm_Dateneingabe> dataEntry_;
};

}  // namespace vantrel
