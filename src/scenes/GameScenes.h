#pragma once
// Registers the program's two scenes with an engine: the menu (index 0) and the battle "Game 1" (index 1).
#include <memory>

namespace varnhold {

namespace platform {
class Engine;
}
struct SceneAssets;

class GameScenes {
public:
    static constexpr int kMenuIndex = 0;
    static constexpr const char* kMenuName = "menu";
    static constexpr int kBattleIndex = 1;
    static constexpr const char* kBattleName = "Game 1";

    // Also registers the battle's templates (castles, units, shells, the heartbeat object) once.
    static void Register(platform::Engine& engine, std::shared_ptr<const SceneAssets> assets);
};

}  // namespace varnhold
