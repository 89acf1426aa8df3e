// Axis designations by kind code.
#include "capture/axisnames.h"
#include "lang/interfacetexts.h"

#include <gtest/gtest.h>

using namespace vantrel;

// Two codes may share a line, as 1105 and 1118 both give L48; a code with a leading zero, a space
// or plus sign, a trailing space, or an empty or unlisted code like 1011 gives UnknownType, so
// codes must match exactly as text.
TEST(CaptureAxisName, KindCodesMapToTheirTextLines) {
    InterfaceTexts texts;
    // Line n reads Ln, so each result names the line its code picked.
    for (int line = 1; line <= 52; ++line) texts.set(line, QString("L%1").arg(line));
    const struct {
        const char16_t* code;
        const char* expected;
    } cases[] = {
        {u"1007", "L1"},  {u"1006", "L9"},  {u"1019", "L10"}, {u"1008", "L15"}, {u"1002", "L16"},
        {u"1004", "L18"}, {u"1209", "L36"}, {u"1214", "L19"}, {u"1212", "L26"}, {u"1208", "L27"},
        {u"1207", "L28"}, {u"1213", "L32"}, {u"1202", "L33"}, {u"1204", "L35"}, {u"1109", "L37"},
        {u"1106", "L40"}, {u"1112", "L41"}, {u"1105", "L48"}, {u"1118", "L48"}, {u"1101", "L49"},
        {u"1115", "L52"}, {u"1011", "UnknownType"}, {u"", "UnknownType"}, {u"01007", "UnknownType"},
        {u" 1007", "UnknownType"}, {u"+1007", "UnknownType"}, {u"1007 ", "UnknownType"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisName(QStringView(c.code), texts), c.expected) << QString::fromUtf16(c.code).toStdString();
}
