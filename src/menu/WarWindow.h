#pragma once
// The menu's home window: the player's name, the base's level bar, the castle's stats, the skill badge, the
// advertisement and free-spin timers, and the pulsing play button that starts the search for a battle.
#include <memory>
#include <string>

#include "account/IWarWindowView.h"
#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/time/DateTime.h"
#include "platform/tween/Tween.h"
#include "util/ITimer.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace platform
class LobbyManager;
class NameWriteLineWindow;
class PlayerBaseData;
class QuitWindow;
class SearchWindow;

class WarWindow : public Window, public IWarWindowView {
public:
    // How long after the last advertisement the next one may be watched.
    static constexpr int kAdsPauseHours = 3;
    // The castle picture's move on screens of aspect 0.5 and narrower.
    static constexpr float kNarrowScreenAspect = 0.5f;
    static constexpr float kNarrowScreenCastleShift = 50.0f;

    platform::Ref<NameWriteLineWindow> nameWriteLineWindow;
    platform::Ref<platform::Text> userNameText;
    platform::Ref<QuitWindow> quitWindow;
    platform::Ref<SearchWindow> searchWindow;
    platform::Ref<LobbyManager> lobbyManager;
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Text> lvlText;
    platform::Ref<platform::Slider> lvlSlider;
    platform::Ref<platform::Text> sliderText;
    platform::Ref<platform::Text> manaCountText;
    platform::Ref<platform::Text> manaStepText;
    platform::Ref<platform::Text> defenseText;
    platform::Ref<platform::Text> healthText;
    platform::Ref<platform::Image> skillImage;
    platform::Ref<platform::Transform> castle;
    platform::Ref<platform::Text> adsTimer;
    platform::Ref<platform::Button> adsButton;
    platform::Ref<platform::Text> spinTimerText;
    std::unique_ptr<ITimer> spinTimer;
    platform::Vector3 pulseSize{1.05f, 1.05f, 1.0f};
    bool isFirstOpen = true;
    bool isAdapt = false;
    bool isTimerOutHasSpinTimeOut = false;

    void Open() override;
    // The back action: the quit dialog opens over the window, which stays visible.
    void Close() override;
    // The play button.
    void StartSearchRoom();
    void OpenNameWindow();
    void SetUserName(const std::string& name) override;
    void StartDisplay() override;
    void LvlBarDisplay() override;
    void SkillDisplay() override;
    void CastleStatsDisplay();
    void StartAdsTimer(platform::DateTime lastShowingTime) override;
    void InitializeSpinTimer(platform::DateTime lastSpinTime) override;
    void SpinTimeOut();
    // Straight into a battle; nothing calls it.
    void Test();

    void OnDestroy() override;

private:
    PlayerBaseData* CurrentBase() const;
    void ShowName();
    void StartPulse();
    float ScreenAspect() const;
    void AdaptToAspect();
    platform::Routine AdsTimer(platform::DateTime lastShowingTime);
    void StopSpinTimer();

    platform::Tween pulse;
    platform::RoutineHandle adsRoutine;
    bool restScaleKnown = false;
    platform::Vector3 restScale{1.0f, 1.0f, 1.0f};
};

}  // namespace varnhold
