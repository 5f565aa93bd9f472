/*
 * Runs one unit from set-up to removal: an initialiser copies its stats, builds its states and
 * enters the move state, and fixed updates then go to whichever state is current. Health changes
 * by two routes: GetDamage() computes the new HP here and sends it out, while RpcGetDamage()
 * accepts an HP computed by the opponent. They end in EnemyDeath() and Death() respectively, which
 * share the flags that keep the death event from being raised twice. HP and target id are also
 * written to the UnitCash record, from which SelfReInitialize() and then ReconnectFindTarget() can
 * restore the unit.
 */
#include "battle/entities/NewUnit.h"

#include <cmath>
#include <limits>

#include "account/owned/PlayerMobData.h"
#include "battle/BattleController.h"
#include "battle/DamageAfterDefence.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/MobHpBar.h"
#include "battle/entities/UnitAttackState.h"
#include "battle/entities/UnitDeathState.h"
#include "battle/entities/UnitMoveState.h"
#include "battle/entities/UnitPauseState.h"
#include "battle/entities/UnitTemplateData.h"
#include "platform/anim/AnimatorBehaviour.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"

namespace varnhold {

namespace {

// Seconds between EnemyDeath() and the local removal. The object still exists during this time, so
// GetDamage() has to ignore further hits.
constexpr float kLocalDestroyDelay = 1.5f;

}  // namespace

// --- initialisation

void NewUnit::SelfInitialize(const PlayerMobData& playerMobData, BattleController* battleController,
                             std::shared_ptr<UnitCash> unitCash) {
    InitializeOwn(playerMobData, battleController, std::move(unitCash), playerMobData.HP);
}

void NewUnit::SelfReInitialize(BattleController* battleController, std::shared_ptr<UnitCash> unitCash) {
    if (!unitCash || !unitCash->unitData) {
        GetEngine().Log().Error("NewUnit: rebuilt without a unit record");
        return;
    }
    // A unit that died before the rebuild must not come back: the object is removed before it
    // joins the battle or gets any states.
    if (unitCash->HP <= 0) {
        DestroyThroughRoom();
        return;
    }
    const PlayerMobData& data = *unitCash->unitData;
    // Read before the call below: once the pointer is moved into the parameter, unitCash is empty,
    // and the order in which arguments are evaluated is not fixed.
    const int32_t hp = unitCash->HP;
    InitializeOwn(data, battleController, std::move(unitCash), hp);
}

// Common path for new and rebuilt own units, which differ in hp alone. The template data must come
// first, because the bar and the attack state are set up from it.
void NewUnit::InitializeOwn(const PlayerMobData& d, BattleController* controller,
                            std::shared_ptr<UnitCash> record, int32_t hp) {
    if (controller == nullptr || !record) {
        GetEngine().Log().Error("NewUnit: initialised without a battle controller or a unit record");
        return;
    }
    cash = std::move(record);
    TakeTemplateData();
    JoinBattle(controller);
    InitializeUnitData(d);
    // Replaces the full HP that InitializeUnitData() has just set. A unit with 100 HP rebuilt from
    // a record at 40 thus gets a bar showing 40 of 100.
    hpValue = hp;
    SubscribeBar(d.HP, hpValue);
    networkView = GetComponent<platform::NetworkView>();
    InitializeUnitStates(controller, d.UnitData().TypeAttack());
    SetState(GetState<UnitMoveState>());
    inEnemyList = false;
    BindRemoteCalls();
    // Set last: until then FixedUpdate() does not run the state, and LeaveList() and myUnitList()
    // treat the unit as belonging to no list.
    initialized = true;
}

void NewUnit::BotInitialize(const PlayerMobData& playerMobData, BattleController* battleController) {
    if (battleController == nullptr) {
        GetEngine().Log().Error("NewUnit: bot unit initialised without a battle controller");
        return;
    }
    JoinBattle(battleController);
    // A bot unit is given no record from outside, so it starts a fresh one; SetTarget() and the
    // damage methods can then write to it as they do for an own unit.
    cash = std::make_shared<UnitCash>();
    InitializeUnitData(playerMobData);
    TakeTemplateData();
    SubscribeBar(hpValue, hpValue);
    networkView = GetComponent<platform::NetworkView>();
    InitializeUnitStates(battleController, playerMobData.UnitData().TypeAttack());
    SetState(GetState<UnitMoveState>());
    // Needs the bar reference from TakeTemplateData(), since the bar is recoloured along with the
    // meshes.
    RecolorAsEnemy();
    inEnemyList = true;
    BindRemoteCalls();
    initialized = true;
    bot = true;
}

void NewUnit::TakeTemplateData() {
    const UnitTemplateData* data = GetComponent<UnitTemplateData>();
    if (data == nullptr) return;
    bar = data->hpBar;
    shellTemplate = data->shell;
    shellPoint = data->spawnShellPosition;
}

// The flag keeps a unit that is initialised again from being added to the pause list twice;
// OnDestroy() uses it to know whether there is an entry to remove.
void NewUnit::JoinBattle(BattleController* controller) {
    controllerRef = controller;
    if (listedAsPausable) return;
    controller->AddPausedObject(this);
    listedAsPausable = true;
}

// Fills the current values and then copies them into the defaults, so that an effect can change a
// current value while the original stays available.
void NewUnit::InitializeUnitData(const PlayerMobData& d) {
    damageValue = d.Damage;
    speedValue = d.Speed;
    // The catalogue gives attacks per second; the unit keeps the period between them.
    if (d.AttackSpeed > 0.0f) {
        // For example, 2 attacks per second become a period of 0.5 seconds.
        attackSpeedValue = 1.0f / d.AttackSpeed;
    } else {
        GetEngine().Log().Error("NewUnit: attack speed must be positive; using one attack per second");
        attackSpeedValue = 1.0f;
    }
    attackDistanceValue = d.UnitData().AttackRange();
    defenseValue = d.Defence;
    hpValue = d.HP;
    defaultDamageValue = damageValue;
    defaultSpeedValue = speedValue;
    defaultAttackSpeedValue = attackSpeedValue;
    defaultAttackDistanceValue = attackDistanceValue;
    animatorComponent = GetComponent<platform::AnimatorBehaviour>();
    SetAnimationFloat("AttackSpeed", attackSpeedValue);
}

void NewUnit::InitializeUnitStates(BattleController* controller, TypeAttack typeAttack) {
    // On a repeated initialisation the old attack state must clean up before it is destroyed; on
    // the first one the map is empty and this is skipped.
    if (auto* attack = GetState<UnitAttackState>()) attack->CleanUp();
    // The map owns the states and this is a bare pointer into it, so it is cleared before they are
    // destroyed. The old state's Exit() is not called.
    curentState = nullptr;
    unitStates.clear();
    unitStates[typeid(UnitMoveState)] = std::make_unique<UnitMoveState>(*this, controller);
    unitStates[typeid(UnitAttackState)] =
        std::make_unique<UnitAttackState>(*this, controller, typeAttack, shellTemplate);
    unitStates[typeid(UnitDeathState)] = std::make_unique<UnitDeathState>(*this, controller);
    unitStates[typeid(UnitPauseState)] = std::make_unique<UnitPauseState>(*this);
    if (platform::Animator* anim = animator())
        anim->SetEventListener(kSpawnShellEvent, [this] { SpawnShell(); });
}

void NewUnit::SubscribeBar(int32_t maxHp, int32_t hp) {
    MobHpBar* hpBarNow = bar.Get();
    if (hpBarNow == nullptr) return;
    hpBarNow->Initialize(static_cast<float>(maxHp), static_cast<float>(hp));
    // Drops an earlier subscription first, so that a unit set up again does not update its bar
    // twice for one HP change.
    UnsubscribeBar();
    barSubscription = hpBarNow;
    // The handler holds a reference and looks the bar up at each event, so a bar that has gone is
    // skipped. The raw pointer in barSubscription serves purely as a key.
    platform::Ref<MobHpBar> barRef = bar;
    OnHpChanget.Subscribe(barSubscription, this, [barRef](int32_t value) {
        if (MobHpBar* target = barRef.Get()) target->ChangetHP(value);
    });
}

void NewUnit::UnsubscribeBar() {
    if (barSubscription == nullptr) return;
    OnHpChanget.Unsubscribe(barSubscription, this);
    barSubscription = nullptr;
}

void NewUnit::RecolorAsEnemy() {
    const UnitTemplateData* data = GetComponent<UnitTemplateData>();
    if (data == nullptr) return;
    for (const auto& renderer : data->mesh)
        if (renderer) renderer->material = data->enemyMaterial;
    if (MobHpBar* hpBarNow = bar.Get()) hpBarNow->SetEnemyColor();
}

// The handlers capture this, so OnDestroy() has to unregister them. The flag prevents a second
// registration when the unit is initialised again.
void NewUnit::BindRemoteCalls() {
    platform::NetworkView* v = networkView.Get();
    if (v == nullptr || remoteCallsBound) return;
    v->Methods().Register(RemoteCallNames::RpcGetDamage, [this](int32_t hp) { RpcGetDamage(hp); });
    v->Methods().Register(RemoteCallNames::GetInitializeData, [this]() { GetInitializeData(); });
    remoteCallsBound = true;
}

// --- base skill

void NewUnit::HumanSkill(int lvl) {
    // Level 8 gives a factor of 1.10: a period of 2.0 seconds becomes 2.2 and a damage of 50
    // becomes 55. The defaults themselves are scaled, so a second call multiplies again, and the
    // current values are reset to them.
    const float a = static_cast<float>(lvl) * 0.01f + 1.02f;
    defaultAttackSpeedValue = a * defaultAttackSpeedValue;
    attackSpeedValue = defaultAttackSpeedValue;
    defaultDamageValue = static_cast<int32_t>(std::nearbyint(a * static_cast<float>(defaultDamageValue)));
    damageValue = defaultDamageValue;
}

// --- state machine

void NewUnit::SetState(IState* newUnitState) {
    // A missing state leaves the unit in its current one. Passing the current state again runs its
    // Exit() and Enter() once more.
    if (newUnitState == nullptr) return;
    if (curentState != nullptr) curentState->Exit();
    curentState = newUnitState;
    curentState->Enter();
}

void NewUnit::FixedUpdate() {
    if (initialized && curentState != nullptr) curentState->Update();
}

// When no view carries the recorded id, the present target and the record stay as they are.
void NewUnit::ReconnectFindTarget() {
    if (!cash) return;
    const platform::RoomView* found = GetEngine().Room().FindView(cash->targetID);
    if (found != nullptr) SetTarget(GetEngine().ObjectFromHandle(found->ObjectHandle()));
}

void NewUnit::SetTarget(platform::Ref<platform::GameObject> newTarget) {
    targetObject = std::move(newTarget);
    if (cash) cash->targetID = TargetViewIdOf(targetObject);
}

// A slowing effect changes the walking value; it reaches the agent at once so the unit really walks slower.
void NewUnit::SetSpeed(float newSpeed) {
    speedValue = newSpeed;
    if (auto* move = GetState<UnitMoveState>()) move->SetUnitSpeed(newSpeed);
}

// newSpeed is the period in seconds and must be above zero because it is a divisor: 0.5 gives the
// animation a rate of 2.
void NewUnit::SetAttackSpeed(float newSpeed) {
    attackSpeedValue = newSpeed;
    SetAnimationFloat("AttackSpeed", 1.0f / newSpeed);
}

// --- damage and death

void NewUnit::GetDamage(int dmg) {
    if (dead) return;
    // HP is not clamped: 30 HP and a hit of 40 after defence leave -10, and this value goes to the
    // record, the other peer and the bar before death is handled.
    hpValue -= DamageAfterDefence(dmg, defenseValue);
    if (cash) cash->HP = hpValue;
    SendRemote(RemoteCallNames::RpcGetDamage, {hpValue});
    OnHpChanget.Raise(hpValue);
    if (hpValue > 0) return;
    if (BattleController* controller = controllerRef.Get())
        controller->DropUnitCash(BattleSide::Enemy, ViewIdOf(&gameObject()));
    EnemyDeath();
}

void NewUnit::EnemyDeath() {
    LeaveList();
    // Set before the event is raised, so its handlers already see death() as true.
    dead = true;
    // Separate from dead, which SetDeath() can change from outside without raising the event.
    if (deathRaised) return;
    deathRaised = true;
    objectDestroy.Raise();
    UnsubscribeBar();
    StartCoroutine(DestroyLocallyAfterDelay());
}

platform::Routine NewUnit::DestroyLocallyAfterDelay() {
    co_await platform::WaitForSeconds(kLocalDestroyDelay);
    GetEngine().Destroy(&gameObject());
}

// Unlike EnemyDeath(), this starts no local timer: it enters the death state, which takes over
// from there, even if the unit was paused.
void NewUnit::Death() {
    LeaveList();
    dead = true;
    if (deathRaised) return;
    deathRaised = true;
    objectDestroy.Raise();
    SetState(GetState<UnitDeathState>());
    UnsubscribeBar();
    if (BattleController* controller = controllerRef.Get())
        controller->DropUnitCash(BattleSide::Self, ViewIdOf(&gameObject()));
}

// The received value replaces the HP instead of being subtracted, so defence is not applied a
// second time. A repeated message at or below 0 reaches Death() again, where deathRaised stops it.
void NewUnit::RpcGetDamage(int32_t HP) {
    hpValue = HP;
    if (cash) cash->HP = HP;
    OnHpChanget.Raise(hpValue);
    if (hpValue <= 0) Death();
}

void NewUnit::LeaveList() {
    BattleController* controller = controllerRef.Get();
    if (controller == nullptr || !initialized) return;
    controller->RemoveUnit(listSide(), platform::Ref<platform::GameObject>(&gameObject()));
}

const NewUnit::ObjectList* NewUnit::myUnitList() const {
    BattleController* controller = controllerRef.Get();
    if (controller == nullptr || !initialized) return nullptr;
    return &controller->Units(listSide());
}

void NewUnit::DestroyThroughRoom() {
    // Looked up afresh because SelfReInitialize() can come here before networkView has been set.
    platform::NetworkView* v = GetComponent<platform::NetworkView>();
    // Local removal below is the fallback, both without a view and when the room service reports
    // that it did not destroy the object.
    if (v != nullptr && GetEngine().Room().Destroy(v->View())) return;
    GetEngine().Destroy(&gameObject());
}

// --- pause

void NewUnit::Pause() {
    // A pause may arrive before initialisation; there is no state to remember yet, so just the
    // animations are stopped.
    if (curentState == nullptr) {
        SetAnimationBool("Attack", false);
        SetAnimationBool("Move", false);
        return;
    }
    // A dead unit keeps its state, so a pause does not interrupt its death.
    if (dead) return;
    auto* pauseState = GetState<UnitPauseState>();
    // A second pause keeps the state recorded by the first.
    if (pauseState == nullptr || curentState == pauseState) return;
    pauseState->SetPreviousState(curentState);
    curentState->Exit();
    curentState = pauseState;
    curentState->Enter();
}

void NewUnit::UnPause() {
    if (curentState == nullptr || !initialized) return;
    auto* pauseState = GetState<UnitPauseState>();
    // Only a paused unit has a state to go back to.
    if (curentState != pauseState || pauseState->GetPreviousState() == nullptr) return;
    // Enter() of the earlier state runs again, so that state starts afresh instead of continuing
    // where it stopped.
    SetState(pauseState->GetPreviousState());
}

// --- attacks and remote calls

void NewUnit::SpawnShell() {
    if (auto* attack = GetState<UnitAttackState>()) attack->SpawnShell();
}

void NewUnit::GetInitializeData() {
    // The receiver must read the values in this order: HP, defence, target view id. The last is 0
    // when there is no target.
    SendRemote(RemoteCallNames::SetInitializeData, {hpValue, defenseValue, ViewIdOf(targetObject)});
}

void NewUnit::SendRemote(std::string_view method, std::initializer_list<platform::RemoteArg> args) {
    if (platform::NetworkView* v = networkView.Get()) v->SendBorrowed(method, args);
}

// --- helpers

int32_t NewUnit::ViewIdOf(const platform::Ref<platform::GameObject>& object) {
    const platform::GameObject* found = object.Get();
    if (found == nullptr) return 0;
    const platform::NetworkView* v = found->GetComponent<platform::NetworkView>();
    return v != nullptr ? v->ViewID() : 0;
}

// Remembers the last object and its view, so repeated questions about one target skip the
// component lookup. The id itself is read from the view at each call.
int32_t NewUnit::TargetViewIdOf(const platform::Ref<platform::GameObject>& object) {
    // An object without a view is looked at again each time, in case it gains one.
    if (!(object == viewLookupObject) || !viewLookupView) {
        viewLookupObject = object;
        const platform::GameObject* found = object.Get();
        viewLookupView = found != nullptr ? found->GetComponent<platform::NetworkView>() : nullptr;
    }
    const platform::NetworkView* v = viewLookupView.Get();
    return v != nullptr && object ? v->ViewID() : 0;
}

float NewUnit::DistanceToTarget() const {
    const platform::GameObject* goal = targetObject.Get();
    // Infinity lies beyond every finite attack distance, so a range test fails without a separate
    // check for a missing target.
    if (goal == nullptr) return std::numeric_limits<float>::infinity();
    return platform::Vector3::Distance(transform().position(), goal->transform().position());
}

BattleController* NewUnit::battleController() const { return controllerRef.Get(); }

platform::NetworkView* NewUnit::view() const { return networkView.Get(); }

MobHpBar* NewUnit::hpBar() const { return bar.Get(); }

platform::Animator* NewUnit::animator() const {
    platform::AnimatorBehaviour* component = animatorComponent.Get();
    // Before initialisation (a pause that comes first) the component has not been looked up yet.
    if (component == nullptr) component = GetComponent<platform::AnimatorBehaviour>();
    return component != nullptr ? &component->animator() : nullptr;
}

void NewUnit::SetAnimationBool(const char* name, bool value) const {
    if (platform::Animator* anim = animator()) anim->SetBool(name, value);
}

void NewUnit::SetAnimationFloat(const char* name, float value) const {
    if (platform::Animator* anim = animator()) anim->SetFloat(name, value);
}

// Takes back what initialisation handed out: the pause list entry, the remote handlers and the
// animation listener all refer to this object and must not outlive it.
void NewUnit::OnDestroy() {
    if (listedAsPausable) {
        if (BattleController* controller = controllerRef.Get()) controller->RemovePausedObject(this);
        listedAsPausable = false;
    }
    if (auto* attack = GetState<UnitAttackState>()) attack->CleanUp();
    if (platform::NetworkView* v = networkView.Get(); v != nullptr && remoteCallsBound) {
        v->Methods().Unregister(RemoteCallNames::RpcGetDamage);
        v->Methods().Unregister(RemoteCallNames::GetInitializeData);
    }
    if (platform::Animator* anim = animator()) anim->SetEventListener(kSpawnShellEvent, {});
}

}  // namespace varnhold
