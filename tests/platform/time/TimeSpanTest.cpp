/*
 * Tests a signed length of time counted in ticks, ten million to the second. Spans are built from
 * fractional units, split into components and added up, and results beyond the range stop at its
 * ends instead of wrapping round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/time/TimeSpan.h"

namespace varnhold::platform {
namespace {

TEST(TimeSpanTest, ComponentsOfOneDayOneHourOneMinuteOneAndAHalfSeconds) {
    // 86400 + 3600 + 60 + 1 + 0.5 seconds, so no component is zero.
    const TimeSpan span = TimeSpan::FromSeconds(90061.5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 1);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90061.5);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 90061500.0);
    EXPECT_NEAR(span.TotalDays(), 90061.5 / 86400.0, 1e-12);

    const TimeSpan negative = -span;
    // Components are cut towards zero and carry the sign of the span: -1 day and -1 hour, not -2
    // days and a positive rest.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Milliseconds(), -500);
    EXPECT_DOUBLE_EQ(negative.TotalHours(), -span.TotalHours());
}

TEST(TimeSpanTest, FactoriesScaleToTicks) {
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), 864'000'000'000);
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(1e-7).Ticks(), 1);
    // Milliseconds round to whole ones, ties to even.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.4).Ticks(), 10'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 20'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.6).Ticks(), -20'000);
}

TEST(TimeSpanTest, OutOfRangeInputSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
    // NaN compares false with both limits, so a range check alone would let it through; it counts
    // as zero.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
}

TEST(TimeSpanTest, ArithmeticAndOrder) {
    TimeSpan span = TimeSpan::FromHours(1);
    span += TimeSpan::FromMinutes(30);
    span -= TimeSpan::FromSeconds(60);
    // 60 + 30 - 1 minutes.
    EXPECT_EQ(span, TimeSpan::FromMinutes(89));
    EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
    EXPECT_GT(TimeSpan::Zero(), -TimeSpan(1));
    EXPECT_EQ(TimeSpan(), TimeSpan::Zero());
}

}  // namespace
}  // namespace varnhold::platform
