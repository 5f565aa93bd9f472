#pragma once
// What the command line asked for, once parsed: which command and its settings.
#include <cstdint>
#include <optional>
#include <string>

#include "account/BattleType.h"
#include "frontend/Simulation.h"

namespace varnhold {

struct LaunchRequest {
    enum class Command { Window, Battle, Simulate, Screens, Duel };
    Command command = Command::Window;
    std::string dataFolder;  // empty: found next to the program or in the source tree
    // The message server room battles are matched through (the window's play, `battle --type pvp`); empty
    // plays locally.
    std::string server;

    // battle
    BattleType type = BattleType::PvE;
    std::optional<uint64_t> seed;  // drawn at random when not given (simulate starts at 1)
    bool autoplay = false;
    bool headless = false;
    std::optional<double> speed;  // times real time
    bool verbose = false;
    // A room battle: its connection cut this many battle seconds into the fight, for so many seconds.
    std::optional<double> dropAt;
    std::optional<double> dropSeconds;

    // the window
    std::string screenshotFile;
    int frames = 0;
    // Counted frames: the window is left (as on losing focus) at this frame for this many frames.
    int leaveAt = 0;
    int leaveFor = 0;
    int windowWidth = 0;  // 0: the window fits the display
    int windowHeight = 0;

    // screens: the folder the pictures of the menu's windows go to
    std::string screensFolder;

    // duel: one peer frozen for a while, one peer's connection dropped, delay and loss on every message
    std::optional<int> stallPeer;
    std::optional<double> stallAt;
    std::optional<double> stallSeconds;
    std::optional<int> rejoinPeer;
    std::optional<double> rejoinAt;
    double delayMs = 0;
    double loss = 0;

    // simulate
    int battles = 0;
    std::optional<int> jobs;  // the machine's hardware threads when not given
    Simulation::Self self = Simulation::Self::Autoplay;

    bool WantsWindow() const {
        return command == Command::Window || command == Command::Screens ||
               (command == Command::Battle && !headless);
    }
};

}  // namespace varnhold
