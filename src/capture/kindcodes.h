#pragma once
// The host's command kind codes (Command.KindCode) that the capture rules tell apart, each with
// a name, and the groups of codes a rule tests together. Codes of single dimensions and axes
// are named after their designation in the interface texts (ANG2D, FLAT, RN, ...).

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
inline constexpr qint32 GroupAxisNeverCaptured = 1011;
inline constexpr qint32 GroupAxisRN = 1018;
inline constexpr qint32 GroupAxisForm = 1019;
inline constexpr qint32 GroupAxisFlat = 1020;

// Single dimensions
inline constexpr qint32 Flatness = 1100;
inline constexpr qint32 Roundness = 1101;
inline constexpr qint32 Straightness = 1102;
inline constexpr qint32 Cylindricity = 1103;
inline constexpr qint32 Perpendicularity = 1104;
inline constexpr qint32 Angle2D = 1108;
inline constexpr qint32 Angle3D = 1109;
inline constexpr qint32 Parallelism = 1110;
inline constexpr qint32 Angularity = 1111;
inline constexpr qint32 Concentricity = 1112;
inline constexpr qint32 Symmetry = 1114;
inline constexpr qint32 Runout = 1115;

// Position dimensions: a header, the coordinates, the position value, an end
inline constexpr qint32 PositionHeader = 1200;
inline constexpr qint32 PositionEnd = 1201;
inline constexpr qint32 PositionX = 1202;
inline constexpr qint32 PositionY = 1203;
inline constexpr qint32 PositionZ = 1204;
inline constexpr qint32 PositionPolarRadius = 1207;
inline constexpr qint32 PositionPolarAngle = 1208;
inline constexpr qint32 PositionValue = 1209;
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

template <size_t N>
constexpr bool IsOneOf(qint32 code, const std::array<qint32, N>& kinds) {
    return std::find(kinds.begin(), kinds.end(), code) != kinds.end();
}

}  // namespace vantrel::kind
