#pragma once
// Tells when a pose computed again from a transform and an input would come out as last time: nothing at
// or above the transform has changed since it was kept, and the input is the same bit for bit. Lets a
// per-frame turn (an HP bar facing the camera, a turret that has come to rest) skip a turn that would
// change nothing.
#include <cstdint>
#include <cstring>

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

class PoseMemo {
public:
    bool Holds(const Transform& transform, Vector3 point, float amount = 0.0f) const {
        return kept && transform.childMoveCount() == moves &&
               std::memcmp(&point, &input, sizeof point) == 0 &&
               std::memcmp(&amount, &inputAmount, sizeof amount) == 0;
    }

    // Reads the world pose, so that any later change of it counts as a move.
    void Keep(const Transform& transform, Vector3 point, float amount = 0.0f) {
        (void)transform.position();
        (void)transform.rotation();
        moves = transform.childMoveCount();
        input = point;
        inputAmount = amount;
        kept = true;
    }

    void Forget() { kept = false; }

private:
    uint64_t moves = 0;
    Vector3 input;
    float inputAmount = 0.0f;
    bool kept = false;
};

}  // namespace varnhold::platform
