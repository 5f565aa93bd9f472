#pragma once
// The kind of battle the menu starts: a room battle, a battle against the bot or the tutorial.
#include <cstdint>

namespace varnhold {

enum class BattleType : int32_t {
    PvP = 0,
    PvE = 1,
    Tutorial = 2,
};

}  // namespace varnhold
