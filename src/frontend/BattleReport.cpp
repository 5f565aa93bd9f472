#include "frontend/BattleReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace varnhold {

namespace {
double Rounded(double seconds, double parts) { return std::nearbyint(seconds * parts) / parts; }

nlohmann::ordered_json SideJson(const BattleReport::Side& side) {
    return {{"units", side.units},
            {"towers", side.towers},
            {"merges", side.merges},
            {"castle_hp", side.castleHp},
            {"castle_max_hp", side.castleMaxHp}};
}
}  // namespace

std::string BattleReport::ToJsonLine() const {
    nlohmann::ordered_json line = {
        {"seed", seed},
        {"type", type},
        {"result", result},
        {"ending", ending},
        {"coins", coins},
        {"gems", gems},
        {"battle_seconds", Rounded(battleSeconds, 100.0)},
        {"wall_seconds", Rounded(wallSeconds, 1000.0)},
        {"self", SideJson(self)},
        {"enemy", SideJson(enemy)},
    };
    return line.dump();
}

bool BattleReport::SameOutcome(const BattleReport& other) const {
    return seed == other.seed && type == other.type && result == other.result && ending == other.ending &&
           coins == other.coins && gems == other.gems && battleSeconds == other.battleSeconds &&
           self == other.self && enemy == other.enemy && stateHash == other.stateHash;
}

}  // namespace varnhold
