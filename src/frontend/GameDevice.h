#pragma once
// One running copy of the game: an engine with the shipped scenes, the menu first, and battles started
// from it by the player or straight away by a command.
#include <memory>
#include <string>

#include "account/BattleType.h"
#include "platform/core/Engine.h"

namespace varnhold {

class App;
class GameBootstrap;
class BattleController;
struct SceneAssets;

class GameDevice {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    GameDevice(std::shared_ptr<const SceneAssets> assets, platform::EngineOptions options);
    ~GameDevice();
    GameDevice(const GameDevice&) = delete;
    GameDevice& operator=(const GameDevice&) = delete;

    platform::Engine& engine() { return *device; }

    // Loads the menu scene (App, audio, the menu's windows); its set-up runs in the next frame. The
    // account stays empty until a battle starts. False, with `error` set, when it cannot be made.
    bool StartMenu(std::string& error);
    // Fills the account from the later games' start layout, as the play button does (through the menu's
    // set-up object when the menu is loaded). False, with `error` set, when it cannot.
    bool FillAccount(std::string& error);
    // Sets the battle type and loads "Game 1"; its set-up has run when this returns true. An account still
    // empty is filled first.
    bool StartBattle(BattleType type, std::string& error);
    // When set, a room battle meets the room's other player instead of the bot.
    void PlayRoomBattlesOnline(bool online) { playOnline = online; }
    // When set, every return to the menu (a result window's button) starts another battle of `type`.
    void RestartBattlesAfterMenu(BattleType type);
    // Plays room battles through this room client (a network one): the menu's play button then uses the
    // room matchmaking. Before StartMenu.
    void UseRoomService(std::unique_ptr<platform::RoomClient> client);
    // With a room service: every visit of the menu presses play once the war window shows, so room battles
    // follow one another. Before StartMenu.
    void SearchRoomBattlesFromMenu() { searchFromMenu = true; }

    void Frame() { device->Step(kFrameSeconds); }

    App* app() const;
    GameBootstrap* bootstrap() const;
    BattleController* battleController() const;

private:
    void OnSceneLoaded(const platform::SceneInfo& scene);
    void OnlineSceneLoaded(const platform::SceneInfo& scene);

    std::unique_ptr<platform::Engine> device;
    std::shared_ptr<const SceneAssets> assets;
    bool playOnline = false;
    bool restartBattles = false;
    BattleType restartType = BattleType::PvE;
    bool restartQueued = false;
    bool roomMatchmaking = false;
    bool searchFromMenu = false;
};

}  // namespace varnhold
