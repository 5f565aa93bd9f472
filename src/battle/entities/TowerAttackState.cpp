/*
 * Runs a tower's attack coroutine while the state is active and watches the tower's targets for
 * their destruction. Enter and Exit start and stop the coroutine, while Update asks the attack
 * type for targets only when none is in reach, then subscribes to those in the list. The death of
 * one watched target drops all watches and targets; on the owner's side the attack also restarts
 * after the peer has been told.
 */
#include "battle/entities/TowerAttackState.h"

#include <algorithm>

#include "battle/IDamageSystem.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/TowerFieldAttack.h"
#include "battle/entities/TowerRangeAttack.h"

namespace varnhold {

namespace {

// Identifies the state's subscriptions on the targets' destroy events.
constexpr char kWatchTagValue = 0;
// Only the address matters: together with the state's pointer it names the subscription, so
// Unsubscribe can find it without the lambda.
const void* const kWatchTag = &kWatchTagValue;

std::unique_ptr<ITowerTypeAttack> MakeTypeAttack(TypeAttack type, NewTower& tower,
                                                 BattleController* controller,
                                                 const platform::Template* shell,
                                                 platform::Transform* bulletSpawnPosition) {
    switch (type) {
        case TypeAttack::Range:
            return std::make_unique<TowerRangeAttack>(tower, controller, shell, bulletSpawnPosition);
        case TypeAttack::Field:
            return std::make_unique<TowerFieldAttack>(tower, controller, shell);
        // Other types get no attack object; the state tests for that, and such a tower only turns
        // its turret.
        default:
            return nullptr;
    }
}

platform::EventHandler* DestroyEventOf(const platform::Ref<platform::GameObject>& target) {
    if (!target) return nullptr;
    auto* damage = target->GetComponent<IDamageSystem>();
    return damage != nullptr ? &damage->OnObjectDestroy() : nullptr;
}

}  // namespace

TowerAttackState::TowerAttackState(TypeAttack type, NewTower& tower, BattleController* battleController,
                                   const platform::Template* shell, platform::Transform* bulletSpawnPosition,
                                   platform::GameObject* rotateElement)
    : typeAttack(MakeTypeAttack(type, tower, battleController, shell, bulletSpawnPosition)),
      tower(tower),
      battleController(battleController),
      rotateElement(rotateElement) {}

// The subscribed lambdas hold this, so one left behind would call into a destroyed state.
TowerAttackState::~TowerAttackState() { UnwatchAll(); }

void TowerAttackState::Enter() { StartAttack(); }

void TowerAttackState::Exit() { StopAttack(); }

void TowerAttackState::StartAttack() {
    if (typeAttack) routine = tower.StartCoroutine(typeAttack->Attack());
}

void TowerAttackState::StopAttack() {
    if (routine) tower.StopCoroutine(routine);
    // Clearing the handle makes a second stop harmless, for example CleanUp after Exit.
    routine = {};
}

void TowerAttackState::Update() {
    if (!tower.targets().empty() && tower.AnyTargetInReach()) return tower.RotateTurret();
    if (typeAttack) {
        typeAttack->FindTarget(tower.targets());
        Watch(tower.targets());
    }
    tower.RotateTurret();
}

void TowerAttackState::Watch(const std::vector<platform::Ref<platform::GameObject>>& targets) {
    for (const auto& target : targets) {
        // Update can pass the same targets again and again; a second subscription would run
        // OnTargetDestroy twice for one death.
        if (std::find(watched.begin(), watched.end(), target) != watched.end()) continue;
        platform::EventHandler* event = DestroyEventOf(target);
        if (event == nullptr) continue;
        event->Subscribe(this, kWatchTag, [this] { OnTargetDestroy(); });
        watched.push_back(target);
    }
}

void TowerAttackState::UnwatchAll() {
    for (const auto& target : watched)
        if (platform::EventHandler* event = DestroyEventOf(target)) event->Unsubscribe(this, kWatchTag);
    watched.clear();
}

void TowerAttackState::OnTargetDestroy() {
    // The whole target list is dropped, so the watches on the surviving targets go too; the next
    // Update finds the list empty and searches again.
    UnwatchAll();
    tower.targets().clear();
    // A mirror only shows the owner's targets: it neither attacks nor tells the owner anything.
    if (!tower.isMine()) return;
    StopAttack();
    tower.SendRemote(RemoteCallNames::RPCClearTarget);
    tower.FlushRemote();
    StartAttack();
}

// Subscribes to the targets already in the tower's list without waiting for a search; those
// already watched are skipped.
void TowerAttackState::ReconnectAttack() { Watch(tower.targets()); }

void TowerAttackState::CleanUp() {
    UnwatchAll();
    StopAttack();
}

}  // namespace varnhold
