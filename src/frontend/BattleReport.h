#pragma once
// What one finished battle came to, for the headless run's JSON line and the simulation table.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/BattleController.h"
#include "frontend/BattleTally.h"

namespace varnhold {

struct BattleReport {
    // One side's share of the battle.
    struct Side {
        int units = 0;   // units it spawned
        int towers = 0;  // towers it built (a merge's result is not counted)
        int merges = 0;
        int32_t castleHp = 0;  // 0 once the castle has fallen
        int32_t castleMaxHp = 0;
        bool operator==(const Side&) const = default;
    };

    // A battle of this program against another through the message server.
    struct Online {
        std::string room;  // empty when nobody came and the bot was fought instead
        int energySpent = 0;
        int energyLeft = 0;
        int rejoins = 0;         // times the battle's room was joined again after a lost connection
        int mirrorsRebuilt = 0;  // the opponent's units listed again after the last rejoin
    };

    uint64_t seed = 0;
    int peer = 0;        // a duel's peer (1 or 2); 0 for a battle against the bot, not printed
    std::string type;    // "pve"
    std::string result;  // "win" or "lose", from the player's side
    std::string ending;  // "castle", "time" or "leave"
    int32_t coins = 0;
    int32_t gems = 0;
    double battleSeconds = 0;  // from the start of the fight, virtual clock
    double wallSeconds = 0;    // what the run took on this machine
    Side self;
    Side enemy;
    std::optional<Online> online;  // printed only when set
    // A digest of the battle's state over its course; equal runs have equal digests.
    uint64_t stateHash = 0;

    // One line of JSON in a fixed key order; battle seconds to the nearest 1/100, wall seconds to 1/1000.
    std::string ToJsonLine() const;
    // A side's counts and what is left of its castle (a fallen one counts 0).
    static Side SideOf(const BattleTally::Counts& counts, const platform::Ref<platform::GameObject>& castle);
    // "castle", "time" or "leave" for how a battle ended.
    static const char* EndingName(BattleEnding ending);
    // Everything the seed decides: all but the wall time.
    bool SameOutcome(const BattleReport& other) const;
};

}  // namespace varnhold
