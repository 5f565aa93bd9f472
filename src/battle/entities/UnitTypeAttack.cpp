/*
 * Supplies the steps that the melee, ranged and mixed routines share. Each routine tests InReach
 * before a swing and calls Leave when the test fails. Damage lands apart from the swing, through
 * MakeDmg's wait or the projectile from ReleaseShell.
 */
#include "battle/entities/UnitTypeAttack.h"

#include "battle/IDamageSystem.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/Shell.h"
#include "battle/entities/UnitMoveState.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

namespace {

constexpr float kDamageDelay = 0.5f;

}  // namespace

// The same inclusive comparison as in UnitMoveState::Update, so a unit that stops exactly at its
// limit is not sent walking again.
bool UnitTypeAttack::InReach() const { return unit.attackDistance() >= unit.DistanceToTarget(); }

void UnitTypeAttack::Leave() { unit.SetState(unit.GetState<UnitMoveState>()); }

float UnitTypeAttack::Period() const { return unit.attackSpeed(); }

// The amount is fixed when the blow starts, the receiver only when it lands.
platform::Routine UnitTypeAttack::MakeDmg(int32_t dmg) {
    co_await platform::WaitForSeconds(kDamageDelay);
    // The receiver is whatever the unit aims at now, not the target of the blow.
    platform::GameObject* receiver = unit.target().Get();
    if (receiver == nullptr || receiver->IsDestroyQueued()) co_return;
    if (IDamageSystem* damageSystem = receiver->GetComponent<IDamageSystem>()) damageSystem->GetDamage(dmg);
}

void UnitTypeAttack::ReleaseShell(const platform::Template* shell) {
    // The swing may outlast its target, so a shot is dropped once the unit aims elsewhere; the
    // second test covers both being empty.
    if (!(unit.target() == target) || !target) return;
    platform::Engine& engine = unit.GetEngine();
    if (shell == nullptr) {
        engine.Log().Error("Unit " + unit.gameObject().name + " has no shell to fire");
        return;
    }
    const platform::Transform* point = unit.shellPosition();
    const platform::Vector3 from = point != nullptr ? point->position() : unit.transform().position();
    platform::Ref<platform::GameObject> made =
        engine.Instantiate(*shell, from, platform::Quaternion::identity());
    Shell* projectile = made ? made->GetComponent<Shell>() : nullptr;
    if (projectile == nullptr) {
        engine.Log().Error("Shell template " + shell->name + " has no shell component");
        if (made) engine.Destroy(made.Get());
        return;
    }
    projectile->Initialize(unit.target(), unit.damage(), true);
    // Sent only after a shell was really launched; the failed cases above return first.
    unit.SendRemote(RemoteCallNames::RPCAttack);
}

}  // namespace varnhold
