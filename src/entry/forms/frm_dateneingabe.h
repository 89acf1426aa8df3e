#pragma once
// frm_Dateneingabe: the Q-DAS data entry dialog. It shows the state of its DataEntry logic,
// hands the operator's entries back to it and forwards its events there. Shown without
// blocking, it hides the window that opened it; OK or closing it shows that window again.
//
// Two controls carry non-ASCII names, comboPrüfmittel and txtPrüfmittelaufl: those are their
// object names, while their members in the Designer file are spelled comboPruefmittel and
// txtPruefmittelaufl.

#include "entry/dataentry.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

namespace Ui {
class frm_Dateneingabe;
}

namespace vantrel {

class frm_Dateneingabe final : public QDialog {
    Q_OBJECT
public:
    // owner: the window the dialog hides while it is shown and shows again when it closes.
    // minimizeOwner: asked when the dialog closes whether the owner is then minimised.
    frm_Dateneingabe(DataEntryContext context, QWidget* owner, std::function<bool()> minimizeOwner);
    ~frm_Dateneingabe() override;

    // The Load sequence. True when the unattended confirmation stored the entries: the dialog
    // has then closed itself (and is deleted later).
    bool load();
    // Shows the dialog for a run without blocking at the owner's position with the focus on OK,
    // and hides the owner. A dialog whose entries were already shown or read (loaded hidden for
    // the events dialog) loads again first, and closes at once when that Load confirms
    // unattended; one the operator has open keeps the entries.
    void showAtOwner();

    // The event-group rows of lstKatalog and its selected row (-1 when none), for the events
    // dialog; reading them makes the next showing for a run load again.
    QStringList eventGroupRows();
    int selectedEventGroupRow();
    // The caption of lblProcessParameter, and setting it (the process-parameter dialog's result).
    QString processParameterText() const;
    void setProcessParameterText(const QString& text);

    DataEntry& logic() { return logic_; }

signals:
    // The dialog has been closed (by OK or its frame) and is about to be deleted.
    void unloaded();


protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape closes the dialog as its frame does

private:
    void cmdOK_Click();
    void cmdSaveData_Click();
    void cmdDeleteData_Click();
    void cmdClearList_Click();
    void cmdK0011_Click();
    void lstKatalog_Click();

    bool showLoaded(bool confirmed);
    int selectedGroupRow() const;

    // State -> widgets and back.
    void showState();
    void showEventRows();
    void fitScreen();
    void takeState();
    void unload();

    std::unique_ptr<Ui::frm_Dateneingabe> ui_;
    // Per field: its input control and its two labels (the frame for K0011; no key label).
    std::array<QWidget*, FieldCount> inputs_{};
    std::array<QWidget*, FieldCount> descriptionLabels_{};
    std::array<QWidget*, FieldCount> keyLabels_{};
    DataEntry logic_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> parameters_;  // the process-parameter dialog while it is open
    std::function<bool()> minimizeOwner_;
    bool showingState_ = false;
    bool unloading_ = false;
};

}  // namespace vantrel
