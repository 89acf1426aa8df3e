/*
 * Tests AckStats, which times each raised event until it is acknowledged. It reports the number of
 * events, the median, a chosen quantile and the maximum wait. It also gives the span from the
 * first raised event to the acknowledgement of an end of execution, and a one-line report of all
 * of these.
 */
#include "ackstats.h"

#include <gtest/gtest.h>

namespace vantrel::hostsim {
namespace {

TEST(AckStats, GivesMedianPercentileMaximumAndTheSpanFromFirstEventToEndOfExecution) {
    AckStats stats;
    std::int64_t t = 1000;
    // 100 events waiting 1..100 us, then the end of execution waiting 500 us.
    for (int wait = 1; wait <= 100; ++wait) {
        stats.raised(t, false);
        // The k-th event waits k ms in clock units of ns, so the waits are 1, 2, ... 100 us, and t
        // moves forward by their sum.
        t += wait * 1000;
        stats.acknowledged(t);
    }
    // The second argument marks this event as the end of execution, which closes the run that
    // runNs measures.
    stats.raised(t, true);
    t += 500'000;
    stats.acknowledged(t);

    EXPECT_EQ(stats.events(), 101);
    // The 101 waits sorted are 1..100 us, then 500 us, so the middle one (the 51st) is 51 us.
    EXPECT_EQ(stats.waitQuantileNs(0.5), 51'000);
    EXPECT_EQ(stats.waitQuantileNs(0.99), 100'000);
    EXPECT_EQ(stats.maxWaitNs(), 500'000);
    ASSERT_TRUE(stats.runNs());
    // The span starts at the first raise (t = 1000) and ends at the end's acknowledgement, not at
    // the end's raise.
    EXPECT_EQ(*stats.runNs(), t - 1000);
    EXPECT_TRUE(stats.report().contains("events 101, ack wait median 51.0 us, p99 100.0 us, max 500.0 us"))
        << stats.report().toStdString();
}

TEST(AckStats, IgnoresAcknowledgementsOfEventsItDidNotTimeAndSaysWhenNoRunEnded) {
    AckStats stats;
    // No event was raised, so this acknowledgement has no start time and is dropped instead of
    // counted.
    stats.acknowledged(10);
    EXPECT_EQ(stats.events(), 0);
    EXPECT_EQ(stats.waitQuantileNs(0.5), 0);
    EXPECT_FALSE(stats.runNs());
    EXPECT_TRUE(stats.report().endsWith("no run ended"));
}

}  // namespace
}  // namespace vantrel::hostsim
