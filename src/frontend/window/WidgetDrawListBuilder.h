#pragma once
// The widget tree of every enabled canvas, layer by layer in sorting order and object by object in
// hierarchy order (active objects only): images, sliders and texts, placed by their rectangles; the
// focused input field's text ends in a blinking caret. What lies below a viewport (RectMask2D) is cut to it.
#include <array>
#include <string>
#include <vector>

#include "frontend/window/DrawList.h"
#include "platform/math/Vector2.h"

namespace varnhold {

namespace platform {
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Scrollbar;
class Slider;
class Text;
}  // namespace platform

class WidgetDrawListBuilder {
public:
    void Build(const platform::Engine& engine, DrawList& out);

    size_t layerCount() const { return layers.size(); }
    size_t widgetCount() const { return widgets; }

private:
    // Lower-left, upper-left, upper-right, lower-right, in drawable pixels (y down).
    using Corners = std::array<platform::Vector2, 4>;

    void Walk(const platform::GameObject& object, const platform::Canvas& layer, DrawList& out);
    void WalkClipped(const platform::GameObject& object, const Corners& at, const platform::Canvas& layer,
                     DrawList& out);
    Corners CornersOf(const platform::RectTransform& rect) const;
    void DrawImage(const platform::Image& image, const Corners& at, bool onButton, DrawList& out);
    void DrawFilled(const platform::Image& image, const Corners& at, DrawColor color, DrawList& out);
    void DrawRadial(const platform::Image& image, const Corners& at, DrawColor color, DrawList& out);
    void DrawSlider(const platform::Slider& slider, const platform::Image* image, const Corners& at,
                    DrawList& out);
    void DrawKnob(const platform::Slider& slider, float t, const Corners& at, DrawList& out);
    void DrawScrollbar(const platform::Scrollbar& bar, const platform::Image* image, const Corners& at,
                       DrawList& out);
    void DrawText(const platform::Text& text, const platform::RectTransform& rect, const Corners& at,
                  DrawList& out);

    std::vector<const platform::Canvas*> layers;
    const platform::Text* caretText = nullptr;  // the text of the focused input field, when the caret shows
    std::string shown;                          // a text with its caret, reused
    bool caretOn = false;
    int screenHeight = 1920;
    size_t widgets = 0;
};

}  // namespace varnhold
