#pragma once
// The window over the frozen field after a win: coins and gems earned, the base's level bar, back to menu.
#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

namespace platform {
class Slider;
class Text;
}  // namespace platform
class BattleController;
class PlayerBaseData;

class WinWindow : public Window {
public:
    // Slider steps per frame while the level bar fills.
    static constexpr float kBarStep = 0.01f;

    platform::Ref<platform::Text> lvlText;
    platform::Ref<platform::Slider> lvlSlider;
    platform::Ref<platform::Text> sliderText;
    platform::Ref<platform::Text> premiumCoinText;
    platform::Ref<platform::Text> coinText;
    platform::Ref<BattleController> battleController;

    // Shows the amounts just credited and opens the window.
    void Initialize(int coin, int gems);
    // Also starts the level bar.
    void Open() override;
    void Close() override;
    // Bound to the window's button: loads the menu scene in the background.
    void LoadMenu();
    // The window's animation: fills the level bar up to the base's battle count, then lets the battle show
    // a level-up.
    platform::Routine LvlBarDisplay();
    // Lays out the level bar for `battleCount` battles of `base`.
    void BattleCount(int battleCount, const PlayerBaseData& base);

private:
    platform::RoutineHandle barRoutine;
};

}  // namespace varnhold
