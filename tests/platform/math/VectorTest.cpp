/*
 * Pins the results of the vector and scalar helpers at ordinary values and at the edges: zero
 * length, factors outside 0 to 1, halves, overflow and NaN. The tests share no state, so each can
 * be read and run alone. Results that rounding can disturb are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {
namespace {

TEST(VectorTest, NormalizedKeepsZeroAtZero) {
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    // The length is 13, so the components are thirteenths that a float cannot hold exactly, hence
    // the tolerance.
    EXPECT_NEAR(Vector3(3, 4, 12).normalized().magnitude(), 1.0f, 1e-6f);
    EXPECT_EQ(Vector2(0, -5).normalized(), Vector2(0, -1));
}

TEST(VectorTest, LerpClampsAndUnclampedExtrapolates) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{2, 4, -6};
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3, 6, -9));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 0.5f), Vector2(1, 2));
}

TEST(VectorTest, MoveTowardsStopsExactlyOnTarget) {
    const Vector3 target{3, 4, 0};
    // The target is 5 away, so a step of 1 covers a fifth of the way: (3/5, 4/5, 0).
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 1.0f), Vector3(0.6f, 0.8f, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 5.0f), target);
    // Start and target coincide, so dividing by the distance between them would give NaN.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 0.0f), target);
}

TEST(VectorTest, AngleCrossAndProjection) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // Left-handed basis: up x forward = right.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // The normal need not have unit length: the dot product is 15 and the squared length 25, so
    // 15/25 of (0, 0, 5) is taken off, which removes z = 3.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, {0, 0, 5}), Vector3(1, 2, 0));
    // A zero normal describes no plane, and the vector comes back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
}

TEST(VectorTest, ConversionsAndOperators) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).xy(), Vector2(1, 2));
    Vector3 v{1, 2, 3};
    // Step by step: (2, 3, 4), then (4, 6, 8), then (3, 5, 7), then half of that.
    v += {1, 1, 1};
    v *= 2.0f;
    v -= Vector3::one();
    v /= 2.0f;
    EXPECT_EQ(v, Vector3(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(2.0f * Vector2(1, 2), Vector2(1, 2) * 2.0f);
    EXPECT_NE(-Vector2(1, 2), Vector2(1, 2));
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
}

TEST(MathfTest, RoundingAndClamping) {
    // Halves round to the even neighbour, so 2.5 goes down while 3.5 goes up.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    // A plain cast to int is undefined for values out of range and for NaN, so both results are
    // fixed here: the largest int and 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT32_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    // The range from 2 to 2 is empty, and dividing by its width would not give a finite number.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 2.5f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -2, 3), -2.0f);
    // The result wraps into 0 to 3, where std::fmod would keep the sign and return -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // 1.0f + 1e-7f rounds to the next float above 1, so the two differ by the smallest possible
    // step.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

}  // namespace
}  // namespace varnhold::platform
