/*
 * Moves one tip line through its three states; the caller decides when, and is expected to go from
 * Ready to Display to Deactivate and back.
 */
#include "menu/Tip.h"

#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Text.h"

namespace varnhold {

using platform::TransformTweens;
using platform::WidgetTweens;

void Tip::SetTextTip(const std::string& text) {
    if (tipText) tipText->text = text;
}

void Tip::Ready(const std::string& text) {
    SetTextTip(text);
    // The member has the same name as its type; before "::" the language looks only for types and
    // namespaces, so the right side still means the enum.
    StateTip = StateTip::Ready;
    transform().SetLocalPosition(nextPos);
    // A slide still running would carry the line away from nextPos.
    StopTweens();
}

void Tip::Display() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    if (tipText) WidgetTweens::DOColor(tweens, *tipText, platform::Color::white(), duration);
    TransformTweens::DOLocalMoveX(tweens, transform(), currentPosX, duration);
    // The state changes at once, while the slide takes another half second.
    StateTip = StateTip::Current;
}

void Tip::Deactivate() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    if (tipText) WidgetTweens::DOColor(tweens, *tipText, platform::Color::clear(), duration);
    TransformTweens::DOLocalMoveX(tweens, transform(), deactivatePosX, duration);
    StateTip = StateTip::Deactivate;
}

void Tip::StopTweens() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    // The slide belongs to this object and the fade to the text's object, so each is ended
    // separately.
    tweens.Kill(&gameObject());
    if (tipText) tweens.Kill(&tipText->gameObject());
}

}  // namespace varnhold
