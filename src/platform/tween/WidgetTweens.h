#pragma once
// Tweens of a widget's colour and an image's fill, tied to the widget's object.
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace varnhold::platform {

// Tagged with the widget's GameObject like the transform tweens, and killed once the widget is gone.
class WidgetTweens {
public:
    static Tween DOColor(TweenManager& tweens, Graphic& graphic, Color end, float duration);
    // Only the alpha channel moves.
    static Tween DOFade(TweenManager& tweens, Graphic& graphic, float alpha, float duration);
    static Tween DOFillAmount(TweenManager& tweens, Image& image, float end, float duration);
};

}  // namespace varnhold::platform
