#include "frontend/GameDevice.h"

#include "battle/BattleController.h"
#include "battle/GameBootstrap.h"
#include "menu/App.h"
#include "menu/Bootstrap.h"
#include "scenes/GameScenes.h"

namespace varnhold {

GameDevice::GameDevice(std::shared_ptr<const SceneAssets> sceneAssets, platform::EngineOptions options)
    : device(std::make_unique<platform::Engine>(std::move(options))), assets(std::move(sceneAssets)) {
    GameScenes::Register(*device, assets);
    device->Scenes().sceneLoaded.Subscribe<&GameDevice::OnSceneLoaded>(this);
}

GameDevice::~GameDevice() { device->Scenes().sceneLoaded.UnsubscribeAll(this); }

bool GameDevice::StartMenu(std::string& error) {
    device->Scenes().LoadScene(GameScenes::kMenuIndex);
    Frame();
    App* made = app();
    if (!made || !made->HasAccount()) {
        error = "the menu scene made no App with an account";
        return false;
    }
    return true;
}

bool GameDevice::FillAccount(std::string& error) {
    App* made = app();
    if (!made || !made->HasAccount()) {
        error = "no App: start the menu first";
        return false;
    }
    PlayerAccount& account = made->PlayerAccount();
    Bootstrap* menu = device->FindObjectOfType<Bootstrap>();
    const bool filled =
        menu ? menu->PlayerAccountInit(account._NewPlayer(), false)
             : account.Initialize(account._NewPlayer(), nullptr, nullptr, nullptr, nullptr, false);
    if (!filled) error = "a new player's account could not be set up";
    return filled;
}

bool GameDevice::StartBattle(BattleType type, std::string& error) {
    App* made = app();
    if (!made) {
        error = "no App: start the menu first";
        return false;
    }
    if (!made->PlayerAccount().isInitialize && !FillAccount(error)) return false;
    made->_battleType = type;
    if (!device->Scenes().LoadScene(GameScenes::kBattleIndex)) {
        error = "the battle scene is not registered";
        return false;
    }
    Frame();  // the scene is built at the end of this frame
    Frame();  // and set up at the start of the next
    if (!battleController()) {
        error = "the battle scene has no battle controller";
        return false;
    }
    return true;
}

void GameDevice::RestartBattlesAfterMenu(BattleType type) {
    restartBattles = true;
    restartType = type;
}

void GameDevice::OnSceneLoaded(const platform::SceneInfo& scene) {
    if (!restartBattles || scene.index != GameScenes::kMenuIndex) return;
    if (App* made = app()) made->_battleType = restartType;
    device->Scenes().LoadScene(GameScenes::kBattleIndex);
}

App* GameDevice::app() const { return App::Instance(*device); }

GameBootstrap* GameDevice::bootstrap() const { return device->FindObjectOfType<GameBootstrap>(); }

BattleController* GameDevice::battleController() const {
    return device->FindObjectOfType<BattleController>();
}

}  // namespace varnhold
