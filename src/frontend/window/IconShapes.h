#pragma once
// Icons drawn from our own shapes for the sprite names the data uses ("Icon/Coin", "Tower/Icon/Mortar",
// "Skill/Icon" ...), each in the largest square that fits the widget's rectangle.
#include <array>
#include <span>
#include <string_view>

#include "frontend/window/DrawList.h"
#include "platform/math/Color.h"

namespace varnhold {

class IconPen;

class IconShapes {
public:
    // Lower-left, upper-left, upper-right, lower-right, in drawable pixels.
    using Corners = std::array<platform::Vector2, 4>;

    // Draws the icon `sprite` names, tinted; false (and nothing drawn) when the name has no icon.
    static bool Draw(std::string_view sprite, const Corners& box, platform::Color tint, DrawList& out);
    // The names after "Icon/" that have an icon.
    static std::span<const std::string_view> Names();

private:
    using Painter = void (*)(const IconPen& pen, platform::Color accent);
    struct Resolved {
        Painter paint = nullptr;
        platform::Color accent;
    };
    static Resolved Resolve(std::string_view sprite);
};

}  // namespace varnhold
