/*
 * Checks the random source in its two modes: numbers drawn from a seed, and scripted values that
 * are handed out first. Most tests compare two generators with equal seeds, because a matching
 * next value shows that both have consumed the same amount of randomness. The rest check the
 * bounds: the upper end is excluded for integers and included for floats. The seeds are fixed, so
 * the statistical checks give the same result on each run of the same code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/random/Random.h"

namespace varnhold::platform {
namespace {

// Mixes the three kinds of draw, so that a change in any of them shows up. A double holds every
// int32 and float exactly, so sequences can be compared for equality. The generator passed in is
// moved on by three draws per round.
std::vector<double> Sequence(Random& random, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Range(-1000, 1000));
        values.push_back(random.Range(0.0f, 10.0f));
        values.push_back(random.Value());
    }
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(12345);
    Random b(12345);
    EXPECT_EQ(Sequence(a, 200), Sequence(b, 200));
    Random c(12346);
    // A fresh generator is needed here, because a and b have already moved on by 600 draws.
    Random d(12345);
    EXPECT_NE(Sequence(c, 50), Sequence(d, 50));
    // Reseeding restarts the sequence.
    a.Seed(12345);
    Random e(12345);
    EXPECT_EQ(Sequence(a, 50), Sequence(e, 50));
}

TEST(RandomTest, DefaultSeedIsZero) {
    Random a;
    Random b(0);
    EXPECT_EQ(Sequence(a, 20), Sequence(b, 20));
}

TEST(RandomTest, IntegersStayInTheHalfOpenRangeAndCoverIt) {
    Random random(7);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 100'000; ++i) {
        const int32_t v = random.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        // Shifts -2..3 to the indexes 0..5. About 16666 draws are expected per value with a
        // standard deviation near 118, so the tolerance of 800 below leaves ample room for chance.
        ++counts[v + 2];
    }
    // Each of the six values near 1/6 of the draws.
    for (int count : counts) EXPECT_NEAR(count, 100'000 / 6, 800);
}

TEST(RandomTest, ExtremeIntegerRangesDoNotOverflow) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, which does not fit in an int32, so computing it
        // in 32 signed bits would overflow.
        const int32_t v = random.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
    EXPECT_EQ(random.Range(5, 6), 5);
}

TEST(RandomTest, EmptyIntegerRangeReturnsItsStartWithoutDrawing) {
    Random random(1);
    // Has the same seed but makes no early calls, so an equal value at the end shows that the
    // empty ranges used up nothing.
    Random untouched(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(random.Range(0, 1000), untouched.Range(0, 1000));
}

TEST(RandomTest, FloatsStayInTheClosedRangeAndReachBothEnds) {
    Random random(99);
    for (int i = 0; i < 100'000; ++i) {
        const float v = random.Range(-3.5f, 2.25f);
        ASSERT_GE(v, -3.5f);
        ASSERT_LE(v, 2.25f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    const float lo = 1.0f;
    // The next float above 1 leaves just two possible results, so both ends turn up within a few
    // draws and the loop can stop early.
    const float hi = std::nextafter(1.0f, 2.0f);
    bool sawLo = false;
    bool sawHi = false;
    for (int i = 0; i < 1000 && !(sawLo && sawHi); ++i) {
        const float v = random.Range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi);
        sawLo |= v == lo;
        sawHi |= v == hi;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
    // Reversed bounds still stay between them.
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Range(5.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 5.0f);
    }
}

TEST(RandomTest, ScriptedValuesComeFirstAndAsTheyAre) {
    Random random(42);
    Random reference(42);
    // Integers and floats wait in separate queues: integer ranges take from the first, while float
    // ranges and Value share the second.
    random.Script({7, -100, 3});
    random.ScriptFloats({0.25f, 42.0f});
    EXPECT_EQ(random.Range(0, 5), 7);  // outside the range: returned as is
    EXPECT_EQ(random.Range(0, 5), -100);
    EXPECT_EQ(random.Range(9, 9), 3);  // even for an empty range
    EXPECT_EQ(random.Range(10.0f, 20.0f), 0.25f);
    EXPECT_EQ(random.Value(), 42.0f);
    // Scripted values count as draws, 3 integers and 2 floats, even the one taken for an empty
    // range. The two real draws below bring the total to 7.
    EXPECT_EQ(random.Draws(), 5);
    // Scripted values consumed no randomness: drawing resumes where an unscripted source starts.
    EXPECT_EQ(random.Range(0, 1'000'000), reference.Range(0, 1'000'000));
    EXPECT_EQ(random.Range(0.0f, 1.0f), reference.Range(0.0f, 1.0f));
    EXPECT_EQ(random.Draws(), 7);
}

TEST(RandomTest, ScriptsQueueUpAcrossCalls) {
    Random random;
    random.Script({1});
    // A second call adds to the end of the queue and does not replace what is still waiting.
    random.Script({2, 3});
    EXPECT_EQ(random.Range(0, 100), 1);
    EXPECT_EQ(random.Range(0, 100), 2);
    EXPECT_EQ(random.Range(0, 100), 3);
}

}  // namespace
}  // namespace varnhold::platform
