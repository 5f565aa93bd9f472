#include "scenes/MenuScene.h"

#include "menu/App.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "scenes/SceneAssets.h"

namespace varnhold {

void MenuScene::Build(platform::Engine& engine, const SceneAssets& assets) {
    engine.CreateGameObject("App").AddComponent<App>(assets.catalogue);
    engine.CreateGameObject("AudioEngine")
        .AddComponent<AudioEngine>(assets.audioDataBase, assets.audioSettings);
}

}  // namespace varnhold
