#pragma once
// What one load of the menu scene is made of: the root object of each window's tree by its name, and the
// scene's behaviours that the windows are bound to.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace varnhold {

namespace platform {
class Engine;
}
class App;
class AudioSoundBar;
class AuthManager;
class Bootstrap;
class EnergyController;
class LobbyManager;
class MenuStatsCanvas;
class UIManager;
struct SceneAssets;

struct MenuSceneObjects {
    platform::Engine& engine;
    const SceneAssets& assets;
    std::map<std::string, platform::GameObject*, std::less<>> roots;
    // The App made by this load: the device's one, or a copy that hands over to it when it awakes.
    App* app = nullptr;
    // Likewise the sign-in manager made by this load.
    AuthManager* auth = nullptr;
    UIManager* manager = nullptr;
    Bootstrap* bootstrap = nullptr;
    LobbyManager* lobby = nullptr;
    AudioSoundBar* soundBar = nullptr;
    MenuStatsCanvas* menuStats = nullptr;
    EnergyController* energyController = nullptr;

    // The root of a window's tree; null when the data file has no such window.
    platform::GameObject* Root(std::string_view name) const {
        auto it = roots.find(name);
        return it == roots.end() ? nullptr : it->second;
    }
    // The window class `T` on its tree's root, or null.
    template <class T>
    T* Window(std::string_view name) const {
        platform::GameObject* root = Root(name);
        return root ? root->GetComponent<T>() : nullptr;
    }
};

}  // namespace varnhold
