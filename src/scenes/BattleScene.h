#pragma once
// Assembles the battle scene "Game 1" from its layout: field, castle anchors, tower places, camera,
// tower window and drag, battle screen, result windows and the battle's controller objects, wired as the
// set-up expects them.
#include <cstdint>

namespace varnhold {

namespace platform {
class Engine;
}
struct SceneAssets;

class BattleScene {
public:
    // Scene objects' views carry the same fixed ids on both peers of a room battle.
    static constexpr int32_t kBootstrapViewID = 1;
    static constexpr int32_t kControllerViewID = 2;
    static constexpr int32_t kTimerViewID = 3;
    static constexpr int32_t kIntercepterViewID = 4;
    static constexpr int32_t kPoolingTowersViewID = 5;

    // The networked heartbeat object, instantiated by each peer of a room battle.
    static void RegisterTemplates(platform::Engine& engine);
    static void Build(platform::Engine& engine, const SceneAssets& assets);
};

}  // namespace varnhold
