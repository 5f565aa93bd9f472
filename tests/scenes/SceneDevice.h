#pragma once
// The program's game device under test: the shipped data, the menu first (App, AudioEngine), then a battle
// of a chosen type with a new player's account; failures of either step fail the calling test.
#include <functional>
#include <memory>
#include <string>

#include "account/BattleType.h"
#include "battle/setup/GameBootstrap.h"
#include "frontend/GameDevice.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "scenes/SceneAssets.h"

namespace varnhold::testing {

class SceneDevice {
public:
    static constexpr double kFrame = GameDevice::kFrameSeconds;

    // The shipped data folder; fails the calling test when it does not load.
    static std::shared_ptr<const SceneAssets> ShippedAssets();

    // Makes the device's room client, with the device's log; the offline client when empty.
    using RoomMaker = std::function<std::unique_ptr<platform::RoomClient>(platform::LogSink& log)>;

    explicit SceneDevice(const RoomMaker& makeRoom = nullptr);
    // Other data than the shipped folder's.
    struct WithAssets {
        std::shared_ptr<const SceneAssets> assets;
    };
    explicit SceneDevice(WithAssets data);

    GameDevice game;
    platform::Engine& engine;

    // The menu with a new player's account, as a battle start fills it.
    void StartMenu();
    // Loads the battle scene by index or by name; its set-up has run after this.
    void StartBattle(BattleType type, bool byName = false);
    void Frame() { game.Frame(); }
    // Presses and releases the pointer on the middle of a widget, then steps the frame that delivers it.
    void Tap(platform::GameObject* widget);

    App* app() const { return game.app(); }
    GameBootstrap* bootstrap() const { return game.bootstrap(); }
    size_t ErrorCount();
};

}  // namespace varnhold::testing
