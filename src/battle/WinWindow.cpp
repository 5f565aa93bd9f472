/*
 * Shows the rewards of a won battle and animates the base's level bar. Initialize writes the two
 * amounts and calls Open, which shows the window, plays the win sound and restarts the bar
 * routine. The routine lets BattleCount set the slider's range and a start one battle short of the
 * current count, then steps the slider up to that count and at the end asks the battle controller
 * to check for a level-up.
 */
#include "battle/WinWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/GameConstant.h"
#include "account/owned/PlayerBaseData.h"
#include "battle/BattleController.h"
#include "menu/App.h"
#include "menu/GameSceneIds.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

void SetText(const platform::Ref<platform::Text>& target, std::string value) {
    if (target) target->text = std::move(value);
}
}  // namespace

void WinWindow::Initialize(int coin, int gems) {
    SetText(coinText, fmt::format("{0}", coin));
    SetText(premiumCoinText, fmt::format("{0}", gems));
    Open();
}

// Opening plays the window's animation: the level bar fills up to the base's battle count.
void WinWindow::Open() {
    Show();
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(TypeSoundEvent::Win);
    // Opening twice would otherwise leave two routines stepping the same slider.
    StopCoroutine(barRoutine);
    barRoutine = StartCoroutine(LvlBarDisplay());
}

void WinWindow::Close() { Hide(); }

void WinWindow::LoadMenu() { GetEngine().Scenes().LoadSceneAsync(GameSceneIds::kMenuIndex); }

platform::Routine WinWindow::LvlBarDisplay() {
    App* app = App::Instance(GetEngine());
    PlayerBaseData* base = app && app->HasAccount() ? app->PlayerAccount().GetCurrentBase() : nullptr;
    // Without a base the routine ends here, so the level-up check at its end does not run either.
    if (!base) {
        GetEngine().Log().Error("WinWindow: the account has no current base to show");
        co_return;
    }
    const int battleCount = base->battleCount;
    // The layout must come first: it leaves the slider at battleCount - 1, so the loop has one
    // unit to cover, about 100 frames at a step of 0.01.
    BattleCount(battleCount, *base);
    if (platform::Slider* slider = lvlSlider.Get()) {
        // A full bar (the top level) cannot reach the battle count: fill to its end instead.
        const float target = std::min(static_cast<float>(battleCount), slider->maxValue());
        // The reference is tested again on each pass because the slider may be destroyed while the
        // routine waits for the next frame.
        while (lvlSlider && lvlSlider->value() < target) {
            const float before = lvlSlider->value();
            lvlSlider->SetValue(before + kBarStep);
            if (lvlSlider->value() <= before) break;  // a whole-number bar never moves by a step
            co_await platform::NextFrame();
        }
    }
    if (battleController) battleController->CheckLevelUp();
}

// The level is looked up for battleCount - 1, the count before this win, so the bar still fills
// inside the old level when the win completes it. With bounds 10 and 20 and a count of 15, the
// slider starts at 14 and the text reads 5/10.
void WinWindow::BattleCount(int battleCount, const PlayerBaseData& base) {
    const int level = base.GetLvlForBattleCount(battleCount - 1);
    SetText(lvlText, fmt::format("{0}", level + 1));
    const int lower = PlayerBaseData::NextLvlBatleCount(level - 1);
    const int upper = PlayerBaseData::NextLvlBatleCount(level);
    platform::Slider* slider = lvlSlider.Get();
    // At the top level the range 0 to 1 with value 1 caps the routine's target at 1, so its loop
    // ends at once and the level-up check still runs.
    if (base.baseLvl > GameConstant::maxBaseLvl - 1) {
        SetText(sliderText, "MAX");
        if (slider) {
            slider->SetMinValue(0.0f);
            slider->SetMaxValue(1.0f);
            slider->SetValue(1.0f);
        }
        return;
    }
    if (slider) {
        slider->SetMinValue(static_cast<float>(lower));
        slider->SetMaxValue(static_cast<float>(upper));
        slider->SetValue(static_cast<float>(battleCount - 1));
    }
    SetText(sliderText, fmt::format("{0}/{1}", battleCount - lower, upper - lower));
}

}  // namespace varnhold
