#pragma once
// The shared template data of an animation state machine: clips, parameters and the events its clips call.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEventRule.h"
#include "platform/anim/AnimatorParameter.h"

namespace varnhold::platform {

class AnimatorController {
public:
    std::string name;
    std::vector<AnimationClip> animationClips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationEventRule> events;

    // The first clip of that name, or null.
    const AnimationClip* FindClip(std::string_view clipName) const;
    // Index into `parameters`, or -1.
    int ParameterIndex(std::string_view parameterName) const;
    // Why an event rule cannot work (unknown or mistyped parameter, bad delay, repeat without a clip of
    // positive length); empty when it is sound.
    std::string RuleProblem(const AnimationEventRule& rule) const;
    // One line per unusable rule or repeated parameter name; empty when the controller is sound.
    std::vector<std::string> Problems() const;
};

}  // namespace varnhold::platform
