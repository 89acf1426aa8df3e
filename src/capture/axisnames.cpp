#include "capture/axisnames.h"

#include "capture/kindcodes.h"
#include "lang/interfacetexts.h"

#include <optional>

namespace vantrel {
inline namespace modAxisName {

namespace {

struct AxisRow {
    qint32 kindCode;
    int textLine;
};

// Compared in this order; the first match wins.
constexpr AxisRow kAxisTable[] = {
    {kind::GroupAxisA, 1},           {kind::GroupAxisD, 2},           {kind::GroupAxisRN, 3},
    {kind::GroupAxisH, 4},           {kind::GroupAxisW, 5},           {kind::GroupAxisL, 6},
    {kind::GroupAxisPD, 7},          {kind::GroupAxisV, 8},           {kind::GroupAxisR, 9},
    {kind::GroupAxisForm, 10},       {kind::GroupAxisRT, 11},         {kind::GroupAxisRS, 12},
    {kind::GroupAxisS, 13},          {kind::GroupAxisFlat, 14},       {kind::GroupAxisT, 15},
    {kind::GroupAxisX, 16},          {kind::GroupAxisY, 17},          {kind::GroupAxisZ, 18},
    {kind::PositionValue, 36},
    {kind::PositionAxisL, 19},       {kind::PositionAxisW, 20},       {kind::PositionAxisH, 21},
    {kind::PositionAxisD, 22},       {kind::PositionAxisDD, 23},      {kind::PositionAxisForm, 24},
    {kind::PositionAxisA, 25},       {kind::PositionAxisR, 26},
    {kind::PositionPolarAngle, 27},  {kind::PositionPolarRadius, 28}, {kind::PositionAxisFlat, 29},
    {kind::PositionAxisPerp, 30},    {kind::PositionAxisV, 31},       {kind::PositionAxisT, 32},
    {kind::PositionX, 33},           {kind::PositionY, 34},           {kind::PositionZ, 35},
    {kind::Angle3D, 37},             {kind::Distance3D, 38},          {kind::Angle2D, 39},
    {kind::Distance2D, 40},
    {kind::Concentricity, 41},       {kind::Symmetry, 42},            {kind::Angularity, 43},
    {kind::Straightness, 44},        {kind::KeyIn, 45},               {kind::Perpendicularity, 46},
    {kind::Cylindricity, 47},        {kind::Profile, 48},
    {kind::Roundness, 49},           {kind::Parallelism, 50},         {kind::Flatness, 51},
    {kind::Runout, 52},
    {kind::ProfileSecond, 48},
};

// The code a kind-code text names: only its plain decimal form does ("01007" and " 1007" name
// no code), as the table's codes were compared as text.
std::optional<qint32> kindCodeOf(QStringView text) {
    bool ok = false;
    const qint32 code = text.toInt(&ok);
    // The round trip guards the form: "-0" parses to 0 but prints as "0", so it is rejected. Empty
    // text and values outside the qint32 range fail toInt and are rejected as well.
    if (!ok || QString::number(code) != text) return std::nullopt;
    return code;
}

}  // namespace

int AxisNameLine(QStringView kindCodeText) {
    const auto code = kindCodeOf(kindCodeText);
    if (!code) return 0;
    for (const auto& row : kAxisTable)
        if (row.kindCode == *code) return row.textLine;
    return 0;
}

QString AxisName(QStringView kindCodeText, const InterfaceTexts& texts) {
    const int line = AxisNameLine(kindCodeText);
    return line ? texts.text(line) : QStringLiteral("UnknownType");
}

}  // namespace modAxisName
}  // namespace vantrel
