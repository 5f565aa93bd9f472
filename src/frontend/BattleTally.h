#pragma once
// Counts what each side of a battle made: units spawned, towers built and merges, from the factories', the
// tower dragging's and the bot's events.
#include <memory>

namespace varnhold {

class GameBootstrap;

class BattleTally {
public:
    struct Counts {
        int units = 0;
        int towersMade = 0;  // every tower a factory made, merge results too
        int merges = 0;
        // A merge makes one tower through the factory: built towers are the rest.
        int towersBuilt() const { return towersMade - merges; }
    };

    // Subscribes to the battle that `battle` has set up; what is absent (no bot, no dragging) counts 0.
    explicit BattleTally(GameBootstrap& battle);

    const Counts& self() const { return counts->self; }
    const Counts& enemy() const { return counts->enemy; }

private:
    struct Both {
        Counts self;
        Counts enemy;
    };
    // Shared with the subscriptions, so that an event raised after the tally has gone counts into a live
    // object instead of a freed one.
    std::shared_ptr<Both> counts = std::make_shared<Both>();
};

}  // namespace varnhold
