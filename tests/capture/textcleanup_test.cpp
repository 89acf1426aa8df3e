// The clean-up of host texts into one transfer-file line.
#include "capture/textcleanup.h"

#include <gtest/gtest.h>

using namespace vantrel;

// ClearFormat turns each CR and each LF into one space, so CRLF becomes two spaces; tabs and
// repeated spaces are kept. It then keeps at most the first 255 characters, returning the result
// and also writing it back into its argument.
TEST(CaptureClearFormat, MakesOneLineOfAtMost255Characters) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"", ""},
        {"A\r\nB", "A  B"},
        {"\tkeep  tabs \t", "\tkeep  tabs \t"},
        {"a\rb\nc", "a b c"},
        {QString(255, 'x'), QString(255, 'x')},
        {QString(256, 'x'), QString(255, 'x')},
        {QString(1000000, 'y'), QString(255, 'y')},
    };
    for (const auto& c : cases) {
        // A copy is needed because the case is const and ClearFormat changes its argument.
        QString text = c.in;
        EXPECT_EQ(ClearFormat(text), c.out);
        EXPECT_EQ(text, c.out) << "changed in place";
    }
}
