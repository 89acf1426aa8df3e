#pragma once
// The K-field record: 66 text slots, one per supported Q-DAS key, in a fixed order.

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace vantrel {

inline constexpr int KFieldSlotCount = 66;

// Key of each slot ("" for the two unused slots; slot 58 is the events marker of K2060).
inline constexpr std::array<QStringView, KFieldSlotCount> KFieldSlotKeys = {
    u"K0005",                                                                  // 0
    u"K0006", u"K0007", u"K0008", u"K0009", u"K0010",                         // 1-5
    u"K0011",                                                                  // 6
    u"K0012", u"K0053",                                                        // 7-8
    u"K1001", u"K1002", u"K1004", u"K1007", u"K1008", u"K1009", u"K1010", u"K1011",  // 9-16
    u"K1014", u"K1021", u"K1022", u"K1031", u"K1032", u"K1041", u"K1042", u"K1052",  // 17-24
    u"K1053", u"K1061", u"K1062", u"K1072", u"K1081", u"K1082", u"K1085", u"K1086", u"K1087",  // 25-33
    u"K1100", u"K1101", u"K1104", u"K1103", u"K1202", u"K1203",               // 34-39
    u"K1209", u"K1222", u"K1231", u"K1232", u"K1303", u"K1344",               // 40-45
    u"K1802", u"K1812", u"K1822", u"K1832", u"K1842", u"K1852", u"K1860", u"K1862", u"K1900",  // 46-54
    u"K2005", u"K2006",                                                        // 55-56
    u"",                                                                       // 57 not used
    u"K2060",                                                                  // 58 events marker
    u"K2320", u"K2401", u"K2402", u"K2404",                                   // 59-62
    u"",                                                                       // 63 not used
    u"K8500", u"K8501",                                                        // 64-65
};

// Slot of a key, or nothing when the record has no slot for it.
std::optional<int> KFieldSlotOf(QStringView key);

// Slots referred to by name in the capture and output code.
namespace kslot {
inline constexpr int K0005 = 0;
inline constexpr int K0009 = 4;
inline constexpr int K0011 = 6;
inline constexpr int K1001 = 9;
inline constexpr int K1002 = 10;
inline constexpr int K1004 = 11;
inline constexpr int K2005 = 55;
inline constexpr int K2006 = 56;
inline constexpr int EventsMarker = 58;
inline constexpr int K2404 = 62;
inline constexpr int K8500 = 64;
inline constexpr int K8501 = 65;
}  // namespace kslot

struct KFieldRecord {
    std::array<QString, KFieldSlotCount> fields;

    QString& operator[](int slot) { return fields[size_t(slot)]; }
    const QString& operator[](int slot) const { return fields[size_t(slot)]; }
};

}  // namespace vantrel
