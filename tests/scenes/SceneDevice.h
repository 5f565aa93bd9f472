#pragma once
// One device running the program's scenes from the shipped data: the menu first (App, AudioEngine), then
// a battle of a chosen type with an account built from the later-game start layout.
#include <functional>
#include <memory>
#include <string>

#include "battle/BattleType.h"
#include "battle/GameBootstrap.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "scenes/SceneAssets.h"

namespace varnhold::testing {

class SceneDevice {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // The shipped data folder; fails the calling test when it does not load.
    static std::shared_ptr<const SceneAssets> ShippedAssets();

    // Makes the device's room client, with the device's log; the offline client when empty.
    using RoomMaker = std::function<std::unique_ptr<platform::RoomClient>(platform::LogSink& log)>;

    explicit SceneDevice(const RoomMaker& makeRoom = nullptr);

    platform::Engine engine;

    // Loads the menu scene and gives its App an account.
    void StartMenu();
    // Sets the battle type and loads the battle scene by index or by name; its set-up has run after this.
    void StartBattle(BattleType type, bool byName = false);
    void Frame() { engine.Step(kFrame); }

    App* app() const { return App::Instance(engine); }
    GameBootstrap* bootstrap() const { return engine.FindObjectOfType<GameBootstrap>(); }
    size_t ErrorCount();
};

}  // namespace varnhold::testing
