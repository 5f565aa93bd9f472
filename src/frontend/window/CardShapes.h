#pragma once
// The card behind a tower or unit, for the "Background/RARITY" sprite names: a rounded card in the rarity's
// colour on a darker edge, lit from the top, with a light inner line, tinted by the image's colour.
#include <array>
#include <string_view>

#include "frontend/window/DrawList.h"
#include "platform/math/Color.h"

namespace varnhold {

class CardShapes {
public:
    // Lower-left, upper-left, upper-right, lower-right, in drawable pixels.
    using Corners = std::array<platform::Vector2, 4>;

    // Draws the card `sprite` names, tinted; false (and nothing drawn) for other names.
    static bool Draw(std::string_view sprite, const Corners& box, platform::Color tint, DrawList& out);
    // The palette's colour of a rarity's name (Normal, Great, Epic, Legendary); false for other names.
    static bool RarityColor(std::string_view rarity, platform::Color& color);
};

}  // namespace varnhold
