/*
 * Finds a clip by a linear search with an exact name comparison.
 */
#include "util/AnimatorExtension.h"

namespace varnhold::AnimatorExtension {

const platform::AnimationClip* GetClipByName(const platform::Animator& animator,
                                             std::string_view targetNameClip) {
    const auto& controller = animator.runtimeAnimatorController();
    if (!controller) return nullptr;
    // Iterating by reference makes the result point at the controller's clip, not at a loop copy.
    for (const platform::AnimationClip& clip : controller->animationClips)
        if (clip.name == targetNameClip) return &clip;
    return nullptr;
}

}  // namespace varnhold::AnimatorExtension
