#pragma once
// Runs the game in a window with the player's preferences file: the menu, or for `battle` battles one
// after another, each result window's button starting the next; or, driven by a script, a first start
// on a fresh installation.
#include <iosfwd>
#include <memory>

namespace varnhold {

struct GameData;
struct LaunchRequest;
class GameWindow;
class WindowScript;

class WindowSession {
public:
    // The window's exit code; 2, with the window's reason, when no window can be opened (no display).
    static int Run(const GameData& data, const LaunchRequest& request, std::ostream& err);
    // The menu from a first start with preferences in memory, the script playing it; exit codes as Run's.
    static int RunScripted(const GameData& data, const LaunchRequest& request, WindowScript& script,
                           std::ostream& err);

private:
    // Null, with the reason written to `err`, when there is no display or no window.
    static std::unique_ptr<GameWindow> OpenWindow(const LaunchRequest& request, std::ostream& err);
};

}  // namespace varnhold
