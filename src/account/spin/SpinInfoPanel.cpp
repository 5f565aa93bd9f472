/*
 * Decides whether the wheel offers a free spin, an advertisement spin or none, from the day's
 * count and a six-hour countdown. Initialize loads the account's last spin, restarts any countdown
 * still running and subscribes to the button. Each spin then passes through Spin, which restarts
 * the countdown, refreshes the button and stores time and count in the account and through its
 * gateway. SetupButton is the shared decision point, run on loading, after a spin and when a timer
 * ends.
 */
#include "account/spin/SpinInfoPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "account/IAccountOwner.h"
#include "account/IWarWindowView.h"
#include "account/PlayerAccount.h"
#include "account/spin/SpinButton.h"
#include "platform/core/Engine.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Text.h"
#include "util/Timer.h"

namespace varnhold {

bool SpinInfoPanel::isNextDay() const {
    // A later date always has a larger day, month or year: from 31 January to 1 February the day
    // drops, but the month grows.
    const platform::DateTime now = GetEngine().Now();
    return lastSpinTime.Day() < now.Day() || lastSpinTime.Month() < now.Month() ||
           lastSpinTime.Year() < now.Year();
}

void SpinInfoPanel::Initialize() {
    PlayerAccount* account = IAccountOwner::AccountOf(GetEngine());
    if (!account) return;
    // Must be set before ReadData, which dereferences it without a check.
    playerAccount = account;
    ReadData();
    if (remainingTimeInSeconds >= 1.0f) StartTimer(remainingTimeInSeconds);
    if (isNextDay()) {
        currentSpinCount = 0;
        isSpinToday = false;
        ShowFreeSpin();
    }
    DisplayCount();
    SetupButton();
    if (button && !subscribed) {
        button->Spin.AddListener<&SpinInfoPanel::Spin>(this);
        subscribed = true;
    }
    isInitiliaze = true;
}

void SpinInfoPanel::ReadData() {
    lastSpinTime = playerAccount->lastSpinTime;
    if (isNextDay()) {
        // Yesterday's countdown would otherwise keep the free spin away.
        if (timer) timer->ForceStop();
        timer = nullptr;
        remainingTimeInSeconds = 0.0f;
        currentSpinCount = 0;
        playerAccount->dailySpinCount = 0;
        // The old time is written back unchanged, so isNextDay still holds when Initialize asks
        // again.
        playerAccount->Gateway().SetSpinWheelData(lastSpinTime, 0);
        return;
    }
    const platform::TimeSpan elapsed = GetEngine().Now() - lastSpinTime;
    // Both times fall on the same day here. A spin at 10:00 seen at 12:30 leaves 3.5 hours, or
    // 12600 seconds.
    if (elapsed.Hours() < hoursForNextSpin) {
        const double left = (platform::TimeSpan::FromHours(hoursForNextSpin) - elapsed).TotalSeconds();
        remainingTimeInSeconds = static_cast<float>(std::nearbyint(left));
    } else {
        remainingTimeInSeconds = 0.0f;
    }
    currentSpinCount = playerAccount->dailySpinCount;
}

void SpinInfoPanel::StartTimer(float seconds) {
    if (!time) return;
    auto next = std::make_shared<Timer>(*this, *time, FormatType::HoursSpaceTitle, seconds);
    // A replaced timer also ends up here, but SetupButton looks at the newest one, so an old
    // timeout cannot grant a free spin early.
    next->SetTimeOut([self = platform::Ref<SpinInfoPanel>(this)] {
        if (self) self->SetupButton();
    });
    next->Start();
    // An older timer keeps counting until the panel's object stops it.
    if (timer) previousTimers.push_back(timer);
    timer = next;
}

void SpinInfoPanel::SetupButton() {
    // The daily limit is tested first: after four spins an expired countdown no longer brings a
    // free spin.
    if (currentSpinCount >= maxSpinInDay) {
        if (description) description->text = earnDescription;
        ShowCountdown(true);
        if (button) button->SetupNotReady();
    } else if (!timer || timer->RemainingTime() <= 0.0f) {
        ShowFreeSpin();
    } else {
        if (description) description->text = earnDescription;
        ShowCountdown(true);
        if (button) button->SetupAdsSpin();
    }
}

void SpinInfoPanel::ShowFreeSpin() {
    if (description) description->text = freeSpinDescription;
    ShowCountdown(false);
    if (button) button->SetupFreeSpin();
}

void SpinInfoPanel::ShowCountdown(bool shown) {
    if (spinCount) spinCount->gameObject().SetActive(shown);
    if (timerObject) timerObject->SetActive(shown);
}

void SpinInfoPanel::DisplayCount() {
    // Clamps the field itself, not just the label, so Spin stores the limited count.
    currentSpinCount = std::min(currentSpinCount, maxSpinInDay);
    if (spinCount)
        spinCount->text = fmt::format("Spins: <color=red>{0}/{1}</color>", currentSpinCount, maxSpinInDay);
}

void SpinInfoPanel::Spin(bool isAds) {
    ++currentSpinCount;
    remainingTimeInSeconds = static_cast<float>(hoursForNextSpin * 3600);
    // Has to precede SetupButton, which would otherwise judge by the previous, perhaps expired,
    // timer.
    StartTimer(remainingTimeInSeconds);
    SetupButton();
    DisplayCount();
    const platform::DateTime now = GetEngine().Now();
    lastSpinTime = now;
    isSpinToday = true;
    isAdsSpin = isAds;
    if (playerAccount) {
        playerAccount->lastSpinTime = now;
        playerAccount->dailySpinCount = currentSpinCount;
        playerAccount->Gateway().SetSpinWheelData(lastSpinTime, currentSpinCount);
    }
    if (warWindow) warWindow->InitializeSpinTimer(lastSpinTime);
}

void SpinInfoPanel::ClouseWindow() { Unsubscribe(); }

void SpinInfoPanel::OnDestroy() { Unsubscribe(); }

void SpinInfoPanel::Unsubscribe() {
    // The flag lets closing and destruction both come here, and lets a later Initialize subscribe
    // again.
    if (button && subscribed) button->Spin.RemoveListener<&SpinInfoPanel::Spin>(this);
    subscribed = false;
}

}  // namespace varnhold
