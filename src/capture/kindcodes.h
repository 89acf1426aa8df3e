#pragma once
// The host's command kind codes (Command.KindCode) that the capture rules tell apart, each with
// a name, and the groups of codes a rule tests together. Codes of single dimensions and axes
// are named after their designation in the interface texts (ANG2D, FLAT, RN, ...). At the end,
// the other codes a command's objects give that capture tells apart (output modes, units,
// comment kinds, statistics modes).

#include "host/hostinterface.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace vantrel::kind {

// Commands
inline constexpr qint32 Precision = 114;        // display precision (number of decimal places)
inline constexpr qint32 ToleranceFrame = host::field::FrameKind;  // read through the field accessors

// Group dimensions: a header, its axes as separate commands, an end
inline constexpr qint32 GroupHeader = 1000;
inline constexpr qint32 GroupEnd = 1001;
inline constexpr qint32 GroupAxisX = 1002;
inline constexpr qint32 GroupAxisY = 1003;
inline constexpr qint32 GroupAxisZ = 1004;
inline constexpr qint32 GroupAxisD = 1005;
inline constexpr qint32 GroupAxisR = 1006;
inline constexpr qint32 GroupAxisA = 1007;
inline constexpr qint32 GroupAxisT = 1008;
inline constexpr qint32 GroupAxisV = 1009;
inline constexpr qint32 GroupAxisL = 1010;
inline constexpr qint32 GroupAxisNeverCaptured = 1011;
inline constexpr qint32 GroupAxisW = 1012;
inline constexpr qint32 GroupAxisPD = 1013;
inline constexpr qint32 GroupAxisRS = 1014;
inline constexpr qint32 GroupAxisS = 1015;
inline constexpr qint32 GroupAxisRT = 1016;
inline constexpr qint32 GroupAxisH = 1017;
inline constexpr qint32 GroupAxisRN = 1018;
inline constexpr qint32 GroupAxisForm = 1019;
inline constexpr qint32 GroupAxisFlat = 1020;

// Single dimensions
inline constexpr qint32 Flatness = 1100;
inline constexpr qint32 Roundness = 1101;
inline constexpr qint32 Straightness = 1102;
inline constexpr qint32 Cylindricity = 1103;
inline constexpr qint32 Perpendicularity = 1104;
inline constexpr qint32 Profile = 1105;
inline constexpr qint32 Distance2D = 1106;
inline constexpr qint32 Distance3D = 1107;
inline constexpr qint32 Angle2D = 1108;
inline constexpr qint32 Angle3D = 1109;
inline constexpr qint32 Parallelism = 1110;
inline constexpr qint32 Angularity = 1111;
inline constexpr qint32 Concentricity = 1112;
inline constexpr qint32 KeyIn = 1113;
inline constexpr qint32 Symmetry = 1114;
inline constexpr qint32 Runout = 1115;
inline constexpr qint32 ProfileSecond = 1118;  // a second profile kind, designated like Profile

// Position dimensions: a header, the coordinates, the position value, an end
inline constexpr qint32 PositionHeader = 1200;
inline constexpr qint32 PositionEnd = 1201;
inline constexpr qint32 PositionX = 1202;
inline constexpr qint32 PositionY = 1203;
inline constexpr qint32 PositionZ = 1204;
inline constexpr qint32 PositionAxisD = 1205;
inline constexpr qint32 PositionAxisDD = 1206;
inline constexpr qint32 PositionPolarRadius = 1207;
inline constexpr qint32 PositionPolarAngle = 1208;
inline constexpr qint32 PositionValue = 1209;
inline constexpr qint32 PositionAxisA = 1210;
inline constexpr qint32 PositionAxisV = 1211;
inline constexpr qint32 PositionAxisR = 1212;
inline constexpr qint32 PositionAxisT = 1213;
inline constexpr qint32 PositionAxisL = 1214;
inline constexpr qint32 PositionAxisW = 1215;
inline constexpr qint32 PositionAxisH = 1216;
inline constexpr qint32 PositionAxisForm = 1217;
inline constexpr qint32 PositionAxisFlat = 1218;
inline constexpr qint32 PositionAxisPerp = 1219;
inline constexpr qint32 NeverCaptured = 1299;

// Angular single dimensions: their unit is "DEG".
inline constexpr std::array Angular = {Angle2D, Angle3D};
// Kinds whose lower limit is a natural boundary (form and position tolerances).
inline constexpr std::array NaturalLowerSingle = {
    Flatness, Roundness, Straightness, Cylindricity, Perpendicularity,
    Parallelism, Angularity, Concentricity, Symmetry, Runout};
inline constexpr std::array NaturalLowerGroupAxis = {GroupAxisRN, GroupAxisForm, GroupAxisFlat};
inline constexpr std::array NaturalLowerPositionAxis = {PositionValue, PositionAxisForm, PositionAxisFlat,
                                                        PositionAxisPerp};
// The coordinates of a position dimension.
inline constexpr std::array PositionCoordinate = {PositionX, PositionY, PositionZ, PositionPolarRadius,
                                                  PositionPolarAngle};

// Other codes of a command's objects

// DimensionData.OutputMode: dimensions in these modes are captured, in any other they are not.
inline constexpr std::array CapturedOutputMode = {qint32(0), qint32(2)};
// DimensionData.UnitCode
inline constexpr qint32 UnitInch = 0;
inline constexpr qint32 UnitMillimetre = 1;
// A tolerance frame's field host::field::OutputTarget: frames for these targets are not captured.
inline constexpr std::array FrameTargetNotCaptured = {qint32(2), qint32(4)};
// A tolerance frame's field host::field::UnitCode
inline constexpr qint32 FrameUnitInch = 1;
inline constexpr qint32 FrameUnitMillimetre = 2;
// CommentData.CommentKind: the only kind of comment that is captured.
inline constexpr qint32 CapturedComment = 1;
// StatisticsData.Mode
inline constexpr qint32 StatisticsOff = 0;
inline constexpr qint32 StatisticsOn = 1;
inline constexpr qint32 StatisticsEnd = 2;  // off, may name the run's output folder, ends the run

// Whether a code is one of the group's; a number field's value (a double) is compared exactly.
template <typename Code, size_t N>
constexpr bool IsOneOf(Code code, const std::array<qint32, N>& kinds) {
    return std::find(kinds.begin(), kinds.end(), code) != kinds.end();
}

}  // namespace vantrel::kind
