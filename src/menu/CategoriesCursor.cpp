/*
 * Passes label taps to the swiper and marks the current category. A tap does not move the cursor
 * itself; the slide and the recolouring happen when MoveToTargetCategories is called with the
 * page's index.
 */
#include "menu/CategoriesCursor.h"

#include "menu/Swiper.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace varnhold {

void CategoriesCursor::SelectCategories(int index) {
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(TypeSoundEvent::ButtonClick);
    if (swiper) swiper->MoveToSelectPanel(index);
}

void CategoriesCursor::MoveToTargetCategories(int index) {
    if (index < 0 || index >= static_cast<int>(categories.size())) return;
    // The label's local x serves directly as the target because both share a parent. An empty
    // entry skips the slide, yet the labels are still recoloured.
    if (platform::Text* target = categories[static_cast<size_t>(index)].Get())
        platform::TransformTweens::DOLocalMoveX(GetEngine().Tweens(), transform(),
                                                target->transform().localPosition().x, kMoveDuration)
            .SetEase(platform::Ease::OutCubic);
    for (size_t i = 0; i < categories.size(); ++i)
        if (platform::Text* label = categories[i].Get())
            label->color = static_cast<int>(i) == index ? currentCategory : anotherCategories;
}

}  // namespace varnhold
