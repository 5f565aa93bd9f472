#pragma once
// Looking up an animation clip of an animator's controller by name.
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"

namespace varnhold::AnimatorExtension {

// The first clip of that name; null when there is none or the animator has no controller.
const platform::AnimationClip* GetClipByName(const platform::Animator& animator,
                                             std::string_view targetNameClip);

}  // namespace varnhold::AnimatorExtension
