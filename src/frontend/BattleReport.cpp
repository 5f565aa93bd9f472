/*
 * Builds the record of a battle and turns it into text. SideOf combines a side's tallied counts
 * with the state of its castle, EndingName gives the ending its short name, and ToJsonLine prints
 * the filled record. SameOutcome compares two records to tell whether two runs played out alike.
 */
#include "frontend/BattleReport.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/Castle.h"

namespace varnhold {

namespace {
// Scales, rounds to a whole number and scales back: 12.346 with 100 parts becomes 1234.6, then
// 1235, then 12.35.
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
    nlohmann::ordered_json line = {{"seed", seed}};
    // Added before the rest is merged in, because ordered_json keeps keys in the order of
    // insertion; this puts peer right after seed.
    if (peer != 0) line["peer"] = peer;
    nlohmann::ordered_json rest = {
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
    line.update(rest);
    if (online) {
        line["room"] = online->room;
        line["energy_spent"] = online->energySpent;
        line["energy"] = online->energyLeft;
        line["rejoins"] = online->rejoins;
        line["mirrors_rebuilt"] = online->mirrorsRebuilt;
    }
    return line.dump();
}

BattleReport::Side BattleReport::SideOf(const BattleTally::Counts& counts,
                                        const platform::Ref<platform::GameObject>& object) {
    Side side{.units = counts.units, .towers = counts.towersBuilt(), .merges = counts.merges};
    // Without an object or a Castle on it, both castle values stay 0.
    if (const Castle* castle = object ? object->GetComponent<Castle>() : nullptr) {
        // A last hit may take more than was left, so -15 is reported as 0.
        side.castleHp = std::max(castle->HP(), 0);
        side.castleMaxHp = castle->maxHP();
    }
    return side;
}

const char* BattleReport::EndingName(BattleEnding ending) {
    // A win and a loss of the same kind share one name; who won is told by result.
    switch (ending) {
        case BattleEnding::CastleDestroyWin:
        case BattleEnding::CastleDestrouLose:
            return "castle";
        case BattleEnding::TimeIsGoneWin:
        case BattleEnding::TimeIsGoneLose:
            return "time";
        case BattleEnding::WinDoeToLeave:
        case BattleEnding::LoseDueToLeave:
            return "leave";
        case BattleEnding::None:
            break;
    }
    return "none";
}

bool BattleReport::SameOutcome(const BattleReport& other) const {
    // Seconds are compared exactly, not as rounded for printing, and stateHash counts although it
    // is not printed.
    return seed == other.seed && peer == other.peer && type == other.type && result == other.result &&
           ending == other.ending && coins == other.coins && gems == other.gems &&
           battleSeconds == other.battleSeconds && self == other.self && enemy == other.enemy &&
           stateHash == other.stateHash;
}

}  // namespace varnhold
