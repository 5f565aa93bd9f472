/*
 * Draws rarity cards into a DrawList and checks the resulting vertices, without a window. Colours
 * reduces a list to its distinct RGB values, which serve to find the palette colour and to tell
 * the four looks apart. The second test covers tinting and the sprite names that must draw
 * nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "frontend/window/CardShapes.h"
#include "frontend/window/Palette.h"

namespace varnhold {
namespace {

using platform::Vector2;

// A 100 x 80 box at (50, 40) in drawable pixels (y down).
const CardShapes::Corners kBox{Vector2{50, 120}, Vector2{50, 40}, Vector2{150, 40}, Vector2{150, 120}};

// Opacity is left out, so one colour at two alpha values counts once.
std::set<std::tuple<int, int, int>> Colours(const DrawList& list) {
    std::set<std::tuple<int, int, int>> seen;
    for (const DrawVertex& v : list.vertices()) seen.insert({v.color.r, v.color.g, v.color.b});
    return seen;
}

TEST(CardShapes, EachRarityIsACardInItsOwnPaletteColourInsideItsBox) {
    const std::pair<const char*, platform::Color> rarities[] = {{"Normal", Palette::kRarityNormal},
                                                                {"Great", Palette::kRarityGreat},
                                                                {"Epic", Palette::kRarityEpic},
                                                                {"Legendary", Palette::kRarityLegendary}};
    // Holds one colour set per rarity; two rarities with the same look would collapse into one and
    // leave fewer than four.
    std::set<std::set<std::tuple<int, int, int>>> looks;
    for (const auto& [name, colour] : rarities) {
        DrawList list;
        const std::string sprite = std::string("Background/") + name;
        ASSERT_TRUE(CardShapes::Draw(sprite, kBox, platform::Color::white(), list)) << sprite;
        for (const DrawVertex& v : list.vertices()) {
            EXPECT_TRUE(v.position.x >= 50.0f && v.position.x <= 150.0f) << sprite;
            EXPECT_TRUE(v.position.y >= 40.0f && v.position.y <= 120.0f) << sprite;
        }
        // The white tint leaves palette colours unchanged, so the face colour must appear exactly.
        const DrawColor face = DrawColor::From(colour);
        EXPECT_TRUE(Colours(list).contains({face.r, face.g, face.b})) << sprite;
        EXPECT_GE(Colours(list).size(), 3u) << sprite << ": an edge, a face and light";
        looks.insert(Colours(list));
    }
    EXPECT_EQ(looks.size(), 4u);
}

// A locked unit's card is darkened as a whole: no part of it stays brighter than the tint allows.
TEST(CardShapes, TheImageColourDimsEveryPartAndOtherNamesAreNotCards) {
    DrawList list;
    ASSERT_TRUE(CardShapes::Draw("Background/Normal", kBox, {0.4f, 0.4f, 0.4f, 1.0f}, list));
    // The tint allows 0.4 x 255 = 102 per channel, even for a white highlight.
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_LE(v.color.r, 102);
        EXPECT_LE(v.color.g, 102);
        EXPECT_LE(v.color.b, 102);
    }
    // The known prefix is not enough: an unknown or missing rarity is refused too, and a refusal
    // must leave the list without triangles.
    for (const char* sprite : {"Background/Mythic", "Background/", "Icon/Tower", "UI/Panel"}) {
        DrawList none;
        EXPECT_FALSE(CardShapes::Draw(sprite, kBox, platform::Color::white(), none)) << sprite;
        EXPECT_EQ(none.triangleCount(), 0u) << sprite;
    }
}

}  // namespace
}  // namespace varnhold
