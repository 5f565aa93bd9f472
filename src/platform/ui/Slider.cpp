/*
 * Holds a value within a range and lets the pointer set it. Pointer input becomes a fraction along
 * the rectangle, then a value in the range, and ends in Set, as do changes of the range or
 * rounding; Set stores and notifies only when the clamped result differs from the current value.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::platform {

void Slider::SetMinValue(float value) {
    if (std::isnan(value) || value == minimum) return;
    minimum = value;
    // The current value may now lie outside the range, so it is clamped again; with value 2,
    // raising the minimum to 5 moves it to 5 and notifies.
    Set(current, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value) || value == maximum) return;
    maximum = value;
    Set(current, true);
}

void Slider::SetWholeNumbers(bool value) {
    if (value == whole) return;
    whole = value;
    Set(current, true);
}

float Slider::ClampValue(float value) const {
    // Below the minimum wins over above the maximum, so a range set in either order settles.
    if (value < minimum)
        value = minimum;
    else if (value > maximum)
        value = maximum;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    if (whole) value = std::nearbyint(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float next = ClampValue(value);
    if (next == current) return;
    current = next;
    if (notify) onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maximum == minimum) return 0;
    return (current - minimum) / (maximum - minimum);
}

void Slider::SetNormalizedValue(float value) {
    if (std::isnan(value)) return;
    float t = value < 0 ? 0 : (value > 1 ? 1 : value);
    SetValue(minimum + (maximum - minimum) * t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
    if (!IsInteractable() || eventData.button != 0) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    Vector3 world{eventData.position.x, eventData.position.y, transform().position().z};
    Vector2 local = transform().InverseTransformPoint(world).xy();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    float t = horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent;
    // The fraction is measured from the rectangle's low edge, so the two reversed directions flip
    // it: 0.25 becomes 0.75. Dragging past an end gives a fraction outside 0..1, which
    // SetNormalizedValue clamps.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace varnhold::platform
