/*
 * Draws widget backgrounds from a sprite name of the form UI/SHAPE or UI/SHAPE/SWATCH. Draw splits
 * the name, resolves the colour, builds a pen centred on the box and hands both to a shape helper
 * that layers rounded boxes or discs. Sizes derive from the box's shorter side or height, so a
 * shape keeps its proportions as it scales.
 */
#include "frontend/window/FrameShapes.h"

#include <algorithm>

#include "frontend/window/IconPen.h"
#include "frontend/window/Palette.h"

namespace varnhold {

using platform::Color;
using platform::Vector2;

namespace {

Color Shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }
Color Lighten(Color c, float by) {
    return {c.r + (1.0f - c.r) * by, c.g + (1.0f - c.g) * by, c.b + (1.0f - c.b) * by, c.a};
}

// The frame in pixels around the box's centre: x from -w/2 to w/2, y from -h/2 to h/2.
struct Frame {
    float w;
    float h;
    IconPen pen;
};

// A face on a darker lower edge, like a key that can be pressed.
void Raised(const Frame& f, float radius, Color color) {
    // At height 100 the edge is 7 pixels: the dark box shows through in the lowest 7, and the
    // light band covers y from 12 to 43.
    const float edge = std::max(2.0f, f.h * 0.07f);
    f.pen.RoundBox(-f.w / 2, -f.h / 2, f.w / 2, f.h / 2, radius, Shade(color, 0.62f));
    f.pen.RoundBox(-f.w / 2, -f.h / 2 + edge, f.w / 2, f.h / 2, radius, color);
    f.pen.RoundBox(-f.w / 2 + edge, f.h / 2 - f.h * 0.38f, f.w / 2 - edge, f.h / 2 - edge, radius * 0.7f,
                   Lighten(color, 0.12f));
}

// A face inside a lighter rim.
void Rimmed(const Frame& f, float radius, float rim, Color color) {
    f.pen.RoundBox(-f.w / 2, -f.h / 2, f.w / 2, f.h / 2, radius, Lighten(color, 0.22f));
    // Taking the rim off the radius too keeps the corners concentric, so the rim is equally wide
    // around them.
    f.pen.RoundBox(-f.w / 2 + rim, -f.h / 2 + rim, f.w / 2 - rim, f.h / 2 - rim, radius - rim, color);
}

void Glow(const Frame& f, Color color) {
    for (int ring = 0; ring < 6; ++ring) {
        // Discs shrink from full size to a sixth and overlap. With an opaque colour the outermost
        // ring has 0.22 opacity, while the centre, covered six times, reaches about 1 - 0.78^6 =
        // 0.77.
        const float t = 1.0f - static_cast<float>(ring) / 6.0f;
        f.pen.Transformed({0, 0}, t).Disc({0, 0}, std::min(f.w, f.h) / 2,
                                          {color.r, color.g, color.b, color.a * 0.22f});
    }
}

struct Swatch {
    std::string_view name;
    Color color;
};

constexpr Swatch kSwatches[] = {
    {"Gold", Palette::kGold},   {"Green", Palette::kGreen}, {"Red", Palette::kRed}, {"Blue", Palette::kBlue},
    {"Panel", Palette::kPanel}, {"Field", Palette::kField}, {"Tab", Palette::kTab}, {"Edge", Palette::kEdge},
};

// "Button/Green": the palette's green tinted by the image's colour; no swatch: the image's colour itself.
bool FaceColor(std::string_view swatch, Color tint, Color& face) {
    if (swatch.empty()) {
        face = tint;
        return true;
    }
    for (const Swatch& entry : kSwatches)
        if (entry.name == swatch) {
            face = {entry.color.r * tint.r, entry.color.g * tint.g, entry.color.b * tint.b,
                    entry.color.a * tint.a};
            return true;
        }
    // An unknown swatch makes Draw refuse the whole sprite rather than fall back to the tint.
    return false;
}

}  // namespace

bool FrameShapes::Draw(std::string_view sprite, const Corners& box, Color tint, DrawList& out) {
    if (!sprite.starts_with("UI/")) return false;
    const std::string_view shape = sprite.substr(3);
    const size_t slash = shape.find('/');
    const std::string_view name = shape.substr(0, slash);
    Color color;
    // Without a second slash the swatch is empty; "UI/Button/" ends up the same way, and both take
    // the tint as it is.
    if (!FaceColor(slash == std::string_view::npos ? std::string_view{} : shape.substr(slash + 1), tint,
                   color))
        return false;
    // This check must come before the chain below, whose last branch draws a glow for whatever is
    // left. A new shape needs an entry in IsFrame and its own branch.
    if (!IsFrame(name)) return false;
    // The axes come from the corners rather than from the screen, so a rotated box gets a rotated
    // frame.
    const Vector2 across = box[3] - box[0];
    const Vector2 up = box[1] - box[0];
    const Frame f{
        across.magnitude(), up.magnitude(),
        IconPen((box[0] + box[2]) * 0.5f, across.normalized(), up.normalized(), Color::white(), out)};
    const float shorter = std::min(f.w, f.h);
    // The name is known, so a box too thin to show still counts as handled. The negated test also
    // catches NaN sizes.
    if (!(shorter > 1.0f)) return true;
    if (name == "Fill")
        f.pen.Box(-f.w / 2, -f.h / 2, f.w / 2, f.h / 2, color);
    else if (name == "Panel")
        Rimmed(f, std::clamp(shorter * 0.06f, 6.0f, 40.0f), std::max(2.0f, shorter * 0.012f), color);
    else if (name == "Button")
        Raised(f, shorter * 0.28f, color);
    else if (name == "Round")
        Raised(f, shorter * 0.5f, color);
    else if (name == "Pill" || name == "Bar")
        Rimmed(f, shorter * 0.5f, std::max(2.0f, shorter * 0.05f), color);
    else if (name == "Tab" || name == "Field")
        Rimmed(f, shorter * 0.18f, std::max(2.0f, shorter * 0.03f), color);
    else
        Glow(f, color);
    return true;
}

bool FrameShapes::IsFrame(std::string_view name) {
    for (std::string_view frame : {"Fill", "Panel", "Button", "Round", "Pill", "Bar", "Tab", "Field", "Glow"})
        if (frame == name) return true;
    return false;
}

}  // namespace varnhold
