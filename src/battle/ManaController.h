#pragma once
// A castle's mana pool: spent by towers and units, refilled once a second, mirrored to the other peer.
#include <cstdint>

#include "account/owned/PlayerCastleData.h"
#include "battle/IBotReaction.h"
#include "battle/IManaListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

namespace platform {
class NetworkView;
}
class Castle;

class ManaController : public platform::Behaviour {
public:
    int32_t MP = 0;
    // Ends the regeneration routine at its next tick.
    bool stopMana = false;
    // Whether the unit buttons and the tower popup follow this pool.
    bool chUniMana = false;
    bool chPopupMana = false;

    int32_t maxMP() const { return maxMp; }
    int32_t stepMP() const { return step; }

    // The local player's castle: the unit buttons and the popup follow the pool, changes go to the
    // other peer. Either listener may be null.
    void Initialize(const PlayerCastleData& castleData, IManaListener* popupWindow,
                    IManaListener* unitButtons, platform::NetworkView* view);
    // The bot's castle and the opponent's mirror: nobody follows the pool.
    void Initialize(const PlayerCastleData& castleData, platform::NetworkView* view);
    // The bot is asked to act on every change of its pool; held by handle, a bot that has gone is never
    // called.
    void InitializeBot(IBotReaction* bot);

    // Callers check the balance first; the pool may go below 0.
    void SubtractMana(int count);

    // OnManaChanget subscribers.
    void ManaChange(int32_t MP);
    void BotOnManaChanget(int32_t MP);

    // Remote-call receiver: the opponent's pool took this value.
    void RPCManaChange(int32_t MP);

    void OnDisable() override;

private:
    void Setup(const PlayerCastleData& castleData, platform::NetworkView* view);
    platform::Routine Regeneration();
    // The own pool always; a mirror only while the opponent's heartbeat has stalled.
    bool MayRegenerate() const;
    void Raise();

    platform::Ref<Castle> castle;
    platform::Ref<platform::NetworkView> view;
    platform::InterfaceRef<IManaListener> unitButtons;
    platform::InterfaceRef<IManaListener> popupWindow;
    platform::InterfaceRef<IBotReaction> bot;
    int32_t maxMp = 0;
    int32_t step = 0;
    bool regenerating = false;
};

}  // namespace varnhold
