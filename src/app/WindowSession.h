#pragma once
// Runs the game in a window with the player's preferences file: the menu, or for `battle` battles one
// after another, each result window's button starting the next.
#include <iosfwd>

namespace varnhold {

struct GameData;
struct LaunchRequest;

class WindowSession {
public:
    // The window's exit code; 2, with the window's reason, when no window can be opened (no display).
    static int Run(const GameData& data, const LaunchRequest& request, std::ostream& err);
};

}  // namespace varnhold
