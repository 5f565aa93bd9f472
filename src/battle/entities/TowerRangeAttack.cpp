/*
 * Picks the nearest opposing unit as the single target and fires a shell at it once per period.
 * The owner runs Attack, which spawns a damaging shell and tells the other peer; there
 * RPCSpawnShell spawns the matching shell with isMine false. Both go through SpawnShell, which
 * aims at the first entry of the tower's target list.
 */
#include "battle/entities/TowerRangeAttack.h"

#include <cmath>
#include <limits>

#include "battle/RemoteCallNames.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/Shell.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"

namespace varnhold {

TowerRangeAttack::TowerRangeAttack(NewTower& tower, BattleController* battleController,
                                   const platform::Template* shell, platform::Transform* bulletSpawnPosition)
    : tower(tower),
      battleController(battleController),
      shell(shell),
      bulletSpawnPosition(bulletSpawnPosition) {}

void TowerRangeAttack::FindTarget(std::vector<platform::Ref<platform::GameObject>>& targets) {
    targets.clear();
    const NewTower::ObjectList* units = tower.OpposingUnits();
    if (units == nullptr || units->empty()) return;
    const platform::Vector3 at = tower.transform().position();
    platform::Ref<platform::GameObject> nearest;
    float best = std::numeric_limits<float>::infinity();
    // Kept beside the distance so that most losing units are dropped without a root. For distances
    // 5, 3 and 3 the squares are 25, 9 and 9: the second unit wins and the third, being equal, is
    // skipped.
    float bestSquared = best;
    for (const auto& unit : *units) {
        if (!unit) continue;
        const float squared = (at - unit->transform().position()).sqrMagnitude();
        // The root keeps the order: a unit no nearer by its square is no nearer by its distance.
        if (squared >= bestSquared) continue;
        const float distance = std::sqrt(squared);
        // Two different squares can round to the same root; the strict test then keeps the earlier
        // unit.
        if (distance < best) {
            best = distance;
            bestSquared = squared;
            nearest = unit;
        }
    }
    if (!nearest) return;
    tower.SendRemote(RemoteCallNames::RPCFindTarget, {NewTower::ViewIdOf(nearest)});
    tower.FlushRemote();
    targets.push_back(nearest);
}

platform::Routine TowerRangeAttack::Attack() {
    // The first shot comes one full period after the start: with 1.5 seconds, at 1.5 and then 3.0.
    // The loop has no end of its own, so whoever starts the routine must stop it.
    co_await platform::WaitForSeconds(tower.attackSpeed());
    for (;;) {
        // Reach is tested each period because FindTarget ignores range; a target too far away only
        // costs this shot.
        if (tower.AnyTargetInReach()) {
            SpawnShell(true);
            tower.SendRemote(RemoteCallNames::RPCSpawnShell);
        }
        co_await platform::WaitForSeconds(tower.attackSpeed());
    }
}

void TowerRangeAttack::RPCSpawnShell() { SpawnShell(false); }

void TowerRangeAttack::SpawnShell(bool isMine) {
    // The target may have been destroyed since the search, so the reference is tested as well as
    // the list.
    if (shell == nullptr || tower.targets().empty() || !tower.targets().front()) return;
    const platform::Vector3 from =
        bulletSpawnPosition ? bulletSpawnPosition->position() : tower.transform().position();
    platform::Ref<platform::GameObject> made =
        tower.GetEngine().Instantiate(*shell, from, platform::Quaternion::identity());
    Shell* projectile = made ? made->GetComponent<Shell>() : nullptr;
    if (projectile == nullptr) return;
    const platform::Ref<platform::GameObject>& target = tower.targets().front();
    if (tower.haveEffect())
        projectile->Initialize(target, tower.damage(), isMine, tower.effect());
    else
        projectile->Initialize(target, tower.damage(), isMine);
}

}  // namespace varnhold
