#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/math/Color.h"

using namespace varnhold::platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, PositiveTurnAboutUpTakesForwardToRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 270, 120}, {0, 180, 0}, {300, 10, 359}};
    for (Vector3 angles : cases) {
        Quaternion q = Quaternion::Euler(angles);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << angles.x << "," << angles.y << "," << angles.z;
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, CompositionAppliesTheRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::forward(), Vector3::down());  // pitched down, then yaw leaves it
    ExpectNear((pitch * yaw) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, LookRotationHonoursTheUpVector) {
    Quaternion q = Quaternion::LookRotation({0, 1, 0}, {0, 0, -1});
    ExpectNear(q * Vector3::forward(), {0, 1, 0});
    ExpectNear(q * Vector3::up(), {0, 0, -1});
    Quaternion flat = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(flat * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    ExpectNear(flat * Vector3::up(), Vector3::up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, SlerpAtZeroHalfAndOne) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0), a), 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), a), 45.0f, 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 1), b), 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), a), 30.0f, 1e-2f);
}

TEST(Color, HexRoundTripAndRejects) {
    EXPECT_EQ((Color{1, 0, 0.5f, 1}).ToHex(), "#FF0080FF");
    for (const char* text : {"#12AB34CD", "#00000000", "#FFFFFFFF"}) EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
    EXPECT_EQ(Color::FromHex("#a0b0c0")->ToHex(), "#A0B0C0FF");
    for (const char* bad : {"", "#12345", "12345678", "#GG0000", "#1234567890", "#12 456"})
        EXPECT_FALSE(Color::FromHex(bad)) << bad;
    EXPECT_EQ((Color{2, -1, 0, 1}).ToHex(), "#FF0000FF");
}
