#pragma once
// Axis designations by host kind code; the texts are interface text lines 1-52, so they follow
// the chosen language.

#include <QString>
#include <QStringView>

namespace vantrel {

class InterfaceTexts;

inline namespace modAxisName {

// The designation for a kind code given as decimal text; "UnknownType" for codes outside the table.
QString AxisName(QStringView kindCodeText, const InterfaceTexts& texts);

// The text line a kind code maps to, or 0.
int AxisNameLine(QStringView kindCodeText);

}  // namespace modAxisName
}  // namespace vantrel
