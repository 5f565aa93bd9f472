#pragma once
// A unit whose behaviour runs on this device: its stats, its state machine (move, attack, death, pause),
// damage and death, and the remote calls that keep its mirror on the other peer informed.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "battle/BattleSide.h"
#include "battle/IDamageSystem.h"
#include "battle/IPause.h"
#include "battle/IReconnectTarget.h"
#include "battle/UnitCash.h"
#include "battle/entities/IState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/events/Event.h"
#include "platform/room/RemoteArg.h"

namespace varnhold {

namespace platform {
class Animator;
class AnimatorBehaviour;
class NetworkView;
}  // namespace platform
class BattleController;
class MobHpBar;
class PlayerMobData;

class NewUnit : public platform::Behaviour, public IDamageSystem, public IPause, public IReconnectTarget {
public:
    using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

    // Allowance for the castle's body when the castle is the target.
    static constexpr float castleRadius = 0.6f;

    // --- initialisation (called by the unit factory right after the object is created)
    void SelfInitialize(const PlayerMobData& playerMobData, BattleController* battleController,
                        std::shared_ptr<UnitCash> unitCash);
    void BotInitialize(const PlayerMobData& playerMobData, BattleController* battleController);
    // Rebuilds an own unit from its record after a reconnect; a record at 0 HP or less destroys the
    // object on both peers instead.
    void SelfReInitialize(BattleController* battleController, std::shared_ptr<UnitCash> unitCash);
    // The base's skill: a longer attack period and more damage, by lvl x 0.01 + 1.02.
    void HumanSkill(int lvl);

    // --- state machine
    void SetState(IState* newUnitState);
    IState* CurrentState() const { return curentState; }
    template <class T>
    T* GetState() const {
        auto it = unitStates.find(typeid(T));
        return it == unitStates.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Sets the target and records its view id for reconnecting.
    void SetTarget(platform::Ref<platform::GameObject> newTarget);
    // After a rejoin: the target is the object whose view id the unit's record kept.
    void ReconnectFindTarget() override;
    // Also reaches the navigation agent, so a slowed unit walks slower.
    void SetSpeed(float newSpeed);
    void SetAttackDistance(float newDistance) { attackDistanceValue = newDistance; }
    // Also sets the animation float "AttackSpeed" to 1 / newSpeed.
    void SetAttackSpeed(float newSpeed);

    // --- IDamageSystem
    bool death() const override { return dead; }
    void SetDeath(bool value) override { dead = value; }
    platform::EventHandler& OnObjectDestroy() override { return objectDestroy; }
    // Defence is a percentage of the hit; the other peer learns the new HP.
    void GetDamage(int dmg) override;
    // Death decided by the other peer: death state, destroyed through the room service 1.5 s later.
    void Death() override;
    // Death decided on this device: leaves its list at once, destroyed locally 1.5 s later.
    void EnemyDeath();

    // --- IPause
    void Pause() override;
    void UnPause() override;

    // Called by the attack animation when a projectile leaves.
    void SpawnShell();

    // --- remote-call receivers
    // The opponent computed this unit's HP.
    void RpcGetDamage(int32_t HP);
    // A rebuilt mirror asks for this unit's data.
    void GetInitializeData();

    // View id of an object's network view; 0 when it has none.
    static int32_t ViewIdOf(const platform::Ref<platform::GameObject>& object);

    // --- for the unit's states and attack types
    // Straight-line distance to the current target; infinity without one.
    float DistanceToTarget() const;
    // A remote call to this unit's mirror on the other peer; nothing without a view. The arguments stay
    // on the caller's stack: several calls go out every step.
    void SendRemote(std::string_view method, std::initializer_list<platform::RemoteArg> args = {});
    // ViewIdOf for the targets this unit aims at, which change far less often than they are asked about.
    int32_t TargetViewIdOf(const platform::Ref<platform::GameObject>& object);
    // Removes the object on both peers (locally when it has no view).
    void DestroyThroughRoom();
    void SetAnimationBool(const char* name, bool value) const;
    void SetAnimationFloat(const char* name, float value) const;
    // Animation event of the template's attack clip that releases a projectile.
    static constexpr const char* kSpawnShellEvent = "SpawnShell";

    // --- read-only properties
    const platform::Ref<platform::GameObject>& target() const { return targetObject; }
    BattleController* battleController() const;
    float speed() const { return speedValue; }
    float attackDistance() const { return attackDistanceValue; }
    float attackSpeed() const { return attackSpeedValue; }
    int32_t damage() const { return damageValue; }
    int32_t defense() const { return defenseValue; }
    int32_t HP() const { return hpValue; }
    int32_t defaultDamage() const { return defaultDamageValue; }
    float defaultSpeed() const { return defaultSpeedValue; }
    float defaultAttackSpeed() const { return defaultAttackSpeedValue; }
    float defaultAttackDistance() const { return defaultAttackDistanceValue; }
    bool isBot() const { return bot; }
    bool isInitialize() const { return initialized; }
    const std::shared_ptr<UnitCash>& unitCash() const { return cash; }
    platform::NetworkView* view() const;
    // The unit's animation state machine; null when its object has none.
    platform::Animator* animator() const;
    // The battle list holding this unit: selfUnits for own units, enemyUnits for the bot's.
    // Null before initialisation or once the battle controller is gone.
    const ObjectList* myUnitList() const;
    const platform::Template* shell() const { return shellTemplate; }
    platform::Transform* shellPosition() const { return shellPoint.Get(); }
    MobHpBar* hpBar() const;

    // Raised after every HP change with the new HP.
    platform::SenderEvent<int32_t> OnHpChanget;

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void TakeTemplateData();
    void JoinBattle(BattleController* controller);
    void InitializeOwn(const PlayerMobData& d, BattleController* controller, std::shared_ptr<UnitCash> record,
                       int32_t hp);
    void InitializeUnitData(const PlayerMobData& d);
    void InitializeUnitStates(BattleController* controller, TypeAttack typeAttack);
    void SubscribeBar(int32_t maxHp, int32_t hp);
    void UnsubscribeBar();
    void BindRemoteCalls();
    void LeaveList();
    void RecolorAsEnemy();
    platform::Routine DestroyLocallyAfterDelay();

    platform::Ref<MobHpBar> bar;
    const platform::Template* shellTemplate = nullptr;
    platform::Ref<platform::Transform> shellPoint;
    platform::Ref<platform::AnimatorBehaviour> animatorComponent;
    IState* curentState = nullptr;
    std::map<std::type_index, std::unique_ptr<IState>> unitStates;
    platform::Ref<platform::NetworkView> networkView;
    // The object last asked about in TargetViewIdOf and its network view, if it has one.
    platform::Ref<platform::GameObject> viewLookupObject;
    platform::Ref<platform::NetworkView> viewLookupView;
    // Which battle list holds the unit: enemyUnits for the bot's units, selfUnits otherwise.
    bool inEnemyList = false;
    BattleSide listSide() const { return inEnemyList ? BattleSide::Enemy : BattleSide::Self; }
    platform::Ref<platform::GameObject> targetObject;
    platform::Ref<BattleController> controllerRef;
    float speedValue = 0.0f;
    float attackDistanceValue = 0.0f;
    float attackSpeedValue = 0.0f;
    int32_t damageValue = 0;
    int32_t defenseValue = 0;
    int32_t hpValue = 0;
    int32_t defaultDamageValue = 0;
    float defaultSpeedValue = 0.0f;
    float defaultAttackSpeedValue = 0.0f;
    float defaultAttackDistanceValue = 0.0f;
    bool initialized = false;
    bool bot = false;
    bool dead = false;
    bool listedAsPausable = false;
    bool remoteCallsBound = false;
    // OnObjectDestroy is raised by the first of the two death paths only.
    bool deathRaised = false;
    // Identity of the bar's subscription to OnHpChanget.
    const void* barSubscription = nullptr;
    platform::EventHandler objectDestroy;
    std::shared_ptr<UnitCash> cash;
};

}  // namespace varnhold
