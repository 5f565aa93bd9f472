/*
 * Moves the shop page by the pointer's vertical travel and keeps it between its top and its last
 * screenful.
 */
#include "menu/shop/ShopPageDrag.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace varnhold {

void ShopPageDrag::OnDrag(const platform::PointerEventData& eventData) {
    auto* viewport = gameObject().GetComponent<platform::RectTransform>();
    if (!content || !viewport) return;
    platform::Transform& page = content->transform();
    // The hand takes over from a shortcut's scroll.
    GetEngine().Tweens().Kill(platform::TransformTweens::KeyOf(page));
    // A 5250 page in an 1800 viewport can move 3450; a page shorter than the viewport gets 0 and
    // stays put.
    const float lowest = std::max(0.0f, content->rect().height - viewport->rect().height);
    platform::Vector3 local = page.localPosition();
    local.y = std::clamp(local.y + eventData.delta.y, 0.0f, lowest);
    page.SetLocalPosition(local);
}

}  // namespace varnhold
