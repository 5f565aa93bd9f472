/*
 * Checks the mapping between the field's axes, where up is -z, and Detour's, where up is +y: (x,
 * y, z) becomes (x, -z, y). Single vectors are sent through and back, then the direction of the
 * axes and their handedness are tested, and last the bounds of a box and the check for finite
 * numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/nav/NavCoordinates.h"

namespace varnhold::platform {
namespace {

Vector3 ThroughDetour(Vector3 v) {
    float d[3];
    NavCoordinates::ToDetour(v, d);
    return NavCoordinates::FromDetour(d);
}

TEST(NavCoordinatesTest, RoundTripIsExact) {
    // Reordering and negating components loses no bits, so the comparison is exact. Having 1e-30
    // beside -1e30 would expose arithmetic that mixes components.
    const Vector3 cases[] = {{0, 0, 0},
                             {1.5f, -2.25f, 3.125f},
                             {-0.1f, 0.3f, -0.7f},
                             {1e-30f, -1e30f, 7},
                             {123456.7f, -0.0f, 1e-7f}};
    for (Vector3 v : cases) {
        const Vector3 back = ThroughDetour(v);
        EXPECT_EQ(back.x, v.x);
        EXPECT_EQ(back.y, v.y);
        EXPECT_EQ(back.z, v.z);
    }
}

TEST(NavCoordinatesTest, FieldUpIsDetourUpAndHandednessIsKept) {
    float d[3];
    NavCoordinates::ToDetour({0, 0, -1}, d);  // the field's up
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(d[2], 0);
    NavCoordinates::ToDetour({2, 3, 0}, d);  // the ground plane stays the ground plane
    EXPECT_EQ(d[0], 2);
    EXPECT_EQ(d[1], 0);
    EXPECT_EQ(d[2], 3);
    // A rotation carries cross products along: M(a x b) == Ma x Mb.
    const Vector3 a{1, 2, 3};
    const Vector3 b{-4, 0.5f, 2};
    float ma[3], mb[3], mc[3];
    NavCoordinates::ToDetour(a, ma);
    NavCoordinates::ToDetour(b, mb);
    // Here a x b is (2.5, -14, 8.5), which maps to (2.5, -8.5, -14). Crossing the mapped vectors
    // (1, -3, 2) and (-4, -2, 0.5) gives the same, whereas a mapping that mirrored the axes would
    // flip the sign.
    NavCoordinates::ToDetour(Vector3::Cross(a, b), mc);
    const Vector3 crossOfMapped = Vector3::Cross({ma[0], ma[1], ma[2]}, {mb[0], mb[1], mb[2]});
    EXPECT_FLOAT_EQ(crossOfMapped.x, mc[0]);
    EXPECT_FLOAT_EQ(crossOfMapped.y, mc[1]);
    EXPECT_FLOAT_EQ(crossOfMapped.z, mc[2]);
}

TEST(NavCoordinatesTest, BoxCornersBecomeOrderedBounds) {
    float lo[3], hi[3];
    // Neither corner holds all the minimums, and negating z swaps its ends, so the bounds have to
    // be ordered per axis after the mapping.
    NavCoordinates::ToDetourBox({3, -1, 2}, {-1, 4, -2}, lo, hi);
    EXPECT_EQ(lo[0], -1);
    EXPECT_EQ(hi[0], 3);
    EXPECT_EQ(lo[1], -2);  // from z: -2 .. 2 up to down
    EXPECT_EQ(hi[1], 2);
    EXPECT_EQ(lo[2], -1);
    EXPECT_EQ(hi[2], 4);
    EXPECT_FALSE(NavCoordinates::IsFinite({0, std::numeric_limits<float>::quiet_NaN(), 0}));
    EXPECT_FALSE(NavCoordinates::IsFinite({std::numeric_limits<float>::infinity(), 0, 0}));
}

}  // namespace
}  // namespace varnhold::platform
