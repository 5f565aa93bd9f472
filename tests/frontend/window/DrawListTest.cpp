/*
 * Checks the geometry and batching that DrawList records and the outline that ConvexHull builds,
 * from the recorded data alone and without a window. Shapes become vertices, indices and commands,
 * while texts are kept in a list of their own that commands point into. AreaFrom sums triangle
 * areas, so clipping is judged by the area covered and not by how a cut shape was split into
 * triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/window/ConvexHull.h"
#include "frontend/window/DrawList.h"

namespace varnhold {
namespace {

using platform::Vector2;

TEST(DrawList, ShapesBatchUntilATextOrAChangeOfOpacityAndClearingKeepsNothing) {
    DrawList list;
    const DrawColor opaque{10, 20, 30, 255};
    const DrawColor glass{10, 20, 30, 128};
    list.Rect({0, 0}, {10, 10}, opaque);
    list.Circle({5, 5}, 20, opaque, 12);
    list.Text("3", 12, {0, 0}, {10, 10}, platform::TextAnchor::MiddleCenter, opaque);
    list.Triangle({0, 0}, {1, 0}, {0, 1}, opaque);
    list.Triangle({0, 0}, {1, 0}, {0, 1}, glass);
    list.Rect({0, 0}, {0, 10}, opaque);                   // empty: nothing
    list.Triangle({0, 0}, {1, 0}, {0, 1}, {1, 2, 3, 0});  // invisible: nothing
    ASSERT_EQ(list.commands().size(), 4u);
    // The rectangle and the circle share one command: 2 + 12 triangles at 3 indices each make 42.
    EXPECT_EQ(list.commands()[0].count, 3u * (2 + 12));
    EXPECT_FALSE(list.commands()[0].blended);
    EXPECT_EQ(list.commands()[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.texts()[list.commands()[1].first].text, "3");
    EXPECT_FALSE(list.commands()[2].blended);
    EXPECT_TRUE(list.commands()[3].blended);
    for (int index : list.indices()) EXPECT_LT(static_cast<size_t>(index), list.vertices().size());

    list.Clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(list.textCount(), 0u);
    EXPECT_EQ(list.triangleCount(), 0u);
}

TEST(DrawList, ColoursRoundToBytesAndClampWhatIsOutOfRange) {
    // 0.5 x 255 is 127.5 and rounds up to 128.
    EXPECT_EQ(DrawColor::From({0.5f, 1.5f, -1.0f, 1.0f}), (DrawColor{128, 255, 0, 255}));
    // NaN becomes 0, and 0.2 x 255 gives 51.
    EXPECT_EQ(DrawColor::From({NAN, 0.2f, 1.0f, 0.0f}), (DrawColor{0, 51, 255, 0}));
}

TEST(DrawList, ALineIsAQuadAsThickAsAsked) {
    DrawList list;
    list.Line({0, 0}, {10, 0}, 4, {255, 255, 255, 255});
    ASSERT_EQ(list.vertices().size(), 4u);
    float top = 0, bottom = 0;
    for (const DrawVertex& v : list.vertices()) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    EXPECT_FLOAT_EQ(bottom - top, 4.0f);
}

// The area the list's triangles cover from index `first` on.
float AreaFrom(const DrawList& list, size_t first = 0) {
    float area = 0.0f;
    // Adding 2 on the left, and not subtracting it from the size, avoids unsigned wrap-around when
    // the list is empty.
    for (size_t i = first; i + 2 < list.indices().size(); i += 3) {
        const Vector2 a = list.vertices()[static_cast<size_t>(list.indices()[i])].position;
        const Vector2 b = list.vertices()[static_cast<size_t>(list.indices()[i + 1])].position;
        const Vector2 c = list.vertices()[static_cast<size_t>(list.indices()[i + 2])].position;
        // Half the cross product's absolute value, so winding does not matter; where shapes
        // overlap, the area counts once for each of them.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(DrawList, ShapesInAClipAreCutToItNestedClipsToBothAndTextsCarryTheirClip) {
    DrawList list;
    const DrawColor white{255, 255, 255, 255};
    const DrawClip outer{{10, 10}, {110, 60}};
    list.PushClip({10, 10}, {100, 50});
    list.Rect({0, 0}, {50, 50}, white);                // a corner over the edge: 40 x 40 of it stays
    list.Circle({200, 200}, 10, white);                // wholly outside: nothing
    list.Triangle({0, 20}, {60, 20}, {0, 80}, white);  // cut into a polygon
    list.Line({-50, 30}, {300, 30}, 2, white);         // across: 100 long
    for (const DrawVertex& v : list.vertices()) EXPECT_TRUE(outer.Contains(v.position)) << v.position.x;
    // The triangle's slanted side is x + y = 80. Inside the clip it is 50 wide at y = 20 and 10
    // wide at y = 60, so 2000 - 800 = 1200 of it stays. With 1600 for the square and 100 x 2 for
    // the line, the sum is 3000.
    EXPECT_NEAR(AreaFrom(list), 1600.0f + (50.0f * 40.0f - 0.5f * 40.0f * 40.0f) + 200.0f, 0.5f);

    const size_t beforeInner = list.indices().size();
    list.PushClip({0, 0}, {30, 30});  // within the outer clip: 10..30 on both axes
    list.Rect({0, 0}, {100, 100}, white);
    EXPECT_NEAR(AreaFrom(list, beforeInner), 400.0f, 0.01f);
    list.PopClip();

    // This box starts at x = 200, wholly right of the clip's edge at 110, so no text is recorded.
    // The next one, 90 to 130 by 50 to 70, crosses two edges and is kept whole with the clip
    // attached.
    EXPECT_EQ(list.Text("gone", 12, {200, 0}, {40, 20}, platform::TextAnchor::MiddleCenter, white), nullptr);
    const DrawText* cut = list.Text("cut", 12, {90, 50}, {40, 20}, platform::TextAnchor::MiddleCenter, white);
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->clipped);
    EXPECT_EQ(cut->clip, outer);
    list.PopClip();

    const size_t afterClips = list.indices().size();
    list.Rect({0, 0}, {5, 5}, white);
    EXPECT_NEAR(AreaFrom(list, afterClips), 25.0f, 0.01f);
    EXPECT_FALSE(
        list.Text("free", 12, {200, 0}, {40, 20}, platform::TextAnchor::MiddleCenter, white)->clipped);
}

TEST(ConvexHull, KeepsTheOutlineCornersInOrderAndDropsInnerAndRepeatedPoints) {
    std::vector<Vector2> points{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {1, 3}, {4, 4}, {2, 0}};
    std::vector<Vector2> hull;
    ConvexHull::Build(points, hull);
    ASSERT_EQ(hull.size(), 4u);
    float twiceArea = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vector2 a = hull[i];
        const Vector2 b = hull[(i + 1) % hull.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // The shoelace sum gives twice the area, 2 x 16 = 32, in either direction; corners out of
    // order would make the outline cross itself and give less.
    EXPECT_FLOAT_EQ(std::fabs(twiceArea), 32.0f);

    std::vector<Vector2> line{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    // The same hull vector is reused, so Build has to replace the four corners from before.
    ConvexHull::Build(line, hull);
    EXPECT_LT(hull.size(), 3u) << "points on one line enclose nothing";
}

}  // namespace
}  // namespace varnhold
