#pragma once
// The Q-DAS keys the converter supports: for each key its slot in the K-field record, its Q-DAS
// type and, where a rule cuts its value (a trace field, the part identity at start-up), the
// maximum length. Slots, trace rules, start-up cuts and the writer all take their numbers from
// this one table, at compile time.

#include <QLatin1StringView>
#include <QStringView>
#include <iterator>
#include <optional>

namespace vantrel {

// The number of slots of a K-field record (slots 57 and 63 are not used).
inline constexpr int KFieldSlotCount = 66;

// How a key's value is checked where a rule checks it.
enum class QdasType {
    Text,     // any text; cut to its maximum length where a rule cuts
    Integer,  // a whole number (the trace rules give the bound)
};

struct QdasKey {
    QLatin1StringView key;  // "K1001"
    int slot;               // index into KFieldRecord
    QdasType type;
    int maxLength;          // where a rule cuts the value; 0 when none does
};

// In slot order. K2060 stands for the events marker: a non-empty slot means the characteristic
// carries events.
inline constexpr QdasKey QdasKeys[] = {
    // key                       slot  type               max length
    {QLatin1StringView("K0005"),  0, QdasType::Text,      0},   // events of the value
    {QLatin1StringView("K0006"),  1, QdasType::Text,     14},
    {QLatin1StringView("K0007"),  2, QdasType::Integer,   0},
    {QLatin1StringView("K0008"),  3, QdasType::Integer,   0},
    {QLatin1StringView("K0009"),  4, QdasType::Text,    255},
    {QLatin1StringView("K0010"),  5, QdasType::Integer,   0},
    {QLatin1StringView("K0011"),  6, QdasType::Text,      0},   // process parameters
    {QLatin1StringView("K0012"),  7, QdasType::Integer,   0},
    {QLatin1StringView("K0053"),  8, QdasType::Text,     20},
    {QLatin1StringView("K1001"),  9, QdasType::Text,     30},
    {QLatin1StringView("K1002"), 10, QdasType::Text,     80},
    {QLatin1StringView("K1004"), 11, QdasType::Text,     20},
    {QLatin1StringView("K1007"), 12, QdasType::Text,      0},
    {QLatin1StringView("K1008"), 13, QdasType::Text,     20},
    {QLatin1StringView("K1009"), 14, QdasType::Text,     20},
    {QLatin1StringView("K1010"), 15, QdasType::Text,      0},
    {QLatin1StringView("K1011"), 16, QdasType::Text,      0},
    {QLatin1StringView("K1014"), 17, QdasType::Text,     20},
    {QLatin1StringView("K1021"), 18, QdasType::Text,     20},
    {QLatin1StringView("K1022"), 19, QdasType::Text,     80},
    {QLatin1StringView("K1031"), 20, QdasType::Text,     20},
    {QLatin1StringView("K1032"), 21, QdasType::Text,     40},
    {QLatin1StringView("K1041"), 22, QdasType::Text,     30},
    {QLatin1StringView("K1042"), 23, QdasType::Text,     20},
    {QLatin1StringView("K1052"), 24, QdasType::Text,     40},
    {QLatin1StringView("K1053"), 25, QdasType::Text,     40},
    {QLatin1StringView("K1061"), 26, QdasType::Text,     20},
    {QLatin1StringView("K1062"), 27, QdasType::Text,     40},
    {QLatin1StringView("K1072"), 28, QdasType::Text,     40},
    {QLatin1StringView("K1081"), 29, QdasType::Text,     24},
    {QLatin1StringView("K1082"), 30, QdasType::Text,     40},
    {QLatin1StringView("K1085"), 31, QdasType::Text,     40},
    {QLatin1StringView("K1086"), 32, QdasType::Text,     40},
    {QLatin1StringView("K1087"), 33, QdasType::Text,     40},
    {QLatin1StringView("K1100"), 34, QdasType::Text,     40},
    {QLatin1StringView("K1101"), 35, QdasType::Text,     40},
    {QLatin1StringView("K1104"), 36, QdasType::Text,     20},
    {QLatin1StringView("K1103"), 37, QdasType::Text,     40},
    {QLatin1StringView("K1202"), 38, QdasType::Text,     40},
    {QLatin1StringView("K1203"), 39, QdasType::Text,     80},
    {QLatin1StringView("K1209"), 40, QdasType::Text,      0},
    {QLatin1StringView("K1222"), 41, QdasType::Text,     40},
    {QLatin1StringView("K1231"), 42, QdasType::Text,     20},
    {QLatin1StringView("K1232"), 43, QdasType::Text,     20},
    {QLatin1StringView("K1303"), 44, QdasType::Text,      0},
    {QLatin1StringView("K1344"), 45, QdasType::Text,     40},
    {QLatin1StringView("K1802"), 46, QdasType::Text,    255},
    {QLatin1StringView("K1812"), 47, QdasType::Text,    255},
    {QLatin1StringView("K1822"), 48, QdasType::Text,    255},
    {QLatin1StringView("K1832"), 49, QdasType::Text,    255},
    {QLatin1StringView("K1842"), 50, QdasType::Text,    255},
    {QLatin1StringView("K1852"), 51, QdasType::Text,    255},
    {QLatin1StringView("K1860"), 52, QdasType::Text,     50},
    {QLatin1StringView("K1862"), 53, QdasType::Text,    255},
    {QLatin1StringView("K1900"), 54, QdasType::Text,      0},
    {QLatin1StringView("K2005"), 55, QdasType::Integer,   0},
    {QLatin1StringView("K2006"), 56, QdasType::Integer,   0},
    {QLatin1StringView("K2060"), 58, QdasType::Text,      0},   // events marker
    {QLatin1StringView("K2320"), 59, QdasType::Text,     20},
    {QLatin1StringView("K2401"), 60, QdasType::Text,     40},
    {QLatin1StringView("K2402"), 61, QdasType::Text,     80},
    {QLatin1StringView("K2404"), 62, QdasType::Text,      0},
    {QLatin1StringView("K8500"), 64, QdasType::Integer,   0},
    {QLatin1StringView("K8501"), 65, QdasType::Integer,   0},
};

namespace qdaskeys_detail {
// A key given as "K1001" or u"K1001" (anything longer compares its first five characters:
// "K2005/0" is the all-characteristics form of K2005).
template <typename Char>
constexpr bool SameKey(QLatin1StringView key, const Char* text, qsizetype size) {
    if (size < key.size() || (size > key.size() && text[key.size()] != Char('/'))) return false;
    for (qsizetype i = 0; i < key.size(); ++i)
        if (Char(key.data()[i]) != text[i]) return false;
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
