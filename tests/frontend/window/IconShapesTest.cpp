/*
 * Feeds sprite names to the icon and frame drawers and inspects the triangles they append to a
 * fresh draw list. Both drawers get the same box and report by their return value whether they
 * know the name. Icon drawings are compared as text signatures, frame drawings as sets of colours,
 * so two sprites can be told apart or matched without a window or a stored picture. Position
 * checks leave one pixel of slack around the expected area.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "frontend/window/FrameShapes.h"
#include "frontend/window/IconShapes.h"

namespace varnhold {
namespace {

using platform::Vector2;

// A 100 x 80 box at (50, 40) in drawable pixels (y down); icons take the 80 x 80 square in its middle.
const IconShapes::Corners kBox{Vector2{50, 120}, Vector2{50, 40}, Vector2{150, 40}, Vector2{150, 120}};

// What an icon drew: its triangles, coloured, rounded to whole pixels.
std::string Signature(const DrawList& list) {
    // Following the indices rather than the vertex array makes the text depend on the triangles as
    // drawn: a corner shared through the index list reads the same as one stored twice. Alpha is
    // left out, so two drawings that differ only in transparency have equal signatures.
    std::string signature;
    for (int index : list.indices()) {
        const DrawVertex& v = list.vertices()[static_cast<size_t>(index)];
        // The cast drops the fraction, so x = 60.9 is written as 60 and differences below a pixel
        // mostly vanish.
        signature += std::to_string(static_cast<int>(v.position.x)) + "," +
                     std::to_string(static_cast<int>(v.position.y)) + ":" + std::to_string(v.color.r) + "." +
                     std::to_string(v.color.g) + "." + std::to_string(v.color.b) + ";";
    }
    return signature;
}

// The square spans x 60 to 140 and y 40 to 120, hence the limits of 59, 141, 39 and 121 below.
TEST(IconShapes, EveryNamedIconDrawsSomethingOfItsOwnInsideItsSquare) {
    std::map<std::string, std::string> drawnBy;
    for (std::string_view name : IconShapes::Names()) {
        // A new list for each name keeps the signature and the triangle count to this icon alone.
        DrawList list;
        const std::string sprite = "Icon/" + std::string(name);
        ASSERT_TRUE(IconShapes::Draw(sprite, kBox, platform::Color::white(), list)) << sprite;
        EXPECT_GT(list.triangleCount(), 0u) << sprite;
        for (const DrawVertex& v : list.vertices()) {
            EXPECT_GE(v.position.x, 59.0f) << sprite;
            EXPECT_LE(v.position.x, 141.0f) << sprite;
            EXPECT_GE(v.position.y, 39.0f) << sprite;
            EXPECT_LE(v.position.y, 121.0f) << sprite;
        }
        // When the signature is already a key, emplace leaves the map as it was and returns the
        // earlier entry, so the message can name both lookalikes.
        const auto [at, added] = drawnBy.emplace(Signature(list), sprite);
        EXPECT_TRUE(added) << sprite << " looks like " << at->second;
    }
    // The menu's and the battle's names all have one.
    for (const char* name :
         {"Coin",   "Gem",    "Energy", "Chest",     "Castle", "Settings", "Play",    "Sword",
          "Shield", "Health", "Mana",   "Hourglass", "Clock",  "Wheel",    "ShopBag", "Tower",
          "Unit",   "Lock",   "Close",  "Back",      "Check",  "Info"}) {
        DrawList list;
        EXPECT_TRUE(IconShapes::Draw(std::string("Icon/") + name, kBox, platform::Color::white(), list))
            << name;
    }
}

TEST(IconShapes, BattleSpritesGetTheirKindsIconInTheirOwnColour) {
    // The lambda returns a string, and GoogleTest's ASSERT macros work only in functions returning
    // void, so an unknown sprite is reported with EXPECT and the comparison still runs.
    auto draw = [](const char* sprite) {
        DrawList list;
        EXPECT_TRUE(IconShapes::Draw(sprite, kBox, platform::Color::white(), list)) << sprite;
        return Signature(list);
    };
    // Signatures hold colour as well as position, so a different tint alone is enough to make two
    // sprites unequal.
    EXPECT_NE(draw("Tower/Icon/Mortar"), draw("Tower/Icon/Ballista"));
    // The same last part, Knight, must give different drawings under Mob and Tower: the prefix
    // takes part in the choice.
    EXPECT_NE(draw("Mob/Icon/Knight"), draw("Tower/Icon/Knight"));
    EXPECT_EQ(draw("Skill/Icon"), draw("Icon/Star"));
    EXPECT_EQ(draw("Castle/StoneKeep"), draw("Icon/Castle"));
}

TEST(IconShapes, UnknownNamesAndEmptySlotsAreLeftToThePlainLook) {
    for (const char* sprite :
         {"Icon/NoSuchIcon", "Tower/Icon/Empty", "Mob/Icon/Empty", "Background/Epic", ""}) {
        DrawList list;
        // A refusal has to leave the list untouched, otherwise the fallback look would be drawn
        // over leftovers of an icon.
        EXPECT_FALSE(IconShapes::Draw(sprite, kBox, platform::Color::white(), list)) << sprite;
        EXPECT_EQ(list.triangleCount(), 0u) << sprite;
    }
}

TEST(IconShapes, TheImageColourTintsTheIcon) {
    DrawList list;
    ASSERT_TRUE(IconShapes::Draw("Icon/Play", kBox, {1, 1, 1, 0.5f}, list));
    // Half opacity is 0.5 * 255 = 127.5, which is stored as 128. The check holds for all vertices
    // only if the icon's own colours are fully opaque before the tint.
    for (const DrawVertex& v : list.vertices()) EXPECT_EQ(v.color.a, 128);
}

// "UI/Button/Green" is the palette's green, which the image's colour tints: white shows it as it is, a grey
// tint dims it (a blocked button).
TEST(FrameShapes, ASwatchGivesTheFaceColourAndTheImageColourTintsIt) {
    // Collects the distinct colours of a frame, ignoring where they sit and how transparent they
    // are, so shaded edges count along with the face.
    auto colours = [](const char* sprite, platform::Color tint) {
        DrawList list;
        EXPECT_TRUE(FrameShapes::Draw(sprite, kBox, tint, list)) << sprite;
        std::set<std::tuple<int, int, int>> seen;
        for (const DrawVertex& v : list.vertices()) seen.insert({v.color.r, v.color.g, v.color.b});
        return seen;
    };
    const auto green = colours("UI/Button/Green", platform::Color::white());
    // The plain button tinted with 0.31, 0.70, 0.36 must match the green swatch under white in all
    // its shades, which ties the swatch to those values.
    EXPECT_EQ(green, colours("UI/Button", {0.31f, 0.70f, 0.36f, 1}));
    EXPECT_NE(green, colours("UI/Button/Red", platform::Color::white()));
    EXPECT_NE(green, colours("UI/Button/Green", {0.5f, 0.5f, 0.5f, 1}));
}

TEST(FrameShapes, UiSpritesAreFramesInTheImageColourAndOthersAreNot) {
    for (const char* sprite : {"UI/Fill", "UI/Panel", "UI/Button", "UI/Round", "UI/Pill", "UI/Tab",
                               "UI/Field", "UI/Bar", "UI/Glow"}) {
        DrawList list;
        EXPECT_TRUE(FrameShapes::Draw(sprite, kBox, {0.2f, 0.4f, 0.8f, 1}, list)) << sprite;
        EXPECT_GT(list.triangleCount(), 0u) << sprite;
        // The box runs from x = 50 to x = 150.
        for (const DrawVertex& v : list.vertices()) {
            EXPECT_GE(v.position.x, 49.0f) << sprite;
            EXPECT_LE(v.position.x, 151.0f) << sprite;
        }
    }
    // Three ways to be refused: an unknown frame, a known frame with an unknown swatch, and a
    // sprite outside the UI names.
    DrawList list;
    EXPECT_FALSE(FrameShapes::Draw("UI/Nothing", kBox, platform::Color::white(), list));
    EXPECT_FALSE(FrameShapes::Draw("UI/Button/Mauve", kBox, platform::Color::white(), list));
    EXPECT_FALSE(FrameShapes::Draw("Icon/Coin", kBox, platform::Color::white(), list));
}

}  // namespace
}  // namespace varnhold
