#pragma once
// The menu scene as it stands: it makes the device's App and AudioEngine, which then outlive every scene.
namespace varnhold {

namespace platform {
class Engine;
}
struct SceneAssets;

class MenuScene {
public:
    // A copy made by a later load of the scene removes itself; the first ones stay.
    static void Build(platform::Engine& engine, const SceneAssets& assets);
};

}  // namespace varnhold
