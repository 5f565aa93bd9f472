/*
 * Turns pointer positions into a scroll value and keeps that value clamped and stepped. A press
 * records where the handle is held, and that press and later drags go through FollowPointer, which
 * converts the pointer's place into a value; all value changes end in Set, which drops NaN and
 * unchanged values before notifying.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::platform {

void Scrollbar::SetSize(float value) {
    if (!std::isnan(value)) handleSize = std::clamp(value, 0.0f, 1.0f);
}

void Scrollbar::SetNumberOfSteps(int value) {
    steps = std::max(value, 0);
    Set(current, true);
}

void Scrollbar::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float next = std::clamp(value, 0.0f, 1.0f);
    // Five steps give the positions 0, 0.25, 0.5, 0.75 and 1: 0.3 times 4 is 1.2, which rounds to
    // 1 and yields 0.25. One step must stay out, as it would divide by zero.
    if (steps > 1)
        next = std::nearbyint(next * static_cast<float>(steps - 1)) / static_cast<float>(steps - 1);
    if (next == current) return;
    current = next;
    if (notify) onValueChanged.Invoke(current);
}

void Scrollbar::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    float t = 0;
    if (!IsInteractable() || eventData.button != 0 || !AlongBar(eventData, t)) return;
    const bool onHandle = t >= HandleStart() && t <= HandleEnd();
    grab = onHandle ? t - HandleStart() : handleSize * 0.5f;
    FollowPointer(t);
}

void Scrollbar::OnDrag(const PointerEventData& eventData) {
    float t = 0;
    if (IsInteractable() && eventData.button == 0 && AlongBar(eventData, t)) FollowPointer(t);
}

void Scrollbar::FollowPointer(float t) {
    const float travel = 1.0f - handleSize;
    if (travel <= 0.0f) return;  // the handle fills the bar: nothing to move
    // Inverse of HandleStart. With size 0.2 and a press off the handle at 0.7, grab is 0.1 and the
    // value becomes 0.6 / 0.8 = 0.75.
    SetValue((t - grab) / travel);
}

bool Scrollbar::AlongBar(const PointerEventData& eventData, float& t) const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->rect();
    const Vector3 world{eventData.position.x, eventData.position.y, transform().position().z};
    const Vector2 local = transform().InverseTransformPoint(world).xy();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return false;
    t = horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    return true;
}

}  // namespace varnhold::platform
