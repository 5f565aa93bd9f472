#pragma once
// A networked hit visual that removes itself (on both peers) after it has played.
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace varnhold {

class HitParticle : public platform::Behaviour {
public:
    // Seconds the visual stays.
    float timePlay = 0.0f;

    void OnEnable() override;

private:
    platform::Routine PlayThenRemove();
    bool played = false;
};

}  // namespace varnhold
