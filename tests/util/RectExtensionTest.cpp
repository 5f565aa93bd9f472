/*
 * Checks the helpers that size, place and reset a RectTransform. Each test makes children of one
 * 400 by 300 panel, calls a helper and compares corners in the panel's space. Such a corner is the
 * local position, where the pivot lies, plus a corner of rect(), which is measured from the pivot.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "util/RectExtension.h"

using namespace varnhold::platform;
namespace rx = varnhold::RectExtension;

namespace {

// The tolerance takes up float rounding from going through anchors and offsets.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct RectExtensionTest : ::testing::Test {
    Engine engine;
    RectTransform& panel = engine.CreateGameObject("Panel").AddComponent<RectTransform>();

    RectExtensionTest() { panel.SetSizeDelta({400, 300}); }

    // The size delta is added to the span between the anchors. With equal anchors it is the size
    // itself; with anchors {0, 0} and {1, 1} a delta of {0, 0} fills the panel, 400 by 300.
    RectTransform& Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
        auto& rt = engine.CreateGameObject("Rect", &panel.transform()).AddComponent<RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(sizeDelta);
        return rt;
    }
};

// Corners in the parent's space.
Vector2 LowerLeft(const RectTransform& rt) { return rt.transform().localPosition().xy() + rt.rect().min(); }
// A 100 by 50 rectangle with a centred pivot at the origin has its upper right corner at (50, 25).
Vector2 UpperRight(const RectTransform& rt) { return rt.transform().localPosition().xy() + rt.rect().max(); }

}  // namespace

// The pivot must stay put while the size changes, so each side moves in proportion to its distance
// from the pivot. In the shrinking case the pivot is the bottom right corner: 60 by 20 then
// reaches from (-60, 0) to (0, 20).
TEST_F(RectExtensionTest, SetSizeGrowsAroundThePivot) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Vector2 newSize, lowerLeft, upperRight;
    };
    const Case cases[] = {
        // centred pivot: 20 more on each side horizontally, 10 more vertically
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {140, 70}, {-70, -35}, {70, 35}},
        // top-left pivot: the top-left corner (0, 0) stays
        {"top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {140, 70}, {0, -70}, {140, 0}},
        // stretched over the parent: works through the offsets whatever the anchors
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-100, -50}, {100, 50}},
        {"shrinking", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 50}, {60, 20}, {-60, 0}, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Child(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        // With the pivot on the origin, the expected corners follow from pivot and size alone: 140
        // by 70 around {0.5, 0.5} begins at (-70, -35).
        rx::SetPositionOfPivot(rt, {0, 0});
        rx::SetSize(rt, c.newSize);
        ExpectNear(rx::GetSize(rt), c.newSize);
        ExpectNear(LowerLeft(rt), c.lowerLeft);
        ExpectNear(UpperRight(rt), c.upperRight);
    }
}

// The second setter runs on the result of the first, so the final 30 by 80 shows that neither
// undoes the other.
TEST_F(RectExtensionTest, SetWidthAndHeightKeepTheOtherSide) {
    RectTransform& rt = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    rx::SetWidth(rt, 30);
    EXPECT_FLOAT_EQ(rx::GetWidth(rt), 30);
    EXPECT_FLOAT_EQ(rx::GetHeight(rt), 50);
    rx::SetHeight(rt, 80);
    ExpectNear(rx::GetSize(rt), {30, 80});
}

TEST_F(RectExtensionTest, CornerSettersPutThatCornerOnThePoint) {
    using Setter = std::function<void(RectTransform&, Vector2)>;
    // Pairs a setter with a function that reads the same corner from the rectangle, so one loop
    // can check all four.
    struct Case {
        const char* name;
        Setter set;
        std::function<Vector2(const Rect&)> corner;
    };
    const Case cases[] = {
        {"left-bottom", rx::SetLeftBottomPosition,
         [](const Rect& r) {
             return Vector2{r.xMin(), r.yMin()};
         }},
        {"left-top", rx::SetLeftTopPosition,
         [](const Rect& r) {
             return Vector2{r.xMin(), r.yMax()};
         }},
        {"right-bottom", rx::SetRightBottomPosition,
         [](const Rect& r) {
             return Vector2{r.xMax(), r.yMin()};
         }},
        {"right-top", rx::SetRightTopPosition,
         [](const Rect& r) {
             return Vector2{r.xMax(), r.yMax()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An off-centre pivot gives each corner an offset of its own, so a setter that mixes up
        // corners fails. Here the rectangle spans x from -25 to 75 and y from -30 to 10; putting
        // its left bottom corner on (5, 6) needs the local position (30, 36).
        RectTransform& rt = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 40});
        // The depth of 3 is there to be lost: corner setters put z back to 0.
        rt.transform().SetLocalPosition({9, 9, 3});
        c.set(rt, {5, 6});
        ExpectNear(rt.transform().localPosition().xy() + c.corner(rt.rect()), {5, 6});
        EXPECT_EQ(rt.transform().localPosition().z, 0.0f);
    }
}

// Unlike the corner setters, SetPositionOfPivot leaves z alone, so the 7 set here survives.
TEST_F(RectExtensionTest, PivotPositionKeepsDepthAndPivotAnchorsScaleAreSet) {
    RectTransform& rt = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    rt.transform().SetLocalPosition({1, 2, 7});
    rt.transform().SetLocalScale({2, 3, 4});
    rx::SetPositionOfPivot(rt, {-4, 8});
    EXPECT_EQ(rt.transform().localPosition(), (Vector3{-4, 8, 7}));

    // One point goes to the pivot and both anchors, which also ends the stretching set up above,
    // as the anchors now coincide.
    rx::SetPivotAndAnchors(rt, {0.2f, 0.9f});
    EXPECT_EQ(rt.pivot(), (Vector2{0.2f, 0.9f}));
    EXPECT_EQ(rt.anchorMin(), (Vector2{0.2f, 0.9f}));
    EXPECT_EQ(rt.anchorMax(), (Vector2{0.2f, 0.9f}));
    rx::SetDefaultScale(rt);
    EXPECT_EQ(rt.transform().localScale(), Vector3::one());
}
