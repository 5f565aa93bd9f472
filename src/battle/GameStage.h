#pragma once
// Where a battle stands: set-up and countdown, running, or decided.
#include <cstdint>

namespace varnhold {

enum class GameStage : int32_t {
    Start = 0,
    Game = 1,
    End = 2,
};

}  // namespace varnhold
