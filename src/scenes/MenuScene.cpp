#include "scenes/MenuScene.h"

#include "account/EnergyController.h"
#include "menu/App.h"
#include "menu/AuthManager.h"
#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "menu/UIManager.h"
#include "menu/audio/AudioEngine.h"
#include "menu/audio/AudioSoundBar.h"
#include "platform/core/Engine.h"
#include "scenes/MenuSceneObjects.h"
#include "scenes/MenuWindowBinder.h"
#include "scenes/SceneAssets.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold {

namespace {

// The device's objects that outlive the scene; copies made by a later load remove themselves when they
// awake, which is after the whole scene is built, so this load's App and sign-in manager can be bound.
void MakeDeviceObjects(MenuSceneObjects& scene) {
    platform::Engine& engine = scene.engine;
    scene.app = &engine.CreateGameObject("App").AddComponent<App>(scene.assets.catalogue);
    engine.CreateGameObject("AudioEngine")
        .AddComponent<AudioEngine>(scene.assets.audioDataBase, scene.assets.audioSettings);
    scene.auth = &engine.CreateGameObject("AuthManager").AddComponent<AuthManager>();
}

// Energy comes back in real time across battles, and the account keeps a pointer to its controller, so
// there is one controller per device, kept across scene loads.
EnergyController& DeviceEnergyController(platform::Engine& engine) {
    if (auto* existing = engine.FindObjectOfType<EnergyController>()) return *existing;
    platform::GameObject& object = engine.CreateGameObject("EnergyController");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<EnergyController>();
}

}  // namespace

void MenuScene::Build(platform::Engine& engine, const SceneAssets& assets) {
    MenuSceneObjects scene{engine, assets};
    MakeDeviceObjects(scene);
    scene.energyController = &DeviceEnergyController(engine);
    platform::GameObject& menu = engine.CreateGameObject("Menu");
    for (const WidgetNode& window : assets.menuScene.windows)
        if (window.name != "NetworkConnectionWindow")
            scene.roots[window.name] = &WidgetTreeBuilder::Build(engine, window, menu.transform());
    scene.manager = &engine.CreateGameObject("UIManager").AddComponent<UIManager>();
    scene.lobby = &engine.CreateGameObject("LobbyManager").AddComponent<LobbyManager>();
    scene.soundBar = &engine.CreateGameObject("AudioSoundBar").AddComponent<AudioSoundBar>();
    scene.bootstrap = &engine.CreateGameObject("Bootstrap").AddComponent<Bootstrap>();
    MenuWindowBinder::Bind(scene);
}

}  // namespace varnhold
