#pragma once
// The local mirror of a unit the online opponent owns: takes this peer's hits, reports the HP to the owner
// and shows the owner's shots; it walks and animates only through the room's object sync.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/IDamageSystem.h"
#include "battle/IPause.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/events/Event.h"

namespace varnhold {

namespace platform {
class Animator;
class AnimatorBehaviour;
class NetworkView;
}  // namespace platform
class BattleController;
class MobHpBar;
class PlayerMobData;
class UnitTemplateData;
struct UnitCash;

class EnemyUnit : public platform::Behaviour, public IDamageSystem, public IPause {
public:
    using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

    int32_t defense = 0;
    int32_t HP = 0;
    bool isInitialize = false;
    // The owner unit's target as last reported.
    platform::Ref<platform::GameObject> target;
    // Raised after every HP change with the new HP.
    platform::SenderEvent<int32_t> OnHpChanget;

    // The opponent spawned the unit; its record is already in the battle's enemyUnitCash.
    void EnemyInitialize(const PlayerMobData& playerMobData, BattleController* battleController);
    // After a reconnect, from the record kept here.
    void ReInitialize(BattleController* battleController, std::shared_ptr<UnitCash> unitCash);
    // After a reconnect without a record: the owner is asked for the data.
    void ReInitialize(BattleController* battleController);

    // --- IDamageSystem
    bool death() const override { return dead; }
    void SetDeath(bool value) override { dead = value; }
    platform::EventHandler& OnObjectDestroy() override { return objectDestroy; }
    // Ignored while dead and while the record has not arrived yet.
    void GetDamage(int dmg) override;
    void Death() override;

    // --- IPause
    void Pause() override;
    void UnPause() override {}

    // --- remote-call receivers
    void SetInitializeData(int32_t HP, int32_t defense, int32_t id);
    void RPCFindTarget(int32_t id);
    void RPCAttack();

    const std::shared_ptr<UnitCash>& unitCash() const { return cash; }
    platform::NetworkView* view() const;
    // The battle list holding the mirror (enemyUnits); null before initialisation.
    const ObjectList* myUnitList() const;
    BattleController* battleController() const;
    const platform::Template* shell() const { return shellTemplate; }

    void OnDestroy() override;

private:
    void SharedSetUp(BattleController* controller);
    void TakeView();
    void BindRemoteCalls();
    void RecolorAsEnemy();
    void SubscribeBar();
    void UnsubscribeBar();
    void RaiseHp();
    platform::Animator* animator() const;
    platform::GameObject* ObjectOfView(int32_t id) const;

    platform::Ref<UnitTemplateData> templateData;
    const platform::Template* shellTemplate = nullptr;
    platform::Ref<platform::AnimatorBehaviour> animatorComponent;
    platform::Ref<MobHpBar> hpBar;
    platform::Ref<platform::NetworkView> networkView;
    platform::Ref<BattleController> controllerRef;
    std::shared_ptr<UnitCash> cash;
    platform::EventHandler objectDestroy;
    bool dead = false;
    bool listedAsPausable = false;
    bool barSubscribed = false;
    bool remoteCallsBound = false;
};

}  // namespace varnhold
