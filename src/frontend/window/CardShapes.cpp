/*
 * Draws a rarity card as four rounded boxes laid over one another, so later boxes cover the middle
 * of earlier ones. Draw strips the prefix from the sprite name, has RarityColor turn the rest into
 * the face colour, and works in coordinates centred on the box along its own edges, which lets a
 * turned box draw correctly.
 */
#include "frontend/window/CardShapes.h"

#include <algorithm>

#include "frontend/window/IconPen.h"
#include "frontend/window/Palette.h"

namespace varnhold {

using platform::Color;
using platform::Vector2;

namespace {

constexpr std::string_view kPrefix = "Background/";

Color Shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }
// Moves each channel part of the way to 1 and keeps alpha: 0.6 by 0.35 gives 0.74.
Color Lighten(Color c, float by) {
    return {c.r + (1.0f - c.r) * by, c.g + (1.0f - c.g) * by, c.b + (1.0f - c.b) * by, c.a};
}

}  // namespace

bool CardShapes::RarityColor(std::string_view rarity, Color& color) {
    struct Entry {
        std::string_view name;
        Color color;
    };
    constexpr Entry kRarities[] = {{"Normal", Palette::kRarityNormal},
                                   {"Great", Palette::kRarityGreat},
                                   {"Epic", Palette::kRarityEpic},
                                   {"Legendary", Palette::kRarityLegendary}};
    for (const Entry& entry : kRarities)
        if (entry.name == rarity) {
            color = entry.color;
            return true;
        }
    return false;
}

bool CardShapes::Draw(std::string_view sprite, const Corners& box, Color tint, DrawList& out) {
    Color face;
    // The prefix is tested first, so substr runs on matching names and face is set before use.
    if (!sprite.starts_with(kPrefix) || !RarityColor(sprite.substr(kPrefix.size()), face)) return false;
    const Vector2 across = box[3] - box[0];
    const Vector2 up = box[1] - box[0];
    const float w = across.magnitude();
    const float h = up.magnitude();
    // The name was recognised, so a box too small to show still returns true.
    if (!(std::min(w, h) > 1.0f)) return true;
    // The tint darkens a locked card as a whole, its light parts too.
    const IconPen pen((box[0] + box[2]) * 0.5f, across.normalized(), up.normalized(), tint, out);
    const float radius = std::min(w, h) * 0.07f;
    // For a 100 by 140 card the radius is 7, the rim 3.5 and the inner inset 6.3; below about 57
    // pixels the rim stays at 2.
    const float rim = std::max(2.0f, std::min(w, h) * 0.035f);
    const float x = w / 2, y = h / 2;
    pen.RoundBox(-x, -y, x, y, radius, Shade(face, 0.55f));
    pen.RoundBox(-x + rim, -y + rim, x - rim, y - rim, radius - rim * 0.5f, Lighten(face, 0.35f));
    const float inner = rim * 1.8f;
    pen.RoundBox(-x + inner, -y + inner, x - inner, y - inner, radius - inner * 0.5f, face);
    // Light from above: the upper part of the face a shade brighter.
    pen.RoundBox(-x + inner, y * 0.1f, x - inner, y - inner, radius - inner * 0.5f, Lighten(face, 0.14f));
    return true;
}

}  // namespace varnhold
