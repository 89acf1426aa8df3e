#pragma once
// What the data entry dialog shows, as plain data: its input fields with their lists, chosen
// entries, texts and enabled flags, the two catalog lists, the reworked-part check box and the
// captions to put on its controls. The logic works on this; the form mirrors it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

namespace vantrel {

struct CatalogTables;

// The dialog's input fields, in the order of the K-field selection.
enum class Field {
    txtCharge,            // K0006
    comboNest,            // K0007
    comboPruefer,         // K0008
    txtText,              // K0009
    comboMaschine,        // K0010
    lblProcessParameter,  // K0011 (the whole frame frameK00011)
    comboPruefmittel,     // K0012, control comboPrüfmittel
    txtAuftrag,           // K0053 (element 2 of the original control array)
    txtTeilenummerK,      // K1007
    comboDokumentation,   // K1010
    txtVariante,          // K1011
    txtK1053,             // K1053
    txtAbteilung,         // K1101
    txtK1203,             // K1203
    ComboK1209,           // K1209
    txtWerk,              // K1303
    txtK1900,             // K1900
    ComboMMKlasse,        // K2005 (default class)
    ComboK2320,           // K2320
    ComboK2401,           // K2401
    ComboK2402,           // K2402
    txtPruefmittelaufl,   // K2404, control txtPrüfmittelaufl
};
inline constexpr int FieldCount = 22;

enum class FieldKind { Text, Combo, Caption };

struct FieldInfo {
    Field field;
    QStringView control;  // object name
    QStringView key;
    FieldKind kind;
    // Interface text line of the description label; 0: the field description "TXTK" + key.
    int textLine;
};

// One row per field, in the order of Field.
inline constexpr std::array<FieldInfo, FieldCount> Fields = {{
    {Field::txtCharge, u"txtCharge", u"K0006", FieldKind::Text, 0},
    {Field::comboNest, u"comboNest", u"K0007", FieldKind::Combo, 0},
    {Field::comboPruefer, u"comboPruefer", u"K0008", FieldKind::Combo, 0},
    {Field::txtText, u"txtText", u"K0009", FieldKind::Text, 0},
    {Field::comboMaschine, u"comboMaschine", u"K0010", FieldKind::Combo, 0},
    {Field::lblProcessParameter, u"lblProcessParameter", u"K0011", FieldKind::Caption, 0},
    {Field::comboPruefmittel, u"comboPr\u00fcfmittel", u"K0012", FieldKind::Combo, 0},
    {Field::txtAuftrag, u"txtAuftrag", u"K0053", FieldKind::Text, 0},
    {Field::txtTeilenummerK, u"txtTeilenummerK", u"K1007", FieldKind::Text, 119},
    {Field::comboDokumentation, u"comboDokumentation", u"K1010", FieldKind::Combo, 120},
    {Field::txtVariante, u"txtVariante", u"K1011", FieldKind::Text, 121},
    {Field::txtK1053, u"txtK1053", u"K1053", FieldKind::Text, 122},
    {Field::txtAbteilung, u"txtAbteilung", u"K1101", FieldKind::Text, 123},
    {Field::txtK1203, u"txtK1203", u"K1203", FieldKind::Text, 124},
    {Field::ComboK1209, u"ComboK1209", u"K1209", FieldKind::Combo, 0},
    {Field::txtWerk, u"txtWerk", u"K1303", FieldKind::Text, 125},
    {Field::txtK1900, u"txtK1900", u"K1900", FieldKind::Text, 126},
    {Field::ComboMMKlasse, u"ComboMMKlasse", u"K2005", FieldKind::Combo, 127},
    {Field::ComboK2320, u"ComboK2320", u"K2320", FieldKind::Combo, 0},
    {Field::ComboK2401, u"ComboK2401", u"K2401", FieldKind::Combo, 0},
    {Field::ComboK2402, u"ComboK2402", u"K2402", FieldKind::Combo, 0},
    {Field::txtPruefmittelaufl, u"txtPr\u00fcfmittelaufl", u"K2404", FieldKind::Text, 128},
}};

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
