#include "battle/entities/HandPulse.h"

#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace varnhold {

// Started once: the endless tween lives with the object.
void HandPulse::OnEnable() {
    if (started) return;
    started = true;
    platform::TransformTweens::DOScale(GetEngine().Tweens(), transform(), pulseSize, 1.0f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace varnhold
