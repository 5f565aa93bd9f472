/*
 * Chooses a plain colour and shape from the sprite's path or, without one, from the image's type,
 * a button on its object and the object's name. ForImage makes the whole choice and multiplies in
 * the image's own colour, while ForSprite goes by the path alone and ends in a colour hashed from
 * the name.
 */
#include "frontend/window/WidgetLook.h"

#include <cmath>
#include <cstdint>

#include "frontend/window/CardShapes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace varnhold {

using platform::Color;

namespace {

// A path without a slash is returned whole.
std::string_view LastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Color FromHsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    const int sector = static_cast<int>(h);
    // One row per sixth of the colour circle. Hue 0.5 gives h = 3 and x = c, so row 3 yields equal
    // green and blue.
    const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const float* pick = rgb[sector % 6];
    return {pick[0] + m, pick[1] + m, pick[2] + m, 1.0f};
}

}  // namespace

Color WidgetLook::NameColor(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // The cast makes characters above 127 hash alike whether or not char is signed.
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return FromHsv(static_cast<float>(hash % 360u) / 360.0f, 0.55f, 0.85f);
}

WidgetLook::Look WidgetLook::ForSprite(std::string_view sprite) {
    const std::string_view name = LastSegment(sprite);
    if (name == "Empty") return {{0.20f, 0.22f, 0.26f, 0.9f}, Shape::Rect};
    // A frame drawn in part (a filling line): a plain rectangle in the image's colour.
    if (sprite.starts_with("UI/")) return {Color::white(), Shape::Rect};
    Color rarity;
    // A background without a known rarity falls through to the hashed colour.
    if (sprite.starts_with("Background/") && CardShapes::RarityColor(name, rarity))
        return {rarity, Shape::Rect};
    const bool icon = sprite.starts_with("Icon/") || sprite.find("/Icon") != std::string_view::npos;
    return {NameColor(name), icon ? Shape::Disc : Shape::Rect};
}

WidgetLook::Look WidgetLook::ForImage(const platform::Image& image, bool onButton) {
    Look look;
    if (!image.sprite.empty())
        look = ForSprite(image.sprite);
    else if (image.type == platform::Image::Type::Filled)
        look = {kSweep, Shape::Rect};
    else if (onButton)
        look = {kButton, Shape::Rect};
    else if (image.gameObject().name == "Mana")
        look = {kMana, Shape::Disc};
    else
        look = {kPanel, Shape::Rect};
    look.color = Multiply(look.color, image.color);
    return look;
}

Color WidgetLook::SliderFill(std::string_view objectName) {
    // Case matters, and HP wins in a name that holds both.
    if (objectName.find("HP") != std::string_view::npos) return {0.30f, 0.80f, 0.35f, 1.0f};
    if (objectName.find("MP") != std::string_view::npos) return kMana;
    return {0.95f, 0.75f, 0.25f, 1.0f};
}

}  // namespace varnhold
