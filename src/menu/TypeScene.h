#pragma once
// Which scene the application was last set up in: the menu or the battle.
#include <cstdint>

namespace varnhold {

enum class TypeScene : int32_t {
    Menu = 0,
    Game = 1,
};

}  // namespace varnhold
