#pragma once
// Moves a position in a straight line to its end while it hops along `up` in a number of equal arcs.
#include <functional>

#include "platform/math/Vector3.h"
#include "platform/tween/TweenDriver.h"

namespace varnhold::platform {

class JumpTweenDriver final : public TweenDriver {
public:
    JumpTweenDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float jumpPower, int numJumps, Vector3 up);

    void Capture(bool relative) override;
    void Apply(float eased) override;

    // Height above the straight line for a progress in [0, 1]: parabolic arcs that peak at jumpPower.
    static float ArcHeight(float progress, float jumpPower, int numJumps);

private:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 endValue;
    Vector3 start;
    Vector3 target;
    Vector3 up;
    float jumpPower;
    int numJumps;
};

}  // namespace varnhold::platform
