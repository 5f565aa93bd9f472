/*
 * Carries spawns, destructions and the base skill between the two peers as named remote calls on
 * one network view. Outgoing calls pass through Send, most of them by way of SendGated, which
 * drops them while the opponent's heartbeat is stalled. Incoming calls reach the receivers bound
 * by Initialize, which hand spawns to the factories and look up mirrors by view id for
 * destructions. Both directions of a destruction end in ForgetAndDestroy. Initialize has to run
 * before anything is sent, since it finds the view.
 */
#include "battle/RoomMessageIntercepter.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "battle/BattleController.h"
#include "battle/CastleFactory.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/IEnemyTowerSpawner.h"
#include "battle/IEnemyUnitSpawner.h"
#include "battle/RemoteCallNames.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"

namespace varnhold {

using Names = RemoteCallNames;

// The factories are kept as plain pointers and must outlive the receivers' use of them, while the
// controller is held by handle. They are stored before the receivers are bound, so a call that
// arrives finds them in place.
void RoomMessageIntercepter::Initialize(IEnemyUnitSpawner* units, CastleFactory* castles,
                                        IEnemyTowerSpawner* towers, BattleController* controller) {
    unitFactory = units;
    castleFactory = castles;
    towerFactory = towers;
    battleController = controller;
    view = GetComponent<platform::NetworkView>();
    if (!view) GetEngine().Log().Error("RoomMessageIntercepter: no network view; no message is sent");
    BindReceivers();
}

platform::NetworkView* RoomMessageIntercepter::View() const { return view.Get(); }

void RoomMessageIntercepter::BindReceivers() {
    // A repeated Initialize replaces the collaborators but does not register the receivers again.
    if (receiversBound || !view) return;
    platform::RemoteMethodTable& methods = view->Methods();
    // The receivers capture this object, which is why they have to be unregistered before it goes.
    methods.Register(Names::SpawnEnemyUnit, [this](int32_t id, std::string name, platform::Vector3 at,
                                                   int32_t lvl) { SpawnEnemyUnit(id, name, at, lvl); });
    methods.Register(Names::SpawnEnemyCastle, [this](int32_t id, std::string name, platform::Vector3 at,
                                                     int32_t lvl) { SpawnEnemyCastle(id, name, at, lvl); });
    methods.Register(Names::SpawnEnemyTower,
                     [this](int32_t id, int32_t asset, int32_t lvl, int32_t damage, float speed,
                            int32_t place) { SpawnEnemyTower(id, asset, lvl, damage, speed, place); });
    methods.Register(Names::RPCDestroyTower, [this](int32_t id) { RPCDestroyTower(id); });
    methods.Register(Names::RPCDestroyUnit, [this](int32_t id) { RPCDestroyUnit(id); });
    methods.Register(Names::RPCEnemySkillInitialize, [this](int32_t lvl) { RPCEnemySkillInitialize(lvl); });
    receiversBound = true;
}

void RoomMessageIntercepter::UnbindReceivers() {
    platform::NetworkView* own = view.Get();
    if (!receiversBound || own == nullptr) return;
    // This list has to match the names registered in BindReceivers: one left out would keep a
    // receiver that points at a destroyed messenger.
    for (const char* method : {Names::SpawnEnemyUnit, Names::SpawnEnemyCastle, Names::SpawnEnemyTower,
                               Names::RPCDestroyTower, Names::RPCDestroyUnit, Names::RPCEnemySkillInitialize})
        own->Methods().Unregister(method);
    receiversBound = false;
}

void RoomMessageIntercepter::Send(const char* method, std::vector<platform::RemoteArg> args) {
    // Without a view the message is dropped silently; Initialize has already logged the reason.
    if (view) view->Send(method, std::move(args));
}

void RoomMessageIntercepter::SendGated(const char* method, std::vector<platform::RemoteArg> args) {
    if (!DisconnectPlayerTrigger::connecting(GetEngine())) return;
    Send(method, std::move(args));
}

void RoomMessageIntercepter::SendMessageSpawnEnemyUnit(int32_t viewID, const std::string& unitName,
                                                       platform::Vector3 spawnPosition, int32_t lvl) {
    SendGated(Names::SpawnEnemyUnit, {viewID, unitName, spawnPosition, lvl});
}

void RoomMessageIntercepter::SendMessageSpawnEnemyCastle(int32_t viewID, const std::string& castleName,
                                                         platform::Vector3 spawnPosition, int32_t lvl) {
    // Goes out even while the heartbeat is stalled, unlike the unit and tower announcements.
    Send(Names::SpawnEnemyCastle, {viewID, castleName, spawnPosition, lvl});
}

void RoomMessageIntercepter::SendMessageSpawnEnemyTower(int32_t viewID, int32_t towerAssetID,
                                                        int32_t towerTemplateLvl, int32_t damage,
                                                        float speedAttack, int32_t spawnPos) {
    // The order of the arguments is the contract with the receiver bound in BindReceivers: id,
    // asset, level, damage, speed, place.
    SendGated(Names::SpawnEnemyTower,
              {viewID, towerAssetID, towerTemplateLvl, damage, speedAttack, spawnPos});
}

void RoomMessageIntercepter::EnemySkillInitialize(int32_t lvl) {
    Send(Names::RPCEnemySkillInitialize, {lvl});
    GetEngine().Log().Info("tut");
}

void RoomMessageIntercepter::DestroyUnit(platform::GameObject* unit) {
    DestroyAnnounced(unit, Names::RPCDestroyUnit);
}

void RoomMessageIntercepter::DestroyTower(platform::GameObject* tower) {
    DestroyAnnounced(tower, Names::RPCDestroyTower);
}

// The view id is read first because the object has to be known to the other peer by it, and the
// message is sent before the local view and object go.
void RoomMessageIntercepter::DestroyAnnounced(platform::GameObject* object, const char* method) {
    if (object == nullptr) return;
    const platform::NetworkView* netView = object->GetComponent<platform::NetworkView>();
    if (netView == nullptr) {
        // Nothing the other peer could know it by: it only goes here.
        GetEngine().Log().Error(fmt::format("RoomMessageIntercepter: \"{}\" has no network view; {} not sent",
                                            object->name, method));
        GetEngine().Destroy(object);
        return;
    }
    const int32_t viewID = netView->ViewID();
    // The gate holds back only the message. With a stalled heartbeat the object still goes here,
    // and the other peer is not told by this call.
    SendGated(method, {viewID});
    ForgetAndDestroy(viewID, *object);
}

// Shared by the owner's destruction and the mirror's. The view is unregistered before the object
// is destroyed, so the room is not left with an id that leads to a dying object.
void RoomMessageIntercepter::ForgetAndDestroy(int32_t viewID, platform::GameObject& object) {
    platform::RoomClient& room = GetEngine().Room();
    const platform::NetworkView* netView = object.GetComponent<platform::NetworkView>();
    // Only this object's own registration: an id the view never got must not drop another object's.
    if (netView != nullptr && room.FindView(viewID) == &netView->View()) room.UnregisterView(viewID);
    GetEngine().Destroy(&object);
}

// Returns nothing, so a receiver can log and leave in one statement with "return Missing(...)".
void RoomMessageIntercepter::Missing(const char* method, const char* collaborator) const {
    GetEngine().Log().Error(
        fmt::format("RoomMessageIntercepter: \"{}\" dropped: this battle has no {}", method, collaborator));
}

void RoomMessageIntercepter::SpawnEnemyUnit(int32_t viewID, const std::string& unitName,
                                            platform::Vector3 spawnPosition, int32_t lvl) {
    if (unitFactory == nullptr) return Missing(Names::SpawnEnemyUnit, "unit factory");
    // The sender's view id is passed on with the spawn, as a later RPCDestroyUnit names the unit
    // by that id alone.
    unitFactory->CreateEnemy(viewID, unitName, spawnPosition, lvl);
}

void RoomMessageIntercepter::SpawnEnemyCastle(int32_t viewID, const std::string& castleName,
                                              platform::Vector3 spawnPosition, int32_t lvl) {
    if (castleFactory == nullptr) return Missing(Names::SpawnEnemyCastle, "castle factory");
    castleFactory->CreateEnemy(viewID, castleName, spawnPosition, lvl);
}

void RoomMessageIntercepter::SpawnEnemyTower(int32_t viewID, int32_t towerAssetID, int32_t towerTemplateLvl,
                                             int32_t damage, float speedAttack, int32_t spawnPos) {
    if (towerFactory == nullptr) return Missing(Names::SpawnEnemyTower, "tower factory");
    // Damage and attack speed are taken from the message as the owner sent them, not worked out
    // again on this side.
    towerFactory->CreateEnemy(viewID, towerAssetID, towerTemplateLvl, damage, speedAttack, spawnPos);
}

platform::GameObject* RoomMessageIntercepter::FindMirror(int32_t viewID, const char* method) const {
    platform::Engine& engine = GetEngine();
    const platform::RoomView* found = engine.Room().FindView(viewID);
    // A destruction for an id no object carries (already gone) is ignored.
    if (found == nullptr) return nullptr;
    // An owner number of 0 means no player owns the view, so it is refused just like one of this
    // peer's own. A message naming an own tower's id therefore ends here and the tower stays.
    if (found->OwnerActorNumber() == 0 || found->IsMine()) {
        engine.Log().Error(
            fmt::format("RoomMessageIntercepter: \"{}\" for view {} ignored: the view is not the opponent's",
                        method, viewID));
        return nullptr;
    }
    // The room stores only a handle, which is resolved to the object here; both callers check the
    // result for null.
    return engine.ObjectFromHandle(found->ObjectHandle());
}

void RoomMessageIntercepter::RPCDestroyTower(int32_t viewID) {
    platform::GameObject* tower = FindMirror(viewID, Names::RPCDestroyTower);
    if (tower == nullptr) return;
    // The tower leaves the controller's enemy side while the object still exists; only then is it
    // forgotten and destroyed.
    if (battleController)
        battleController->RemoveTower(BattleSide::Enemy, platform::Ref<platform::GameObject>(tower));
    ForgetAndDestroy(viewID, *tower);
}

void RoomMessageIntercepter::RPCDestroyUnit(int32_t viewID) {
    // The unit lists are left to the unit's own destruction handling.
    if (platform::GameObject* unit = FindMirror(viewID, Names::RPCDestroyUnit))
        ForgetAndDestroy(viewID, *unit);
}

void RoomMessageIntercepter::RPCEnemySkillInitialize(int32_t lvl) {
    GetEngine().Log().Info("tut2");
    if (unitFactory == nullptr) return Missing(Names::RPCEnemySkillInitialize, "unit factory");
    unitFactory->EnemySkillInitialize(lvl);
}

void RoomMessageIntercepter::OnEnable() {
    // The flag pairs each AddCallbackTarget with one RemoveCallbackTarget, however often the
    // component is switched on or off.
    if (listening) return;
    GetEngine().Room().AddCallbackTarget(this);
    listening = true;
}

void RoomMessageIntercepter::OnDisable() {
    if (!listening) return;
    GetEngine().Room().RemoveCallbackTarget(this);
    listening = false;
}

// Disabling ends only the room callbacks; the remote-call receivers stay bound until this point.
void RoomMessageIntercepter::OnDestroy() {
    // The view may outlive this component; its receivers must not call into a freed messenger.
    UnbindReceivers();
}

}  // namespace varnhold
