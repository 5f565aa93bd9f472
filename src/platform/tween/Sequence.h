#pragma once
// A handle to a timeline of tweens, intervals and callbacks that plays as one tween.
#include <functional>

#include "platform/tween/Tween.h"

namespace varnhold::platform {

// Build the timeline before the first manager update; a sequence that has begun refuses new entries. A
// tween added to a sequence is played by it only, from its position on the timeline; configure it (loops,
// delay) before adding it. An endless tween counts one loop there; sequences do not nest; a sequence's own
// time runs linearly (its ease is not used) and its callbacks run when the timeline passes them going
// forward.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds at the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Adds at the start time of the last appended tween, so both run together.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t id, uint32_t generation) : Tween(manager, id, generation) {}
};

}  // namespace varnhold::platform
