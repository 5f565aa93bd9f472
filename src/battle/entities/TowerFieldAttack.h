#pragma once
// A tower that every period hits all opposing units in range directly and marks each with its field.
#include <cstdint>
#include <vector>

#include "battle/entities/ITowerTypeAttack.h"
#include "platform/core/Template.h"

namespace varnhold {

class BattleController;
class NewTower;

class TowerFieldAttack : public ITowerTypeAttack {
public:
    TowerFieldAttack(NewTower& tower, BattleController* battleController, const platform::Template* shell);

    // Every opposing unit in range, in list order; unmarked ones get the tower's field mark.
    void FindTarget(std::vector<platform::Ref<platform::GameObject>>& targets) override;
    platform::Routine Attack() override;
    // Marks the units the owner named, which on this peer are its own.
    void RPCSpawnShell() override;

private:
    void Mark(platform::GameObject& unit) const;

    NewTower& tower;
    BattleController* battleController;
    const platform::Template* shell;
    // Kept between searches so that they allocate nothing once grown.
    std::vector<int32_t> ids;
    std::vector<platform::Ref<platform::GameObject>> hits;
};

}  // namespace varnhold
