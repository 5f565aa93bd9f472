#pragma once
// A slowly turning text of the battle screen, turned about its own up axis each fixed step.
#include "platform/core/Behaviour.h"

namespace varnhold {

class TextRotate : public platform::Behaviour {
public:
    // Degrees per fixed step.
    float rotateSpeed = 1.0f;

    void FixedUpdate() override;
};

}  // namespace varnhold
