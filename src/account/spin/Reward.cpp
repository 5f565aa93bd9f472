/*
 * Starts both colour tweens side by side on the engine's tween manager, leaving out a picture or
 * amount that is not set.
 */
#include "account/spin/Reward.h"

#include "platform/core/Engine.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

void Reward::ShowInWheel() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    if (item) platform::WidgetTweens::DOColor(tweens, *item, platform::Color::white(), duration);
    if (count) platform::WidgetTweens::DOColor(tweens, *count, platform::Color::white(), duration);
}

}  // namespace varnhold
