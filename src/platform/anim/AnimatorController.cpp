/*
 * Looks up clips and parameters by name with linear scans and checks event rules against what it
 * finds. Problems runs RuleProblem over the rules and adds repeated parameter names; in both,
 * empty output means sound. Nothing is cached, so a result reflects the public vectors at the time
 * of the call.
 */
#include "platform/anim/AnimatorController.h"

#include <fmt/format.h>

#include <cmath>

namespace varnhold::platform {

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const AnimationClip& clip : animationClips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

// The first match wins, so a repeated name is reachable only through its lowest index.
int AnimatorController::ParameterIndex(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

std::string AnimatorController::RuleProblem(const AnimationEventRule& rule) const {
    int trigger = ParameterIndex(rule.parameter);
    if (trigger < 0 || parameters[trigger].type != AnimatorParameterType::Bool)
        return fmt::format("event \"{0}\" needs a bool parameter \"{1}\"", rule.eventName, rule.parameter);
    // The finite test is needed because NaN would pass the comparison with zero.
    if (!std::isfinite(rule.delay) || rule.delay < 0.0f)
        return fmt::format("event \"{0}\" has a negative or invalid delay", rule.eventName);
    // An empty name means the rule has no float condition.
    if (!rule.whenFloat.empty()) {
        int condition = ParameterIndex(rule.whenFloat);
        if (condition < 0 || parameters[condition].type != AnimatorParameterType::Float)
            return fmt::format("event \"{0}\" needs a float parameter \"{1}\"", rule.eventName,
                               rule.whenFloat);
    }
    if (rule.repeat) {
        const AnimationClip* clip = FindClip(rule.clip);
        // Written as a negated comparison so that a NaN length is refused too.
        if (clip == nullptr || !(clip->length > 0.0f) || !std::isfinite(clip->length))
            return fmt::format("event \"{0}\" repeats but clip \"{1}\" has no length", rule.eventName,
                               rule.clip);
        // A delay equal to the length passes: with a 2 second clip, 2 is accepted and 2.5 is not.
        if (rule.delay > clip->length)
            return fmt::format("event \"{0}\" comes after the end of clip \"{1}\"", rule.eventName,
                               rule.clip);
    }
    return {};
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    // With one name at indices 0 and 2, the lookup for 2 gives 0, so only the later copy is
    // reported.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (ParameterIndex(parameters[i].name) != static_cast<int>(i))
            problems.push_back(fmt::format("parameter \"{0}\" is declared twice", parameters[i].name));
    for (const AnimationEventRule& rule : events) {
        std::string problem = RuleProblem(rule);
        if (!problem.empty()) problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace varnhold::platform
