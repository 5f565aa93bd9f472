/*
 * Turns a sprite name into filled shapes in a draw list. Resolve picks a painter function and an
 * accent colour from the name's prefix, and Draw builds a pen whose unit square is the largest one
 * centred in the widget's box, then calls the painter with it. Painters keep no state and only
 * issue pen calls back to front, so the order of those calls decides what covers what. They share
 * one signature although many of them ignore the accent. One table pairs the names after "Icon/"
 * with painters and serves both the lookup and the public list of names.
 */
#include "frontend/window/IconShapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/window/IconPen.h"
#include "frontend/window/Palette.h"
#include "frontend/window/WidgetLook.h"

namespace varnhold {

using platform::Color;
using platform::Vector2;
using P = Palette;

namespace {

// Every painter draws into the square (-1, -1)..(1, 1), y up.

void Coin(const IconPen& p, Color) {
    // The gold disc of 0.80 on a dark one of 0.94 leaves a rim 0.14 wide, and the light arc at
    // radius 0.86 falls on that rim at the upper left.
    p.Disc({0, 0}, 0.94f, P::kGoldDark);
    p.Disc({0, 0}, 0.80f, P::kGold);
    p.Arc({0, 0}, 0.62f, 0.08f, 0, 360, P::kGoldDark);
    p.Arc({0, 0}, 0.86f, 0.07f, 100, 170, P::kGoldLight);
    p.RoundBox(-0.13f, -0.40f, 0.13f, 0.40f, 0.1f, P::kGoldDark);
}

void Gem(const IconPen& p, Color) {
    // The facets share corners exactly, so no gaps show between them: three above the line y =
    // 0.15 and two halves below it that meet at x = 0.
    p.Polygon({{-0.9f, 0.15f}, {-0.55f, 0.6f}, {-0.3f, 0.6f}, {-0.45f, 0.15f}}, P::kCyan);
    p.Polygon({{-0.45f, 0.15f}, {-0.3f, 0.6f}, {0.3f, 0.6f}, {0.45f, 0.15f}}, P::kCyanLight);
    p.Polygon({{0.45f, 0.15f}, {0.3f, 0.6f}, {0.55f, 0.6f}, {0.9f, 0.15f}}, P::kCyan);
    p.Polygon({{-0.9f, 0.15f}, {0.0f, 0.15f}, {0.0f, -0.9f}}, P::kCyan);
    p.Polygon({{0.0f, 0.15f}, {0.9f, 0.15f}, {0.0f, -0.9f}}, P::kCyanDark);
    // Painted last over the inner part of both lower halves, which leaves cyan on the left and
    // dark cyan on the right of it.
    p.Polygon({{-0.45f, 0.15f}, {0.45f, 0.15f}, {0.0f, -0.9f}}, {0.45f, 0.85f, 0.96f, 1.0f});
}

void Energy(const IconPen& p, Color) {
    // A zigzag is not convex, and the pen fills only convex outlines, so the bolt is two pieces.
    // The second has the first one's corners negated, a half turn about the centre; move a corner
    // in both to keep them matched.
    p.Polygon({{0.30f, 0.96f}, {-0.52f, -0.08f}, {-0.02f, -0.08f}, {0.06f, 0.16f}}, P::kYellow);
    p.Polygon({{-0.06f, -0.16f}, {-0.30f, -0.96f}, {0.52f, 0.08f}, {0.02f, 0.08f}}, P::kYellow);
    p.Polygon({{-0.06f, -0.16f}, {-0.30f, -0.96f}, {0.10f, -0.30f}}, P::kGold);
}

void Chest(const IconPen& p, Color) {
    p.Box(-0.88f, -0.78f, 0.88f, 0.12f, P::kBrown);
    p.RoundBox(-0.88f, 0.02f, 0.88f, 0.72f, 0.3f, P::kBrownLight);
    p.Box(-0.88f, 0.02f, 0.88f, 0.16f, P::kGoldDark);
    p.Box(-0.62f, -0.78f, -0.44f, 0.70f, P::kGold);
    p.Box(0.44f, -0.78f, 0.62f, 0.70f, P::kGold);
    p.RoundBox(-0.17f, -0.24f, 0.17f, 0.24f, 0.05f, P::kGoldLight);
    p.Disc({0, 0.03f}, 0.07f, P::kInk);
    p.Box(-0.03f, -0.14f, 0.03f, 0.02f, P::kInk);
}

// Scales the colour channels and keeps alpha. A factor above 1 is capped per channel, so bright
// colours shift a little in hue: gold (0.95, 0.70, 0.24) times 1.35 gives (1.0, 0.945, 0.324).
// There is no lower cap, so factors must not be negative.
Color Shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// A chest in its kind's colour (the accent): closed, or with the lid up and its treasure shining.
void KindChestBody(const IconPen& p, Color body) {
    // The part both chest states share, ending at y = 0.12. The straps stop there too, and
    // ChestClosed carries them on over its lid.
    p.Box(-0.88f, -0.78f, 0.88f, 0.12f, Shade(body, 0.8f));
    p.Box(-0.62f, -0.78f, -0.44f, 0.12f, Shade(body, 1.35f));
    p.Box(0.44f, -0.78f, 0.62f, 0.12f, Shade(body, 1.35f));
}

void ChestClosed(const IconPen& p, Color body) {
    KindChestBody(p, body);
    p.RoundBox(-0.88f, 0.02f, 0.88f, 0.72f, 0.3f, body);
    p.Box(-0.88f, 0.02f, 0.88f, 0.16f, Shade(body, 0.6f));
    p.Box(-0.62f, 0.02f, -0.44f, 0.70f, Shade(body, 1.35f));
    p.Box(0.44f, 0.02f, 0.62f, 0.70f, Shade(body, 1.35f));
    p.RoundBox(-0.17f, -0.24f, 0.17f, 0.24f, 0.05f, P::kGoldLight);
    p.Disc({0, 0.03f}, 0.07f, P::kInk);
}

// Runs from back to front: glow, raised lid, dark opening, treasure, and the body last. The body's
// top edge at 0.12 hides the lower part of the treasure discs, which reach down to about 0, so the
// treasure seems to lie inside; painting the body earlier would leave it floating in front.
void ChestOpen(const IconPen& p, Color body) {
    p.Disc({0, 0.18f}, 0.62f, {P::kYellow.r, P::kYellow.g, P::kYellow.b, 0.35f});
    p.RoundBox(-0.84f, 0.50f, 0.84f, 0.96f, 0.2f, body);
    p.Box(-0.84f, 0.50f, 0.84f, 0.60f, Shade(body, 0.6f));
    p.Box(-0.86f, 0.04f, 0.86f, 0.20f, P::kInk);
    p.Disc({-0.32f, 0.18f}, 0.18f, P::kGoldLight);
    p.Disc({0.05f, 0.24f}, 0.2f, P::kGold);
    p.Disc({0.38f, 0.16f}, 0.16f, P::kCyanLight);
    KindChestBody(p, body);
    p.RoundBox(-0.17f, -0.24f, 0.17f, 0.10f, 0.05f, P::kGoldLight);
}

// One row per chest kind: the name as it stands between the slashes of the sprite name, and the
// colour the chest painters shade.
struct ChestKind {
    std::string_view name;
    Color body;
};
// "Chest/Gold/Open" leaves "Gold/Open" after the prefix, matches the third row and paints an open
// chest in gold. Any other non-empty state paints it closed. The slash is part of the match, so a
// kind whose name begins with another's would not be confused with it.
constexpr ChestKind kChestKinds[] = {
    {"Wooden", P::kBrownLight}, {"Silver", P::kStone}, {"Gold", P::kGold}, {"Legendary", P::kRed}};

// Merlons and the gaps between them are equally wide, and a merlon stands at both ends, so the
// span is split into 2 * count - 1 parts. Seven merlons from -0.72 to 0.72 are 1.44 / 13, about
// 0.11, wide, and the last one ends at 0.72. A count of 1 fills the whole span.
void Merlons(const IconPen& p, float x0, float x1, float y, float height, int count, Color color) {
    const float width = (x1 - x0) / (2 * count - 1);
    for (int i = 0; i < count; ++i) {
        const float left = x0 + width * 2 * static_cast<float>(i);
        p.Box(left, y, left + width, y + height, color);
    }
}

void Castle(const IconPen& p, Color) {
    // The wall comes first, then the side towers over its ends and the keep over its middle, each
    // in its own shade of stone so that their edges stay visible.
    p.Box(-0.72f, -0.86f, 0.72f, 0.12f, P::kStone);
    Merlons(p, -0.72f, 0.72f, 0.12f, 0.14f, 7, P::kStone);
    p.Box(-0.96f, -0.86f, -0.52f, 0.46f, P::kStoneDark);
    p.Box(0.52f, -0.86f, 0.96f, 0.46f, P::kStoneDark);
    Merlons(p, -0.96f, -0.52f, 0.46f, 0.14f, 3, P::kStoneDark);
    Merlons(p, 0.52f, 0.96f, 0.46f, 0.14f, 3, P::kStoneDark);
    p.Box(-0.32f, -0.86f, 0.32f, 0.56f, P::kStoneLight);
    Merlons(p, -0.32f, 0.32f, 0.56f, 0.12f, 3, P::kStoneLight);
    p.Box(-0.78f, 0.0f, -0.70f, 0.2f, P::kInk);
    p.Box(0.70f, 0.0f, 0.78f, 0.2f, P::kInk);
    // A box and a disc whose radius is the box's half width make a round-topped gate; the disc's
    // centre lies on the box's top edge.
    p.Box(-0.18f, -0.86f, 0.18f, -0.40f, P::kBrownDark);
    p.Disc({0, -0.40f}, 0.18f, P::kBrownDark);
    // The pole starts at 0.62, within the keep's middle merlon that reaches 0.68, so it shows no
    // gap at its foot.
    p.Line({0, 0.62f}, {0, 0.98f}, 0.05f, P::kInk);
    p.Polygon({{0.02f, 0.98f}, {0.42f, 0.88f}, {0.02f, 0.76f}}, P::kRed);
}

void Gear(const IconPen& p, Color) {
    // Eight teeth, one box turned in steps of 45 degrees. They begin at 0.55, inside the 0.70 disc
    // painted next, which hides their inner ends.
    for (int i = 0; i < 8; ++i)
        p.Transformed({0, 0}, 1.0f, 45.0f * i).Box(-0.16f, 0.55f, 0.16f, 0.94f, P::kSteel);
    p.Disc({0, 0}, 0.70f, P::kSteel);
    p.Disc({0, 0}, 0.34f, P::kSteelDark);
    p.Disc({0, 0}, 0.18f, P::kInk);
}

void Play(const IconPen& p, Color) { p.Polygon({{-0.5f, 0.8f}, {0.82f, 0.0f}, {-0.5f, -0.8f}}, P::kWhite); }

// Point up; callers turn it.
void Blade(const IconPen& p) {
    // Stays within the unit square's height but not once enlarged: Sword and Logo scale it above 1
    // and rely on the turn to bring the tip and the pommel back inside.
    p.Polygon({{-0.11f, -0.36f}, {-0.11f, 0.74f}, {0.0f, 0.96f}, {0.11f, 0.74f}, {0.11f, -0.36f}}, P::kSteel);
    p.Line({0.0f, -0.36f}, {0.0f, 0.80f}, 0.04f, P::kSteelDark);
    p.RoundBox(-0.40f, -0.48f, 0.40f, -0.34f, 0.05f, P::kGold);
    p.Box(-0.07f, -0.82f, 0.07f, -0.48f, P::kBrown);
    p.Disc({0.0f, -0.88f}, 0.11f, P::kGold);
}

// Turned clockwise, so the tip points to the upper right. The tip at 0.96 * 1.36, about 1.31,
// lands near 0.92 on both axes after the 45 degree turn; the same scale without a turn would leave
// the square.
void Sword(const IconPen& p, Color) { Blade(p.Transformed({0, 0}, 1.36f, -45.0f)); }

void ShieldShape(const IconPen& p, Color color) {
    // One convex outline, its lower curve made of short straight edges. Shield and Logo paint it
    // twice, a smaller copy over a larger one, to get a border.
    p.Polygon({{-0.80f, 0.82f},
               {0.80f, 0.82f},
               {0.80f, 0.10f},
               {0.72f, -0.26f},
               {0.52f, -0.60f},
               {0.26f, -0.83f},
               {0.0f, -0.96f},
               {-0.26f, -0.83f},
               {-0.52f, -0.60f},
               {-0.72f, -0.26f},
               {-0.80f, 0.10f}},
              color);
}

void Shield(const IconPen& p, Color) {
    ShieldShape(p, P::kBlueDark);
    ShieldShape(p.Transformed({0, 0.03f}, 0.8f), P::kBlue);
    p.Box(-0.09f, -0.72f, 0.09f, 0.68f, P::kGoldLight);
    p.Box(-0.62f, 0.18f, 0.62f, 0.36f, P::kGoldLight);
}

void Heart(const IconPen& p, Color) {
    p.Disc({-0.42f, 0.32f}, 0.46f, P::kRed);
    p.Disc({0.42f, 0.32f}, 0.46f, P::kRed);
    // Joins the two lobes and forms the point. Its upper corners lie about 0.47 from the disc
    // centres, right by the 0.46 rims, so the sides run on from the lobes.
    p.Polygon({{-0.87f, 0.18f}, {0.87f, 0.18f}, {0.0f, -0.88f}}, P::kRed);
    p.Disc({-0.50f, 0.46f}, 0.14f, P::kPink);
}

// A drop as one convex outline: the tip, then 25 points on a circle from 30 down to -210 degrees
// in steps of 10. The circle's centre is 1.24 below the tip, twice its radius, so the straight
// sides touch it exactly at those end angles without a kink. Changing the tip, centre or radius
// alone breaks that. The 26 corners are within the pen's limit of 64.
void Mana(const IconPen& p, Color) {
    std::array<Vector2, 26> outline;
    outline[0] = {0.0f, 0.96f};
    for (size_t i = 1; i < outline.size(); ++i) {
        const float degrees =
            30.0f - 240.0f * static_cast<float>(i - 1) / static_cast<float>(outline.size() - 2);
        const float radians = degrees * 3.14159265f / 180.0f;
        outline[i] = {0.62f * std::cos(radians), -0.28f + 0.62f * std::sin(radians)};
    }
    p.Polygon(outline, P::kBlue);
    p.Disc({-0.24f, -0.14f}, 0.14f, P::kBlueLight);
}

void Hourglass(const IconPen& p, Color) {
    p.Polygon({{-0.50f, 0.78f}, {0.50f, 0.78f}, {0.07f, 0.0f}, {-0.07f, 0.0f}}, P::kGlass);
    p.Polygon({{-0.07f, 0.0f}, {0.07f, 0.0f}, {0.50f, -0.78f}, {-0.50f, -0.78f}}, P::kGlass);
    // The upper sand follows the glass: at y = 0.42 the glass is about 0.30 wide on each side of
    // the middle, as the sand is. The posts and plates come after and cover the glass's ends.
    p.Polygon({{-0.30f, 0.42f}, {0.30f, 0.42f}, {0.05f, 0.04f}, {-0.05f, 0.04f}}, P::kGold);
    p.Polygon({{-0.46f, -0.78f}, {0.46f, -0.78f}, {0.0f, -0.36f}}, P::kGold);
    p.Box(-0.62f, -0.80f, -0.52f, 0.80f, P::kBrownDark);
    p.Box(0.52f, -0.80f, 0.62f, 0.80f, P::kBrownDark);
    p.RoundBox(-0.72f, 0.78f, 0.72f, 0.96f, 0.06f, P::kBrown);
    p.RoundBox(-0.72f, -0.96f, 0.72f, -0.78f, 0.06f, P::kBrown);
}

void Clock(const IconPen& p, Color) {
    p.Disc({0, 0}, 0.94f, P::kSteelDark);
    p.Disc({0, 0}, 0.80f, P::kWhite);
    // Twelve marks, one box turned in steps of 30 degrees. The long hand points up and the short
    // one right, which reads as three o'clock; the red hub then covers the point where they meet.
    for (int i = 0; i < 12; ++i)
        p.Transformed({0, 0}, 1.0f, 30.0f * i).Box(-0.03f, 0.62f, 0.03f, 0.74f, P::kInk);
    p.Line({0, 0}, {0, 0.55f}, 0.10f, P::kInk);
    p.Line({0, 0}, {0.40f, 0}, 0.10f, P::kInk);
    p.Disc({0, 0}, 0.08f, P::kRed);
}

void Wheel(const IconPen& p, Color) {
    static constexpr Color kSlices[] = {P::kRed, P::kGold, P::kBlue, P::kGreen};
    p.Disc({0, 0}, 0.94f, P::kGoldDark);
    // Four colours repeat over eight slices, so neighbours always differ, the last and the first
    // included, and opposite slices match. A slice count that is not a multiple of four could put
    // two equal colours side by side.
    for (int i = 0; i < 8; ++i) p.Sector({0, 0}, 0.82f, 45.0f * i, 45.0f * (i + 1), kSlices[i % 4]);
    p.Disc({0, 0}, 0.18f, P::kGoldLight);
    p.Polygon({{-0.16f, 1.0f}, {0.16f, 1.0f}, {0.0f, 0.70f}}, P::kWhite);
}

void ShopBag(const IconPen& p, Color) {
    // Painted before the bag, whose top at 0.36 covers the handle's ends at y = 0.34.
    p.Arc({0, 0.34f}, 0.36f, 0.11f, 0, 180, P::kBrownDark);
    p.Polygon({{-0.76f, 0.36f}, {0.76f, 0.36f}, {0.86f, -0.90f}, {-0.86f, -0.90f}}, P::kGold);
    p.Box(-0.77f, 0.22f, 0.77f, 0.36f, P::kGoldDark);
    p.Disc({-0.36f, 0.08f}, 0.07f, P::kBrownDark);
    p.Disc({0.36f, 0.08f}, 0.07f, P::kBrownDark);
}

// The accent colours the band and the flag, which is what tells one kind of tower from another;
// the rest is the same for all.
void Tower(const IconPen& p, Color accent) {
    p.Polygon({{-0.46f, -0.92f}, {-0.38f, 0.36f}, {0.38f, 0.36f}, {0.46f, -0.92f}}, P::kStone);
    p.Box(-0.56f, 0.32f, 0.56f, 0.50f, P::kStoneDark);
    Merlons(p, -0.56f, 0.56f, 0.50f, 0.18f, 3, P::kStoneDark);
    p.Box(-0.42f, -0.32f, 0.42f, -0.20f, accent);
    p.Box(-0.07f, -0.04f, 0.07f, 0.20f, P::kInk);
    p.Box(-0.17f, -0.92f, 0.17f, -0.58f, P::kBrownDark);
    p.Disc({0, -0.58f}, 0.17f, P::kBrownDark);
    p.Line({0, 0.68f}, {0, 0.98f}, 0.05f, P::kInk);
    p.Polygon({{0.02f, 0.98f}, {0.36f, 0.90f}, {0.02f, 0.80f}}, accent);
}

void Unit(const IconPen& p, Color accent) {
    // The accent fills the shoulders, a half disc that tops out at -0.12. The neck box overlaps
    // both it and the head, so the three join without gaps.
    p.Sector({0, -0.92f}, 0.80f, 0, 180, accent);
    p.Box(-0.12f, -0.22f, 0.12f, 0.12f, P::kSkin);
    p.Disc({0, 0.40f}, 0.34f, P::kSkin);
    // Slightly larger than the head's 0.34 and centred a little higher, so the helmet covers the
    // top of the head completely; the brim then hides its straight edge.
    p.Sector({0, 0.44f}, 0.37f, 0, 180, P::kSteel);
    p.Box(-0.42f, 0.40f, 0.42f, 0.48f, P::kSteelDark);
}

void Lock(const IconPen& p, Color) {
    // The arc ends at y = 0.20, where two boxes of the same width, centred on its radius of 0.42,
    // carry the shackle down. The body is painted after them and hides their lower ends.
    p.Arc({0, 0.20f}, 0.42f, 0.14f, 0, 180, P::kSteel);
    p.Box(-0.49f, -0.10f, -0.35f, 0.20f, P::kSteel);
    p.Box(0.35f, -0.10f, 0.49f, 0.20f, P::kSteel);
    p.RoundBox(-0.70f, -0.92f, 0.70f, 0.05f, 0.12f, P::kGold);
    p.Disc({0, -0.34f}, 0.13f, P::kInk);
    p.Polygon({{-0.06f, -0.40f}, {0.06f, -0.40f}, {0.10f, -0.72f}, {-0.10f, -0.72f}}, P::kInk);
}

void Close(const IconPen& p, Color) {
    p.Line({-0.66f, -0.66f}, {0.66f, 0.66f}, 0.28f, P::kWhite);
    p.Line({-0.66f, 0.66f}, {0.66f, -0.66f}, 0.28f, P::kWhite);
}

// A hand whose finger points down at what the player must press; outlined so it reads on any ground.
// A right hand pointing down: the index finger's tip is the icon's bottom centre; the other fingers are
// curled under the palm beside it, the thumb lies along the palm's left side and a sleeve cuff closes it.
void Hand(const IconPen& p, Color) {
    // The hand has skin tones of its own; kSkin here hides nothing global but differs from the
    // palette's kSkin used by Unit and Pen.
    constexpr Color kSkin{0.98f, 0.82f, 0.66f, 1.0f};
    constexpr Color kShade{0.90f, 0.68f, 0.52f, 1.0f};
    constexpr Color kNail{1.0f, 0.93f, 0.86f, 1.0f};
    const Color ink = P::kInk;
    // Outlines first, each part then filled a little inside its own.
    p.RoundBox(-0.22f, -1.0f, 0.22f, 0.20f, 0.20f, ink);   // index finger
    p.RoundBox(-0.50f, -0.10f, 0.66f, 0.74f, 0.24f, ink);  // palm
    // Each x is the left edge of a finger's fill. The ink reaches 0.04 further on both sides, and
    // the fills are 0.16 wide at steps of 0.18, so a thin ink line of 0.02 stays between
    // neighbours. The same three values are used again for the fills below and must change
    // together.
    for (float x : {0.16f, 0.34f, 0.52f})                  // curled fingers
        p.RoundBox(x - 0.04f, -0.46f, x + 0.20f, 0.10f, 0.12f, ink);
    p.RoundBox(-0.74f, -0.04f, -0.28f, 0.52f, 0.20f, ink);  // thumb
    p.RoundBox(-0.58f, 0.62f, 0.74f, 1.0f, 0.10f, ink);     // cuff
    // The fills begin only after all the ink is down. Finger, palm and thumb fills overlap one
    // another and so wipe out the ink where they join; filling part by part would leave outlines
    // across the hand.
    p.RoundBox(-0.14f, -0.92f, 0.14f, 0.14f, 0.13f, kSkin);
    p.RoundBox(-0.42f, -0.02f, 0.58f, 0.70f, 0.18f, kSkin);
    for (float x : {0.16f, 0.34f, 0.52f}) {
        p.RoundBox(x, -0.40f, x + 0.16f, 0.06f, 0.08f, kSkin);
        p.Line({x + 0.02f, -0.16f}, {x + 0.14f, -0.16f}, 0.03f, kShade);  // the knuckle's crease
    }
    p.RoundBox(-0.66f, 0.04f, -0.36f, 0.44f, 0.14f, kSkin);
    p.RoundBox(-0.10f, -0.86f, 0.10f, -0.62f, 0.08f, kNail);
    p.Line({-0.08f, 0.02f}, {-0.08f, 0.40f}, 0.04f, kShade);  // where the finger meets the palm
    p.RoundBox(-0.50f, 0.70f, 0.66f, 0.92f, 0.06f, P::kBlue);
}

void Back(const IconPen& p, Color) {
    p.Polygon({{-0.88f, 0.0f}, {-0.10f, 0.72f}, {-0.10f, -0.72f}}, P::kWhite);
    p.Box(-0.20f, -0.22f, 0.82f, 0.22f, P::kWhite);
}

void Check(const IconPen& p, Color) {
    p.Line({-0.76f, 0.06f}, {-0.26f, -0.50f}, 0.28f, P::kWhite);
    p.Line({-0.34f, -0.52f}, {0.80f, 0.66f}, 0.28f, P::kWhite);
    // The two strokes end at slightly different points; this disc, with half the strokes' width as
    // its radius, rounds the corner between them.
    p.Disc({-0.28f, -0.46f}, 0.14f, P::kWhite);
}

void Info(const IconPen& p, Color) {
    p.Disc({0, 0}, 0.94f, P::kBlue);
    p.Disc({0, 0.46f}, 0.14f, P::kWhite);
    p.RoundBox(-0.12f, -0.60f, 0.12f, 0.22f, 0.05f, P::kWhite);
}

// A cloud of three puffs on a flat base, with an arrow up into it: the cloud save.
void Cloud(const IconPen& p, Color) {
    // Paints the whole cloud in one colour, enlarged by `grow` on its outer sides. The first pass,
    // 0.07 larger and dark, shows only as an outline around the second. The base's top does not
    // grow because the puffs cover it.
    const auto puffs = [&p](float grow, Color color) {
        p.Disc({-0.50f, -0.12f}, 0.38f + grow, color);
        p.Disc({0.02f, 0.14f}, 0.52f + grow, color);
        p.Disc({0.52f, -0.10f}, 0.40f + grow, color);
        p.RoundBox(-0.88f - grow, -0.50f - grow, 0.92f + grow, -0.06f, 0.2f, color);
    };
    puffs(0.07f, P::kBlueDark);
    puffs(0.0f, P::kSteel);
    p.Polygon({{0.0f, 0.34f}, {-0.26f, 0.04f}, {0.26f, 0.04f}}, P::kBlue);
    p.Box(-0.09f, -0.36f, 0.09f, 0.06f, P::kBlue);
}

// A phone: the device that keeps the progress.
void Phone(const IconPen& p, Color) {
    p.RoundBox(-0.54f, -0.96f, 0.54f, 0.96f, 0.16f, P::kInk);
    p.RoundBox(-0.46f, -0.70f, 0.46f, 0.76f, 0.05f, P::kBlueLight);
    p.Box(-0.46f, 0.30f, 0.46f, 0.76f, P::kBlue);
    p.Disc({0.0f, -0.83f}, 0.08f, P::kSteelDark);
    p.Box(-0.14f, 0.84f, 0.14f, 0.88f, P::kSteelDark);
}

// A star is not convex, so it is filled as the pentagon of its inner corners plus five triangles.
// Point i stands at 90 + 72 * i degrees and dent i follows 36 degrees later.
void StarShape(const IconPen& p, float outer, float inner, Color color) {
    std::array<Vector2, 5> points;
    std::array<Vector2, 5> dents;
    for (int i = 0; i < 5; ++i) {
        const float a = (90.0f + 72.0f * i) * 3.14159265f / 180.0f;
        const float b = a + 36.0f * 3.14159265f / 180.0f;
        points[i] = {outer * std::cos(a), outer * std::sin(a)};
        dents[i] = {inner * std::cos(b), inner * std::sin(b)};
    }
    p.Polygon(dents, color);
    // Each point lies between the dent before it and its own; adding 4 modulo 5 steps back by one
    // and wraps, so point 0 at 90 degrees uses dent 4 at 54 and dent 0 at 126.
    for (int i = 0; i < 5; ++i) p.Polygon({dents[(i + 4) % 5], points[i], dents[i]}, color);
}

void Star(const IconPen& p, Color) {
    StarShape(p, 0.98f, 0.42f, P::kGoldDark);
    StarShape(p.Transformed({0, -0.02f}, 0.78f), 0.98f, 0.42f, P::kGold);
}

void Plus(const IconPen& p, Color) {
    p.Disc({0, 0}, 0.96f, P::kGreen);
    p.Box(-0.15f, -0.58f, 0.15f, 0.58f, P::kWhite);
    p.Box(-0.58f, -0.15f, 0.58f, 0.15f, P::kWhite);
}

void Pen(const IconPen& p, Color) {
    // Drawn upright with the writing tip down, then turned 45 degrees clockwise by this frame,
    // which puts the tip at the lower left.
    const IconPen turned = p.Transformed({0, 0}, 1.0f, -45.0f);
    turned.Box(-0.17f, -0.46f, 0.17f, 0.62f, P::kGold);
    turned.Polygon({{-0.17f, -0.46f}, {0.17f, -0.46f}, {0.0f, -0.92f}}, P::kSkin);
    turned.Polygon({{-0.06f, -0.78f}, {0.06f, -0.78f}, {0.0f, -0.92f}}, P::kInk);
    turned.RoundBox(-0.17f, 0.62f, 0.17f, 0.90f, 0.06f, P::kRed);
}

// Six corners from 90 degrees in steps of 60, so one corner points straight up.
void Hexagon(const IconPen& p, float radius, Color color) {
    std::array<Vector2, 6> corners;
    for (int i = 0; i < 6; ++i) {
        const float a = (90.0f + 60.0f * i) * 3.14159265f / 180.0f;
        corners[i] = {radius * std::cos(a), radius * std::sin(a)};
    }
    p.Polygon(corners, color);
}

void Badge(const IconPen& p, Color) {
    Hexagon(p, 0.98f, P::kGold);
    Hexagon(p, 0.80f, P::kBlueDark);
}

void Logo(const IconPen& p, Color) {
    Blade(p.Transformed({0, 0.0f}, 1.3f, 42.0f));
    Blade(p.Transformed({0, 0.0f}, 1.3f, -42.0f));
    ShieldShape(p.Transformed({0, -0.05f}, 0.78f), P::kGold);
    ShieldShape(p.Transformed({0, -0.03f}, 0.66f), P::kBlueDark);
    // The castle ignores its accent, so an empty colour does. It comes last, over the shield that
    // covers the crossing of the two blades.
    Castle(p.Transformed({0, 0.02f}, 0.42f), {});
}

struct NamedIcon {
    std::string_view name;
    void (*paint)(const IconPen&, Color);
};

// Names are matched exactly, including case, and may differ from the painter's own: "Settings"
// paints Gear and "Health" paints Heart. A new icon needs a painter above and one row here. Names
// must be unique, because Find returns the first match while the public list would show both.
constexpr NamedIcon kIcons[] = {
    {"Coin", Coin},     {"Gem", Gem},       {"Energy", Energy},   {"Chest", Chest},
    {"Castle", Castle}, {"Settings", Gear}, {"Play", Play},       {"Sword", Sword},
    {"Shield", Shield}, {"Health", Heart},  {"Mana", Mana},       {"Hourglass", Hourglass},
    {"Clock", Clock},   {"Wheel", Wheel},   {"ShopBag", ShopBag}, {"Tower", Tower},
    {"Unit", Unit},     {"Lock", Lock},     {"Close", Close},     {"Back", Back},
    {"Check", Check},   {"Info", Info},     {"Star", Star},       {"Plus", Plus},
    {"Pen", Pen},       {"Badge", Badge},   {"Logo", Logo},       {"Hand", Hand},
    {"Cloud", Cloud},   {"Phone", Phone},
};

// Built at compile time and sized from the table, so the list follows every row added there, in
// the same order.
constexpr std::array<std::string_view, std::size(kIcons)> kNames = [] {
    std::array<std::string_view, std::size(kIcons)> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kIcons[i].name;
    return names;
}();

// Null for an unknown name; Resolve passes it on, and Draw then reports that there is no icon.
auto Find(std::string_view name) -> void (*)(const IconPen&, Color) {
    for (const NamedIcon& icon : kIcons)
        if (icon.name == name) return icon.paint;
    return nullptr;
}

// The rest of `text` after `prefix`, or empty, which means either that the prefix is absent or
// that nothing follows it; callers treat both as no match. The result points into `text`, not into
// `prefix`, so a prefix built on the spot is fine.
std::string_view After(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix) ? text.substr(prefix.size()) : std::string_view{};
}

}  // namespace

// The span covers a constant that lives as long as the program, so callers may keep it.
std::span<const std::string_view> IconShapes::Names() { return kNames; }

// "Icon/<name>" for the menu's icons; the battle's towers and units get their kind's icon in a colour of
// their own name, the skill a star and the castles a castle. "Empty" slots stay plain.
IconShapes::Resolved IconShapes::Resolve(std::string_view sprite) {
    // Prefixes match only at the start, so "Tower/Icon/Mortar" does not end up here. An unknown
    // name returns at once with a null painter. The blue shows for "Icon/Tower" and "Icon/Unit";
    // the table's other painters ignore it.
    if (auto name = After(sprite, "Icon/"); !name.empty()) return {Find(name), P::kBlue};
    // An "Empty" slot fails this test and the later ones as well, and so reaches the empty result
    // at the end.
    if (auto name = After(sprite, "Tower/Icon/"); !name.empty() && name != "Empty")
        return {Tower, WidgetLook::NameColor(name)};
    if (auto name = After(sprite, "Mob/Icon/"); !name.empty() && name != "Empty")
        return {Unit, WidgetLook::NameColor(name)};
    if (sprite == "Skill/Icon") return {Star, P::kGold};
    // "Chest/<kind>/Closed" or "Chest/<kind>/Open", the kind's colour on the chest.
    if (auto rest = After(sprite, "Chest/"); !rest.empty())
        for (const ChestKind& kind : kChestKinds)
            if (auto state = After(rest, std::string(kind.name) + "/"); !state.empty())
                return {state == "Open" ? ChestOpen : ChestClosed, kind.body};
    // Whatever follows the prefix, the castle looks the same. A chest of an unknown kind also
    // falls through to here and gets no icon.
    if (!After(sprite, "Castle/").empty()) return {Castle, P::kStone};
    return {};
}

bool IconShapes::Draw(std::string_view sprite, const Corners& box, Color tint, DrawList& out) {
    const Resolved icon = Resolve(sprite);
    if (icon.paint == nullptr) return false;
    // The middle of the diagonal from lower left to upper right, which is the centre for a turned
    // box too.
    const Vector2 centre = (box[0] + box[2]) * 0.5f;
    const Vector2 across = box[3] - box[0];
    const Vector2 up = box[1] - box[0];
    // Half the shorter side, as the painters' square reaches 1 from its centre: a box of 120 by 80
    // pixels gives 40, an icon 80 pixels across.
    const float half = std::min(across.magnitude(), up.magnitude()) * 0.5f;
    // Written as a negation so that a NaN size also stops here. Past this point both sides are
    // longer than a pixel, so normalizing them below has a direction to work with.
    if (!(half > 0.5f)) return true;  // too small to see; still an icon
    // The directions come from the box's own edges, so the icon turns with the widget, and
    // painters can keep y up although the drawable's y runs down.
    const IconPen pen(centre, across.normalized() * half, up.normalized() * half, tint, out);
    icon.paint(pen, icon.accent);
    return true;
}

}  // namespace varnhold
