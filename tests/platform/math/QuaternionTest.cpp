/*
 * Fixes the rotation conventions that other code relies on: the direction of positive turns, the
 * order of Euler axes, and which operand of a product acts first. Most tests rotate a known vector
 * or compare two ways of building the same rotation. Components are rarely compared directly,
 * because one rotation has two quaternions and many angle triples. The rest covers interpolation
 * and inputs without a unique answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"

namespace varnhold::platform {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them. Near 1 it
    // is flat: a tolerance of 1e-5 still admits about half a degree.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tolerance)
        << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y << " " << b.z << " "
        << b.w;
}

// Difference of two angles in degrees, modulo 360.
float AngleDiff(float a, float b) {
    // For 359 and 1 the difference is 358, and the shorter way round, 360 - 358, gives 2.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
}

TEST(QuaternionTest, PositiveTurnAboutUpTakesForwardToRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), 1e-6f);
    // Positive pitch tips forward downwards, not up.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down(), 1e-6f);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), 1e-6f);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right(), 1e-6f);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const Quaternion qx = Quaternion::AngleAxis(30, Vector3::right());
    const Quaternion qy = Quaternion::AngleAxis(40, Vector3::up());
    const Quaternion qz = Quaternion::AngleAxis(50, Vector3::forward());
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts first, so z is applied first and y last. The nested form below
    // checks the same on a vector that lies on no axis.
    ExpectSameRotation(q, qy * qx * qz);
    const Vector3 v{0.3f, -0.5f, 0.8f};
    ExpectNear(q * v, qy * (qx * (qz * v)), 1e-5f);
}

TEST(QuaternionTest, CompositionRotatesByRightOperandFirst) {
    const Quaternion a = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::right());
    // b takes forward to down; a leaves down alone.
    ExpectNear((a * b) * Vector3::forward(), Vector3::down(), 1e-6f);
    // a takes forward to right; b leaves right alone.
    ExpectNear((b * a) * Vector3::forward(), Vector3::right(), 1e-6f);
    ExpectSameRotation(Quaternion::Inverse(a) * a, Quaternion::identity());
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Pitch stays strictly within 90 degrees either side of level, with 300 standing for -60 and
    // 271 for -89. There the angle triple is unique modulo 360 and can be compared directly.
    const Vector3 table[] = {{0, 0, 0},      {10, 20, 30},    {45, 0, 0},     {0, 45, 0},    {0, 0, 45},
                             {350, 10, 5},   {300, 200, 100}, {80, 170, 260}, {5, 359, 1},   {89, 45, 30},
                             {271, 90, 180}, {30, 180, 0},    {0, 270, 315},  {60, 120, 240}};
    for (const Vector3& e : table) {
        SCOPED_TRACE(::testing::Message() << e.x << " " << e.y << " " << e.z);
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        // Compared round the circle, since an angle of 0 may come back as just under 360.
        EXPECT_LT(AngleDiff(back.x, e.x), 1e-3f);
        EXPECT_LT(AngleDiff(back.y, e.y), 1e-3f);
        EXPECT_LT(AngleDiff(back.z, e.z), 1e-3f);
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheRotationOutsideTheCanonicalRange) {
    // Pitch past 90 and gimbal lock have other angle triples; the rotation must still match.
    const Vector3 table[] = {{90, 30, 0},   {90, 30, 20}, {-90, 10, 40},
                             {120, 30, 40}, {-170, 5, 5}, {720, -45, 30}};
    // At pitch 90, yaw and roll turn about the same line, so {90, 30, 20} equals {90, 10, 0}. Past
    // 90 another triple fits: {120, 30, 40} equals {60, 210, 220}.
    for (const Vector3& e : table) {
        SCOPED_TRACE(::testing::Message() << e.x << " " << e.y << " " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-5f);
    }
}

TEST(QuaternionTest, LookRotationWithYUp) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized(), 1e-5f);
        const Vector3 up = q * Vector3::up();
        // Up cannot stay vertical when the direction is tilted; the expected value is the part of
        // +y perpendicular to it, scaled to length 1.
        ExpectNear(up, Vector3::ProjectOnPlane(Vector3::up(), d).normalized(), 1e-5f);
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
}

TEST(QuaternionTest, LookRotationWithFieldUp) {
    const Vector3 fieldUp{0, 0, -1};
    // None is parallel to the field's up, which would leave the roll open. {0, -1, 0} works here
    // but would be parallel to the y axis.
    const Vector3 directions[] = {{1, 0, 0}, {0, -1, 0}, {1, 1, 0}, {0.3f, -2, -0.5f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d, fieldUp);
        ExpectNear(q * Vector3::forward(), d.normalized(), 1e-5f);
        ExpectNear(q * Vector3::up(), Vector3::ProjectOnPlane(fieldUp, d).normalized(), 1e-5f);
    }
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    // A zero vector has no direction to look in, so the result is exactly identity instead of NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward still looks the right way.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up(), 1e-5f);
    // Forward and up hint coincide, so the roll is free and only the forward direction is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::back(), Vector3::back()) * Vector3::forward(),
               Vector3::back(), 1e-5f);
}

TEST(QuaternionTest, SlerpEndsAndMiddle) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 110, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.0f), a);
    ExpectSameRotation(Quaternion::Slerp(a, b, 1.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    // Unclamped, the turn goes on past b: 10 + 2 * 100 = 210 degrees.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 210, 0));
    // The short way round, even when the inputs lie in opposite hemispheres.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Without flipping the sign, the path would take the 260 degrees the other way round and its
    // middle would lie at 240, not 60.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 60, 0));
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Exact on purpose: a dot product rounded just below 1 would otherwise give a small angle for
    // equal rotations.
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    const Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-3f);
    // A step larger than the 90 degrees left stops at the target and does not overshoot.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 500.0f), b);
}

TEST(QuaternionTest, NormalizeAndLerp) {
    // Length 0 cannot be divided by, so identity stands in for the result.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity());
    const Quaternion n = Quaternion::Normalize({0, 2, 0, 2});
    EXPECT_NEAR(Quaternion::Dot(n, n), 1.0f, 1e-6f);
    // Halfway, Lerp and Slerp agree by symmetry, so 45 degrees is exact here; at other factors the
    // two differ.
    ExpectSameRotation(Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f),
                       Quaternion::Euler(0, 45, 0));
}

}  // namespace
}  // namespace varnhold::platform
