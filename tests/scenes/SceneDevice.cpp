/*
 * Wraps a game device for tests: it loads the shipped data, installs a room client if one is
 * given, and starts the menu and then a battle. StartMenu must come before StartBattle, which
 * works on the app and account the menu leaves behind.
 */
#include "SceneDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/GameScenes.h"

namespace varnhold::testing {

std::shared_ptr<const SceneAssets> SceneDevice::ShippedAssets() {
    SceneAssets::Result loaded = SceneAssets::Load(VARNHOLD_SOURCE_DATA_DIR);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(loaded.assets) << loaded.error;
    return loaded.assets;
}

SceneDevice::SceneDevice(const RoomMaker& makeRoom) : game(ShippedAssets(), {}), engine(game.engine()) {
    if (makeRoom) engine.SetRoomClient(makeRoom(engine.Log()));
}

SceneDevice::SceneDevice(WithAssets data) : game(std::move(data.assets), {}), engine(game.engine()) {}

void SceneDevice::StartMenu() {
    std::string error;
    ASSERT_TRUE(game.StartMenu(error)) << error;
    ASSERT_TRUE(game.FillAccount(error)) << error;
}

void SceneDevice::StartBattle(BattleType type, bool byName) {
    if (!byName) {
        std::string error;
        ASSERT_TRUE(game.StartBattle(type, error)) << error;
        return;
    }
    // Loading by name bypasses the device's own start, so the battle type has to be set first.
    ASSERT_NE(app(), nullptr);
    app()->_battleType = type;
    ASSERT_TRUE(engine.Scenes().LoadScene(std::string(GameScenes::kBattleName)));
    Frame();  // the scene is built at the end of this frame
    Frame();  // and set up at the start of the next
}

size_t SceneDevice::ErrorCount() {
    return static_cast<size_t>(std::ranges::count_if(engine.Log().Lines(), [](const platform::LogLine& line) {
        return line.level == platform::LogLevel::Error;
    }));
}

}  // namespace varnhold::testing
