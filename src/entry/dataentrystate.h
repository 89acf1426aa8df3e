#pragma once
// What the data entry dialog shows, as plain data: its input fields with their lists, chosen
// entries, texts and enabled flags, the two catalog lists, the reworked-part check box and the
// captions to put on its controls. The logic works on this; the form mirrors it.

#include "qdas/operatorkeys.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

namespace vantrel {

struct CatalogTables;

// The dialog's input fields, one per operator key, named after their controls and numbered in
// the order of the K-field selection.
enum class Field {
    txtCharge           = OperatorKeyIndex(u"K0006"),
    comboNest           = OperatorKeyIndex(u"K0007"),
    comboPruefer        = OperatorKeyIndex(u"K0008"),
    txtText             = OperatorKeyIndex(u"K0009"),
    comboMaschine       = OperatorKeyIndex(u"K0010"),
    lblProcessParameter = OperatorKeyIndex(u"K0011"),  // the whole frame frameK00011
    comboPruefmittel    = OperatorKeyIndex(u"K0012"),  // control comboPrüfmittel
    txtAuftrag          = OperatorKeyIndex(u"K0053"),  // element 2 of the original control array
    txtTeilenummerK     = OperatorKeyIndex(u"K1007"),
    comboDokumentation  = OperatorKeyIndex(u"K1010"),
    txtVariante         = OperatorKeyIndex(u"K1011"),
    txtK1053            = OperatorKeyIndex(u"K1053"),
    txtAbteilung        = OperatorKeyIndex(u"K1101"),
    txtK1203            = OperatorKeyIndex(u"K1203"),
    ComboK1209          = OperatorKeyIndex(u"K1209"),
    txtWerk             = OperatorKeyIndex(u"K1303"),
    txtK1900            = OperatorKeyIndex(u"K1900"),
    ComboMMKlasse       = OperatorKeyIndex(u"K2005"),  // default class
    ComboK2320          = OperatorKeyIndex(u"K2320"),
    ComboK2401          = OperatorKeyIndex(u"K2401"),
    ComboK2402          = OperatorKeyIndex(u"K2402"),
    txtPruefmittelaufl  = OperatorKeyIndex(u"K2404"),  // control txtPrüfmittelaufl
};
inline constexpr int FieldCount = OperatorKeyCount;
using FieldKind = EntryControl;  // the kind of a field's control

struct FieldInfo {
    Field field;
    QStringView control;  // object name
    QStringView key;
    FieldKind kind;
    // Interface text line of the description label; 0: the field description "TXT" + key.
    int textLine;
};

// One row per field, in the order of Field.
inline constexpr std::array<FieldInfo, FieldCount> Fields = [] {
    std::array<FieldInfo, FieldCount> rows{};
    for (int i = 0; i < FieldCount; ++i) {
        const QdasKey& k = OperatorKeys[size_t(i)];
        rows[size_t(i)] = {Field(i), k.entry.control, k.key, k.entry.kind, k.entry.entryLine};
    }
    return rows;
}();

constexpr const FieldInfo& InfoOf(Field field) { return Fields[size_t(field)]; }

// The label that describes a field: "lbl" + key; for K0011 the caption of its frame.
QString DescriptionLabelName(Field field);
// The label showing the key itself: "Label" + key; K0011 has none (its frame caption names it).
QString KeyLabelName(Field field);
inline constexpr QStringView ProcessParameterFrame = u"frameK00011";
// lblProcessParameter when no process parameter is chosen.
inline constexpr QStringView NoProcessParameters = u"[]";

struct EntryField {
    QString text;         // text boxes; the caption of lblProcessParameter
    QStringList items;    // combo boxes
    int index = -1;       // combo boxes: the chosen entry, -1 for none
    bool enabled = true;  // the input and its two labels together

    // The text of the chosen entry, empty when none is chosen.
    QString chosenText() const { return index >= 0 && index < items.size() ? items[index] : QString(); }
};

struct DataEntryState {
    std::array<EntryField, FieldCount> fields;
    QStringList groupRows;  // lstKatalog
    int groupRow = -1;      // its selected row, -1 for none
    QStringList eventRows;  // lstEvents
    std::vector<bool> eventSelected;
    bool firstPart = false;           // chkFirstPart: the part is reworked
    bool partSettingsEnabled = true;  // the frame "Part Settings" with chkFirstPart
    // Captions to put on controls, by object name; a control without an entry keeps its
    // design caption. The form's own title is under "frm_Dateneingabe".
    QHash<QString, QString> captions;

    EntryField& operator[](Field f) { return fields[size_t(f)]; }
    const EntryField& operator[](Field f) const { return fields[size_t(f)]; }
    // The selected event rows, in list order.
    std::vector<int> selectedEventRows() const;
    void setEventRows(const QStringList& rows);
};

inline constexpr QStringView FormName = u"frm_Dateneingabe";

// A click on lstKatalog: the row (-1 none) becomes the selected group row and lstEvents is
// refilled with that group's events, none of them selected.
void SelectGroupRow(DataEntryState& state, const CatalogTables& catalog, int row);

}  // namespace vantrel
