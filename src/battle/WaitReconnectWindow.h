#pragma once
// The window over a paused room battle: while the opponent is away it counts down the seconds after which
// the battle is won by leave; once play can go on it counts down the return to battle.
#include <cstdint>

#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

namespace platform {
class Text;
}
class BattleController;
class TipsEngine;

class WaitReconnectWindow : public Window {
public:
    static constexpr int32_t kSecondsForAutoWin = 20;
    static constexpr int32_t kSecondsToReturn = 3;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseSeconds = 0.6f;
    static constexpr const char* kAwayText =
        "Your opponent left the game, if he does not return after some time, you will be credited with a "
        "victory and you will receive your reward.";
    static constexpr const char* kReturnText = "Return to battle after:";

    platform::Ref<TipsEngine> tipsEngine;
    platform::Ref<platform::Text> timer;
    platform::Ref<platform::Text> description;
    platform::Ref<BattleController> battleController;
    int32_t timeReturnToBattle = kSecondsToReturn;

    // Read by the heartbeat's leave test: 0 once the opponent has been away for the whole countdown.
    int32_t timeForAutoWin() const { return secondsForAutoWin; }

    void Open() override;
    void Close() override;
    // Stops the away countdown and counts down the return to battle.
    void ReturnToBattle();

private:
    platform::Routine AutoWinCountdown();
    platform::Routine ReturnCountdown();
    void Pulse();
    static void SetText(platform::Text* text, const char* value);

    int32_t secondsForAutoWin = kSecondsForAutoWin;
    platform::RoutineHandle timerRoutine;
    platform::RoutineHandle returnRoutine;
};

}  // namespace varnhold
