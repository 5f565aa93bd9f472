/*
 * Shows the account's current base on the home screen and runs its timers and animation. Open
 * registers the window with the manager, then refreshes each display from the account; the display
 * methods can also be called alone after the data changes, and they leave the old text standing
 * when there is no base to read. The advertisement countdown is a coroutine and the free-spin
 * countdown a separate timer object, and starting either one first stops its predecessor.
 */
#include "menu/WarWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "account/GameConstant.h"
#include "account/owned/PlayerBaseData.h"
#include "menu/App.h"
#include "menu/GameSceneIds.h"
#include "menu/LobbyManager.h"
#include "menu/NameWriteLineWindow.h"
#include "menu/QuitWindow.h"
#include "menu/SearchWindow.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "util/Timer.h"

namespace varnhold {

namespace {
constexpr int kSpinPauseHours = 6;
constexpr int kSpinDayHours = 7;

void SetText(const platform::Ref<platform::Text>& target, const std::string& value) {
    if (target) target->text = value;
}
}  // namespace

void WarWindow::Open() {
    isTimerOutHasSpinTimeOut = false;
    Show();
    BecomeMain();
    Subscribe(*this);
    typeWindow = TypeWindow::WarWindow;
    ShowName();
    StartPulse();
    LvlBarDisplay();
    CastleStatsDisplay();
    SkillDisplay();
    AdaptToAspect();
}

void WarWindow::Close() {
    pulse.Kill();
    // Close leaves the window visible and only takes it off the back list, so reopening it through
    // Open is what puts the quit question back on the back key.
    Unsubscribe(*this);
    if (quitWindow) quitWindow->Open();
}

void WarWindow::StartSearchRoom() {
    if (searchWindow) searchWindow->Open();
    if (lobbyManager) lobbyManager->JoinRoom();
    // While the search runs, the back key must not reach this window's Close, which would ask to
    // quit.
    Unsubscribe(*this);
}

void WarWindow::OpenNameWindow() {
    if (nameWriteLineWindow) nameWriteLineWindow->Open();
}

void WarWindow::SetUserName(const std::string& name) { SetText(userNameText, name); }

void WarWindow::StartDisplay() {
    LvlBarDisplay();
    SkillDisplay();
    CastleStatsDisplay();
}

void WarWindow::LvlBarDisplay() {
    const PlayerBaseData* base = CurrentBase();
    if (!base) return;
    // Levels are stored from zero, so baseLvl 0 is shown as 1.
    SetText(lvlText, fmt::format("{0}", base->baseLvl + 1));
    platform::Slider* slider = lvlSlider.Get();
    // The stored level can equal maxBaseLvl: with a maximum of 10, level 9 still fills its bar and
    // level 10 shows MAX.
    if (base->baseLvl > GameConstant::maxBaseLvl - 1) {
        SetText(sliderText, "MAX");
        if (slider) {
            slider->SetMinValue(0.0f);
            slider->SetMaxValue(1.0f);
            slider->SetValue(1.0f);
        }
        return;
    }
    // Battle counts are totals over all levels, so the bar runs between two totals while the text
    // counts from the lower one. With limits of 10 and 25, battlesForLvlUp at 25 and 14 battles
    // fought, the slider stands at 14 between 10 and 25 and the text reads 4/15.
    const int lower = PlayerBaseData::NextLvlBatleCount(base->baseLvl - 1);
    const int upper = PlayerBaseData::NextLvlBatleCount(base->baseLvl);
    if (slider) {
        slider->SetMinValue(static_cast<float>(lower));
        slider->SetMaxValue(static_cast<float>(upper));
        slider->SetValue(static_cast<float>(base->battleCount));
    }
    SetText(sliderText, fmt::format("{0}/{1}", base->battleCount - lower, base->battlesForLvlUp - lower));
}

void WarWindow::CastleStatsDisplay() {
    const PlayerBaseData* base = CurrentBase();
    if (!base) return;
    SetText(manaCountText, fmt::format("Mana: {0}", base->castleData.MP));
    SetText(manaStepText, fmt::format("MP regen: {0} / sec", base->castleData.MPStep));
    // The defence line is laid out with the others, so it shows the castle's figure too.
    SetText(defenseText, fmt::format("Defense: {0}", base->castleData.Defence()));
    SetText(healthText, fmt::format("Health: {0}", base->castleData.HP()));
}

void WarWindow::SkillDisplay() {
    const PlayerBaseData* base = CurrentBase();
    if (base && skillImage) skillImage->gameObject().SetActive(base->skillBuyed);
}

void WarWindow::StartAdsTimer(platform::DateTime lastShowingTime) {
    if (adsButton) adsButton->onClick.RemoveAllListeners();
    // The old countdown has to end first, or two coroutines would write to the same text in turn.
    StopCoroutine(adsRoutine);
    adsRoutine = {};
    const platform::DateTime now = GetEngine().Now();
    if (now - lastShowingTime < platform::TimeSpan::FromHours(kAdsPauseHours)) {
        adsRoutine = StartCoroutine(AdsTimer(lastShowingTime));
    } else {
        SetText(adsTimer, "Get coins");
    }
}

platform::Routine WarWindow::AdsTimer(platform::DateTime lastShowingTime) {
    const platform::DateTime end = lastShowingTime + platform::TimeSpan::FromHours(kAdsPauseHours);
    while (end > GetEngine().Now()) {
        // The wait comes first, so the text changes a second after the start. For an advertisement
        // shown at 10:00 and a start at 11:30, the end is 13:00 and the first text is "1h 29m".
        co_await platform::WaitForSeconds(1.0);
        const platform::TimeSpan left = end - GetEngine().Now();
        SetText(adsTimer, fmt::format("{0}h {1:02}m", left.Hours(), left.Minutes()));
    }
}

void WarWindow::InitializeSpinTimer(platform::DateTime lastSpinTime) {
    StopSpinTimer();
    const platform::DateTime now = GetEngine().Now();
    // For a last spin that is not in the future, the three comparisons hold together only on the
    // same calendar date. A spin at 23:00 is therefore free again at 01:00, although just two
    // hours have passed.
    const bool spunToday = lastSpinTime.Day() >= now.Day() && lastSpinTime.Month() >= now.Month() &&
                           lastSpinTime.Year() >= now.Year();
    if (!spunToday || (now - lastSpinTime).Hours() >= kSpinDayHours || !spinTimerText) {
        SetText(spinTimerText, "Free spin");
        return;
    }
    // A spin at 10:00 looked up at 12:00 leaves four hours, so the timer starts with 14400
    // seconds.
    const platform::TimeSpan left = lastSpinTime + platform::TimeSpan::FromHours(kSpinPauseHours) - now;
    const auto seconds = static_cast<float>(std::nearbyint(left.TotalSeconds()));
    spinTimer = std::make_unique<Timer>(*this, *spinTimerText, FormatType::HoursSpaceTitle, seconds);
    spinTimer->SetTimeOut([this] { SpinTimeOut(); });
    isTimerOutHasSpinTimeOut = true;
    spinTimer->Start();
}

void WarWindow::SpinTimeOut() { SetText(spinTimerText, "Free spin"); }

void WarWindow::Test() { GetEngine().Scenes().LoadScene(GameSceneIds::kBattleIndex); }

void WarWindow::OnDestroy() { StopSpinTimer(); }

// Gives null without an app or a loaded account, so every caller checks the result before reading
// it.
PlayerBaseData* WarWindow::CurrentBase() const {
    App* app = App::Instance(GetEngine());
    return app && app->HasAccount() ? app->PlayerAccount().GetCurrentBase() : nullptr;
}

void WarWindow::ShowName() {
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount() || !userNameText) return;
    const std::string& name = app->PlayerAccount().NickName;
    // Without an account the method has already returned, so a name set through SetUserName stays.
    if (name != userNameText->text) userNameText->text = name;
}

// Every open starts the pulse afresh from the button's resting size, so pulses never stack.
void WarWindow::StartPulse() {
    if (!playButton) return;
    platform::Transform& button = playButton->transform();
    pulse.Kill();
    // The resting size is read once, before the first pulse. Reading it on a later open could
    // catch the button mid-pulse, and its size would then creep upwards with every open.
    if (!restScaleKnown) {
        restScale = button.localScale();
        restScaleKnown = true;
    }
    button.SetLocalScale(restScale);
    pulse = platform::TransformTweens::DOScale(GetEngine().Tweens(), button, pulseSize, 1.0f)
                .SetEase(platform::Ease::Linear)
                .SetLoops(-1, platform::LoopType::Yoyo);
}

// The menu has no world to look at, so without a main camera the screen's own shape counts.
float WarWindow::ScreenAspect() const {
    platform::Engine& engine = GetEngine();
    if (const platform::Camera* camera = platform::Camera::main(engine)) return camera->aspect();
    const platform::Input& input = engine.input();
    return static_cast<float>(input.screenWidth()) / static_cast<float>(std::max(1, input.screenHeight()));
}

void WarWindow::AdaptToAspect() {
    // The shift is relative to the present position, so isAdapt limits it to once per window;
    // otherwise each open would lower the castle by another 50. A 1080 by 2400 screen has aspect
    // 0.45 and is shifted, while 1080 by 1920 gives 0.5625 and is not.
    if (isAdapt || !castle || ScreenAspect() > kNarrowScreenAspect) return;
    platform::Vector3 position = castle->localPosition();
    position.y -= kNarrowScreenCastleShift;
    castle->SetLocalPosition(position);
    isAdapt = true;
}

void WarWindow::StopSpinTimer() {
    if (!spinTimer) return;
    // The callback is taken off before the stop, so that ForceStop cannot lead to SpinTimeOut.
    if (isTimerOutHasSpinTimeOut) spinTimer->SetTimeOut({});
    isTimerOutHasSpinTimeOut = false;
    spinTimer->ForceStop();
}

}  // namespace varnhold
