#pragma once
// What the engine lends the room client: building networked objects from templates, removing them, loading
// scenes.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

class RoomView;

struct InstantiateRequest {
    std::string path;  // template path, e.g. a unit template under its resource folder
    Vector3 position{};
    Quaternion rotation{0, 0, 0, 1};
    int32_t ownerActor = 0;
};

struct RoomHooks {
    // Creates the object and returns its room views, root first, in a fixed order; the client gives them
    // their ids and registers them. Empty when the template is unknown or carries no view.
    std::function<std::vector<RoomView*>(const InstantiateRequest&)> instantiate;
    // Removes the object carrying the view (the client unregisters the object's views itself).
    std::function<void(RoomView& rootView)> destroy;
    std::function<void(const std::string& sceneName)> loadScene;
};

}  // namespace varnhold::platform
