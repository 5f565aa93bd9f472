#pragma once
// A tower on a tower place: an own or bot tower runs its attack and pause states, a mirror only shows what
// the opponent's tower reports through remote calls.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "battle/IPause.h"
#include "battle/IReconnectTarget.h"
#include "battle/entities/IState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoseMemo.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/room/RemoteArg.h"

namespace varnhold {

namespace platform {
class NetworkView;
}
class BattleController;

class NewTower : public platform::Behaviour, public IPause, public IReconnectTarget {
public:
    using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

    // --- template data: set by the tower's level template
    // Projectile of a Range tower, field visual of a Field tower.
    const platform::Template* shell = nullptr;
    // The turret that turns towards the target; may be absent.
    platform::Ref<platform::GameObject> rotateElement;
    platform::Ref<platform::Transform> bulletSpawnPosition;

    // --- initialisation, by the tower factory only
    void SelfInitialize(int towerAssetID, int damage, float attackSpeed, BattleController* battleController,
                        int towerGameLvl);
    void BotInitialize(int towerAssetID, int damage, float attackSpeed, BattleController* battleController,
                       int towerGameLvl);
    void EnemyInitialize(int towerAssetID, BattleController* battleController);

    // --- state machine
    void SetState(IState* newState);
    IState* CurrentState() const { return curentState; }
    template <class T>
    T* GetState() const {
        auto it = towerStates.find(typeid(T));
        return it == towerStates.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void SetTargetView(const std::vector<int32_t>& ids) { targetIDs.assign(ids.begin(), ids.end()); }

    // --- IPause: own and bot towers only; a mirror ignores both
    void Pause() override;
    void UnPause() override;

    // After a reconnect: targets rebuilt from targetID, their deaths watched again.
    void ReconnectFindTarget() override;

    // --- remote-call receivers (on a mirror)
    void RPCFindTarget(const std::vector<int32_t>& targets);
    void RPCFindTarget(int32_t target);
    void RPCSpawnShell();
    void RPCClearTarget();

    // A target that still exists within attackRange (straight-line distance).
    bool InReach(const platform::Ref<platform::GameObject>& target) const;
    bool AnyTargetInReach() const;
    // Turns the turret towards the first target, or towards defaultTargetVector without one.
    void RotateTurret();
    // A remote call to this tower's mirror; nothing without a view. The arguments stay on the caller's
    // stack: a tower without a target in reach searches, and sends, every frame.
    void SendRemote(const char* method, std::initializer_list<platform::RemoteArg> args = {}) const;
    // Sends everything queued so far at once.
    void FlushRemote() const;
    // The list of units this tower attacks: selfUnits for a bot tower, enemyUnits otherwise; null
    // without a battle.
    const ObjectList* OpposingUnits() const;
    // View id of an object's network view; 0 when it has none.
    static int32_t ViewIdOf(const platform::Ref<platform::GameObject>& object);
    // The tower standing on a place, if any: the scene may hang decorations under a place, and a tower
    // queued for destruction has already left it.
    static NewTower* StandingOn(const platform::Transform* place);
    // The scene object that carries view `viewID`; null when none does.
    platform::Ref<platform::GameObject> ObjectOfView(int32_t viewID) const;

    // Another level's stats on the same tower (the level model stays as built).
    void SetLevelStats(int towerGameLvl, int damage, float attackSpeed);
    // The place index the factory built it on; whoever moves it records the new one.
    int32_t placeIndex() const { return placeIndexValue; }
    void SetPlaceIndex(int32_t index) { placeIndexValue = index; }

    // --- read-only properties
    const ObjectList& targets() const { return targetList; }
    ObjectList& targets() { return targetList; }
    const std::vector<int32_t>& targetID() const { return targetIDs; }
    bool haveEffect() const { return haveEffectValue; }
    TowerEffect effect() const { return effectValue; }
    platform::NetworkView* view() const;
    float attackSpeed() const { return attackSpeedValue; }
    float attackRange() const { return attackRangeValue; }
    int32_t damage() const { return damageValue; }
    int32_t assetID() const { return assetIDValue; }
    int32_t towerGameLvl() const { return towerGameLvlValue; }
    float defaultAttackSpeed() const { return defaultAttackSpeedValue; }
    bool isBot() const { return bot; }
    bool isMine() const { return mine; }
    bool isInitialize() const { return initialized; }
    TypeAttack typeAttack() const { return typeAttackValue; }
    platform::Vector3 defaultTargetVector() const { return defaultTargetVectorValue; }
    BattleController* battleController() const;

    void Update() override;
    void OnDestroy() override;

private:
    void InitializeOwn(int towerAssetID, int damage, float attackSpeed, BattleController* controller,
                       int towerGameLvl);
    // Effect, range and attack type from the catalogue entry; false when there is none.
    bool ReadCatalogue(int towerAssetID);
    void BindRemoteCalls();

    IState* curentState = nullptr;
    std::map<std::type_index, std::unique_ptr<IState>> towerStates;
    TypeAttack typeAttackValue = TypeAttack::Range;
    platform::Ref<BattleController> controllerRef;
    platform::Vector3 defaultTargetVectorValue{0.0f, 0.0f, 8.0f};
    ObjectList targetList;
    platform::PoseMemo turretRest;
    bool haveEffectValue = false;
    TowerEffect effectValue = TowerEffect::Poison;
    platform::Ref<platform::NetworkView> networkView;
    float attackSpeedValue = 0.0f;
    float attackRangeValue = 0.0f;
    int32_t damageValue = 0;
    int32_t assetIDValue = 0;
    int32_t towerGameLvlValue = 0;
    float defaultAttackSpeedValue = 0.0f;
    bool bot = false;
    bool mine = false;
    bool initialized = false;
    std::vector<int32_t> targetIDs;
    int32_t placeIndexValue = -1;
    bool listedAsPausable = false;
    bool remoteCallsBound = false;
};

}  // namespace varnhold
