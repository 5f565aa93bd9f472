#pragma once
// A side's castle: its HP and defence, its death that ends the battle, its flags, and the remote calls
// that keep it and its mirror on the other peer in step.
#include <cstdint>
#include <vector>

#include "battle/ICastle.h"
#include "battle/IDamageSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/room/IRoomCallbacks.h"

namespace varnhold {

namespace platform {
class MeshRenderer;
class NetworkView;
}  // namespace platform

class Castle : public platform::Behaviour,
               public IDamageSystem,
               public ICastle,
               public platform::IRoomCallbacks {
public:
    // Set in the template: the flag meshes and the material that marks the opponent's castle.
    platform::Material enemtMaterial;
    std::vector<platform::Ref<platform::MeshRenderer>> flag;

    // The new HP or MP travels as the sender value.
    platform::SenderEvent<int32_t> OnHPChanget;
    platform::SenderEvent<int32_t> OnManaChanget;

    int32_t HP() const { return hp; }
    int32_t maxHP() const { return maxHp; }

    // IDamageSystem
    bool death() const override { return dead; }
    void SetDeath(bool value) override { dead = value; }
    platform::EventHandler& OnObjectDestroy() override { return objectDestroy; }
    // Local damage: defence applies, the other peer learns the damage taken.
    void GetDamage(int dmg) override;
    // Decides once who lost: the owner of a dying castle loses, the other side wins.
    void Death() override;

    // ICastle
    platform::NetworkView* view() const override;
    // Also binds the castle's remote-call receivers to the view.
    void SetView(platform::NetworkView* value) override;
    ManaController* manaController() const override;
    void SetManaController(ManaController* value) override;
    HpMpBars* hpMpBars() const override;
    void SetHpMpBars(HpMpBars* value) override;
    void Initialize(const PlayerCastleData& castleData, HpMpBars* hpMpBars,
                    BattleController* battleController) override;
    void RecolorEnemyFlags() override;
    void SetHP(int HP) override;

    // Remote-call receivers.
    // Damage the other peer dealt to this castle's mirror, defence already applied.
    void RPCGetDamage(int32_t dmg);
    // Tells a returning player the state of their castle as seen here.
    void RPCGetParameters();
    void RPCSetParameters(int32_t HP, int32_t MP, bool death);

    void OnPlayerEnteredRoom(const platform::RoomPlayer& player) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoseHP(int32_t amount);
    void ShowMana(int32_t MP);
    bool IsLocalPlayersCastle() const;

    platform::Ref<platform::NetworkView> networkView;
    platform::Ref<ManaController> pool;
    platform::Ref<HpMpBars> bars;
    platform::Ref<BattleController> battleController;
    platform::EventHandler objectDestroy;
    int32_t hp = 0;
    int32_t maxHp = 0;
    int32_t defence = 0;
    bool dead = false;
    bool listening = false;
};

}  // namespace varnhold
