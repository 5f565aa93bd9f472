#include "battle/entities/Parabola.h"

#include <algorithm>

namespace varnhold {

platform::Vector3 Parabola::CreateParabola(platform::Vector3 start, platform::Vector3 end, float height,
                                           float t) {
    // The lift uses the unclamped t, so an overshoot dips below the line instead of freezing on it.
    const float arc = 4.0f * height * t - 4.0f * height * t * t;
    const float tc = std::clamp(t, 0.0f, 1.0f);
    const platform::Vector3 p = start + (end - start) * tc;
    return {p.x, p.y, p.z - arc};
}

}  // namespace varnhold
