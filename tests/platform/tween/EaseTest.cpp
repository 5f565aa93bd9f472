#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/Ease.h"

namespace varnhold::platform {
namespace {

struct EaseCase {
    Ease ease;
    float half;  // expected value at t = 0.5 with the default parameters
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, EndsAreExactAndMiddleMatchesTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f);
    // Outside [0, 1] the progress is clamped.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 2.0f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, std::nanf("")), 0.0f);
}

const float kSqrtHalf = std::sqrt(0.5f);
// OutBack at 0.5: 1 + (s + 1) * (-0.5)^3 + s * (-0.5)^2 with s = 1.70158.
const float kOutBackHalf = 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f;

INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTableTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::OutBack, kOutBackHalf},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::Flash, 0.5f},
                      EaseCase{Ease::OutFlash, 0.75f}, EaseCase{Ease::InOutFlash, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InSine, 1.0f - kSqrtHalf},
                      EaseCase{Ease::OutSine, kSqrtHalf}, EaseCase{Ease::InOutSine, 0.5f}));

TEST(EaseTest, DefaultEaseIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(EaseTest, OutBackOvershootsAndHonoursItsParameter) {
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    // Without overshoot the back curve is the cubic out curve.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.3f, 0.0f), Evaluate(Ease::OutCubic, 0.3f), 1e-6f);
}

TEST(EaseTest, FlashGoesBackAndForthTheGivenNumberOfTimes) {
    // Three flashes: five half-waves of 0.2 each, peaks at 0.2, 0.6 and 1, troughs at 0.4 and 0.8.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.1f, 3.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.2f, 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, 3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.6f, 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.8f, 3.0f), 0.0f, 1e-5f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, 3.0f), 1.0f);
    // A period of 0.5 halves each return swing: troughs at 0.5 and 0.75.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, 3.0f, 0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.8f, 3.0f, 0.5f), 0.75f, 1e-5f);
    // A period of 1 leaves no swing at all.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, 3.0f, 1.0f), 1.0f, 1e-5f);
}

TEST(EaseTest, OutFlashRunsTheWaveOnDeceleratingTime) {
    // OutQuad(0.5) = 0.75 lies in the fourth of five half-waves (0.6 .. 0.8), falling from 1 towards 0.
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 0.5f, 3.0f), 0.25f, 1e-5f);
    EXPECT_EQ(Evaluate(Ease::OutFlash, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease::InOutFlash, 1.0f, 3.0f), 1.0f);
}

TEST(EaseTest, MonotoneCurvesStayWithinRange) {
    for (Ease ease : {Ease::Linear, Ease::OutCubic, Ease::OutQuad, Ease::InOutSine, Ease::OutFlash}) {
        float last = 0.0f;
        for (int i = 0; i <= 64; ++i) {
            float v = Evaluate(ease, i / 64.0f);
            EXPECT_GE(v, last) << static_cast<int>(ease) << " at " << i;
            EXPECT_LE(v, 1.0f);
            last = v;
        }
    }
}

}  // namespace
}  // namespace varnhold::platform
