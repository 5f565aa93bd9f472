#pragma once
// Gives the running battle the level-up that no battle of this configuration earns: the current base
// gains the battles it lacks for its next level (a point with it) and the battle is told, so that its
// result window shows the new level and the menu opens on the unit window, with the menu tutorial after a
// tutorial battle. How the screens walk and the tests reach the menu tutorial.
#include <string>

namespace varnhold {

namespace platform {
class Engine;
}

class BattleLevelUp {
public:
    // Before the battle ends; false, with `why` set, without a running battle or an account.
    static bool Grant(platform::Engine& engine, std::string& why);
};

}  // namespace varnhold
