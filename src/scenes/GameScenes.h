#pragma once
// Registers the program's two scenes with an engine: the menu (index 0) and the battle "Game 1" (index 1).
#include <memory>

#include "menu/GameSceneIds.h"

namespace varnhold {

namespace platform {
class Engine;
}
struct SceneAssets;

class GameScenes : public GameSceneIds {
public:
    // Also registers the battle's templates (castles, units, shells, the heartbeat object) once.
    static void Register(platform::Engine& engine, std::shared_ptr<const SceneAssets> assets);
};

}  // namespace varnhold
