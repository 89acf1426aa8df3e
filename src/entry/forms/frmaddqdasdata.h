#pragma once
// frmAddQdasData: events and an event group for the current characteristic. The form shows what
// AddQdasData says and hands it the operator's choice on OK. OK, Cancel, Escape and the frame
// (which is Cancel) all end in QDialog::finished, where the window that opened it shows itself
// again.

#include "entry/addqdasdata.h"

#include <QDialog>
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
                   QWidget* parent = nullptr);
    ~frmAddQdasData() override;

private:
    void lstKatalog_Click();
    void cmdOK_Click();

    std::unique_ptr<Ui::frmAddQdasData> ui_;
    AddQdasData logic_;
};

}  // namespace vantrel
