/*
 * Shows the offer popup with a countdown and a pulsing button. Open reads timerSeconds, so
 * Initialize has to come before it to have an effect on that countdown. Close stores the remaining
 * time in the preferences, where LimitedTime finds it later.
 */
#include "menu/shop/LimitedPopupWindow.h"

#include "menu/UIManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "util/Timer.h"

namespace varnhold {

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulsePause = 7.0f;
constexpr float kCloseDelay = 0.1f;
}  // namespace

void LimitedPopupWindow::Open() {
    uiManager = manager;
    if (isActive()) return;
    BecomeModal();
    Show();
    if (timerText) {
        if (timer) timer->ForceStop();
        timer =
            std::make_unique<Timer>(*this, *timerText, FormatType::HoursAndFullSecondsTitle, timerSeconds);
        timer->Start();
    }
    StartCoroutine(ButtonAnimation());
    SetIsActive(true);
}

// The first growth starts after 7 seconds. Each round then takes 7.5: 0.5 to grow, and a 7 second
// pause whose first 0.5 holds the shrink back to normal size.
platform::Routine LimitedPopupWindow::ButtonAnimation() {
    co_await platform::WaitForSeconds(kPulsePause);
    for (;;) {
        if (!button) co_return;
        platform::Transform& pulsed = button->transform();
        platform::TransformTweens::DOScale(GetEngine().Tweens(), pulsed, kPulseScale, kPulseSeconds);
        co_await platform::WaitForSeconds(kPulseSeconds);
        // `pulsed` refers into the button, which may be gone after the wait, so the check is
        // repeated before the next use.
        if (!button) co_return;
        platform::TransformTweens::DOScale(GetEngine().Tweens(), pulsed, 1.0f, kPulseSeconds);
        co_await platform::WaitForSeconds(kPulsePause);
    }
}

void LimitedPopupWindow::Purchese() { StartCoroutine(CloseSoon()); }

platform::Routine LimitedPopupWindow::CloseSoon() {
    co_await platform::WaitForSeconds(kCloseDelay);
    Close();
}

void LimitedPopupWindow::Close() {
    if (timer) {
        timer->ForceStop();
        GetEngine().Prefs().SetFloat(keyLimitedTime, timer->RemainingTime());
    }
    Hide();
    ClearModal();
}

// A first call stores and returns 21600 seconds, six hours.
float LimitedPopupWindow::LimitedTime() {
    platform::PlayerPrefs& prefs = GetEngine().Prefs();
    if (prefs.HasKey(keyLimitedTime)) return prefs.GetFloat(keyLimitedTime);
    prefs.SetFloat(keyLimitedTime, defaultTimeForLimitedOffer);
    return defaultTimeForLimitedOffer;
}

}  // namespace varnhold
