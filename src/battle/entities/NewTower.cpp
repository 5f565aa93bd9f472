/*
 * Runs a battle tower in one of two roles, fixed by which initialiser is called. An own tower, the
 * player's or a bot's, builds an attack and a pause state and lets the current one drive each
 * update. A mirror of the opponent's tower runs no state: it turns its turret towards the front of
 * the target list, which remote calls fill and clear, and shows shots when told to. Both roles
 * share that list, the catalogue values and the attack state object. Until an initialiser has
 * finished, updates do nothing.
 */
#include "battle/entities/NewTower.h"

#include <fmt/format.h>

#include "account/catalogue/TowerData.h"
#include "battle/BattleController.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/TowerAttackState.h"
#include "battle/entities/TowerPauseState.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"

namespace varnhold {

namespace {

// The battle field's up is -z.
constexpr platform::Vector3 kFieldUp{0.0f, 0.0f, -1.0f};
// The turret closes this share of its remaining turn per fixed-step length of each frame.
constexpr float kTurnRate = 10.0f;

}  // namespace

void NewTower::SelfInitialize(int towerAssetID, int damage, float attackSpeed,
                              BattleController* battleController, int towerGameLvl) {
    InitializeOwn(towerAssetID, damage, attackSpeed, battleController, towerGameLvl);
}

void NewTower::BotInitialize(int towerAssetID, int damage, float attackSpeed,
                             BattleController* battleController, int towerGameLvl) {
    // Set before the shared set-up, which enters the attack state: OpposingUnits reads this flag
    // to choose the side to shoot at.
    bot = true;
    InitializeOwn(towerAssetID, damage, attackSpeed, battleController, towerGameLvl);
}

void NewTower::InitializeOwn(int towerAssetID, int damage, float attackSpeed, BattleController* controller,
                             int towerGameLvl) {
    // Leaves before any field is touched, so a tower not set up earlier stays idle in Update.
    if (controller == nullptr) {
        GetEngine().Log().Error("NewTower: own tower initialised without a battle controller");
        return;
    }
    controllerRef = controller;
    mine = true;
    // The flag keeps a repeated initialisation from listing the tower twice; OnDestroy uses it to
    // know whether there is anything to take off the list.
    if (!listedAsPausable) controller->AddPausedObject(this);
    listedAsPausable = true;
    // A world position, not a direction: RotateTurret subtracts the turret's own position from it
    // when there is no front target.
    defaultTargetVectorValue = {0.0f, 0.0f, 8.0f};
    targetList.clear();
    networkView = GetComponent<platform::NetworkView>();
    SetLevelStats(towerGameLvl, damage, attackSpeed);
    assetIDValue = towerAssetID;
    // Has to precede the creation of the attack state, which is handed the attack type read here.
    ReadCatalogue(towerAssetID);
    towerStates.clear();
    towerStates[typeid(TowerAttackState)] = std::make_unique<TowerAttackState>(
        typeAttackValue, *this, controller, shell, bulletSpawnPosition.Get(), rotateElement.Get());
    towerStates[typeid(TowerPauseState)] = std::make_unique<TowerPauseState>();
    SetState(GetState<TowerAttackState>());
    initialized = true;
}

void NewTower::EnemyInitialize(int towerAssetID, BattleController* battleController) {
    controllerRef = battleController;
    targetList.clear();
    defaultTargetVectorValue = {0.0f, 0.0f, 8.0f};
    assetIDValue = towerAssetID;
    ReadCatalogue(towerAssetID);
    towerStates.clear();
    // Created but not made current, so its Update is not run from here; the mirror needs it for
    // RPCSpawnShell, ReconnectFindTarget and the clean-up in OnDestroy.
    towerStates[typeid(TowerAttackState)] = std::make_unique<TowerAttackState>(
        typeAttackValue, *this, battleController, shell, bulletSpawnPosition.Get(), rotateElement.Get());
    BindRemoteCalls();
    initialized = true;
}

// The speed is kept as given and as its reciprocal: 2 is stored as 2 and 0.5. It must not be zero,
// or the reciprocal is infinite.
void NewTower::SetLevelStats(int towerGameLvl, int damage, float attackSpeed) {
    towerGameLvlValue = towerGameLvl;
    damageValue = damage;
    defaultAttackSpeedValue = attackSpeed;
    attackSpeedValue = 1.0f / attackSpeed;
}

// The asset id is the index into the catalogue list. A missing app, an id out of range or an empty
// slot is logged and returns false with the stored values unchanged.
bool NewTower::ReadCatalogue(int towerAssetID) {
    const App* app = App::Instance(GetEngine());
    const auto* list = app != nullptr ? &app->TowerAssets().towerDataList : nullptr;
    if (list == nullptr || towerAssetID < 0 || static_cast<size_t>(towerAssetID) >= list->size() ||
        !(*list)[static_cast<size_t>(towerAssetID)]) {
        GetEngine().Log().Error(fmt::format("NewTower: no catalogue entry for tower {}", towerAssetID));
        return false;
    }
    const TowerData& entry = *(*list)[static_cast<size_t>(towerAssetID)];
    haveEffectValue = entry.HaveEffect();
    effectValue = entry.TowerEffect();
    attackRangeValue = entry.RangeAttack();
    typeAttackValue = entry.TypeAttack();
    return true;
}

void NewTower::BindRemoteCalls() {
    platform::NetworkView* v = GetComponent<platform::NetworkView>();
    // Without a view the flag stays false, so a later call can still bind; once bound, a second
    // initialisation adds no duplicate handlers.
    if (v == nullptr || remoteCallsBound) return;
    auto& methods = v->Methods();
    methods.Register(RemoteCallNames::RPCFindTarget,
                     [this](std::vector<int32_t> ids) { RPCFindTarget(ids); });
    // Same name as above with another argument type: a call may carry a list of ids or a single
    // one.
    methods.Register(RemoteCallNames::RPCFindTarget, [this](int32_t id) { RPCFindTarget(id); });
    methods.Register(RemoteCallNames::RPCSpawnShell, [this]() { RPCSpawnShell(); });
    methods.Register(RemoteCallNames::RPCClearTarget, [this]() { RPCClearTarget(); });
    remoteCallsBound = true;
}

// --- state machine

void NewTower::SetState(IState* newState) {
    // A state that was not found leaves the current one running. There is no check for the same
    // state, so setting the current one again runs its Exit and then its Enter.
    if (newState == nullptr) return;
    if (curentState != nullptr) curentState->Exit();
    curentState = newState;
    curentState->Enter();
}

void NewTower::Pause() {
    // A mirror has no pause state and follows its owner's calls instead.
    if (!mine) return;
    SetState(GetState<TowerPauseState>());
}

void NewTower::UnPause() {
    if (!mine) return;
    SetState(GetState<TowerAttackState>());
}

void NewTower::Update() {
    if (!initialized) return;
    if (!mine) return RotateTurret();
    if (curentState != nullptr) curentState->Update();
}

void NewTower::OnDestroy() {
    // The controller may already be gone; if it is still there, it must not keep a pointer to a
    // destroyed tower.
    if (BattleController* controller = controllerRef.Get(); controller != nullptr && listedAsPausable)
        controller->RemovePausedObject(this);
    listedAsPausable = false;
    if (auto* attack = GetState<TowerAttackState>()) attack->CleanUp();
    if (mine) GetEngine().Log().Info(fmt::format("Destroy {}", targetList.size()));
}

// --- targets

bool NewTower::InReach(const platform::Ref<platform::GameObject>& target) const {
    // Targets may vanish while listed, and an empty reference counts as out of reach. The limit
    // itself is inside: with range 5, a target offset by (3, 4, 0) is at distance 5 and is
    // reached.
    if (!target) return false;
    const platform::Vector3 d = target->transform().position() - transform().position();
    return d.magnitude() <= attackRangeValue;
}

bool NewTower::AnyTargetInReach() const {
    for (const auto& target : targetList)
        if (InReach(target)) return true;
    return false;
}

// Each call turns by a fraction of the angle left, so the turret slows as it nears the aim. With a
// fixed step of 0.02 the fraction is 0.2, and 90 degrees left become 72, then 57.6. Only the first
// target counts; if it is gone, the default aim is used even when later entries are alive.
void NewTower::RotateTurret() {
    platform::GameObject* turret = rotateElement.Get();
    if (turret == nullptr) return;
    platform::Transform& t = turret->transform();
    const platform::Vector3 aim = !targetList.empty() && targetList.front()
                                      ? targetList.front()->transform().position()
                                      : defaultTargetVectorValue;
    const float step = GetEngine().time().fixedDeltaTime() * kTurnRate;
    // Once a turn leaves the turret as it was, so does every turn after it towards the same aim.
    if (turretRest.Holds(t, aim, step)) return;
    const platform::Vector3 forward = aim - t.position();
    if (forward.magnitude() <= 0.0f) return;  // aiming at its own centre: keep the current heading
    const platform::Quaternion look = platform::Quaternion::LookRotation(forward, kFieldUp);
    const platform::Quaternion before = t.rotation();
    // Serves as a change detector: if the count is the same after SetRotation, the turret has
    // settled and the pose can be remembered; otherwise the memo is dropped and the next call
    // turns further.
    const uint64_t moves = t.childMoveCount();
    t.SetRotation(platform::Quaternion::Slerp(before, look, step));
    if (t.childMoveCount() == moves)
        turretRest.Keep(t, aim, step);
    else
        turretRest.Forget();
}

const NewTower::ObjectList* NewTower::OpposingUnits() const {
    BattleController* controller = controllerRef.Get();
    if (controller == nullptr) return nullptr;
    return &controller->Units(bot ? BattleSide::Self : BattleSide::Enemy);
}

// An unknown id gives an empty reference, which the target lists keep as an entry; InReach and
// RotateTurret both allow for it.
platform::Ref<platform::GameObject> NewTower::ObjectOfView(int32_t viewID) const {
    platform::RoomView* found = GetEngine().Room().FindView(viewID);
    if (found == nullptr) return nullptr;
    return GetEngine().ObjectFromHandle(found->ObjectHandle());
}

NewTower* NewTower::StandingOn(const platform::Transform* place) {
    if (place == nullptr) return nullptr;
    for (platform::Transform* child : place->Children()) {
        // An object queued for destruction is still among the children, so without this a tower
        // about to go would hide its replacement.
        if (child->gameObject().IsDestroyQueued()) continue;
        if (auto* tower = child->gameObject().GetComponent<NewTower>()) return tower;
    }
    return nullptr;
}

// Zero stands for no object or an object without a view.
int32_t NewTower::ViewIdOf(const platform::Ref<platform::GameObject>& object) {
    const auto* netView = object ? object->GetComponent<platform::NetworkView>() : nullptr;
    return netView != nullptr ? netView->ViewID() : 0;
}

void NewTower::ReconnectFindTarget() {
    targetList.clear();
    // The list is refilled before the attack state is told to reconnect.
    for (int32_t id : targetIDs) targetList.push_back(ObjectOfView(id));
    if (auto* attack = GetState<TowerAttackState>()) attack->ReconnectAttack();
}

// --- remote calls

void NewTower::SendRemote(const char* method, std::initializer_list<platform::RemoteArg> args) const {
    // Without a view the call is silently dropped, so callers need not check for one.
    if (platform::NetworkView* v = networkView.Get()) v->SendBorrowed(method, args);
}

void NewTower::FlushRemote() const {
    if (networkView) GetEngine().Room().Flush();
}

void NewTower::RPCFindTarget(const std::vector<int32_t>& ids) {
    // Kept so that ReconnectFindTarget can look the objects up again.
    targetIDs = ids;
    targetList.clear();
    for (int32_t id : ids) targetList.push_back(ObjectOfView(id));
}

void NewTower::RPCFindTarget(int32_t target) { targetList = {ObjectOfView(target)}; }

void NewTower::RPCSpawnShell() {
    auto* attack = GetState<TowerAttackState>();
    if (attack != nullptr && attack->towerTypeAttack() != nullptr) attack->towerTypeAttack()->RPCSpawnShell();
}

void NewTower::RPCClearTarget() { targetList.clear(); }

platform::NetworkView* NewTower::view() const { return networkView.Get(); }

BattleController* NewTower::battleController() const { return controllerRef.Get(); }

}  // namespace varnhold
