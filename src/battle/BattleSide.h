#pragma once
// The two sides of a battle's lists: the local player's and the opponent's (the bot counts as the opponent).
#include <cstdint>

namespace varnhold {

enum class BattleSide : int32_t {
    Self = 0,
    Enemy = 1,
};

}  // namespace varnhold
