/*
 * Tests a screen point against the rectangle found on the mask's own object.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::platform {

RectTransform* RectMask2D::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool RectMask2D::PassesPointer(Vector2 screen) const {
    const RectTransform* rect = rectTransform();
    // Without a RectTransform there is nothing to clip to, so every point passes.
    if (!enabled() || !rect) return true;
    // A screen point has no depth, so it takes the mask's own z.
    return rect->ContainsWorldPoint({screen.x, screen.y, transform().position().z});
}

}  // namespace varnhold::platform
