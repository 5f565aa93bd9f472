#pragma once
// `varnhold screens OUT_DIR`: walks the menu of a first start through its windows by pointer and keyboard
// input in the window and saves one PNG of each into OUT_DIR.
#include <iosfwd>
#include <vector>

#include "frontend/ScreenWalk.h"

namespace varnhold {

struct GameData;
struct LaunchRequest;

class ScreensCommand {
public:
    // 0 with every picture saved (their files listed on `out`); 1 when a step of the walk could not be
    // made or a picture not written; 2 without a display or a folder for the pictures.
    static int Run(const GameData& data, const LaunchRequest& request, std::ostream& out, std::ostream& err);
    // The walk: logo, name dialog (empty, then typed into), terms dialog, war window, quit dialog, unit tree,
    // the confirm dialog of a unit, search window with its tips, and the battle it starts.
    static std::vector<WalkStep> MenuWalk();
};

}  // namespace varnhold
