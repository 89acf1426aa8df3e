#include "app/forms/qtprompts.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(UiQtPrompts, FiltersBecomeQtFilters) {
    const struct {
        const char* declared;
        const char* qt;
    } cases[] = {
        {"Q-DAS Catalog File  (*.dfd) |*.dfd|", "Q-DAS Catalog File (*.dfd)"},
        {"Settings (*.cfg)|*.cfg", "Settings (*.cfg)"},  // no closing bar
        {"Text files|*.txt;*.csv|All files (*.*)|*.*|", "Text files (*.txt *.csv);;All files (*.*)"},
        // The patterns part filters, whatever the description shows in parentheses.
        {"Value lists (*.txt)|*.dat|", "Value lists (*.dat)"},
        {"|*.cfg|", "*.cfg"},
        {"", ""},
        {"Description only", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QtFileFilter(c.declared), c.qt) << c.declared;
}
