#pragma once
// The animation state machine of a scene object as a component: it owns the animator and advances it
// by the frame's game time.
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"

namespace varnhold::platform {

class AnimatorBehaviour : public Behaviour {
public:
    // Unknown parameter names and unsound event rules are reported to `log` when one is given.
    explicit AnimatorBehaviour(std::shared_ptr<const AnimatorController> controller, LogSink* log = nullptr)
        : anim(std::move(controller), log) {}

    Animator& animator() { return anim; }
    const Animator& animator() const { return anim; }

    void Update() override;

private:
    Animator anim;
};

}  // namespace varnhold::platform
