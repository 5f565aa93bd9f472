#pragma once
// A timed effect sitting on a unit (poison, slowing): its remaining time and its stepped routine.
#include "platform/core/Routine.h"

namespace varnhold {

class IEffect {
public:
    virtual ~IEffect() = default;

    // Seconds left.
    virtual float duration() const = 0;
    virtual void SetDuration(float value) = 0;
    virtual platform::Routine DurationTimer() = 0;
    virtual void Initialize(float duration) = 0;
    // Only ever lengthens: a shorter value leaves the remaining time as it is.
    virtual void UpdateDuration(float duration) = 0;
};

}  // namespace varnhold
