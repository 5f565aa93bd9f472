/*
 * Tweens both borders to local x 0 when the object starts, so the side each comes from is set by
 * its x in the scene.
 */
#include "menu/BorderAnimation.h"

#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

namespace varnhold {

void BorderAnimation::Start() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    for (const platform::Ref<platform::Image>& border : {upBorder, downBorder})
        if (border) platform::TransformTweens::DOLocalMoveX(tweens, border->transform(), 0.0f, kSlideSeconds);
}

}  // namespace varnhold
