#pragma once
// The arc a shell flies: a straight line from start to end lifted towards -z (the field's up).
#include "platform/math/Vector3.h"

namespace varnhold {

class Parabola {
public:
    // Height 0 at t = 0 and t = 1, `height` at t = 0.5; the line part clamps t to [0, 1].
    static platform::Vector3 CreateParabola(platform::Vector3 start, platform::Vector3 end, float height,
                                            float t);
};

}  // namespace varnhold
