#pragma once
// How widgets look that no drawn icon or frame covers: a sprite name becomes a colour and a shape (rarity
// backgrounds in their colours, unknown icons as plain discs), and plain images take a colour from what
// they are (panel, button, sweep, badge, bar).
#include <string_view>

#include "frontend/window/DrawList.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Image;
class Slider;
}  // namespace platform

class WidgetLook {
public:
    enum class Shape { Rect, Disc, Hidden };
    struct Look {
        platform::Color color;
        Shape shape = Shape::Rect;
    };

    static constexpr platform::Color kPanel{0.13f, 0.16f, 0.22f, 0.92f};
    static constexpr platform::Color kButton{0.93f, 0.62f, 0.16f, 1.0f};
    static constexpr platform::Color kSweep{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr platform::Color kMana{0.22f, 0.45f, 0.95f, 1.0f};
    static constexpr platform::Color kTrack{0.06f, 0.07f, 0.09f, 0.85f};
    // A slider's handle and the shade under it.
    static constexpr platform::Color kKnob{0.96f, 0.97f, 1.0f, 1.0f};
    static constexpr platform::Color kKnobShadow{0.0f, 0.0f, 0.0f, 0.45f};

    // The image's own colour tints the look; `onButton` when a button shares its object.
    static Look ForImage(const platform::Image& image, bool onButton);
    static Look ForSprite(std::string_view sprite);
    // The filled part of a bar: HP green, MP blue, others gold.
    static platform::Color SliderFill(std::string_view objectName);
    // A stable colour for a name, the same every run.
    static platform::Color NameColor(std::string_view name);
    static platform::Color Multiply(platform::Color a, platform::Color b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
};

}  // namespace varnhold
