#include "capture/axisnames.h"

#include "lang/interfacetexts.h"

namespace vantrel {
inline namespace modAxisName {

namespace {

struct AxisRow {
    QStringView kindCode;
    int textLine;
};

// Compared in this order; the first match wins.
constexpr AxisRow kAxisTable[] = {
    {u"1007", 1},  {u"1005", 2},  {u"1018", 3},  {u"1017", 4},  {u"1012", 5},  {u"1010", 6},
    {u"1013", 7},  {u"1009", 8},  {u"1006", 9},
    {u"1019", 10}, {u"1016", 11}, {u"1014", 12}, {u"1015", 13}, {u"1020", 14}, {u"1008", 15},
    {u"1002", 16}, {u"1003", 17}, {u"1004", 18},
    {u"1209", 36},
    {u"1214", 19}, {u"1215", 20}, {u"1216", 21}, {u"1205", 22}, {u"1206", 23}, {u"1217", 24},
    {u"1210", 25}, {u"1212", 26},
    {u"1208", 27}, {u"1207", 28}, {u"1218", 29}, {u"1219", 30}, {u"1211", 31}, {u"1213", 32},
    {u"1202", 33}, {u"1203", 34}, {u"1204", 35},
    {u"1109", 37}, {u"1107", 38}, {u"1108", 39}, {u"1106", 40},
    {u"1112", 41}, {u"1114", 42}, {u"1111", 43}, {u"1102", 44}, {u"1113", 45}, {u"1104", 46},
    {u"1103", 47}, {u"1105", 48},
    {u"1101", 49}, {u"1110", 50}, {u"1100", 51}, {u"1115", 52},
    {u"1118", 48},
};

}  // namespace

int AxisNameLine(QStringView kindCodeText) {
    for (const auto& row : kAxisTable)
        if (row.kindCode == kindCodeText) return row.textLine;
    return 0;
}

QString AxisName(QStringView kindCodeText, const InterfaceTexts& texts) {
    const int line = AxisNameLine(kindCodeText);
    return line ? texts.text(line) : QStringLiteral("UnknownType");
}

}  // namespace modAxisName
}  // namespace vantrel
