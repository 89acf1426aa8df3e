#pragma once
// The Q-DAS keys the converter supports, one row per key: its slot in the K-field record, its
// Q-DAS type, the length its value is cut to, and for the keys the operator enters how
// the K-field selection dialog offers them and the data entry dialog asks for them. Slots, trace
// rules, start-up cuts, the writer, the K-field selection and the data entry dialog all take their
// facts from this one table, at compile time. What the Q-DAS format itself says about every key
// (kind of value, longest value) lives in qdas/qdaskeyfacts.h, which holds each key of this table;
// a key's cut is the converter's own and need not be the format's longest value.

#include <QLatin1StringView>
#include <QStringView>
#include <iterator>
#include <optional>

namespace vantrel {

// The number of slots of a K-field record (slots 57 and 63 are not used).
inline constexpr int KFieldSlotCount = 66;

// How a key's value is checked where a rule checks it.
enum class QdasType {
    Text,     // any text; cut to cutLength where a rule cuts
    Integer,  // a whole number (the trace rules give the bound)
};

// The kind of the data entry dialog's control for a key.
enum class EntryControl { Text, Combo, Caption };

// How the operator enters a key (all empty for the keys the operator does not enter): the K-field
// selection dialog offers it with a check box and a label, the data entry dialog asks for it.
struct OperatorEntry {
    QStringView control;      // the data entry dialog's input (object name)
    EntryControl kind;
    bool ticked;              // initial tick: asked for while no selection is stored
    QStringView builtIn;      // the K-field selection's label
    int selectionLine;        // interface text line replacing that label; 0: none
    int entryLine;            // the data entry dialog's label's text line; 0: the field description
    QStringView description;  // field description value ("TXT" + key) replacing the labels; empty: none
};

struct QdasKey {
    QStringView key;  // "K1001"
    int slot;         // index into KFieldRecord
    QdasType type;
    int cutLength;    // a trace field, or the part identity at start-up, is cut to it; 0: never cut
    OperatorEntry entry{};

    constexpr bool isOperatorKey() const { return !entry.control.isEmpty(); }
};

// In slot order; the operator keys in this order are the K-field selection's order. K2060 stands
// for the events marker: a non-empty slot means the characteristic carries events.
inline constexpr QdasKey QdasKeys[] = {
    // key   slot  type           cut length
    //  operator entry: control, kind, initial tick, built-in label, text lines (K-field
    //  selection, data entry), field description
    {u"K0005",  0, QdasType::Text,     0},  // events of the value
    {u"K0006",  1, QdasType::Text,    14,
     {u"txtCharge",              EntryControl::Text,    true,  u"Part Serial Number",    0,   0, u"TXTK0006"}},
    {u"K0007",  2, QdasType::Integer,  0,
     {u"comboNest",              EntryControl::Combo,   true,  u"Fixture Position",      0,   0, u"TXTK0007"}},
    {u"K0008",  3, QdasType::Integer,  0,
     {u"comboPruefer",           EntryControl::Combo,   true,  u"Operator",              0,   0, u"TXTK0008"}},
    {u"K0009",  4, QdasType::Text,   255,
     {u"txtText",                EntryControl::Text,    true,  u"Text",                  0,   0, u"TXTK0009"}},
    {u"K0010",  5, QdasType::Integer,  0,
     {u"comboMaschine",          EntryControl::Combo,   true,  u"Machine",               0,   0, u"TXTK0010"}},
    {u"K0011",  6, QdasType::Text,     0,  // process parameters
     {u"lblProcessParameter",    EntryControl::Caption, true,  u"Process Parameter",     0,   0, u"TXTK0011"}},
    {u"K0012",  7, QdasType::Integer,  0,
     {u"comboPr\u00fcfmittel",   EntryControl::Combo,   true,  u"Gage",                  0,   0, u"TXTK0012"}},
    {u"K0053",  8, QdasType::Text,    20,
     {u"txtAuftrag",             EntryControl::Text,    false, u"Order",                 0,   0, u"TXTK0053"}},
    {u"K1001",  9, QdasType::Text,    30},
    {u"K1002", 10, QdasType::Text,    80},
    {u"K1004", 11, QdasType::Text,    20},
    {u"K1007", 12, QdasType::Text,     0,
     {u"txtTeilenummerK",        EntryControl::Text,    true,  u"Part number short",   155, 119, {}}},
    {u"K1008", 13, QdasType::Text,    20},
    {u"K1009", 14, QdasType::Text,    20},
    {u"K1010", 15, QdasType::Text,     0,
     {u"comboDokumentation",     EntryControl::Combo,   false, u"Control Item",        156, 120, {}}},
    {u"K1011", 16, QdasType::Text,     0,
     {u"txtVariante",            EntryControl::Text,    true,  u"Variante",            157, 121, {}}},
    {u"K1014", 17, QdasType::Text,    20},
    {u"K1021", 18, QdasType::Text,    20},
    {u"K1022", 19, QdasType::Text,    80},
    {u"K1031", 20, QdasType::Text,    20},
    {u"K1032", 21, QdasType::Text,    40},
    {u"K1041", 22, QdasType::Text,    30},
    {u"K1042", 23, QdasType::Text,    20},
    {u"K1052", 24, QdasType::Text,    40},
    {u"K1053", 25, QdasType::Text,    40,
     {u"txtK1053",               EntryControl::Text,    false, u"Contract",            158, 122, {}}},
    {u"K1061", 26, QdasType::Text,    20},
    {u"K1062", 27, QdasType::Text,    40},
    {u"K1072", 28, QdasType::Text,    40},
    {u"K1081", 29, QdasType::Text,    24},
    {u"K1082", 30, QdasType::Text,    40},
    {u"K1085", 31, QdasType::Text,    40},
    {u"K1086", 32, QdasType::Text,    40},
    {u"K1087", 33, QdasType::Text,    40},
    {u"K1100", 34, QdasType::Text,    40},
    {u"K1101", 35, QdasType::Text,    40,
     {u"txtAbteilung",           EntryControl::Text,    true,  u"Department",          159, 123, {}}},
    {u"K1104", 36, QdasType::Text,    20},
    {u"K1103", 37, QdasType::Text,    40},
    {u"K1202", 38, QdasType::Text,    40},
    {u"K1203", 39, QdasType::Text,    80,
     {u"txtK1203",               EntryControl::Text,    true,  u"Reason for Test",     160, 124, {}}},
    {u"K1209", 40, QdasType::Text,     0,
     {u"ComboK1209",             EntryControl::Combo,   false, u"Inspection type",       0,   0, u"TXTK1209"}},
    {u"K1222", 41, QdasType::Text,    40},
    {u"K1231", 42, QdasType::Text,    20},
    {u"K1232", 43, QdasType::Text,    20},
    {u"K1303", 44, QdasType::Text,     0,
     {u"txtWerk",                EntryControl::Text,    true,  u"Plant",               161, 125, {}}},
    {u"K1344", 45, QdasType::Text,    40},
    {u"K1802", 46, QdasType::Text,   255},
    {u"K1812", 47, QdasType::Text,   255},
    {u"K1822", 48, QdasType::Text,   255},
    {u"K1832", 49, QdasType::Text,   255},
    {u"K1842", 50, QdasType::Text,   255},
    {u"K1852", 51, QdasType::Text,   255},
    {u"K1860", 52, QdasType::Text,    50},
    {u"K1862", 53, QdasType::Text,   255},
    {u"K1900", 54, QdasType::Text,     0,
     {u"txtK1900",               EntryControl::Text,    true,  u"Remark",              162, 126, {}}},
    {u"K2005", 55, QdasType::Integer,  0,
     {u"ComboMMKlasse",          EntryControl::Combo,   false, u"Characteristic Class",163, 127, {}}},
    {u"K2006", 56, QdasType::Integer,  0},
    {u"K2060", 58, QdasType::Text,     0},  // events marker
    {u"K2320", 59, QdasType::Text,    20,
     {u"ComboK2320",             EntryControl::Combo,   true,  u"Contract number",       0,   0, u"TXTK2320"}},
    {u"K2401", 60, QdasType::Text,    40,
     {u"ComboK2401",             EntryControl::Combo,   true,  u"Gage number",           0,   0, u"TXTK2401"}},
    {u"K2402", 61, QdasType::Text,    80,
     {u"ComboK2402",             EntryControl::Combo,   true,  u"Gage description",      0,   0, u"TXTK2402"}},
    {u"K2404", 62, QdasType::Text,     0,
     {u"txtPr\u00fcfmittelaufl", EntryControl::Text,    true,  u"Gage Resolution",     164, 128, {}}},
    {u"K8500", 64, QdasType::Integer,  0},
    {u"K8501", 65, QdasType::Integer,  0},
};

namespace qdaskeys_detail {
// A key given as "K1001" or u"K1001" (anything longer compares its first five characters:
// "K2005/0" is the all-characteristics form of K2005).
template <typename Char>
constexpr bool SameKey(QStringView key, const Char* text, qsizetype size) {
    if (size < key.size() || (size > key.size() && text[key.size()] != Char('/'))) return false;
    for (qsizetype i = 0; i < key.size(); ++i)
        if (key.utf16()[i] != char16_t(text[i])) return false;
    return true;
}
constexpr bool SlotsAscend() {
    int last = -1;
    for (const QdasKey& k : QdasKeys) {
        if (k.slot <= last || k.slot >= KFieldSlotCount) return false;
        last = k.slot;
    }
    return true;
}
static_assert(SlotsAscend(), "Q-DAS keys: slots in order, each used once, inside the record");

// An operator key's label comes either from text lines in both dialogs or from its field
// description, named "TXT" + key, in both.
constexpr bool IsDescriptionOf(QStringView description, QStringView key) {
    if (description.size() != key.size() + 3) return false;
    for (qsizetype i = 0; i < description.size(); ++i)
        if (description.utf16()[i] != (i < 3 ? u"TXT"[i] : key.utf16()[i - 3])) return false;
    return true;
}
constexpr bool OperatorLabelsComeFromOnePlace() {
    for (const QdasKey& k : QdasKeys) {
        if (!k.isOperatorKey()) continue;
        const OperatorEntry& e = k.entry;
        const bool byLines = e.selectionLine > 0 && e.entryLine > 0 && e.description.isEmpty();
        const bool byDescription = e.selectionLine == 0 && e.entryLine == 0 && IsDescriptionOf(e.description, k.key);
        if (e.builtIn.isEmpty() || !(byLines || byDescription)) return false;
    }
    return true;
}
static_assert(OperatorLabelsComeFromOnePlace(),
              "operator keys: a built-in label, and either both text lines or the field description TXT + key");
}  // namespace qdaskeys_detail

namespace qdaskeys_detail {
// Position of a key's row, -1 when there is none. Found by position, not by pointer, so that
// compile-time look-ups stay constant expressions also in builds whose sanitizers instrument
// pointer checks.
template <typename Char>
constexpr qsizetype RowOf(const Char* text, qsizetype size) {
    for (qsizetype i = 0; i < qsizetype(std::size(QdasKeys)); ++i)
        if (SameKey(QdasKeys[size_t(i)].key, text, size)) return i;
    return -1;
}
template <typename Char>
consteval const QdasKey& KnownRow(const Char* text, qsizetype size) {
    const qsizetype i = RowOf(text, size);
    if (i < 0) throw "not a supported Q-DAS key";
    return QdasKeys[size_t(i)];
}
}  // namespace qdaskeys_detail

// The row of a key ("K1001", or "K2005/0" for K2005), nullptr when the converter has no slot for
// it.
constexpr const QdasKey* FindQdasKey(QStringView key) {
    const qsizetype i = qdaskeys_detail::RowOf(key.utf16(), key.size());
    return i < 0 ? nullptr : &QdasKeys[size_t(i)];
}
constexpr const QdasKey* FindQdasKey(QLatin1StringView key) {
    const qsizetype i = qdaskeys_detail::RowOf(key.data(), key.size());
    return i < 0 ? nullptr : &QdasKeys[size_t(i)];
}

// The row of a key known when compiling: an unknown key does not compile.
consteval const QdasKey& QdasKeyOf(QStringView key) {
    return qdaskeys_detail::KnownRow(key.utf16(), key.size());
}
consteval const QdasKey& QdasKeyOf(QLatin1StringView key) {
    return qdaskeys_detail::KnownRow(key.data(), key.size());
}

// The slot of a key known when compiling, QdasSlot(u"K1001").
consteval int QdasSlot(QStringView key) { return QdasKeyOf(key).slot; }

// The slot of a key found at run time, nothing when the record has no slot for it.
inline std::optional<int> KFieldSlotOf(QStringView key) {
    const QdasKey* k = key.size() == 5 ? FindQdasKey(key) : nullptr;
    return k ? std::optional<int>(k->slot) : std::nullopt;
}

}  // namespace vantrel
