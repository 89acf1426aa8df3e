#pragma once
// The part data file: the data entry dialog's entries kept per part program (or one default
// set), 24 text lines in a fixed order, restored the next time the dialog opens.

#include "entry/dataentrystate.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vantrel {

struct CatalogTables;

// What one line of the file holds.
enum class PartDataItem {
    GroupRow,   // first selected row of lstKatalog, empty when none
    EventRows,  // selected rows of lstEvents joined with ","
    Field,      // a field: text of a text box, index of a combo box, caption of lblProcessParameter
};

struct PartDataLine {
    PartDataItem item;
    Field field;  // for PartDataItem::Field
};

// Lines 1 to 24, in file order.
inline constexpr std::array<PartDataLine, 24> PartDataLines = {{
    {PartDataItem::GroupRow, Field::txtCharge},
    {PartDataItem::EventRows, Field::txtCharge},
    {PartDataItem::Field, Field::txtCharge},
    {PartDataItem::Field, Field::comboNest},
    {PartDataItem::Field, Field::comboPruefer},
    {PartDataItem::Field, Field::txtText},
    {PartDataItem::Field, Field::comboMaschine},
    {PartDataItem::Field, Field::comboPruefmittel},
    {PartDataItem::Field, Field::txtAuftrag},
    {PartDataItem::Field, Field::txtTeilenummerK},
    {PartDataItem::Field, Field::comboDokumentation},
    {PartDataItem::Field, Field::txtVariante},
    {PartDataItem::Field, Field::txtAbteilung},
    {PartDataItem::Field, Field::txtWerk},
    {PartDataItem::Field, Field::ComboMMKlasse},
    {PartDataItem::Field, Field::txtPruefmittelaufl},
    {PartDataItem::Field, Field::txtK1203},
    {PartDataItem::Field, Field::txtK1900},
    {PartDataItem::Field, Field::txtK1053},
    {PartDataItem::Field, Field::ComboK2320},
    {PartDataItem::Field, Field::ComboK2401},
    {PartDataItem::Field, Field::ComboK2402},
    {PartDataItem::Field, Field::lblProcessParameter},
    {PartDataItem::Field, Field::ComboK1209},
}};

// program folder\PartData\Default.cfg with QDV set, else
// program folder\PartData\<part name>__<revision>.cfg, both made safe for a file name and cut
// where the name would be longer than the file system holds.
QString PartDataPath(bool qdv, const QString& partName, const QString& revision);

// The 24 lines of the dialog's state.
QStringList PartDataFileLines(const DataEntryState& state);

// Applies the lines of a part data file to the state, in file order. Only the first 24 lines
// count; missing lines leave their controls as they are, except that a missing line 23 sets
// lblProcessParameter to "[]". Line 1 that is not a number selects the first group row;
// selecting a group row refills the events from the catalog. A combo index that is not a
// number or lies outside its list leaves the combo with no chosen entry; event rows that do not
// exist are skipped.
void ApplyPartDataLines(const QStringList& lines, const CatalogTables& catalog, DataEntryState& state);

}  // namespace vantrel
