/*
 * Runs two one-second countdowns on one timer text, each as a coroutine. Open starts the away
 * countdown, whose remaining seconds the header's timeForAutoWin() exposes; ReturnToBattle stops
 * it and starts the short return countdown. Both entry points stop both routines before starting
 * one, so two countdowns never write the same text.
 */
#include "battle/WaitReconnectWindow.h"

#include <fmt/format.h>

#include "menu/TipsEngine.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace varnhold {

void WaitReconnectWindow::Open() {
    GetEngine().Log().Info("Open");
    Show();
    if (tipsEngine) tipsEngine->ShowedTips();
    StopCoroutine(returnRoutine);
    StopCoroutine(timerRoutine);
    // The counter is a member, so a reopened window would otherwise go on from the seconds left
    // last time.
    secondsForAutoWin = kSecondsForAutoWin;
    SetText(timer.Get(), "20");
    SetText(description.Get(), kAwayText);
    timerRoutine = StartCoroutine(AutoWinCountdown());
}

void WaitReconnectWindow::Close() {
    // Routines end with the hidden object; the handles are only forgotten.
    timerRoutine = {};
    returnRoutine = {};
    if (tipsEngine) tipsEngine->StopShowedTips();
    Hide();
}

void WaitReconnectWindow::ReturnToBattle() {
    // A hidden window runs no routines: the countdown is shown on an open window.
    if (!isActive()) Show();
    // Stopping keeps secondsForAutoWin at its current value, so it can't run down to 0 while play
    // resumes.
    StopCoroutine(timerRoutine);
    StopCoroutine(returnRoutine);
    timeReturnToBattle = kSecondsToReturn;
    SetText(timer.Get(), "3");
    SetText(description.Get(), kReturnText);
    returnRoutine = StartCoroutine(ReturnCountdown());
}

platform::Routine WaitReconnectWindow::AutoWinCountdown() {
    // Waits before counting, since Open already shows 20: 19 appears after one second, 0 after
    // twenty.
    while (secondsForAutoWin > 0) {
        co_await platform::WaitForSeconds(1.0);
        --secondsForAutoWin;
        if (timer) timer->text = fmt::format("{0}", secondsForAutoWin);
    }
}

platform::Routine WaitReconnectWindow::ReturnCountdown() {
    while (timeReturnToBattle > 0) {
        // Pulses before the decrement, so the player sees 3, 2, 1 and never 0.
        Pulse();
        --timeReturnToBattle;
        co_await platform::WaitForSeconds(1.0);
    }
}

// Each second of the return countdown pops up and settles back.
void WaitReconnectWindow::Pulse() {
    if (!timer) return;
    platform::Transform& shown = timer->transform();
    platform::TweenManager& tweens = GetEngine().Tweens();
    // A leftover tween on the same text would fight the new one over the scale.
    tweens.Kill(platform::TransformTweens::KeyOf(*timer));
    timer->text = fmt::format("{0}", timeReturnToBattle);
    shown.SetLocalScale({kPulseScale, kPulseScale, kPulseScale});
    platform::TransformTweens::DOScale(tweens, shown, 1.0f, kPulseSeconds);
}

void WaitReconnectWindow::SetText(platform::Text* text, const char* value) {
    if (text != nullptr) text->text = value;
}

}  // namespace varnhold
