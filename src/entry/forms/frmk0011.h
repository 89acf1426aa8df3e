#pragma once
// frmK0011: composes the process parameters (K0011) of the run from the catalog. It shows the
// lists ProcessParameterSelection keeps and forwards the operator's choices; OK hands the new
// label text to the opener. It is shown without blocking; the opener hides itself meanwhile
// and shows itself again on closed().

#include "entry/processparameters.h"

#include <QDialog>
#include <memory>

class QListWidget;

namespace Ui {
class frmK0011;
}

namespace vantrel {

class InterfaceTexts;

class frmK0011 final : public QDialog {
    Q_OBJECT
public:
    frmK0011(const CatalogTables& tables, const InterfaceTexts& texts, const QString& labelText,
             QWidget* parent = nullptr);
    ~frmK0011() override;

signals:
    // OK: the new text of lblProcessParameter ("[...]"); closed() follows.
    void accepted(const QString& newLabelText);
    // After OK, Cancel, Escape or a close by the frame (which is Cancel).
    void closed();

private:
    void ComboK4240_Click(int row);
    void VListK4243_Click();
    void cmdAddValue_Click();
    void cmdDeleteK0011_Click();
    void cmdOK_Click();
    void showList(QListWidget* list, const QStringList& rows);

    std::unique_ptr<Ui::frmK0011> ui_;
    ProcessParameterSelection logic_;
};

}  // namespace vantrel
