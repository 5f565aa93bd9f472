#pragma once
// Backgrounds of widgets for the "UI/SHAPE" and "UI/SHAPE/SWATCH" sprite names: plain fills, rounded
// panels, buttons with a lower edge, pills, round buttons, tabs, input fields, bar tracks and a soft glow,
// in a colour of the palette (Gold, Green, Red, Blue, Panel, Field, Tab, Edge) tinted by the image's colour,
// or without a swatch in the image's colour.
#include <array>
#include <string_view>

#include "frontend/window/DrawList.h"
#include "platform/math/Color.h"

namespace varnhold {

class FrameShapes {
public:
    // Lower-left, upper-left, upper-right, lower-right, in drawable pixels.
    using Corners = std::array<platform::Vector2, 4>;

    // Draws the frame `sprite` names, tinted; false (and nothing drawn) for other names.
    static bool Draw(std::string_view sprite, const Corners& box, platform::Color tint, DrawList& out);

private:
    static bool IsFrame(std::string_view name);
};

}  // namespace varnhold
