#pragma once
// One entry of the account's list of recent battles: the opponent's name and whether the player won.
#include <string>

namespace varnhold {

struct BattleResult {
    BattleResult(std::string name, bool result) : enemyName(std::move(name)), battleResult(result) {}

    std::string enemyName;
    bool battleResult;
};

}  // namespace varnhold
