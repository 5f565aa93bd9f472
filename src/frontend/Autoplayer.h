#pragma once
// Plays the local player's side of a battle only through the inputs a player has (pointer on places,
// tower-window icons, unit buttons, dragging a tower onto an equal one), with a simple seeded policy.
#include <cstdint>

#include "platform/random/Random.h"

namespace varnhold {

namespace platform {
class Engine;
}

class Autoplayer {
public:
    // Its own random source, so the policy never shifts the gameplay draws of the bot.
    Autoplayer(platform::Engine& engine, uint64_t seed);

    // Looks at the battle and queues at most one gesture's next pointer events; call before each frame.
    void BeforeFrame();

private:
    platform::Engine& engine;
    platform::Random random;
};

}  // namespace varnhold
