/*
 * Checks that SystemClock::now agrees with QDateTime::currentDateTime in instant, UTC offset and
 * displayed minute, on a first and a repeated call.
 */
#include "runtime/clock.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(RuntimeClock, SystemClockGivesLocalTime) {
    const SystemClock clock;
    for (int i = 0; i < 2; ++i) {  // the second call uses the remembered offset
        const QDateTime expected = QDateTime::currentDateTime();
        const QDateTime now = clock.now();
        EXPECT_LE(qAbs(expected.msecsTo(now)), 2000);
        EXPECT_EQ(now.offsetFromUtc(), expected.offsetFromUtc());
        EXPECT_EQ(now.toString("dd.MM.yyyy hh:mm"), expected.toString("dd.MM.yyyy hh:mm"));
    }
}
