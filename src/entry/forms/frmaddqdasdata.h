#pragma once
// frmAddQdasData: events and an event group for the current characteristic. The form shows what
// AddQdasData says and hands it the operator's choice on OK; it is shown without blocking and
// hides the window that opened it until it closes (OK, Cancel or the frame, which is Cancel).

#include "entry/addqdasdata.h"

#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class frmAddQdasData;
}

namespace vantrel {

class frmAddQdasData final : public QDialog {
    Q_OBJECT
public:
    frmAddQdasData(CharacteristicTable& table, const CatalogTables& catalog, const InterfaceTexts& texts,
                   QStringList groupRows, int selectedGroupRow, int currentRow, int rowCount,
                   QWidget* opener = nullptr);
    ~frmAddQdasData() override;

    // Shows the dialog without blocking and hides the opener until the dialog closes.
    void showAndHideOpener();

signals:
    // After OK, Cancel or a close by the frame; the opener is shown again by then.
    void closed();

private:
    void lstKatalog_Click();
    void cmdOK_Click();

    std::unique_ptr<Ui::frmAddQdasData> ui_;
    AddQdasData logic_;
    QPointer<QWidget> opener_;
};

}  // namespace vantrel
