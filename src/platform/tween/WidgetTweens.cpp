/*
 * Builds tweens of a widget's colour, alpha or fill through callbacks that hold a Ref to the
 * widget instead of a bare pointer. Each tween then goes through Bind, which tags it with the
 * widget's GameObject and ties its life to the widget.
 */
#include "platform/tween/WidgetTweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace varnhold::platform {
namespace {

// The link lambda keeps its own copy of the Ref, so it can still be asked once the widget is gone
// and then answers false.
template <class T>
Tween Bind(Tween tween, T& widget) {
    Ref<T> ref(&widget);
    return tween.SetTarget(&widget.gameObject()).SetLink([ref] { return static_cast<bool>(ref); });
}

}  // namespace

Tween WidgetTweens::DOColor(TweenManager& tweens, Graphic& graphic, Color end, float duration) {
    Ref<Graphic> ref(&graphic);
    return Bind(tweens.To([ref] { return ref ? ref->color : Color(); },
                          [ref](Color c) {
                              if (ref) ref->color = c;
                          },
                          end, duration),
                graphic);
}

// DOColor writes alpha too, so if both run on one graphic, the later write wins.
Tween WidgetTweens::DOFade(TweenManager& tweens, Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> ref(&graphic);
    return Bind(tweens.To([ref] { return ref ? ref->color.a : 0.0f; },
                          [ref](float a) {
                              if (ref) ref->color.a = a;
                          },
                          alpha, duration),
                graphic);
}

Tween WidgetTweens::DOFillAmount(TweenManager& tweens, Image& image, float end, float duration) {
    Ref<Image> ref(&image);
    return Bind(tweens.To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                          [ref](float v) {
                              if (ref) ref->SetFillAmount(v);
                          },
                          end, duration),
                image);
}

}  // namespace varnhold::platform
