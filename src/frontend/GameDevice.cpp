/*
 * Wraps one engine and moves it between the menu and battle scenes. A requested scene appears only
 * as frames run, so the start methods step the engine themselves before they look for the objects
 * the scene brings. Choices made beforehand are kept as flags, and the scene-loaded handler
 * applies them after a scene is built but before its set-up reads them.
 */
#include "frontend/GameDevice.h"

#include "battle/BattleController.h"
#include "battle/setup/GameBootstrap.h"
#include "frontend/RoomBattleStarter.h"
#include "menu/App.h"
#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "scenes/GameScenes.h"

namespace varnhold {

GameDevice::GameDevice(std::shared_ptr<const SceneAssets> sceneAssets, platform::EngineOptions options)
    : device(std::make_unique<platform::Engine>(std::move(options))), assets(std::move(sceneAssets)) {
    // Reads the member, not the parameter, which has already been moved from.
    GameScenes::Register(*device, assets);
    device->Scenes().sceneLoaded.Subscribe<&GameDevice::OnSceneLoaded>(this);
}

// The engine is still alive here; dropping the subscription first keeps its tear-down from calling
// into a half-destroyed object.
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
    // Set before the load, because the scene-loaded handler reads the type during the frames below
    // to recognise a room battle.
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

void GameDevice::UseRoomService(std::unique_ptr<platform::RoomClient> client) {
    device->SetRoomClient(std::move(client));
    roomMatchmaking = true;
}

// With a message server, play uses the room matchmaking, and a battle it starts in a full room is fought
// against the room's other player instead of the bot.
void GameDevice::OnlineSceneLoaded(const platform::SceneInfo& scene) {
    if (scene.index == GameScenes::kMenuIndex) {
        if (LobbyManager* lobby = device->FindObjectOfType<LobbyManager>()) lobby->roomMatchmaking = true;
        if (searchFromMenu) device->CreateGameObject("RoomBattleStarter").AddComponent<RoomBattleStarter>();
        return;
    }
    const App* made = app();
    GameBootstrap* battle = bootstrap();
    // Both conditions count: a PvE battle fought while in a room, or a PvP battle outside one,
    // leaves the flag as it was.
    const bool roomBattle = made && made->battleType() == BattleType::PvP && device->Room().InRoom();
    if (battle && roomBattle) battle->playOnline = true;
}

void GameDevice::OnSceneLoaded(const platform::SceneInfo& scene) {
    if (roomMatchmaking) OnlineSceneLoaded(scene);
    // Built, not yet set up: the set-up reads it when it starts.
    if (playOnline && scene.index == GameScenes::kBattleIndex)
        if (GameBootstrap* battle = bootstrap()) battle->playOnline = true;
    // Reacts to every menu load, the first included if the restart was asked for before StartMenu.
    // The type is written to the App before the battle scene is requested.
    if (!restartBattles || scene.index != GameScenes::kMenuIndex) return;
    if (App* made = app()) made->_battleType = restartType;
    device->Scenes().LoadScene(GameScenes::kBattleIndex);
}

App* GameDevice::app() const { return App::Instance(*device); }

// Looked up afresh on each call, since the objects come and go with their scenes; callers must
// expect null.
GameBootstrap* GameDevice::bootstrap() const { return device->FindObjectOfType<GameBootstrap>(); }

BattleController* GameDevice::battleController() const {
    return device->FindObjectOfType<BattleController>();
}

}  // namespace varnhold
