#pragma once
// A heartbeat object of a room battle as the set-up starts it, the own one and the opponent's alike.
namespace varnhold {

class BattleController;
class WaitReconnectWindow;

class IDisconnectTrigger {
public:
    virtual ~IDisconnectTrigger() = default;
    virtual void Initialize(BattleController* battleController, WaitReconnectWindow* waitReconnectWindow) = 0;
};

}  // namespace varnhold
