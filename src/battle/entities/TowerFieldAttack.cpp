/*
 * Hits the opposing units in reach once per attack period, without a projectile. Attack refreshes
 * the tower's targets through FindTarget, which also marks them and sends their ids to the other
 * peer, then deals damage from a copy of the list. RPCSpawnShell only adds marks and deals no
 * damage.
 */
#include "battle/entities/TowerFieldAttack.h"

#include "battle/IDamageSystem.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/Field.h"
#include "battle/entities/NewTower.h"
#include "platform/core/Awaitables.h"

namespace varnhold {

TowerFieldAttack::TowerFieldAttack(NewTower& tower, BattleController* battleController,
                                   const platform::Template* shell)
    : tower(tower), battleController(battleController), shell(shell) {}

void TowerFieldAttack::Mark(platform::GameObject& unit) const {
    // A unit that already has a Field, even from another tower, gets no second one, so repeated
    // searches do not pile up marks.
    if (shell == nullptr || unit.GetComponent<Field>() != nullptr) return;
    auto& mark = unit.AddComponent<Field>();
    if (tower.haveEffect())
        mark.Initialize(&tower.gameObject(), tower.attackRange(), *shell, tower.effect());
    else
        mark.Initialize(&tower.gameObject(), tower.attackRange(), *shell);
}

void TowerFieldAttack::FindTarget(std::vector<platform::Ref<platform::GameObject>>& targets) {
    targets.clear();
    const NewTower::ObjectList* units = tower.OpposingUnits();
    if (units == nullptr || units->empty()) return;
    ids.clear();
    for (const auto& unit : *units) {
        if (!tower.InReach(unit)) continue;
        Mark(*unit);
        targets.push_back(unit);
        ids.push_back(NewTower::ViewIdOf(unit));
    }
    // The ids go before the shell message, because RPCSpawnShell marks the targets held when it
    // runs. If units exist but none is in reach, an empty list is sent.
    tower.SendRemote(RemoteCallNames::RPCFindTarget, {ids});
    tower.SendRemote(RemoteCallNames::RPCSpawnShell);
    tower.SetTargetView(ids);
}

platform::Routine TowerFieldAttack::Attack() {
    co_await platform::WaitForSeconds(tower.attackSpeed());
    for (;;) {
        FindTarget(tower.targets());
        // Copied: a hit may kill a unit, and its death empties the tower's list.
        hits = tower.targets();
        for (const auto& unit : hits) {
            if (!unit) continue;
            if (auto* damage = unit->GetComponent<IDamageSystem>()) damage->GetDamage(tower.damage());
        }
        co_await platform::WaitForSeconds(tower.attackSpeed());
    }
}

void TowerFieldAttack::RPCSpawnShell() {
    const auto marked = tower.targets();
    for (const auto& unit : marked)
        if (unit) Mark(*unit);
}

}  // namespace varnhold
