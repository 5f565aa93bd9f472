/*
 * Build gathers the canvases that own a layer, sorts them and walks each one's objects depth
 * first, appending shapes and texts to the draw list, so children lie over their parents and later
 * siblings over earlier ones. An object's corners are converted to drawable pixels once, then
 * passed to the slider, scrollbar or image drawer and after that to the text drawer. Images try
 * the drawn icons, frames and cards before the plain shapes of WidgetLook. The screen height and
 * the caret's text must be set before the walk, because the drawers read them from members.
 */
#include "frontend/window/WidgetDrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "frontend/window/CardShapes.h"
#include "frontend/window/FrameShapes.h"
#include "frontend/window/IconShapes.h"
#include "frontend/window/ScreenScale.h"
#include "frontend/window/WidgetLook.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {

using platform::Canvas;
using platform::Vector2;

namespace {

// A point of the rectangle by its fractions along the bottom edge (u) and the left edge (v).
Vector2 At(const std::array<Vector2, 4>& c, float u, float v) {
    // Built from three corners, so it follows a turned rectangle too. Fractions of 0.5 and 0.5
    // give the centre.
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The upright box around a rectangle that may be turned.
DrawClip UprightBox(const std::array<Vector2, 4>& c) {
    // With y down the lower-left corner has the larger y, and a turn can make any corner the
    // outermost, so all four are compared.
    DrawClip box{c[0], c[0]};
    for (const Vector2& p : c) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

// Build uses this to collect layers and Walk to stop at them. Both must ask the same question, or
// a nested canvas would be drawn twice or not at all.
bool DrawsOwnLayer(const Canvas& canvas) { return canvas.isRootCanvas() || canvas.overrideSorting; }

// The way a slider or a scrollbar fills its track.
struct Axis {
    bool horizontal;
    bool reversed;
};

// A template because sliders and scrollbars each have their own direction type with the same value
// names. Bottom to top is the case where both flags stay false, as v already grows upwards.
template <class Direction>
Axis AxisOf(Direction direction) {
    return {direction == Direction::LeftToRight || direction == Direction::RightToLeft,
            direction == Direction::RightToLeft || direction == Direction::TopToBottom};
}

// The part of a track from `from` to `to`, as fractions along the way it fills.
std::array<Vector2, 4> TrackPart(const std::array<Vector2, 4>& at, Axis axis, float from, float to) {
    // Reversing mirrors the range and swaps its ends so that `lo` stays the smaller: 0 to 0.3
    // becomes 0.7 to 1.
    const float lo = axis.reversed ? 1.0f - to : from;
    const float hi = axis.reversed ? 1.0f - from : to;
    const float u0 = axis.horizontal ? lo : 0.0f, u1 = axis.horizontal ? hi : 1.0f;
    const float v0 = axis.horizontal ? 0.0f : lo, v1 = axis.horizontal ? 1.0f : hi;
    // The same corner order as the whole rectangle, so the part can be passed on wherever a full
    // set of corners is expected.
    return {At(at, u0, v0), At(at, u0, v1), At(at, u1, v1), At(at, u1, v0)};
}

// A track as its image's frame draws it, else flat; true when framed.
bool DrawTrack(const platform::Image* image, platform::Color tint, const std::array<Vector2, 4>& at,
               DrawList& out) {
    const bool framed = image && FrameShapes::Draw(image->sprite, at, tint, out);
    if (!framed)
        out.Quad(at[0], at[1], at[2], at[3], DrawColor::From(WidgetLook::Multiply(WidgetLook::kTrack, tint)));
    return framed;
}

// The filled part of a track in its widget's fill colour: a pill where `rounded`, else flat.
void DrawTrackPart(const platform::GameObject& widget, const std::array<Vector2, 4>& part,
                   platform::Color tint, bool rounded, DrawList& out) {
    const platform::Color fill = WidgetLook::Multiply(WidgetLook::SliderFill(widget.name), tint);
    // The pill is tried only when `rounded`; if it does not draw, the flat quad stands in, so the
    // part is visible either way.
    if (!rounded || !FrameShapes::Draw("UI/Pill", part, fill, out))
        out.Quad(part[0], part[1], part[2], part[3], DrawColor::From(fill));
}

constexpr double kCaretBlinkSeconds = 0.53;

}  // namespace

void WidgetDrawListBuilder::Build(const platform::Engine& engine, DrawList& out) {
    layers.clear();
    widgets = 0;
    screenHeight = engine.input().screenHeight();
    // On for the first half of a 1.06 second cycle: shown at 0.4, hidden at 0.7, shown again at
    // 1.1.
    caretOn = std::fmod(engine.time().RealSeconds(), kCaretBlinkSeconds * 2) < kCaretBlinkSeconds;
    const platform::InputField* focused = engine.input().focusedField();
    // Null when no field is focused or the blink is in its off half; then no text matches it in
    // DrawText.
    caretText = focused && caretOn ? focused->textComponent.Get() : nullptr;
    for (const Canvas* canvas : engine.input().Canvases().Items())
        if (canvas->isActiveAndEnabled() && DrawsOwnLayer(*canvas)) layers.push_back(canvas);
    // Lower sorting orders come first and end up underneath. Equal ones fall back on Order(), and
    // a full tie keeps the order in which the canvases were listed.
    std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        const int oa = a->EffectiveSortingOrder();
        const int ob = b->EffectiveSortingOrder();
        return oa != ob ? oa < ob : a->Order() < b->Order();
    });
    for (const Canvas* layer : layers) Walk(layer->gameObject(), *layer, out);
}

void WidgetDrawListBuilder::Walk(const platform::GameObject& object, const Canvas& layer, DrawList& out) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.activeSelf() || object.IsDestroyQueued()) return;
    // The layer's own canvas has to be let through, or the walk would end at its first object. An
    // enabled nested canvas without its own sorting is drawn as part of this layer.
    if (const auto* nested = object.GetComponent<Canvas>(); nested && nested != &layer)
        if (!nested->enabled() || DrawsOwnLayer(*nested)) return;  // hidden, or drawn in its own layer
    // An object without a rectangle draws nothing itself, but its children are still visited.
    if (const auto* rect = object.GetComponent<platform::RectTransform>()) {
        const Corners at = CornersOf(*rect);
        const auto* image = object.GetComponent<platform::Image>();
        const auto* slider = object.GetComponent<platform::Slider>();
        const auto* scrollbar = object.GetComponent<platform::Scrollbar>();
        // At most one of the three draws the object. With an enabled slider or scrollbar the image
        // becomes its track instead of being drawn by itself.
        if (slider && slider->enabled())
            DrawSlider(*slider, image, at, out);
        else if (scrollbar && scrollbar->enabled())
            DrawScrollbar(*scrollbar, image, at, out);
        else if (image && image->enabled())
            DrawImage(*image, at, object.GetComponent<platform::Button>() != nullptr, out);
        // Comes after the image, so a text sharing its object lies on top.
        if (const auto* text = object.GetComponent<platform::Text>(); text && text->enabled())
            DrawText(*text, *rect, at, out);
        // The viewport's own image and text are already out at this point, so the clip cuts only
        // its children.
        if (const auto* mask = object.GetComponent<platform::RectMask2D>(); mask && mask->enabled())
            return WalkClipped(object, at, layer, out);
    }
    for (const platform::Transform* child : object.transform().Children())
        Walk(child->gameObject(), layer, out);
}

// A viewport's children are cut to the upright box around its rectangle.
void WidgetDrawListBuilder::WalkClipped(const platform::GameObject& object, const Corners& at,
                                        const Canvas& layer, DrawList& out) {
    const DrawClip box = UprightBox(at);
    out.PushClip(box.min, box.max - box.min);
    for (const platform::Transform* child : object.transform().Children())
        Walk(child->gameObject(), layer, out);
    // Every push needs this pop, or the siblings visited next would be cut as well.
    out.PopClip();
}

WidgetDrawListBuilder::Corners WidgetDrawListBuilder::CornersOf(const platform::RectTransform& rect) const {
    const auto world = rect.GetWorldCorners();
    Corners at;
    // Uses the height stored by Build, so corners are only right during a walk that Build started.
    for (size_t i = 0; i < at.size(); ++i) at[i] = ScreenScale::ScreenToDrawable(world[i].xy(), screenHeight);
    return at;
}

void WidgetDrawListBuilder::DrawImage(const platform::Image& image, const Corners& at, bool onButton,
                                      DrawList& out) {
    // Counted before it is known whether anything gets drawn, so an image with an empty fill
    // counts too.
    ++widgets;
    platform::Color state = platform::Color::white();
    if (onButton) {
        const auto* button = image.gameObject().GetComponent<platform::Button>();
        if (button && !button->IsInteractable()) state = state * 0.6f;
        // Darkens the colour and leaves alpha alone. It multiplies with the dimming above, so a
        // button can have both.
        if (button && button->isPressed()) state = WidgetLook::Multiply(state, {0.8f, 0.8f, 0.8f, 1});
    }
    const bool filled =
        image.type == platform::Image::Type::Filled && image.fillMethod != platform::Image::FillMethod::None;
    const platform::Color tint = WidgetLook::Multiply(image.color, state);
    // The drawn shapes are given the whole rectangle and no fraction, so a partly filled image
    // passes them by. The first one that knows the sprite ends the search.
    if (!filled &&
        (IconShapes::Draw(image.sprite, at, tint, out) || FrameShapes::Draw(image.sprite, at, tint, out) ||
         CardShapes::Draw(image.sprite, at, tint, out)))
        return;
    const WidgetLook::Look look = WidgetLook::ForImage(image, onButton);
    // Only the button state is multiplied in, since ForImage has already applied the image's
    // colour. Using `tint` here would apply it twice, turning 0.5 into 0.25.
    const DrawColor color = DrawColor::From(WidgetLook::Multiply(look.color, state));
    if (filled) return DrawFilled(image, at, color, out);
    // The shorter side keeps a disc inside an oblong rectangle: 100 by 40 gives a radius of 18. A
    // look of shape Hidden matches neither branch and draws nothing.
    const float side = std::min(Length(at[3] - at[0]), Length(at[1] - at[0]));
    if (look.shape == WidgetLook::Shape::Disc)
        out.Circle(At(at, 0.5f, 0.5f), side * 0.45f, color);
    else if (look.shape == WidgetLook::Shape::Rect)
        out.Quad(at[0], at[1], at[2], at[3], color);
}

void WidgetDrawListBuilder::DrawFilled(const platform::Image& image, const Corners& at, DrawColor color,
                                       DrawList& out) {
    const float fill = image.fillAmount();
    if (fill <= 0.0f) return;
    using Method = platform::Image::FillMethod;
    // Handled before `reversed` is worked out, because a radial fill's origin names one of four
    // sides instead of two.
    if (image.fillMethod == Method::Radial360) return DrawRadial(image, at, color, out);
    const bool reversed = image.fillOrigin == 1;  // right or top
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // The references pick which pair of fractions the fill moves. A vertical fill of 0.25 from the
    // top sets v0 to 0.75 and leaves v1 at 1, the upper quarter.
    float& from = image.fillMethod == Method::Horizontal ? u0 : v0;
    float& to = image.fillMethod == Method::Horizontal ? u1 : v1;
    if (reversed)
        from = 1.0f - fill;
    else
        to = fill;
    out.Quad(At(at, u0, v0), At(at, u0, v1), At(at, u1, v1), At(at, u1, v0), color);
}

// A fan from the centre to the rectangle's edge, starting at the fill origin (bottom, right, top, left).
void WidgetDrawListBuilder::DrawRadial(const platform::Image& image, const Corners& at, DrawColor color,
                                       DrawList& out) {
    constexpr int kSteps = 36;
    constexpr float kPi = 3.14159265f;
    // The clamp keeps an origin outside 0 to 3 from reading past the array.
    const float start = std::array{-0.5f * kPi, 0.0f, 0.5f * kPi, kPi}[std::clamp(image.fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones.
    const float sweep = 2.0f * kPi * image.fillAmount() * (image.fillClockwise ? -1.0f : 1.0f);
    auto edge = [&](float angle) {
        // Angles counter-clockwise in the rectangle's own frame (v up); out to its border.
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Stretches the direction until its larger part reaches 0.5, the border. At 45 degrees
        // reach is about 0.707, which lands on the corner (1, 1). The larger part is never below
        // about 0.7, so the division cannot hit zero.
        const float reach = 0.5f / std::max(std::fabs(c), std::fabs(s));
        return At(at, 0.5f + c * reach, 0.5f + s * reach);
    };
    const Vector2 centre = At(at, 0.5f, 0.5f);
    // Keeps each step at 10 degrees or less: a fill of 0.3 takes 11 steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * image.fillAmount())));
    float previousAngle = start;
    Vector2 previous = edge(start);
    // Each triangle starts where the last one ended, so calls must go along the sweep without a
    // jump.
    auto fanTo = [&](float angle) {
        const Vector2 next = edge(angle);
        out.Triangle(centre, previous, next, color);
        previous = next;
        previousAngle = angle;
    };
    for (int i = 1; i <= steps; ++i) {
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        // The rectangle's corners lie on the edge too: a chord across one would cut it off.
        const float lo = std::min(previousAngle, angle);
        const float hi = std::max(previousAngle, angle);
        // Corners lie at 45 degrees plus multiples of 90, and this finds the first one at or after
        // `lo`. From 40 to 50 degrees the ceil gives 0, so the corner is 45. Steps are too short
        // to hold two corners.
        const float firstCorner = std::ceil((lo - 0.25f * kPi) / (0.5f * kPi)) * 0.5f * kPi + 0.25f * kPi;
        // Strict on both sides, so a corner that falls on a step's end adds no empty triangle.
        if (firstCorner > lo && firstCorner < hi) fanTo(firstCorner);
        fanTo(angle);
    }
}

void WidgetDrawListBuilder::DrawSlider(const platform::Slider& slider, const platform::Image* image,
                                       const Corners& at, DrawList& out) {
    ++widgets;
    const platform::Color tint = image ? image->color : platform::Color::white();
    // A framed track ("UI/Bar") gets a rounded fill; a plain one the battle's flat bars.
    const bool framed = DrawTrack(image, tint, at, out);
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    if (t > 0.0f)
        DrawTrackPart(slider.gameObject(), TrackPart(at, AxisOf(slider.direction), 0.0f, t), tint, framed,
                      out);
    // Drawn last to lie over the fill. Plain tracks and sliders the player cannot move get no
    // knob.
    if (framed && slider.interactable) DrawKnob(slider, t, at, out);
}

// The handle the player grabs: a switch's knob sits inside its track, a volume bar's stands out of it.
// Its centre keeps the knob within the track's ends.
void WidgetDrawListBuilder::DrawKnob(const platform::Slider& slider, float t, const Corners& at,
                                     DrawList& out) {
    const auto [horizontal, reversed] = AxisOf(slider.direction);
    const float length = Length(horizontal ? at[3] - at[0] : at[1] - at[0]);
    const float thickness = Length(horizontal ? at[1] - at[0] : at[3] - at[0]);
    // Keeps the divisions below from a zero length. Written with a negation so that NaN returns
    // here too.
    if (!(length > 0.0f) || !(thickness > 0.0f)) return;
    // Whole numbers over a range of at most 1 leave just two positions, off and on.
    const bool isSwitch = slider.wholeNumbers() && slider.maxValue() - slider.minValue() <= 1.0f;
    const float radius = thickness * (isSwitch ? 0.4f : 0.65f);
    // On a track 200 long and 40 thick, a volume bar's radius is 26 and the inset 0.13, so the
    // centre stays between 0.13 and 0.87. The cap of 0.5 keeps the clamp's lower bound from
    // passing its upper one on very short tracks.
    const float inset = std::min(0.5f, std::max(radius, thickness * 0.5f) / length);
    const float along = std::clamp(reversed ? 1.0f - t : t, inset, 1.0f - inset);
    const Vector2 centre = horizontal ? At(at, along, 0.5f) : At(at, 0.5f, along);
    // A unit vector down the rectangle's own left edge, so the shadow turns with the widget.
    const Vector2 down = (at[0] - at[1]) * (1.0f / Length(at[0] - at[1]));
    out.Circle(centre + down * (radius * 0.14f), radius, DrawColor::From(WidgetLook::kKnobShadow));
    out.Circle(centre, radius, DrawColor::From(WidgetLook::kKnob));
}

// The track as the bar's image draws it, and the handle as a rounded part of it.
void WidgetDrawListBuilder::DrawScrollbar(const platform::Scrollbar& bar, const platform::Image* image,
                                          const Corners& at, DrawList& out) {
    ++widgets;
    const platform::Color tint = image ? image->color : platform::Color::white();
    DrawTrack(image, tint, at, out);
    const float from = std::clamp(bar.HandleStart(), 0.0f, 1.0f);
    const float to = std::clamp(bar.HandleEnd(), 0.0f, 1.0f);
    // A handle with no extent is left out. The handle asks for the pill whether or not the track
    // was framed, unlike a slider's fill.
    if (to > from)
        DrawTrackPart(bar.gameObject(), TrackPart(at, AxisOf(bar.direction), from, to), tint, true, out);
}

void WidgetDrawListBuilder::DrawText(const platform::Text& text, const platform::RectTransform& rect,
                                     const Corners& at, DrawList& out) {
    const bool caret = &text == caretText;
    // An empty field that has the focus still goes on, so that its caret shows.
    if (text.text.empty() && !caret) return;
    ++widgets;
    const float localHeight = rect.rect().height;
    // Drawn height over local height: 50 units shown 75 pixels high give 1.5, and a font size of
    // 20 becomes 30 pixels. A zero height gives scale 0, which the size check below turns away.
    const float scale = localHeight != 0.0f ? Length(at[1] - at[0]) / std::fabs(localHeight) : 0.0f;
    const int pixels = static_cast<int>(std::nearbyint(static_cast<float>(text.fontSize) * scale));
    if (pixels < 4) return;  // collapsed or scaled away
    const DrawClip box = UprightBox(at);
    const Vector2 min = box.min, max = box.max;
    if (caret) shown.assign(text.text).push_back('|');
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    varnhold::DrawText* drawn = out.Text(caret ? shown : text.text, pixels, min, max - min, text.alignment,
                                         DrawColor::From(text.color));
    if (!drawn) return;
    drawn->wrap = text.horizontalOverflow == platform::Text::HorizontalWrapMode::Wrap;
    drawn->rich = text.supportRichText;
    // Sizes set inside rich text must grow by the same factor as the base size, or they would not
    // match it on a scaled canvas.
    drawn->sizeScale = scale;
}

}  // namespace varnhold
