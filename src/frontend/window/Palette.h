/*
 * Holds opaque colours as compile-time constants, with red, green, blue and alpha from 0 to 1, so
 * that constant tables can be built from them. Nothing is derived here: dark and light variants
 * are values of their own, and changing a base colour does not move them. Shapes drawn with the
 * icon pen get these colours multiplied by its tint.
 */
#pragma once
// The one set of colours the window draws icons and frames with (the data's colours tint them).
#include "platform/math/Color.h"

namespace varnhold {

struct Palette {
    using Color = platform::Color;
    static constexpr Color kInk{0.09f, 0.12f, 0.18f, 1.0f};
    // Multiplied by a tint this gives the tint itself, so white shapes such as the play and close
    // icons show the widget's colour.
    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kGold{0.95f, 0.70f, 0.24f, 1.0f};
    static constexpr Color kGoldDark{0.76f, 0.51f, 0.12f, 1.0f};
    static constexpr Color kGoldLight{1.0f, 0.86f, 0.47f, 1.0f};
    static constexpr Color kYellow{1.0f, 0.86f, 0.30f, 1.0f};
    static constexpr Color kCyan{0.27f, 0.78f, 0.91f, 1.0f};
    static constexpr Color kCyanDark{0.13f, 0.52f, 0.72f, 1.0f};
    static constexpr Color kCyanLight{0.72f, 0.95f, 1.0f, 1.0f};
    static constexpr Color kBrown{0.58f, 0.36f, 0.19f, 1.0f};
    static constexpr Color kBrownDark{0.40f, 0.24f, 0.12f, 1.0f};
    static constexpr Color kBrownLight{0.70f, 0.46f, 0.25f, 1.0f};
    // The castle paints its wall, side towers and keep in the three stone shades, so they need
    // enough contrast to stand apart where they overlap.
    static constexpr Color kStone{0.63f, 0.67f, 0.74f, 1.0f};
    static constexpr Color kStoneDark{0.44f, 0.48f, 0.56f, 1.0f};
    static constexpr Color kStoneLight{0.78f, 0.81f, 0.87f, 1.0f};
    static constexpr Color kRed{0.84f, 0.35f, 0.31f, 1.0f};
    static constexpr Color kRedDark{0.62f, 0.20f, 0.18f, 1.0f};
    static constexpr Color kPink{1.0f, 0.62f, 0.60f, 1.0f};
    static constexpr Color kBlue{0.24f, 0.50f, 0.88f, 1.0f};
    static constexpr Color kBlueDark{0.14f, 0.30f, 0.60f, 1.0f};
    static constexpr Color kBlueLight{0.58f, 0.77f, 1.0f, 1.0f};
    static constexpr Color kGreen{0.31f, 0.70f, 0.36f, 1.0f};
    static constexpr Color kSteel{0.82f, 0.86f, 0.91f, 1.0f};
    static constexpr Color kSteelDark{0.55f, 0.60f, 0.68f, 1.0f};
    static constexpr Color kSkin{0.96f, 0.80f, 0.64f, 1.0f};
    static constexpr Color kGlass{0.80f, 0.88f, 0.96f, 1.0f};
    // Faces of frames: dialogs, fields and tabs, and their edges.
    static constexpr Color kPanel{0.165f, 0.212f, 0.322f, 1.0f};
    static constexpr Color kField{0.071f, 0.094f, 0.149f, 1.0f};
    static constexpr Color kTab{0.122f, 0.165f, 0.239f, 1.0f};
    static constexpr Color kEdge{0.267f, 0.333f, 0.490f, 1.0f};
    // Cards of towers and units by rarity.
    static constexpr Color kRarityNormal{0.52f, 0.56f, 0.60f, 1.0f};
    static constexpr Color kRarityGreat{0.22f, 0.55f, 0.90f, 1.0f};
    static constexpr Color kRarityEpic{0.60f, 0.30f, 0.85f, 1.0f};
    // Differs from kGold only in blue, 0.18 against 0.24; the two are separate, so changing one
    // leaves the other.
    static constexpr Color kRarityLegendary{0.95f, 0.70f, 0.18f, 1.0f};
};

}  // namespace varnhold
