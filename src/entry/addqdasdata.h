#pragma once
// frmAddQdasData's logic: events (K0005) and an event group (the events marker behind K2060)
// for the one characteristic that is the current row of the main window's list. Widget-free:
// the form shows what this class says and hands back what the operator chose.

#include <QString>
#include <QStringList>

namespace vantrel {

class CharacteristicTable;
class InterfaceTexts;
struct CatalogTables;

class AddQdasData {
public:
    // groupRows/selectedGroupRow: the data entry dialog's lstKatalog rows and its selected row
    // (-1 none); currentRow: lstMM's current row (-1 none); rowCount: lstMM's row count.
    AddQdasData(CharacteristicTable& table, const CatalogTables& catalog, const InterfaceTexts& texts,
                QStringList groupRows, int selectedGroupRow, int currentRow, int rowCount);

    struct Captions {
        QString window;
        QString lblKey;
        QString lblK2060;
        QString Label2;
        QString Label28;
        QString cmdOK;
        QString cmdCancel;
    };
    Captions captions() const;

    // lstKatalog: the copied rows and the row selected in the data entry dialog (-1 none).
    const QStringList& groupRows() const { return groupRows_; }
    int initialGroupRow() const { return selectedGroupRow_; }
    // lstEvents for a selected lstKatalog row (-1: none).
    QStringList eventRows(int groupRow) const;

    // The characteristic OK stores into (1-based), or 0 when there is none.
    int characteristicIndex() const { return characteristic_; }

    // OK: K0005 = catalog numbers of the chosen event rows in list order, events marker = number
    // of the event group at the chosen group row's position; both empty when nothing is chosen.
    // Both replace what the characteristic held. With no characteristic nothing is stored.
    void OK(int selectedGroupRow, const QStringList& selectedEventRows);

private:
    CharacteristicTable& table_;
    const CatalogTables& catalog_;
    const InterfaceTexts& texts_;
    QStringList groupRows_;
    int selectedGroupRow_;
    int characteristic_;
};

}  // namespace vantrel
