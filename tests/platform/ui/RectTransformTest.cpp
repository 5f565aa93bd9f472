#include <gtest/gtest.h>

#include "platform/input/EngineWithInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::platform {
namespace {

using testing::EngineWithInput;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() : canvas(world.engine.CreateGameObject("Canvas").AddComponent<Canvas>()) {}

    RectTransform& Child(Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 sizeDelta) {
        auto& rt = world.engine.CreateGameObject("Rect", &parent).AddComponent<RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(sizeDelta);
        return rt;
    }

    EngineWithInput world;
    Canvas& canvas;
};

TEST_F(RectTransformTest, RectComesFromTheParentAnchorsAndSize) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {-100, -50, 200, 100}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {-530, -940, 1060, 1880}},
        {{0, 1}, {1, 1}, {0, 1}, {0, 300}, {0, -300, 1080, 300}},
        {{0.25f, 0}, {0.75f, 0.5f}, {1, 0}, {10, 0}, {-550, 0, 550, 960}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Child(canvas.transform(), c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        EXPECT_EQ(rt.rect(), c.expected);
        // A grandchild stretched over it takes its size.
        RectTransform& inner = Child(rt.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        EXPECT_EQ(inner.rect().size(), c.expected.size());
    }
}

TEST_F(RectTransformTest, OffsetsAnchoredPositionAndLocalPositionAgree) {
    RectTransform& rt = Child(canvas.transform(), {0, 0}, {1, 0.5f}, {0.25f, 0.75f}, {-100, 50});
    rt.SetAnchoredPosition({30, -20});
    // Offsets are the corners measured from their anchors.
    Vector2 corner = rt.transform().localPosition().xy() + rt.rect().min();
    Vector2 anchorMinPoint{-540, -960};
    ExpectNear(rt.offsetMin(), corner - anchorMinPoint);
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectNear(rt.offsetMin(), {10, 20});
    ExpectNear(rt.offsetMax(), {-30, -40});
    Rect r = rt.rect();
    EXPECT_NEAR(r.width, 1080 - 10 - 30, 1e-3f);
    EXPECT_NEAR(r.height, 960 - 20 - 40, 1e-3f);
    // Moving the transform, as a tween does, moves the anchored position and both offsets alike.
    Vector2 before = rt.anchoredPosition();
    rt.transform().SetLocalPosition(rt.transform().localPosition() + Vector3(5, 7, 0));
    ExpectNear(rt.anchoredPosition(), before + Vector2(5, 7));
    ExpectNear(rt.offsetMin(), {15, 27});
    ExpectNear(rt.offsetMax(), {-25, -33});
}

// Growing by offsets around the pivot, as the UI rectangle helpers do.
void GrowTo(RectTransform& rt, Vector2 size) {
    Vector2 d = size - rt.rect().size();
    Vector2 p = rt.pivot();
    rt.SetOffsetMin(rt.offsetMin() - Vector2(d.x * p.x, d.y * p.y));
    rt.SetOffsetMax(rt.offsetMax() + Vector2(d.x * (1 - p.x), d.y * (1 - p.y)));
}

TEST_F(RectTransformTest, GrowingByOffsetsKeepsThePivotInPlace) {
    RectTransform& centred = Child(canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    centred.transform().SetLocalPosition({40, 60, 0});
    GrowTo(centred, {300, 200});
    EXPECT_EQ(centred.rect(), (Rect{-150, -100, 300, 200}));
    EXPECT_EQ(centred.transform().localPosition(), Vector3(40, 60, 0));

    RectTransform& topLeft = Child(canvas.transform(), {0, 1}, {0, 1}, {0, 1}, {100, 100});
    topLeft.transform().SetLocalPosition({-500, 900, 0});
    Vector3 corner = topLeft.GetWorldCorners()[1];
    GrowTo(topLeft, {250, 400});
    EXPECT_EQ(topLeft.rect().size(), Vector2(250, 400));
    EXPECT_EQ(topLeft.GetWorldCorners()[1], corner);
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    world.input.SetScreenSize(540, 960);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.size(), Vector2(1080, 1920));
    // Pinned to the top-right corner: its world corner is the screen's corner in pixels.
    RectTransform& badge = Child(canvas.transform(), {1, 1}, {1, 1}, {1, 1}, {100, 100});
    badge.SetAnchoredPosition({0, 0});
    Vector3 topRight = badge.GetWorldCorners()[2];
    EXPECT_NEAR(topRight.x, 540, 1e-3f);
    EXPECT_NEAR(topRight.y, 960, 1e-3f);
    EXPECT_TRUE(badge.ContainsWorldPoint({530, 950, 0}));
    EXPECT_FALSE(badge.ContainsWorldPoint({480, 950, 0}));  // 100 units are 50 pixels here
    // A wider screen blends width and height in log space.
    canvas.SetScreenSize(1080 * 2, 1920);
    EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(2.0f), 1e-5f);
    canvas.SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
}

TEST_F(RectTransformTest, RectOutsideAnyWidgetParentTakesTheCanvasSize) {
    GameObject& holder = world.engine.CreateGameObject("Plain", &canvas.transform());  // no RectTransform
    RectTransform& rt = Child(holder.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    EXPECT_EQ(rt.rect().size(), Vector2(1080, 1920));
    RectTransform& loose = world.engine.CreateGameObject("Loose").AddComponent<RectTransform>();
    EXPECT_EQ(loose.rect().size(), Vector2(100, 100));  // the default size, with no parent at all
}

// A taller screen than the reference: what is anchored to the top or bottom stays at that edge, with the same
// offset, nested widgets too; the canvas matches the width, so nothing grows past the sides.
TEST_F(RectTransformTest, WidgetsStayAtTheirAnchorsWhenTheScreenChangesShape) {
    canvas.SetMatchWidthOrHeight(0.0f);
    RectTransform& top = Child(canvas.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {300, 80});
    top.SetAnchoredPosition({0, -70});
    RectTransform& bottom = Child(canvas.transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {160, 160});
    bottom.SetAnchoredPosition({100, 100});
    RectTransform& badge = Child(bottom.transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {40, 40});
    badge.SetAnchoredPosition({-20, -20});
    canvas.SetScreenSize(1080, 2340);
    const auto centre = [](const RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        return Vector2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    };
    ExpectNear(centre(top), {540, 2340 - 70});
    ExpectNear(centre(bottom), {100, 100});
    ExpectNear(centre(badge), {160, 160});
    ExpectNear(top.anchoredPosition(), {0, -70});
}

// Placed in a 1080 x 1920 canvas, widgets keep to the edges their anchors name when a taller screen makes
// the canvas 1080 x 2340 (fitted to the width).
TEST_F(RectTransformTest, WidgetsFollowTheirAnchorsWhenTheCanvasChangesSize) {
    canvas.SetMatchWidthOrHeight(0.0f);
    RectTransform& header = Child(canvas.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {1080, 150});
    header.SetAnchoredPosition({0, -75});
    RectTransform& middle = Child(canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    middle.SetAnchoredPosition({0, 100});
    RectTransform& page = Child(canvas.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    RectTransform& footer = Child(page.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {1080, 200});
    footer.SetAnchoredPosition({0, 100});
    GameObject& group = world.engine.CreateGameObject("Group", &page.transform());  // a plain transform
    RectTransform& inGroup = Child(group.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {100, 100});
    inGroup.SetAnchoredPosition({0, -50});
    world.input.SetScreenSize(1080, 2340);

    auto top = [](const RectTransform& rt) { return rt.GetWorldCorners()[1].y; };
    auto bottom = [](const RectTransform& rt) { return rt.GetWorldCorners()[0].y; };
    EXPECT_FLOAT_EQ(top(header), 2340);
    EXPECT_FLOAT_EQ(bottom(footer), 0);
    EXPECT_FLOAT_EQ(top(inGroup), 2340);
    EXPECT_FLOAT_EQ(middle.GetWorldCorners()[0].y, 1170 + 100 - 100);
    EXPECT_FLOAT_EQ(top(page), 2340);
    ExpectNear(header.anchoredPosition(), {0, -75});
    // And back.
    world.input.SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(top(header), 1920);
    EXPECT_FLOAT_EQ(bottom(footer), 0);
}

}  // namespace
}  // namespace varnhold::platform
