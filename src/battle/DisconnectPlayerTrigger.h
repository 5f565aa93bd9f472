#pragma once
// The heartbeat with which each peer of a room battle watches the other: the owner streams its game time,
// the other peer checks once a second that the value moves on. A stalled heartbeat pauses the battle and
// opens the waiting window; a return resumes it; an absence as long as the window's countdown is won.
#include "battle/IDisconnectTrigger.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/time/DateTime.h"

namespace varnhold {

namespace platform {
class Engine;
class NetworkView;
class ViewStream;
}  // namespace platform
class BattleController;
class WaitReconnectWindow;

class DisconnectPlayerTrigger : public platform::Behaviour, public IDisconnectTrigger {
public:
    static constexpr float kReturnSeconds = 3.0f;

    // True while the opponent's heartbeat is alive; false until a trigger first sets it. One flag per
    // device: the current engine's, or the given engine's.
    static bool connecting();
    static bool connecting(const platform::Engine& engine);
    static void SetConnecting(bool value);
    static void SetConnecting(platform::Engine& engine, bool value);

    // Ends the watch at its next tick.
    bool stop = false;
    // The owner's latest game time; on the other peer the last value received.
    float newTime = 0.0f;
    // newTime at the previous watch tick.
    float time = 0.0f;

    // Again after a rejoin: the watch starts afresh.
    void Initialize(BattleController* battleController, WaitReconnectWindow* waitReconnectWindow) override;
    // Three seconds, then the battle resumes and the window closes.
    platform::Routine UnPause();

    bool isPaused() const { return paused; }
    bool isInitialize() const { return initialized; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    platform::Routine Watch();
    // One tick of the watch; false once the watch is over.
    bool WatchTick();
    // The opponent has been away for the whole countdown: the local player wins. True when it ended.
    bool LeaveTest();
    bool BattleOver() const;
    bool IsOwn() const;
    void Write(platform::ViewStream& stream) const;
    void Read(platform::ViewStream& stream);
    void OwnPauseBegins();
    void OwnPauseEnds();

    platform::Ref<platform::NetworkView> view;
    platform::Ref<BattleController> battleController;
    platform::Ref<WaitReconnectWindow> waitReconnectWindow;
    platform::DateTime leaveTime;
    bool leftApplication = false;
    bool paused = false;
    bool initialized = false;
    platform::RoutineHandle watch;
};

}  // namespace varnhold
