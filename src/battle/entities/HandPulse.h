#pragma once
// The pointing hand of the battle screen: grows and shrinks for ever to draw the eye.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace varnhold {

class HandPulse : public platform::Behaviour {
public:
    platform::Vector3 pulseSize{1.2f, 1.2f, 1.0f};

    void OnEnable() override;

private:
    bool started = false;
};

}  // namespace varnhold
