#include "runtime/conversions.h"
#include <gtest/gtest.h>
using namespace vantrel;
TEST(Smoke, FormatFixed5) { EXPECT_EQ(FormatFixed5(12.0134), "12.01340"); }
