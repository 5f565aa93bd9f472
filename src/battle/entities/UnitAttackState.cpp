/*
 * Keeps a unit fighting one target: it plays the attack animation, runs the routine of its attack
 * type and turns the body towards the target. Enter subscribes to the target's death, and
 * OnTargetDestroy then either starts over on a new target in reach or switches to the move state.
 * At most one subscription and one attack routine are held at a time, and Exit drops both.
 */
#include "battle/entities/UnitAttackState.h"

#include "battle/entities/NewUnit.h"
#include "battle/entities/UnitMeleeAttack.h"
#include "battle/entities/UnitMoveState.h"
#include "battle/entities/UnitRangeAttack.h"
#include "battle/entities/UnitRangeMeleeAttack.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"

namespace varnhold {

namespace {

// The battle field's up direction.
constexpr platform::Vector3 kFieldUp{0.0f, 0.0f, -1.0f};
// Multiplied by the fixed step to give the Slerp fraction: a step of 0.02 seconds covers 0.2 of
// the remaining turn per update.
constexpr float kTurnRate = 10.0f;

// Field has no unit attack and gives null, so the callers test attackType before using it.
std::unique_ptr<UnitTypeAttack> MakeAttackType(NewUnit& unit, TypeAttack typeAttack,
                                               const platform::Template* shell) {
    switch (typeAttack) {
        case TypeAttack::Range:
            return std::make_unique<UnitRangeAttack>(unit, shell);
        case TypeAttack::Melee:
            return std::make_unique<UnitMeleeAttack>(unit);
        case TypeAttack::RangeMelee:
            return std::make_unique<UnitRangeMeleeAttack>(unit, shell);
        case TypeAttack::Field:
            break;
    }
    return nullptr;
}

}  // namespace

UnitAttackState::UnitAttackState(NewUnit& unit, BattleController* battleController, TypeAttack typeAttack,
                                 const platform::Template* shell)
    : UnitBaseState(unit, battleController), attackType(MakeAttackType(unit, typeAttack, shell)) {}

// Also called directly by OnTargetDestroy without an Exit before it, so it has to replace an
// earlier subscription and routine itself.
void UnitAttackState::Enter() {
    unit.SetAnimationBool("Attack", true);
    target = unit.target();
    Subscribe(target);
    StopAttackRoutine();
    if (attackType) attackRoutine = unit.StartCoroutine(attackType->Attack(target));
}

void UnitAttackState::Exit() {
    unit.SetAnimationBool("Attack", false);
    unit.SetAnimationBool("Hit", false);
    StopAttackRoutine();
    // A unit that no longer fights this target must not be pulled back by its death.
    Unsubscribe();
}

void UnitAttackState::Update() {
    if (!target) FindTarget();
    TurnTowardsTarget();
}

void UnitAttackState::TurnTowardsTarget() {
    const platform::GameObject* goal = unit.target().Get();
    if (goal == nullptr) return;
    platform::Transform& body = unit.transform();
    const platform::Vector3 aim = goal->transform().position();
    const float step = unit.GetEngine().time().fixedDeltaTime() * kTurnRate;
    // Two fighters standing face to face: once a turn changes nothing, the same turn never will.
    if (bodyRest.Holds(body, aim, step)) return;
    const platform::Vector3 forward = aim - body.position();
    // With both at the same point there is no direction to look in.
    if (forward.sqrMagnitude() <= 0.0f) return;
    const platform::Quaternion look = platform::Quaternion::LookRotation(forward, kFieldUp);
    // The counter shows whether SetRotation really moved anything. If not, this pose, aim and step
    // are remembered and the same turn is skipped next time; otherwise the memory is dropped.
    const uint64_t moves = body.childMoveCount();
    body.SetRotation(platform::Quaternion::Slerp(body.rotation(), look, step));
    if (body.childMoveCount() == moves)
        bodyRest.Keep(body, aim, step);
    else
        bodyRest.Forget();
}

void UnitAttackState::SpawnShell() {
    if (attackType) attackType->SpawnShell();
}

// Lets go of the dead target first, then stops if this unit is itself about to be destroyed, so
// that a dying unit starts no new attack.
void UnitAttackState::OnTargetDestroy() {
    Unsubscribe();
    if (unit.gameObject().IsDestroyQueued()) return;
    StopAttackRoutine();
    FindTarget();
    // The limit counts as in reach: attack distance 2 and target distance 2 attack again, while
    // 2.1 leads to the move state.
    if (unit.attackDistance() >= unit.DistanceToTarget())
        Enter();
    else
        unit.SetState(unit.GetState<UnitMoveState>());
}

void UnitAttackState::CleanUp() { Unsubscribe(); }

// Drops the former subscription first, so repeated calls never leave two. A target that is gone or
// has no damage system is simply not watched.
void UnitAttackState::Subscribe(const platform::Ref<platform::GameObject>& newTarget) {
    Unsubscribe();
    platform::GameObject* goal = newTarget.Get();
    if (goal == nullptr) return;
    IDamageSystem* damageSystem = goal->GetComponent<IDamageSystem>();
    if (damageSystem == nullptr) return;
    damageSystem->OnObjectDestroy().Subscribe<&UnitAttackState::OnTargetDestroy>(this);
    subscribedSystem = damageSystem;
}

void UnitAttackState::Unsubscribe() {
    // The interface is only touched while its object is still there (a queued destroy included).
    IDamageSystem* damageSystem = subscribedSystem.Get();
    // Cleared before the call, so a repeated Unsubscribe finds nothing to do; Exit, CleanUp and
    // Subscribe can each call it freely.
    subscribedSystem = nullptr;
    if (damageSystem != nullptr)
        damageSystem->OnObjectDestroy().Unsubscribe<&UnitAttackState::OnTargetDestroy>(this);
}

// The handle is reset as well, so a second call does not stop the same routine again.
void UnitAttackState::StopAttackRoutine() {
    if (attackRoutine) unit.StopCoroutine(attackRoutine);
    attackRoutine = {};
}

}  // namespace varnhold
