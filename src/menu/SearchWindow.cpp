/*
 * Animates the search screen in and out around the search for a battle. Open starts the slides and
 * the tips; Close stops the tips and the search, starts the way out and goes home at once.
 */
#include "menu/SearchWindow.h"

#include "menu/LobbyManager.h"
#include "menu/TipsEngine.h"
#include "menu/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

namespace varnhold {

using platform::TransformTweens;

void SearchWindow::Open() {
    PlaySound(TypeSoundEvent::ButtonClick);
    Show();
    BecomeMain();
    Subscribe(*this);
    typeWindow = TypeWindow::SearchWindow;
    platform::TweenManager& tweens = GetEngine().Tweens();
    if (logoIcon)
        TransformTweens::DOLocalMoveY(tweens, logoIcon->transform(), kLogoShownY, duration)
            .SetEase(platform::Ease::OutBack);
    // Both lines meet at x 0 from wherever they stand; Close sends them off to opposite sides.
    for (const auto& line : {upLineDecor, downLineDecor})
        if (line)
            TransformTweens::DOLocalMoveX(tweens, line->transform(), 0.0f, duration)
                .SetEase(platform::Ease::Linear);
    if (tipsEngine) tipsEngine->ShowedTips();
}

void SearchWindow::Close() {
    if (tipsEngine) tipsEngine->StopShowedTips();
    if (lobbyManager) lobbyManager->StopSearch();
    platform::TweenManager& tweens = GetEngine().Tweens();
    // Leaving takes half the time of entering: 0.25 s for a duration of 0.5.
    const float half = duration * 0.5f;
    platform::Sequence sequence = tweens.CreateSequence();
    // Inserting at time 0 makes logo and lines leave together, not in turn.
    if (logoIcon)
        sequence.Insert(0.0f,
                        TransformTweens::DOLocalMoveY(tweens, logoIcon->transform(), kLogoHiddenY, half));
    if (downLineDecor)
        sequence.Insert(
            0.0f, TransformTweens::DOLocalMoveX(tweens, downLineDecor->transform(), -kLineHiddenX, half));
    if (upLineDecor)
        sequence.Insert(0.0f,
                        TransformTweens::DOLocalMoveX(tweens, upLineDecor->transform(), kLineHiddenX, half));
    sequence.AppendInterval(half);
    // Runs right after the tweens are created, without waiting for them to finish.
    Hide();
    if (Window* home = uiManager ? uiManager->WarCanvas.Get() : nullptr) home->Open();
    Unsubscribe(*this);
}

}  // namespace varnhold
