#pragma once
// The battle's start countdown and clock; in a room battle it keeps both in step with the other peer.
#include <cstdint>
#include <string>

#include "account/BattleType.h"
#include "battle/IPause.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace varnhold {

namespace platform {
class Canvas;
class NetworkView;
class Text;
}  // namespace platform
class BattleController;

class BattleTimer : public platform::Behaviour, public IPause {
public:
    // Scene values, in seconds.
    int32_t battleTime = 180;
    int32_t startBattleTimerCount = 3;

    // --- scene references
    platform::Ref<platform::Text> battleTimerText;
    platform::Ref<platform::Text> startBattleText;
    platform::Ref<platform::Canvas> startCanvas;
    platform::Ref<BattleController> battleController;
    // The bootstrap's OnEnemyConnect, which Initialize leaves after a room battle's first connection.
    platform::EventHandler* onEnemyConnect = nullptr;

    BattleType battleType = BattleType::PvP;
    // While true the battle clock stands still; the countdown does not honour it.
    bool pause = false;

    // Countdown, then clock (room and bot battles).
    void Initialize();
    // The tutorial has no countdown: the clock starts at once.
    void TutorialInitialize();
    // Runs the countdown again.
    void EnemyLoad();
    void Pause() override { pause = true; }
    void UnPause() override { pause = false; }
    // Asks the other peer for its clock.
    void TimeSynchron();

    // Remote-call receivers.
    void GetTime();
    void SetTime(int32_t time);
    void StartTimerSynchron(int32_t sec);

    // Seconds as minutes and two-digit seconds ("3:05"); the sign is not shown.
    static std::string FormatTime(int32_t seconds);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    platform::Routine StartCountdown();
    platform::Routine BattleClock();
    void ShowCount();
    void FinishCountdown();
    void DisplayTime();
    // Finds the timer's room view and registers the remote-call receivers on it, once.
    void BindView();
    void Send(const std::string& method, int32_t value);
    void Send(const std::string& method);
    void JoinPausedObjects();

    platform::Ref<platform::NetworkView> view;
    bool receiversBound = false;
    bool joinedPausedObjects = false;
};

}  // namespace varnhold
