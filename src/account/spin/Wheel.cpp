/*
 * Draws a reward field with equal chances, turns the wheel to it and pays it out once the turn's
 * time is over. The button's event reaches Spin, which starts Payout at once or, for an
 * advertisement spin, after adsDelay. Payout is a coroutine, so the target may vanish between its
 * steps and is tested again after each wait.
 */
#include "account/spin/Wheel.h"

#include <fmt/format.h>

#include "account/spin/Reward.h"
#include "account/spin/SpinButton.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {
constexpr float kRevealStep = 0.1f;
constexpr float kAfterPayout = 2.0f;

void Play(const std::function<void()>& sound) {
    if (sound) sound();
}
}  // namespace

void Wheel::Start() {
    Initialize();
    if (spinButton && !subscribed) {
        spinButton->Spin.AddListener<&Wheel::Spin>(this);
        subscribed = true;
    }
}

void Wheel::OnDestroy() {
    if (spinButton && subscribed) spinButton->Spin.RemoveListener<&Wheel::Spin>(this);
    subscribed = false;
}

void Wheel::Initialize() {
    if (oddsText) oddsText->text = OddsLine();
    StartCoroutine(Reveal());
}

float Wheel::FieldChance() const {
    // Eight fields give 0.125, which OddsLine prints as 12.5%; the guard avoids dividing by zero.
    return rewards.empty() ? 0.0f : 1.0f / static_cast<float>(rewards.size());
}

std::string Wheel::OddsLine() const {
    if (rewards.empty()) return "";
    return fmt::format("Each of the {} fields: {:.1f}%", rewards.size(), FieldChance() * 100.0f);
}

platform::Routine Wheel::Reveal() {
    for (const platform::Ref<Reward>& reward : rewards) {
        if (reward) reward->ShowInWheel();
        // An empty slot takes its step too, so eight slots need 0.8 seconds.
        co_await platform::WaitForSeconds(kRevealStep);
    }
}

void Wheel::Spin(bool isAdsSpin) { StartCoroutine(isAdsSpin ? PayoutAfter(adsDelay) : Payout()); }

platform::Routine Wheel::PayoutAfter(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    StartCoroutine(Payout());
}

platform::Routine Wheel::Payout() {
    platform::Engine& engine = GetEngine();
    Play(spinSound);
    if (rewards.empty()) co_return;
    // The result indexes the list directly, so the upper bound has to be exclusive.
    const int index = engine.random().Range(0, static_cast<int>(rewards.size()));
    targetReward = rewards[static_cast<size_t>(index)];
    if (!targetReward) co_return;
    engine.Log().Info("[Spin Wheel] Random Item = " + targetReward->gameObject().name);
    co_await platform::NextFrame{};
    if (!targetReward) co_return;
    const platform::Vector3 r = targetReward->transform().eulerAngles();
    // Cancels the wheel's present angle out of the field's. With the wheel at 30 and the field at
    // 90, the target is 1800 - 90 + 30 = 1740, which brings a field mounted at 60 to the top under
    // an unrotated parent.
    const float w = transform().localEulerAngles().z;
    engine.Log().Info(fmt::format("({}, {}, {})", r.x, r.y, r.z));
    platform::TransformTweens::DOLocalRotate(
        engine.Tweens(), transform(),
        {r.x, r.y, static_cast<float>(currentFullTurnover * FullTurnover) - r.z + w}, duration)
        .SetEase(platform::Ease::OutFlash);
    co_await platform::WaitForSeconds(duration);
    if (targetReward) targetReward->GetReward();
    Play(winSound);
    FinishSpin.Invoke();
    co_await platform::WaitForSeconds(kAfterPayout);
}

}  // namespace varnhold
