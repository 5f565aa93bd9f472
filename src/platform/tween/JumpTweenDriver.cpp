/*
 * Moves a position from a captured start to a target, adding a hop offset to the straight line.
 * Capture must run before Apply, since it reads the start and resolves a relative end.
 */
#include "platform/tween/JumpTweenDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/tween/TweenLerp.h"

namespace varnhold::platform {

JumpTweenDriver::JumpTweenDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                 Vector3 end, float jumpPower, int numJumps, Vector3 up)
    : getter(std::move(getter)),
      setter(std::move(setter)),
      endValue(end),
      target(end),
      up(up),
      jumpPower(jumpPower),
      numJumps(std::max(1, numJumps)) {}

void JumpTweenDriver::Capture(bool relative) {
    // Without a getter the earlier start value stays in use.
    if (getter) start = getter();
    target = relative ? start + endValue : endValue;
}

void JumpTweenDriver::Apply(float eased) {
    if (!setter) return;
    Vector3 line = tween_lerp::Lerp(start, target, eased);
    // The arcs are zero at both ends, so the jump lands exactly on the end value.
    if (eased == 0.0f || eased == 1.0f) return setter(line);
    float h = ArcHeight(eased, jumpPower, numJumps);
    // up is not normalized, so its length scales the hop.
    setter(Vector3(line.x + up.x * h, line.y + up.y * h, line.z + up.z * h));
}

float JumpTweenDriver::ArcHeight(float progress, float jumpPower, int numJumps) {
    float s = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(std::max(1, numJumps));
    // The fraction is the position within the current hop. With 2 jumps of power 3, progress 0.25
    // gives f = 0.5 and height 3; progress 0.5 gives f = 0, back on the line.
    float f = s - std::floor(s);
    return 4.0f * jumpPower * f * (1.0f - f);
}

}  // namespace varnhold::platform
